#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "radio/memmap/ItemRow.h"

// The bits of fixed image bytes that a row's codec of its own writes: found by writing values
// through it on images of all bits clear and all bits set, at two record indices; a byte that
// moves with the index is a table's, not a setting's, and is left out. Address -> mask; none
// when the codec asks the program for more than the image (a text, a question).
std::optional<std::map<int, uint8_t>> ProbeCodecBits(const memmap::FieldCodec& codec);
