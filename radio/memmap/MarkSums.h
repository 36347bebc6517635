#pragma once

#include <cstdint>
#include <span>

#include "radio/host/ItemContext.h"
#include "radio/memmap/MarkSource.h"

// The marks the sources pass on, as the memory map that dispatched the check paints their
// cells; index by index, a mark found is not asked for again, and the sum stops once it holds
// every mark the sources can pass on.
uint8_t SumOfMarks(const ItemContext& context, std::span<const MarkSource> sources);
