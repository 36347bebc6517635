#pragma once

#include <cstdint>

// Kept apart from the sum (MarkSums.h): the rows hold their sources, and the sum asks the
// memory map of those rows for marks.

// The cells whose marks a warning check sums: the mark (kMarkWarning or kMarkError) each of them
// passes on, at indices 0 .. count - 1, or with count kChannelsOfBank at the channels of the
// bank the check runs for (the capsule's bank context).
inline constexpr int kChannelsOfBank = 0;
struct MarkSource {
    int category = 0;
    int item = 0;
    uint8_t mark = 0;
    int count = 1;
};
