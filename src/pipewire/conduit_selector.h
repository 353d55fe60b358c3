#pragma once
#include <string_view>

namespace ampworks {

struct Ui;

// The conduit selector's grid and result screens; returns on Esc.
void runConduitSelector(Ui& ui);

}  // namespace ampworks
