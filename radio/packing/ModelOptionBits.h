#pragma once

#include <cstdint>
#include <span>

#include "radio/image/ImageLayout.h"
#include "radio/image/ModelType.h"

// Option bits of the settings bytes that belong to the model type: reconciling with the default
// image takes them from it, whatever the image held. Their meaning is the radio's own.
struct ModelOptionBits {
    int address;
    uint8_t mask;
    ModelGroup group = ModelGroup::All;
};

// Every row, each byte's rows together; a byte may have rows for several groups.
std::span<const ModelOptionBits> AllModelOptionBits();

// Option bits that reconciling works out again from the option texts' key letters, whatever the
// image held, on every model type.
namespace derivedbits {
inline constexpr uint8_t kNoneKey = 0x01;         // layout::kSignallingByte: a key set to none
inline constexpr uint8_t kScramblerKey = 0x04;    // layout::kOptionTextSelect: a scrambler key
inline constexpr uint8_t kFirstPort = 0x02;       // layout::kMdcByte: option port v at << v
inline constexpr uint8_t kFirstPortLevel = 0x20;  // layout::kMdcByte: cleared with its port
inline constexpr int kPorts = 3;
inline constexpr uint8_t kSecondText = 0x20;  // layout::kSecondTextFlagByte
}  // namespace derivedbits

struct DerivedOptionBits {
    int address;
    uint8_t mask;
};
std::span<const DerivedOptionBits> AllDerivedOptionBits();
