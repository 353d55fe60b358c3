// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reference/ampere_tables.h"
#include "reference/reference_tables.h"
#include "reference/underground_cover.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

// Paging through the kilowatt and transformer tables and the underground cover pages along
// long key runs, against a model that knows only the page each key leads to.
namespace {

struct PagedTable {
    const char* name;
    void (*show)(Ui&);
};
constexpr PagedTable kilowatts{"kilowatts", showKilowattToAmpereTable};
constexpr PagedTable transformers{"transformers", showTransformerAmpereTable};
constexpr PagedTable cover{"cover", showUndergroundCover};

// Shows the table through the Reference entry on the session's keys; true if it returned
// before they ran out.
bool showTable(Session& s, const PagedTable& table, const std::vector<Key>& keys) {
    return s.press(keys).run([&](Ui& ui) { showReferenceTable(ui, table.show); });
}

// What the user sees while the screen waits after the keys.
Screen shownAfter(const ColourScheme& scheme, const PagedTable& table, const std::vector<Key>& keys) {
    Session r(scheme);
    EXPECT_FALSE(showTable(r, table, keys));
    return r.shown();
}

// A small fixed generator, so every run of the test sees the same key runs.
struct Lcg {
    std::uint32_t state;
    std::uint32_t next(std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

// Keys that page only through the code waitKey gives them, and keys that page nowhere.
const std::vector<Key> pagingPool = {
    key::pgUp,
    key::pgDn,
    ordinaryKey('I'),
    ordinaryKey('Q'),
    ordinaryKey('i'),
    ordinaryKey('q'),
    key::space,
    key::enter,
    key::up,
    key::down,
    key::home,
    key::end,
    key::f1,
    extendedKey(118) /* Ctrl+PgDn */,
    extendedKey(132) /* Ctrl+PgUp */,
};

const char* schemeName(const ColourScheme& s) { return s == colourPreset ? "colour" : "mono"; }

}  // namespace

TEST(ReferencePaging, LongKeyRunsFollowThePageModel) {
    struct Table {
        PagedTable table;
        int pages;
    };
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        for (const Table t : {Table{kilowatts, 2}, Table{transformers, 4}}) {
            // Each page as reached the shortest way.
            std::vector<Screen> page;
            std::vector<Key> forward;
            for (int p = 1; p <= t.pages; ++p, forward.push_back(key::pgDn))
                page.push_back(shownAfter(scheme, t.table, forward));
            for (std::uint32_t seed : {1u, 7u, 42u}) {
                Lcg rng{seed};
                std::vector<Key> keys;
                int expected = 1;
                for (int step = 0; step < 40; ++step) {
                    const Key k = pagingPool[rng.next(std::uint32_t(pagingPool.size()))];
                    keys.push_back(k);
                    if (k.code == keys::pgDn && expected < t.pages) ++expected;
                    if (k.code == keys::pgUp && expected > 1) --expected;
                    SCOPED_TRACE(std::string(t.table.name) + " " + schemeName(scheme) + " seed " +
                                 std::to_string(seed) + " step " + std::to_string(step) + " page " +
                                 std::to_string(expected));
                    Session r(scheme);
                    ASSERT_FALSE(showTable(r, t.table, keys));
                    ASSERT_EQ(r.shown().cells(), page[std::size_t(expected - 1)].cells());
                    ASSERT_FALSE(r.shown().cursorVisible());
                    ASSERT_EQ(r.pending(), 0);
                }
                // Esc leaves at once from whatever page the run ended on, taking no key after it.
                Session leaving(scheme);
                keys.push_back(key::esc);
                keys.push_back(ordinaryKey('z'));
                EXPECT_TRUE(showTable(leaving, t.table, keys));
                EXPECT_EQ(leaving.pending(), 1);
                EXPECT_EQ(leaving.ui.screen.cells(), page[std::size_t(expected - 1)].cells());
                EXPECT_FALSE(leaving.ui.screen.cursorVisible());
            }
        }
    }
}

TEST(ReferencePaging, CoverAndHelpAlongLongKeyRuns) {
    const std::vector<Key> pool = {key::space, key::esc, key::pgUp, key::pgDn,       ordinaryKey('x'),
                                   key::enter, key::f1,  key::home, ordinaryKey('Q')};
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        const Screen table = shownAfter(scheme, cover, {});
        const Screen help = shownAfter(scheme, cover, {key::space});
        for (std::uint32_t seed : {3u, 11u, 99u}) {
            Lcg rng{seed};
            std::vector<Key> keys;
            bool onHelp = false;
            for (int step = 0; step < 40; ++step) {
                Key k = pool[rng.next(std::uint32_t(pool.size()))];
                if (!onHelp && k.code == keys::esc) k = ordinaryKey('x');  // Esc on the table would end the run
                keys.push_back(k);
                onHelp = onHelp ? false : k.code == keys::space;
                SCOPED_TRACE(std::string(schemeName(scheme)) + " seed " + std::to_string(seed) + " step " +
                             std::to_string(step));
                Session r(scheme);
                ASSERT_FALSE(showTable(r, cover, keys));
                ASSERT_EQ(r.shown().cells(), (onHelp ? help : table).cells());
                ASSERT_FALSE(r.shown().cursorVisible());
            }
            // Esc ends the call only from the table page; on the help page it first returns.
            Session leaving(scheme);
            keys.push_back(key::esc);
            if (onHelp) keys.push_back(key::esc);
            keys.push_back(ordinaryKey('z'));
            EXPECT_TRUE(showTable(leaving, cover, keys));
            EXPECT_EQ(leaving.pending(), 1);
            EXPECT_EQ(leaving.ui.screen.cells(), table.cells());
        }
    }
}

