// SPDX-License-Identifier: MIT
// What the lighting screen's tests share: typing a room, choosing a fixture through F2, and
// the places that stay blank.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "lighting/lighting_calc.h"
#include "support/session.h"

namespace ampworks::test::lighting {

namespace k = test::key;

inline std::string fixturesMessage(const char* n) {
    return std::string("Calculated Number Of Fixtures Required:  ") + n;
}

inline bool run(Session& s) { return s.run(runLightingCalc); }

// Types the first nine fields; the cursor waits on the maintenance factor.
inline Session& typeRoom(Session& s, std::initializer_list<const char*> nine) {
    for (const char* v : nine) s.entry(v);
    return s;
}
// A 40 x 25 ft room that needs both cavity lookups; maintenance factor .7.
inline Session& typeOfficeRoom(Session& s) {
    typeRoom(s, {"40", "25", "12", "10", "3", "70", "70", "50", "20"});
    return s.press({k::backspace, k::backspace}).entry(".7");
}
// From the field the cursor is on, moves down by steps, replaces the field's text and leaves it.
inline Session& retype(Session& s, int steps, const char* text) {
    for (int i = 0; i < steps; ++i) s.press(k::down);
    return s.press({k::home, k::ctrlEnd}).entry(text);
}
// F2, then the list entries to take, each as the number of Downs before Enter.
inline Session& pickFixture(Session& s, std::initializer_list<int> downs) {
    s.press(k::f2);
    for (int d : downs) {
        for (int i = 0; i < d; ++i) s.press(k::down);
        s.press(k::enter);
    }
    return s;
}
constexpr int builtInKind = 0, specifyKind = 1;
constexpr int incandescent = 0, fluorescent = 1, discharge = 2;

inline std::string blanks(int n) { return std::string(size_t(n), ' '); }

inline void expectNoFixtureShown(const Session& s) {
    for (int row : {15, 18}) EXPECT_EQ(s.text(row, 45, 34), blanks(34)) << row;
    for (int row : {16, 17}) {
        EXPECT_EQ(s.text(row, 45, 9), blanks(9)) << row;
        EXPECT_EQ(s.text(row, 71, 8), blanks(8)) << row;
    }
}

inline void expectNoResults(const Session& s) {
    EXPECT_EQ(s.text(5, 68, 11), blanks(11));
    for (int row : {7, 8, 10, 12, 13}) EXPECT_EQ(s.text(row, 72, 7), blanks(7)) << row;
}

}  // namespace ampworks::test::lighting
