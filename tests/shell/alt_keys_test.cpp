// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "shell/shell.h"
#include "support/golden.h"
#include "support/session.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Every key a terminal's Alt combinations decode to.
std::vector<Key> allAltKeys() {
    std::vector<Key> out;
    for (int b = 0; b < 256; ++b)
        if (auto k = altKeyOf(std::uint8_t(b))) out.push_back(*k);
    return out;
}

struct Step {
    std::vector<Key> keys;
    bool thenAlt;  // every Alt key follows this step
};

std::vector<Key> typed(std::string_view text) {
    std::vector<Key> out;
    for (char c : text) out.push_back(ordinaryKey(static_cast<unsigned char>(c)));
    return out;
}

// The program after the first n steps of a flow, with every Alt key after each earlier
// step that asks for them and `last` after the nth: the screen shown, the beeps, and
// whether every key was read.
struct Outcome {
    std::string dump;
    int beeps;
    int pending;
};
Outcome runFlow(const std::vector<Step>& flow, size_t n, const std::vector<Key>& last) {
    Session s;
    for (size_t i = 0; i < n; ++i) {
        s.press(flow[i].keys);
        if (i + 1 < n && flow[i].thenAlt) s.press(allAltKeys());
    }
    s.press(last);
    s.run([&](Ui& ui) { runShell(ui); });
    return {dumpScreen(s.shown()), s.beeps(), s.pending()};
}

}  // namespace

// Alt with a letter, a digit or anything else is an extended key no screen names: the
// menu bar, forms, pick lists, the conduit grid and the screens that wait for one key all
// go on exactly as if it had not been typed. The flows are compared step by step.
TEST(AltKeys, EveryScreenIgnoresThem) {
    const std::vector<Key> none;
    struct Flow {
        const char* what;
        std::vector<Step> steps;
    };
    const Flow flows[] = {
        {"menu bar, then Cost To Operate: 12 stays in the form",
         {{none, true},
          {typed("g"), true},
          {{key::down}, true},
          {typed("o"), true},
          {typed("12"), true},
          {{key::enter}, true},
          {typed("5"), true},
          {{key::up, key::end}, true},
          {{key::esc}, true}}},
        {"pick list of the straight pull box",
         {{typed("gs"), true}, {{key::down}, true}, {{key::enter}, true}, {{key::esc}, false}}},
        {"conduit grid and its result list",
         {{typed("pc"), true},
          {typed("3"), true},
          {{key::tab}, true},
          {typed("12\r1\r1\r1\r1\r1\r1\r1\r1\r1\r1\r"), true},
          {{key::f2}, true},
          {{key::down, key::down}, true},
          {{key::end}, true},
          {{key::esc}, true},
          {{key::esc}, true}}},
        {"underground cover: only Space shows the help",
         {{typed("ru"), true}, {{key::space}, false}, {typed("x"), true}, {{key::esc}, true}}},
        {"kilowatt and transformer tables page on PgUp and PgDn alone",
         {{typed("rk"), true},
          {{key::pgDn}, true},
          {{key::pgUp}, true},
          {{key::esc}, true},
          {typed("rt"), true},
          {{key::pgDn}, true},
          {{key::esc}, true}}},
    };
    for (const Flow& f : flows) {
        for (size_t n = 1; n <= f.steps.size(); ++n) {
            const Outcome plain = runFlow(f.steps, n, {});
            if (!f.steps[n - 1].thenAlt) continue;
            // One at a time: a key taken for "any key" would hide one taken for another.
            for (Key alt : allAltKeys()) {
                SCOPED_TRACE(testing::Message() << f.what << ", after step " << n << ", Alt key " << alt.code);
                const Outcome after = runFlow(f.steps, n, {alt});
                EXPECT_EQ(after.dump, plain.dump);
                EXPECT_EQ(after.beeps, plain.beeps);
                EXPECT_EQ(after.pending, 0);
            }
        }
    }
}