// A second call starts on the first page whatever page the first call was left on, and
// draws it as on a first call.
TEST(ReferencePaging, EachCallStartsAfresh) {
    struct Case {
        PagedTable table;
        std::vector<Key> firstCall;
    };
    const std::vector<Case> cases = {
        {kilowatts, {key::pgDn, key::esc}},
        {transformers, {key::pgDn, key::pgDn, key::esc}},
        {transformers, {key::pgDn, key::pgDn, key::pgDn, key::esc}},
        {cover, {key::space, ordinaryKey('x'), key::esc}},
    };
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.table.name) + " " + schemeName(scheme));
            Session r(scheme);
            ASSERT_TRUE(showTable(r, c.table, c.firstCall));
            EXPECT_FALSE(showTable(r, c.table, {}));
            EXPECT_EQ(r.shown().cells(), shownAfter(scheme, c.table, {}).cells());
        }
    }
}

namespace {

using ShowTable = void (*)(Ui&);

// Where a word of a table's first hint starts.
int hintColumn(ShowTable show, const std::string& word) {
    Session s;
    s.run(show);
    return int(s.text(24, 1, 80).find(word)) + 1;
}

}  // namespace

// The wheel turns the pages as PgUp and PgDn do, a click on a key of the hint is that key,
// and other clicks turn nothing: the screens are those of the keys.
TEST(ReferencePagingPointer, TheWheelAndTheHintTurnThePages) {
    const Key wheelUp = pointerKey({12, 40, PointerButton::wheelUp});
    const Key wheelDown = pointerKey({12, 40, PointerButton::wheelDown});
    const Key elsewhere = clickAt(12, 40);
    struct Case {
        const char* name;
        ShowTable show;
        std::vector<Key> pointer, keys;
    };
    const std::vector<Case> cases = {
        {"kilowatts, down", showKilowattToAmpereTable, {elsewhere, wheelDown, elsewhere}, {key::pgDn}},
        {"kilowatts, down and up", showKilowattToAmpereTable, {wheelDown, wheelDown, wheelUp}, {key::pgDn, key::pgUp}},
        {"kilowatts, PgDn in the hint",
         showKilowattToAmpereTable,
         {clickAt(24, hintColumn(showKilowattToAmpereTable, "PgDn"))},
         {key::pgDn}},
        {"transformers",
         showTransformerAmpereTable,
         {wheelDown, wheelDown, wheelUp, wheelDown, wheelDown},
         {key::pgDn, key::pgDn, key::pgDn}},
        {"transformers, Page Down in the hint",
         showTransformerAmpereTable,
         {clickAt(24, hintColumn(showTransformerAmpereTable, "Down"))},
         {key::pgDn}},
        {"cover, its help by the hint and back by a click",
         showUndergroundCover,
         {clickAt(24, hintColumn(showUndergroundCover, "Help")), elsewhere,
          clickAt(24, hintColumn(showUndergroundCover, "Help"))},
         {key::space, key::enter, key::space}},
    };
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + schemeName(scheme));
            Session byPointer(scheme), byKeys(scheme);
            EXPECT_FALSE(byPointer.press(c.pointer).run(c.show));
            EXPECT_FALSE(byKeys.press(c.keys).run(c.show));
            EXPECT_EQ(byPointer.shown().cells(), byKeys.shown().cells());
        }
    }
    // ESC in the hint leaves.
    Session leaving;
    EXPECT_TRUE(
        leaving.press(clickAt(24, hintColumn(showTransformerAmpereTable, "ESC"))).run(showTransformerAmpereTable));
}
