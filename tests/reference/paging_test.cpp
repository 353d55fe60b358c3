#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "reference/reference_tables.h"
#include "support/golden.h"
#include "ui/ui.h"

using namespace ampworks;

// Paging through the kilowatt and transformer tables and the underground cover pages along
// long key runs, against a model that knows only the page each key leads to.
namespace {

constexpr Key esc = ordinaryKey(keys::esc);
constexpr Key space = ordinaryKey(keys::space);
constexpr Key pgUp = extendedKey(keys::pgUp);
constexpr Key pgDn = extendedKey(keys::pgDn);

struct TableRun {
    explicit TableRun(const ColourScheme& scheme) {
        ui.scheme = scheme;
        ui.textColour();
        ui.screen.clear();
    }
    HeadlessConsole console;
    Ui ui{console};

    // True if the screen returned before the keys ran out.
    bool show(const std::string& code, const std::vector<Key>& keys) {
        for (Key k : keys) console.key(k);
        try {
            showReferenceTable(ui, code);
            return true;
        } catch (const InputClosed&) { return false; }
    }
};

// What the user sees while the screen waits after the keys.
Screen shownAfter(const ColourScheme& scheme, const std::string& code, const std::vector<Key>& keys) {
    TableRun r(scheme);
    EXPECT_FALSE(r.show(code, keys));
    return r.console.shown();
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
    pgUp,
    pgDn,
    ordinaryKey('I'),
    ordinaryKey('Q'),
    ordinaryKey('i'),
    ordinaryKey('q'),
    space,
    ordinaryKey(13),
    extendedKey(keys::up),
    extendedKey(keys::down),
    extendedKey(keys::home),
    extendedKey(keys::end),
    extendedKey(keys::f1),
    extendedKey(118) /* Ctrl+PgDn */,
    extendedKey(132) /* Ctrl+PgUp */,
};

const char* schemeName(const ColourScheme& s) { return s == colourPreset ? "colour" : "mono"; }

}  // namespace

TEST(ReferencePaging, LongKeyRunsFollowThePageModel) {
    struct Table {
        const char* code;
        int pages;
    };
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        for (const Table t : {Table{"48", 2}, Table{"49", 4}}) {
            // Each page as reached the shortest way.
            std::vector<Screen> page;
            std::vector<Key> forward;
            for (int p = 1; p <= t.pages; ++p, forward.push_back(pgDn))
                page.push_back(shownAfter(scheme, t.code, forward));
            for (std::uint32_t seed : {1u, 7u, 42u}) {
                Lcg rng{seed};
                std::vector<Key> keys;
                int expected = 1;
                for (int step = 0; step < 40; ++step) {
                    const Key k = pagingPool[rng.next(std::uint32_t(pagingPool.size()))];
                    keys.push_back(k);
                    if (k.code == keys::pgDn && expected < t.pages) ++expected;
                    if (k.code == keys::pgUp && expected > 1) --expected;
                    SCOPED_TRACE(std::string(t.code) + " " + schemeName(scheme) + " seed " + std::to_string(seed) +
                                 " step " + std::to_string(step) + " page " + std::to_string(expected));
                    TableRun r(scheme);
                    ASSERT_FALSE(r.show(t.code, keys));
                    ASSERT_EQ(r.console.shown().cells(), page[std::size_t(expected - 1)].cells());
                    ASSERT_FALSE(r.console.shown().cursorVisible());
                    ASSERT_EQ(r.console.pending(), 0);
                }
                // Esc leaves at once from whatever page the run ended on, taking no key after it.
                TableRun leaving(scheme);
                keys.push_back(esc);
                keys.push_back(ordinaryKey('z'));
                EXPECT_TRUE(leaving.show(t.code, keys));
                EXPECT_EQ(leaving.console.pending(), 1);
                EXPECT_EQ(leaving.ui.screen.cells(), page[std::size_t(expected - 1)].cells());
                EXPECT_FALSE(leaving.ui.screen.cursorVisible());
            }
        }
    }
}

TEST(ReferencePaging, CoverAndHelpAlongLongKeyRuns) {
    const std::vector<Key> pool = {space,
                                   esc,
                                   pgUp,
                                   pgDn,
                                   ordinaryKey('x'),
                                   ordinaryKey(13),
                                   extendedKey(keys::f1),
                                   extendedKey(keys::home),
                                   ordinaryKey('Q')};
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        const Screen table = shownAfter(scheme, "411", {});
        const Screen help = shownAfter(scheme, "411", {space});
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
                TableRun r(scheme);
                ASSERT_FALSE(r.show("411", keys));
                ASSERT_EQ(r.console.shown().cells(), (onHelp ? help : table).cells());
                ASSERT_FALSE(r.console.shown().cursorVisible());
            }
            // Esc ends the call only from the table page; on the help page it first returns.
            TableRun leaving(scheme);
            keys.push_back(esc);
            if (onHelp) keys.push_back(esc);
            keys.push_back(ordinaryKey('z'));
            EXPECT_TRUE(leaving.show("411", keys));
            EXPECT_EQ(leaving.console.pending(), 1);
            EXPECT_EQ(leaving.ui.screen.cells(), table.cells());
        }
    }
}

// A second call starts on the first page whatever page the first call was left on, and
// draws it as on a first call.
TEST(ReferencePaging, EachCallStartsAfresh) {
    struct Case {
        const char* code;
        std::vector<Key> firstCall;
    };
    const std::vector<Case> cases = {
        {"48", {pgDn, esc}},
        {"49", {pgDn, pgDn, esc}},
        {"49", {pgDn, pgDn, pgDn, esc}},
        {"411", {space, ordinaryKey('x'), esc}},
    };
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.code) + " " + schemeName(scheme));
            TableRun r(scheme);
            ASSERT_TRUE(r.show(c.code, c.firstCall));
            EXPECT_FALSE(r.show(c.code, {}));
            EXPECT_EQ(r.console.shown().cells(), shownAfter(scheme, c.code, {}).cells());
        }
    }
}
