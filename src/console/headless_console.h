// SPDX-License-Identifier: MIT
#pragma once
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"

namespace ampworks {

// A console without a display: keys come from a script, the presented screen is kept for
// inspection. When the script is used up, readKey throws InputClosed. Saved screens and the
// settings text are kept in memory, where a test reads and sets them; refusing, it keeps
// nothing, as a full disk would.
class HeadlessConsole : public Console {
public:
    HeadlessConsole() = default;

    void present(const Screen& screen) override {
        shown_ = screen;
        ++presents_;
    }
    Key readKey() override;
    void beep() override { ++beeps_; }
    void tone(int, int) override { ++tones_; }
    bool saveText(const std::string& text) override;
    std::optional<std::string> loadSettings(std::size_t limit) override;
    bool keepSettings(const std::string& text) override;

    // Script building
    HeadlessConsole& key(Key k) {
        keys_.push_back(k);
        return *this;
    }
    HeadlessConsole& key(int ordinaryCode) { return key(ordinaryKey(ordinaryCode)); }
    HeadlessConsole& ext(int scanCode) { return key(extendedKey(scanCode)); }
    HeadlessConsole& type(std::string_view text);
    HeadlessConsole& click(int row, int col) { return key(clickAt(row, col)); }
    HeadlessConsole& pointer(int row, int col, PointerButton button) { return key(pointerKey({row, col, button})); }
    HeadlessConsole& keys(std::initializer_list<Key> ks);

    HeadlessConsole& settings(std::optional<std::string> text) {
        settings_ = std::move(text);
        return *this;
    }
    HeadlessConsole& refuseToKeep(bool refuse = true) {
        refuses_ = refuse;
        return *this;
    }

    // The settings text as last kept (or set), and the saved screens in the order saved.
    const std::optional<std::string>& settings() const { return settings_; }
    const std::vector<std::string>& savedTexts() const { return saved_; }
    int pending() const { return int(keys_.size()); }
    int beeps() const { return beeps_; }
    int tones() const { return tones_; }
    int presents() const { return presents_; }
    int keysRead() const { return keysRead_; }
    // The screen as it was when the last key was asked for.
    const Screen& shown() const { return shown_; }

private:
    std::deque<Key> keys_;
    Screen shown_;
    std::optional<std::string> settings_;
    std::vector<std::string> saved_;
    bool refuses_ = false;
    int beeps_ = 0, tones_ = 0, presents_ = 0, keysRead_ = 0;
};

}  // namespace ampworks
