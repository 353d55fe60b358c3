// SPDX-License-Identifier: MIT
// Only the browser build has a page to talk to; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__
#include "console/web_console.h"

#include <emscripten.h>

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "console/cp437.h"

namespace ampworks {

// The page's side of these calls is Module.host (web/host.js).
// clang-format off
EM_JS(void, hostInit, (const int* glyphs), {
    Module.host.init(HEAP32.subarray(glyphs >> 2, (glyphs >> 2) + 256));
});
EM_JS(void, hostPresent, (const unsigned char* cells, int row, int col, int cursor), {
    Module.host.present(HEAPU8.subarray(cells, cells + 4000), row, col, cursor);
});
EM_ASYNC_JS(int, hostReadKey, (), {
    return await Module.host.readKey();
});
EM_JS(void, hostTone, (int hz, int ms), {
    Module.host.tone(hz, ms);
});
EM_JS(void, hostDownload, (const char* name, const char* text), {
    Module.host.download(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, hostStore, (const char* name, const char* text), {
    Module.host.store(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(int, hostLoad, (const char* name, char* buffer, int size), {
    var text = Module.host.load(UTF8ToString(name));
    if (text === null || text === undefined) return -1;
    return stringToUTF8(text, buffer, size);
});
EM_JS(void, hostEnded, (), {
    Module.host.ended();
});
// clang-format on

namespace {

static_assert(sizeof(Cell) == 2, "the page reads the cells as character, attribute pairs");

// What the page hands over for a click, a tap or a turn of the wheel (web/host.js):
// 0x10000 + button * 4096 + row * 128 + column.
constexpr int pointerKeyBase = 0x10000;

Key pointerOf(int v) {
    const int button = v / 4096;
    return pointerKey({(v % 4096) / 128, v % 128,
                       button <= int(PointerButton::wheelDown) ? PointerButton(button) : PointerButton::left});
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// ampworks-NNN.txt, as Ctrl+P names them.
bool isSavedScreenName(const std::string& name) {
    if (name.size() < 16 || name.compare(0, 9, "ampworks-") != 0 || name.compare(name.size() - 4, 4, ".txt") != 0)
        return false;
    for (size_t i = 9; i < name.size() - 4; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

}  // namespace

WebConsole::WebConsole(WebConsoleOptions options) : options_(std::move(options)) {
    std::array<int, 256> glyphs{};
    for (int i = 0; i < 256; ++i) glyphs[size_t(i)] = int(cp437ToUnicode(std::uint8_t(i)));
    hostInit(glyphs.data());

    std::error_code ec;
    if (!options_.keptFile.empty()) {
        std::filesystem::create_directories(options_.keptFile.parent_path(), ec);
        // The settings file is one short line: of a longer text in storage the start is
        // enough, as the settings are read no further than their first values.
        std::array<char, 4096> buffer{};
        const int n = hostLoad(options_.keptFile.filename().c_str(), buffer.data(), int(buffer.size()));
        if (n >= 0) {
            kept_.assign(buffer.data(), size_t(n));
            std::ofstream(options_.keptFile, std::ios::binary) << kept_;
        }
    }
    if (!options_.saveDir.empty()) {
        std::filesystem::create_directories(options_.saveDir, ec);
        for (const auto& entry : std::filesystem::directory_iterator(options_.saveDir, ec))
            offered_.insert(entry.path().filename().string());
    }
}

void WebConsole::present(const Screen& screen) {
    const int cursor = screen.cursorVisible() ? (screen.cursorShape() == CursorShape::block ? 2 : 1) : 0;
    hostPresent(&screen.cells()[0].ch, screen.row(), screen.col(), cursor);
}

Key WebConsole::readKey() {
    keepFiles();
    if (saveAsked_) offerSavedScreens();
    const int k = hostReadKey();
    const Key key = k >= pointerKeyBase ? pointerOf(k - pointerKeyBase)
                    : k >= 256          ? extendedKey(k - 256)
                                        : ordinaryKey(k);
    // Ctrl+P: the screen is saved before the next key is asked for.
    saveAsked_ = key == ordinaryKey(16);
    return key;
}

void WebConsole::beep() { hostTone(0, 0); }

void WebConsole::tone(int hz, int ms) { hostTone(hz, ms); }

void WebConsole::ended() { hostEnded(); }

void WebConsole::keepFiles() {
    if (options_.keptFile.empty()) return;
    // By content: the file system's times are too coarse to tell two changes in one second.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(options_.keptFile, ec)) return;
    std::string text = readFile(options_.keptFile);
    if (text == kept_) return;
    kept_ = std::move(text);
    hostStore(options_.keptFile.filename().c_str(), kept_.c_str());
}

void WebConsole::offerSavedScreens() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(options_.saveDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!isSavedScreenName(name) || !offered_.insert(name).second) continue;
        hostDownload(name.c_str(), readFile(entry.path()).c_str());
    }
}

}  // namespace ampworks
#endif
