#pragma once

#include <map>
#include <string>
#include <vector>

// The project headers each source file includes ("#include \"...\"", named from the source
// root), by the file's path from the root.
using IncludeMap = std::map<std::string, std::vector<std::string>>;

// Every include circle among the files, as "include circle: a -> b -> ... -> a": a file
// includes a header whose own header includes lead back to the file's header. A source counts
// as its header's (the same path with .h or .hpp), so a source that includes a header that
// needs its own header back closes a circle; a source or header including its own header does
// not. Each circle once, the shortest way round, in order of its first file.
std::vector<std::string> FindIncludeCircles(const IncludeMap& includes);
