// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>

namespace ampworks {

// Unicode code point shown for a code page 437 character.
char32_t cp437ToUnicode(std::uint8_t ch);

// Appends the code point to out in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// Plain ASCII stand-in for terminals without a UTF-8 locale.
char cp437ToAscii(std::uint8_t ch);

}  // namespace ampworks
