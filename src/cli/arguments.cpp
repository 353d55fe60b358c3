// SPDX-License-Identifier: MIT
#include "cli/arguments.h"

#include <algorithm>

#include "cli/text.h"

namespace ampworks::cli {

namespace {

// Turns a command's words into options and plain words in one pass from left to right, guided by
// the table of definitions the caller passes in. Each entry read carries the index of its
// definition, so the caller tells options apart by their place in that table, and an entry with no
// index is a plain word. The first word that does not fit ends the pass with a message; the
// entries read before it stay in the result.
std::string choicesText(std::span<const std::string_view> choices) {
    std::vector<std::string> all(choices.begin(), choices.end());
    return joined(all, ", ");
}

}  // namespace

Arguments readArguments(std::span<const std::string> words, std::span<const OptionDef> defs) {
    Arguments result;
    // The messages quote words as they were typed, so control characters are replaced here, once
    // for all of them.
    auto fail = [&](const std::string& why) {
        result.wrong = printable(why);
        return result;
    };
    auto named = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t k = 0; k < defs.size(); ++k)
            if (defs[k].name == name) return k;
        return std::nullopt;
    };
    bool options = true;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (options && word == "--") {
            options = false;
            continue;
        }
        // A lone "-" and an empty word are too short to be options and count as plain words.
        if (!options || word.size() < 2 || word[0] != '-') {
            result.read.push_back({.value = word});
            continue;
        }
        if (word[1] != '-') {  // one or more letters
            for (std::size_t at = 1; at < word.size(); ++at) {
                const auto k =
                    std::find_if(defs.begin(), defs.end(), [&](const OptionDef& s) { return s.letter == word[at]; });
                if (k == defs.end()) return fail("no option -" + std::string(1, word[at]));
                if (k->takesValue())
                    return fail("-" + std::string(1, word[at]) + " is given as --" + std::string(k->name) + " VALUE");
                result.read.push_back({.option = std::size_t(k - defs.begin())});
            }
            continue;
        }
        const std::size_t equals = word.find('=');
        // For "--length=5" the '=' is at 8, so the name is the 6 characters from 2 on. The first
        // '=' is the one that splits: "--csv=a=b" has the value "a=b".
        const std::string name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const std::optional<std::size_t> k = named(name);
        if (!k) return fail("no option --" + name);
        const OptionDef& def = defs[*k];
        std::string value;
        if (!def.takesValue()) {
            if (equals != std::string::npos) return fail("--" + name + " takes no value");
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < words.size() && words[i + 1].rfind("--", 0) != 0) {
            // The next word is used up here, so the loop does not read it again. One dash is no
            // bar: "--amps -5" gives "-5".
            value = words[++i];
        } else if (i + 1 < words.size()) {
            return fail("--" + name + " needs a value (" + words[i + 1] +
                        " is an option; a value that begins with -- is given as --" + name + "=VALUE)");
        } else {
            return fail("--" + name + " needs a value");
        }
        if (!def.choices.empty() && std::find(def.choices.begin(), def.choices.end(), value) == def.choices.end())
            return fail("--" + name + ": " + value + " is not one of " + choicesText(def.choices));
        result.read.push_back({.option = k, .value = std::move(value)});
    }
    return result;
}

}  // namespace ampworks::cli
