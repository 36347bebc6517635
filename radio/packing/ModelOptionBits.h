#pragma once

#include <cstdint>
#include <span>

#include "radio/image/ModelType.h"

// Option bits of a settings byte that reconciling writes, whatever the image held, on the model
// types of the group.
struct ModelOptionBits {
    int address;
    uint8_t mask;
    ModelGroup group = ModelGroup::All;
};

// The bits that belong to the model type, taken from its default image; their meaning is the
// radio's own. A byte may have rows for several groups.
std::span<const ModelOptionBits> AllModelOptionBits();

// Option bits that reconciling works out again from the option texts' key letters, whatever the
// image held, on every model type (their rows' group is All).
namespace derivedbits {
inline constexpr uint8_t kNoneKey = 0x01;         // layout::kSignallingByte: a key set to none
inline constexpr uint8_t kScramblerKey = 0x04;    // layout::kOptionTextSelect: a scrambler key
inline constexpr uint8_t kFirstPort = 0x02;       // layout::kMdcByte: option port v at << v
inline constexpr uint8_t kFirstPortLevel = 0x20;  // layout::kMdcByte: cleared with its port
inline constexpr int kPorts = 3;
inline constexpr uint8_t kSecondText = 0x20;  // layout::kSecondTextFlagByte
}  // namespace derivedbits

std::span<const ModelOptionBits> AllDerivedOptionBits();
