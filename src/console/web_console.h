// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "console/console.h"

namespace ampworks {

// The page as the console (emscripten only): present() hands the cells to the page's
// renderer, readKey() waits for the page's next key (the wasm stack is unwound meanwhile),
// beeps and tones go to WebAudio. A saved screen is offered as a download, named as the
// terminal would name the next one of this visit; the settings text is kept in the page's
// storage under settingsName.
class WebConsole : public Console {
public:
    explicit WebConsole(std::string settingsName);

    void present(const Screen& screen) override;
    Key readKey() override;
    void beep() override;
    void tone(int hz, int ms) override;
    bool saveText(const std::string& text) override;
    std::optional<std::string> loadSettings(std::size_t limit) override;
    bool keepSettings(const std::string& text) override;
    // The program has ended: the page says so and offers to start again.
    void ended();

private:
    std::string settingsName_;
    int saved_ = 0;  // screens offered in this visit
};

}  // namespace ampworks
