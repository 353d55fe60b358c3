// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "ui/windows.h"

namespace ampworks {

struct Ui;

// The whole screen, saved when made and given back when it goes: for a table or a result
// screen shown over a calculator for a while.
class SavedScreen {
public:
    explicit SavedScreen(Ui& ui);
    ~SavedScreen();
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;

private:
    Ui& ui_;
    ScreenBlock cells_;
    std::uint8_t attr_;
};

// Shows a table over the whole screen and gives the screen back as it was.
void showTableOverScreen(Ui& ui, void (*table)(Ui&));

}  // namespace ampworks
