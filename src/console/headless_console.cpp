// SPDX-License-Identifier: MIT
#include "console/headless_console.h"

namespace ampworks {

// Serves queued keys first in, first out, counting only those delivered, and holds saved texts and
// settings in memory.
Key HeadlessConsole::readKey() {
    if (keys_.empty()) throw InputClosed{};
    Key k = keys_.front();
    keys_.pop_front();
    ++keysRead_;
    return k;
}

HeadlessConsole& HeadlessConsole::type(std::string_view text) {
    // Where char is signed, byte 196 would otherwise become key code -60.
    for (char c : text) keys_.push_back(ordinaryKey(static_cast<unsigned char>(c)));
    return *this;
}

HeadlessConsole& HeadlessConsole::keys(std::initializer_list<Key> ks) {
    for (Key k : ks) keys_.push_back(k);
    return *this;
}

bool HeadlessConsole::saveText(const std::string& text) {
    // The nth text stands for file number n, so 99999 texts use up the numbers.
    if (refuses_ || int(saved_.size()) >= lastScreenFileNumber) return false;
    saved_.push_back(text);
    return true;
}

std::optional<std::string> HeadlessConsole::loadSettings(std::size_t limit) {
    if (!settings_) return std::nullopt;
    // A limit past the end yields the whole text.
    return settings_->substr(0, limit);
}

bool HeadlessConsole::keepSettings(const std::string& text) {
    if (refuses_) return false;
    settings_ = text;
    return true;
}

}  // namespace ampworks
