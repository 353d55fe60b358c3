// SPDX-License-Identifier: MIT
#pragma once
#include <optional>

#include "ui/working.h"

namespace ampworks {

// How selectTradeSize came to its answer for n conductors of totalArea square inches: the
// fill rule, then each trade size tried with its allowance, up to the one that holds them.
void explainTradeSize(Working& working, int n, float totalArea, std::optional<int> selected);

}  // namespace ampworks
