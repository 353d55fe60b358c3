// SPDX-License-Identifier: MIT
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace ampworks {

// The standard number format: sign or blank, at most seven significant digits, no zero
// before the point, no trailing zeros, one trailing blank; exponent form only where seven
// digits cannot show the value.
std::string formatNumber(float value);
// The number part alone, without the leading sign blank or trailing blank ("-.5", "12.5").
std::string formatNumberBare(float value);

// A picture format: "#" digit, "." point, leading "$$" floating dollar, "\  \" text field,
// other characters literal; a value too wide for its field is printed whole after "%".
// Values fill the fields in order; when values run out the rest of the picture is dropped.
using PictureValue = std::variant<double, std::string>;
std::string formatPicture(std::string_view picture, std::initializer_list<PictureValue> values);
inline std::string formatPicture(std::string_view picture, double value) {
    return formatPicture(picture, {PictureValue{value}});
}

// The decimal reading of text: the longest leading part that forms a number, else 0.
float readNumber(std::string_view text);

// The text without its leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);
// Runs of blanks made one and trimmed ("THW  Copper " gives "THW Copper").
std::string singleSpaced(std::string_view text);

// Nearest whole number, halves to even.
int roundHalfEven(float value);

}  // namespace ampworks
