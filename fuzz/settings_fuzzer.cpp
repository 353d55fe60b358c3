// The settings reader against any file contents: it gives a scheme within the colour
// ranges or nothing, never crashes, and what it gives is written and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/settings.h"

using namespace ampworks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string contents(reinterpret_cast<const char*>(data), size);
    const auto scheme = parseSettings(contents);
    if (!scheme) return 0;
    for (int v : scheme->values())
        if (v < 0 || v > 31) __builtin_trap();
    const auto again = parseSettings(settingsLine(*scheme));
    if (!again || !(*again == *scheme)) __builtin_trap();
    return 0;
}
