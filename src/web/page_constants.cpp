// SPDX-License-Identifier: MIT
// Writes the page's constants.js at build: the key codes, the text-mode palette, the way the
// page hands keys and pointer events over and the cursor shapes it is given, from the program's own headers, so that the
// page copies none of them. `node page_constants.js FILE` (run by the build).
#include <cstdio>
#include <string>

#include "console/key.h"
#include "console/text_mode_palette.h"
#include "console/web_console.h"

namespace {

using namespace ampworks;

struct Named {
    const char* name;
    int code;
};

// The keys the page sends, by the names the program gives them.
constexpr Named keyCodes[] = {
    {"backspace", keys::backspace},
    {"tab", keys::tab},
    {"enter", keys::enter},
    {"esc", keys::esc},
    {"space", keys::space},
    {"ctrlP", keys::ctrlP},
    {"shiftTab", keys::shiftTab},
    {"f1", keys::f1},
    {"shiftF1", keys::shiftF1},
    {"ctrlF1", keys::ctrlF1},
    {"altF1", keys::altF1},
    {"home", keys::home},
    {"up", keys::up},
    {"pgUp", keys::pgUp},
    {"left", keys::left},
    {"right", keys::right},
    {"end", keys::end},
    {"down", keys::down},
    {"pgDn", keys::pgDn},
    {"ins", keys::ins},
    {"del", keys::del},
    {"ctrlLeft", keys::ctrlLeft},
    {"ctrlRight", keys::ctrlRight},
    {"ctrlEnd", keys::ctrlEnd},
    {"ctrlPgDn", keys::ctrlPgDn},
    {"ctrlHome", keys::ctrlHome},
    {"ctrlPgUp", keys::ctrlPgUp},
    {"ctrlUp", keys::ctrlUp},
    {"ctrlDown", keys::ctrlDown},
    {"ctrlIns", keys::ctrlIns},
    {"ctrlDel", keys::ctrlDel},
    {"altHome", keys::altHome},
    {"altUp", keys::altUp},
    {"altPgUp", keys::altPgUp},
    {"altLeft", keys::altLeft},
    {"altRight", keys::altRight},
    {"altEnd", keys::altEnd},
    {"altDown", keys::altDown},
    {"altPgDn", keys::altPgDn},
    {"altIns", keys::altIns},
    {"altDel", keys::altDel},
};

constexpr Named handOver[] = {
    {"extended", webKey::extended},           {"pointer", webKey::pointer},
    {"pointerButton", webKey::pointerButton}, {"pointerRow", webKey::pointerRow},
    {"wheelUp", int(PointerButton::wheelUp)}, {"wheelDown", int(PointerButton::wheelDown)},
};

constexpr Named cursorShapes[] = {
    {"hidden", int(PageCursor::hidden)},
    {"underline", int(PageCursor::underline)},
    {"block", int(PageCursor::block)},
};

std::string object(const Named* begin, const Named* end) {
    std::string out = "{";
    for (const Named* n = begin; n != end; ++n)
        out += std::string(n == begin ? "" : ",") + "\n  " + n->name + ": " + std::to_string(n->code);
    return out + ",\n}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: page_constants FILE\n", stderr);
        return 2;
    }
    std::string text = "// Made at build by src/web/page_constants.cpp from the program's headers.\n";
    text += "export const keys = " + object(std::begin(keyCodes), std::end(keyCodes)) + ";\n";
    text += "export const handOver = " + object(std::begin(handOver), std::end(handOver)) + ";\n";
    text += "export const cursor = " + object(std::begin(cursorShapes), std::end(cursorShapes)) + ";\n";
    text += "export const palette = [";
    char colour[16];
    for (size_t i = 0; i < textModeRgb.size(); ++i) {
        std::snprintf(colour, sizeof colour, "%s\"#%06x\"", i == 0 ? "" : ", ", unsigned(textModeRgb[i]));
        text += colour;
    }
    text += "];\n";
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
