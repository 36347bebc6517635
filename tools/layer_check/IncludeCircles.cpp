/*
 * Finds include circles by treating a source and a header with the same path stem as one node. For
 * each quoted include from a file to another scanned header of a different node, HeaderChain
 * searches breadth-first through header-to-header includes for the shortest way back to a header
 * of the file's own node. The file is then put at the head of that chain. The set of nodes on the
 * chain keeps a circle found from several starting files to one report.
 */
#include "tools/layer_check/IncludeCircles.h"

#include <deque>
#include <optional>
#include <set>

namespace {

bool IsHeader(const std::string& path) {
    return path.ends_with(".h") || path.ends_with(".hpp");
}

// A header with its source: the path without its extension.
std::string NodeOf(const std::string& path) {
    // Only a dot after the last slash counts: "a.b/c" stays whole, and "x/y.cpp" gives "x/y".
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? path.substr(0, dot) : path;
}

// The shortest chain of header-to-header includes from the header to a header of the node,
// both ends included; none when the node cannot be reached.
std::optional<std::vector<std::string>> HeaderChain(const IncludeMap& includes,
                                                    const std::string& from,
                                                    const std::string& node) {
    // cameFrom is also the visited set; the start maps to itself, which ends the walk back.
    std::map<std::string, std::string> cameFrom{{from, from}};
    std::deque<std::string> todo{from};
    while (!todo.empty()) {
        const std::string header = todo.front();
        todo.pop_front();
        if (NodeOf(header) == node) {
            std::vector<std::string> chain{header};
            while (chain.front() != from) {
                // The chain is rebuilt backwards from the found header, each step putting its
                // predecessor first.
                chain.insert(chain.begin(), cameFrom[chain.front()]);
            }
            return chain;
        }
        const auto found = includes.find(header);
        if (found == includes.end()) {
            continue;
        }
        for (const std::string& next : found->second) {
            // Only headers that were scanned (keys of the map) are followed. emplace fails for a
            // header already seen, so each header is queued once and the first hit is a shortest
            // chain.
            if (IsHeader(next) && includes.contains(next) &&
                cameFrom.emplace(next, header).second) {
                todo.push_back(next);
            }
        }
    }
    return std::nullopt;
}

std::string Describe(const std::vector<std::string>& circle) {
    std::string text = "include circle: ";
    for (std::size_t i = 0; i < circle.size(); ++i) {
        text += (i == 0 ? "" : " -> ") + circle[i];
    }
    return text;
}

}  // namespace

std::vector<std::string> FindIncludeCircles(const IncludeMap& includes) {
    std::vector<std::string> circles;
    // Two chains with the same set of nodes count as one circle, whatever file they start from.
    std::set<std::set<std::string>> seen;  // the nodes of each circle reported
    for (const auto& [file, headers] : includes) {
        const std::string node = NodeOf(file);
        for (const std::string& header : headers) {
            // Includes of the file's own header (a.cpp including a.h) are skipped, since they
            // close no circle.
            if (!IsHeader(header) || !includes.contains(header) || NodeOf(header) == node) {
                continue;
            }
            auto chain = HeaderChain(includes, header, node);
            if (!chain) {
                continue;
            }
            chain->insert(chain->begin(), file);
            std::set<std::string> nodes;
            for (const std::string& path : *chain) {
                nodes.insert(NodeOf(path));
            }
            if (seen.insert(nodes).second) {
                circles.push_back(Describe(*chain));
            }
        }
    }
    return circles;
}
