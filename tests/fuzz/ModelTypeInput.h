#pragma once

#include <cstddef>

#include "radio/image/ModelType.h"
#include "tests/fuzz/InputReader.h"

namespace fuzz {

// A model type the input chooses among all of them.
inline ModelType ModelTypeFrom(InputReader& input) {
    const int last = static_cast<int>(kModelTypeCount) - 1;
    return kAllModelTypes[static_cast<std::size_t>(input.Number(0, last))];
}

}  // namespace fuzz
