// SPDX-License-Identifier: MIT
// Only the browser build has a page to talk to; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__
#include "console/web_console.h"

#include <emscripten.h>

#include <array>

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

Key pointerOf(int v) {
    const int button = v / webKey::pointerButton;
    return pointerKey({(v % webKey::pointerButton) / webKey::pointerRow, v % webKey::pointerRow,
                       button <= int(PointerButton::wheelDown) ? PointerButton(button) : PointerButton::left});
}

}  // namespace

WebConsole::WebConsole(std::string settingsName) : settingsName_(std::move(settingsName)) {
    std::array<int, 256> glyphs{};
    for (int i = 0; i < 256; ++i) glyphs[size_t(i)] = int(cp437ToUnicode(std::uint8_t(i)));
    hostInit(glyphs.data());
}

void WebConsole::present(const Screen& screen) {
    const PageCursor cursor = !screen.cursorVisible()                      ? PageCursor::hidden
                              : screen.cursorShape() == CursorShape::block ? PageCursor::block
                                                                           : PageCursor::underline;
    hostPresent(&screen.cells()[0].ch, screen.row(), screen.col(), int(cursor));
}

Key WebConsole::readKey() {
    const int k = hostReadKey();
    return k >= webKey::pointer    ? pointerOf(k - webKey::pointer)
           : k >= webKey::extended ? extendedKey(k - webKey::extended)
                                   : ordinaryKey(k);
}

void WebConsole::beep() { hostTone(0, 0); }

void WebConsole::tone(int hz, int ms) { hostTone(hz, ms); }

bool WebConsole::saveText(const std::string& text) {
    if (saved_ >= lastScreenFileNumber) return false;
    hostDownload(screenFileName(++saved_).c_str(), text.c_str());
    return true;
}

std::optional<std::string> WebConsole::loadSettings(std::size_t limit) {
    // Of a longer stored text its first limit bytes (and room for the page's closing zero).
    std::string text(limit + 1, '\0');
    const int n = hostLoad(settingsName_.c_str(), text.data(), int(text.size()));
    if (n < 0) return std::nullopt;
    text.resize(size_t(n));
    return text;
}

// Where the page's storage refuses it (a private window, a full one), the text is kept for
// this visit all the same: the colours stay, as a terminal's would.
bool WebConsole::keepSettings(const std::string& text) {
    hostStore(settingsName_.c_str(), text.c_str());
    return true;
}

void WebConsole::ended() { hostEnded(); }

}  // namespace ampworks
#endif
