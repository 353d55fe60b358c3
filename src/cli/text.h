// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ampworks::cli {

inline constexpr const char* program = "ampworks calc";
inline constexpr int schemaVersion = 1;

// Control characters of a text the user gave, made visible before it is echoed.
std::string printable(std::string_view s);
// Lower case, the degree sign dropped, blanks run together and trimmed: how a typed choice
// is compared with an item.
std::string normalised(std::string_view s);
// Words filled into lines of at most 79 columns, the first after `first`, the others after
// `indent` blanks.
std::string wrapped(const std::string& first, const std::string& text, std::size_t indent);
std::string joined(const std::vector<std::string>& items, std::string_view between);

}  // namespace ampworks::cli
