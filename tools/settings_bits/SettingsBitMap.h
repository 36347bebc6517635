#pragma once

#include <string>

class ItemRegistry;

// The map of the settings bytes that more than one setting uses, or that a setting holds only
// in part, as a Markdown page: for each byte the bits each row of the memory map owns, the bits
// the default image fixes on which model types, the bits reconciling derives, and the free
// ones. Generated so it never drifts from the rows (docs/settings-bits.md).
std::string SettingsBitMap(const ItemRegistry& rows);
