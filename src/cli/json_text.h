// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ampworks::cli {

// The shortest decimal text that reads back as the same single-precision value ("0.4071",
// "27.14", "60.75"), whole numbers without a point; "null" for a value that is no number.
std::string shortestFloatText(float value);
void appendShortestFloat(std::string& out, float value);
// The same text written at out (at most shortestFloatMax bytes); returns its end.
inline constexpr std::size_t shortestFloatMax = 48;
char* putShortestFloat(char* out, float value);
// A whole double as an integer, any other as its shortest round-trip text.
std::string doubleText(double value);
// A JSON string: quotes, backslashes and control characters escaped, bytes that are not
// UTF-8 replaced by U+FFFD.
std::string jsonString(std::string_view text);

// A JSON value written as text: a number, string, true, false or null as it stands, or an
// object or array of values, printed compact on one line or indented.
class JsonValue {
public:
    static JsonValue raw(std::string text);
    static JsonValue string(std::string_view text) { return raw(jsonString(text)); }
    static JsonValue object();
    static JsonValue array();

    JsonValue& add(std::string key, JsonValue v);  // to an object
    JsonValue& push(JsonValue v);                  // to an array
    std::string dump(int indent = -1) const;       // -1: one line

private:
    enum class Kind { raw, object, array } kind_ = Kind::raw;
    std::string text_;
    std::vector<std::pair<std::string, JsonValue>> members_;
    void dumpTo(std::string& out, int indent, int depth) const;
};

}  // namespace ampworks::cli
