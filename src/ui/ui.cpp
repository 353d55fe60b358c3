// SPDX-License-Identifier: MIT
#include "ui/ui.h"

#include "ui/key_hints.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace ampworks {

namespace {
constexpr Key ctrlP = ordinaryKey(16);
}

Key Ui::readKey() {
    for (;;) {
        console.present(screen);
        const Key k = console.readKey();
        if (k.isClick() && (k.point.row == hintRow || hints.shows(screen, k.point.row)) &&
            !windowCovers(*this, k.point.row, k.point.col))
            if (const auto named = hintKeyAt(screen, k.point.row, k.point.col)) return *named;
        if (k != ctrlP) return k;
        // One beep when kept, two when the platform would not take it (a folder or a disk).
        if (console.saveText(screenText(screen, asciiText))) {
            console.beep();
        } else {
            console.beep();
            console.beep();
        }
    }
}

}  // namespace ampworks
