#include "ui/ui.h"

#include "ui/screen_text.h"

namespace ampworks {

namespace {
constexpr Key ctrlP = ordinaryKey(16);
}

Key Ui::readKey() {
    for (;;) {
        console.present(screen);
        const Key k = console.readKey();
        if (k != ctrlP) return k;
        // One beep when kept, two when the folder or the disk would not take it.
        if (saveScreenFile(screenText(screen, asciiText), saveDir)) {
            console.beep();
        } else {
            console.beep();
            console.beep();
        }
    }
}

}  // namespace ampworks
