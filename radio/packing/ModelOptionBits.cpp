/*
 * Holds two fixed tables of settings-byte bits that reconciling writes, and hands each out as a
 * span over static storage. The first table gives a mask per address and model group, and some
 * addresses have rows for several groups. The second gives the bits worked out again from
 * option-text key letters, and its rows keep the default group All.
 */
#include "radio/packing/ModelOptionBits.h"

#include "radio/image/ImageLayout.h"

namespace {

using Group = ModelGroup;

constexpr ModelOptionBits kOptionBits[] = {
    {286, 0xF0},
    {287, 0x28},
    {349, 0x04},
    {376, 0x3F, Group::NotVask},
    {377, 0x30},
    {377, 0x03, Group::Lmr},
    {378, 0x44},
    {378, 0x02, Group::Lmr},
    {379, 0x01},
    {379, 0x40, Group::Lmr},
    {380, 0xC0, Group::NotVask},
    {381, 0x03},
    {381, 0x80, Group::Lmr},
    {383, 0xF8},
    {392, 0xFF, Group::Lmr},
    {410, 0xFF, Group::Lmr},
    {396, 0xFF, Group::Pmr},
    {686, 0xFF, Group::Pmr},
    {412, 0xFF},
    {413, 0xFF},
    {415, 0xFF},
};

// Every port's bit, or every port's level bit.
constexpr uint8_t AllPorts(uint8_t first) {
    // Multiplying by 7 (three ones) copies the bit into itself and the next two bits up, so 0x02
    // gives 0x0E and 0x20 gives 0xE0; the cast keeps the low byte.
    return static_cast<uint8_t>(first * ((1 << derivedbits::kPorts) - 1));
}

constexpr ModelOptionBits kDerivedBits[] = {
    {layout::kSignallingByte, derivedbits::kNoneKey},
    {layout::kSecondTextFlagByte, derivedbits::kSecondText},
    {layout::kMdcByte, AllPorts(derivedbits::kFirstPort) | AllPorts(derivedbits::kFirstPortLevel)},
    {layout::kOptionTextSelect, derivedbits::kScramblerKey},
};

}  // namespace

std::span<const ModelOptionBits> AllModelOptionBits() {
    return kOptionBits;
}

std::span<const ModelOptionBits> AllDerivedOptionBits() {
    return kDerivedBits;
}
