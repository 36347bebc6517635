// Writes the map of the shared settings bytes (docs/settings-bits.md), or with --check fails
// (exit code 1) when the file differs from what the rows give; run by CTest.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "radio/memmap/ItemRegistry.h"
#include "tools/settings_bits/SettingsBitMap.h"

namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: settings_bits_tool [--check] <file>\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    const std::string map = SettingsBitMap(ItemRegistry::Program());
    if (check) {
        if (ReadFile(path) == map) {
            return 0;
        }
        std::printf("%s is out of date: run settings_bits_tool %s\n", path, path);
        return 1;
    }
    std::ofstream out(path, std::ios::binary);
    out << map;
    return out ? 0 : 2;
}
