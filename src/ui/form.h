#pragma once

namespace ampworks {

struct Ui;

// What the program-wide data-entry form keeps between calls.
struct FormState {
    bool built = false;
    int current = 1;
};

}  // namespace ampworks
