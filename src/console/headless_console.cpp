// SPDX-License-Identifier: MIT
#include "console/headless_console.h"

namespace ampworks {

Key HeadlessConsole::readKey() {
    // Thrown before anything changes, so keysRead_ counts only keys handed out.
    if (keys_.empty()) throw InputClosed{};
    Key k = keys_.front();
    keys_.pop_front();
    ++keysRead_;
    return k;
}

HeadlessConsole& HeadlessConsole::type(std::string_view text) {
    // Without the cast, where char is signed, byte 179 would become code -77 instead of 179.
    for (char c : text) keys_.push_back(ordinaryKey(static_cast<unsigned char>(c)));
    return *this;
}

HeadlessConsole& HeadlessConsole::keys(std::initializer_list<Key> ks) {
    for (Key k : ks) keys_.push_back(k);
    return *this;
}

}  // namespace ampworks
