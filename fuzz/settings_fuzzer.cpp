// SPDX-License-Identifier: MIT
// The settings reader against any file contents: it gives a scheme within the colour
// ranges or nothing, never crashes, and what it gives is written and read back the same.
// Read from only the first bytes of the contents (as from a file longer than is read), it
// gives what the whole gives, or nothing: never a value cut short.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/settings.h"

using namespace ampworks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string contents(reinterpret_cast<const char*>(data), size);
    const auto scheme = parseSettings(contents);
    for (std::size_t cut : {size / 2, size > 0 ? size - 1 : 0, size > 0 ? std::size_t(data[0]) % size : 0}) {
        const auto start = parseSettingsStart(contents.substr(0, cut));
        if (start && !(scheme && *start == *scheme)) __builtin_trap();
    }
    if (!scheme) return 0;
    for (int v : scheme->values())
        if (v < 0 || v > 31) __builtin_trap();
    const auto again = parseSettings(settingsLine(*scheme));
    if (!again || !(*again == *scheme)) __builtin_trap();
    return 0;
}
