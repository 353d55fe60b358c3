// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "console/console.h"

namespace ampworks {

struct WebConsoleOptions {
    // A file kept in the page's storage (the settings file): put back before the program
    // reads it, stored again whenever it changes.
    std::filesystem::path keptFile;
    // Where Ctrl+P saves screens: each new one is offered to the user as a download.
    std::filesystem::path saveDir;
};

// The page as the console (emscripten only): present() hands the cells to the page's
// renderer, readKey() waits for the page's next key (the wasm stack is unwound meanwhile),
// beeps and tones go to WebAudio.
class WebConsole : public Console {
public:
    explicit WebConsole(WebConsoleOptions options);

    void present(const Screen& screen) override;
    Key readKey() override;
    void beep() override;
    void tone(int hz, int ms) override;
    // The program has ended: the page says so and offers to start again.
    void ended();

private:
    void keepFiles();
    void offerSavedScreens();

    WebConsoleOptions options_;
    std::string kept_;  // what the page's storage holds
    bool saveAsked_ = false;
    std::set<std::string> offered_;
};

}  // namespace ampworks
