/*
 * Walks the source tree, records each file's quoted includes and asks IncludeViolation about every
 * include, angled or quoted. It then runs FindIncludeCircles over the whole map. Layer findings
 * are sorted, and the circles follow them in their own order.
 */
#include "tools/layer_check/LayerCheck.h"

#include <algorithm>
#include <fstream>

#include "tools/layer_check/IncludeCircles.h"
#include "tools/layer_check/IncludeLine.h"
#include "tools/layer_check/LayerRules.h"

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".hpp" || extension == ".cc";
}

bool IsSkippedFolder(const fs::path& folder) {
    // Folders whose names start with a dot, and build trees, are not entered.
    return folder.filename().string().starts_with('.') || fs::exists(folder / "CMakeCache.txt");
}

void CheckFile(const fs::path& file, const std::string& name, std::vector<std::string>& found,
               IncludeMap& includes) {
    // A file gets an entry even when it has no includes, so it still counts as a scanned header
    // when circles are searched.
    std::vector<std::string>& headers = includes[name];
    std::ifstream in(file);
    std::string line;
    // Lines are numbered from 1 for the findings.
    for (int number = 1; std::getline(in, line); ++number) {
        const auto include = ParseIncludeLine(line);
        if (!include) {
            continue;
        }
        // Angle-bracket includes are checked for layers but not recorded for circles.
        if (!include->angle) {
            headers.emplace_back(include->header);
        }
        if (const auto why = IncludeViolation(name, *include)) {
            found.push_back(name + ":" + std::to_string(number) + ": " + *why);
        }
    }
}

}  // namespace

std::vector<std::string> CheckLayers(const fs::path& root) {
    std::vector<std::string> found;
    IncludeMap includes;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
        if (it->is_directory() && IsSkippedFolder(it->path())) {
            // This keeps the iterator from descending into the skipped folder.
            it.disable_recursion_pending();
        } else if (it->is_regular_file() && IsSource(it->path())) {
            CheckFile(it->path(), it->path().lexically_relative(root).generic_string(), found,
                      includes);
        }
    }
    // Sorting makes the output independent of the order in which the directory is walked.
    std::sort(found.begin(), found.end());
    const std::vector<std::string> circles = FindIncludeCircles(includes);
    found.insert(found.end(), circles.begin(), circles.end());
    return found;
}
