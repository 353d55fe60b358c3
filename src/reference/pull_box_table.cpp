// SPDX-License-Identifier: MIT
#include "reference/pull_box_table.h"

#include <array>
#include <string_view>

#include "reference/box_pair_table.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

namespace {

// Sizes in inches, length x width x depth; a one-digit length carries a blank so the
// lengths line up.
constexpr std::array<BoxPair, 15> boxes{{
    {" 4 x 4 x 4", "64", "12 x 8 x 4", "384"},
    {" 6 x 4 x 4", "96", "12 x 8 x 6", "576"},
    {" 6 x 6 x 4", "144", "12 x 10 x 4", "480"},
    {" 6 x 6 x 6", "216", "12 x 10 x 6", "720"},
    {" 8 x 6 x 4", "192", "12 x 12 x 4", "576"},
    {" 8 x 6 x 6", "288", "12 x 12 x 6", "864"},
    {" 8 x 6 x 8", "384", "12 x 12 x 8", "1152"},
    {" 8 x 8 x 4", "256", "15 x 12 x 4", "720"},
    {" 8 x 8 x 6", "384", "15 x 12 x 6", "1080"},
    {" 8 x 8 x 8", "512", "18 x 12 x 4", "864"},
    {"10 x 8 x 4", "320", "18 x 12 x 6", "1296"},
    {"10 x 8 x 6", "480", "18 x 18 x 4", "1296"},
    {"10 x 10 x 4", "400", "18 x 18 x 6", "1944"},
    {"10 x 10 x 6", "600", "24 x 18 x 6", "2592"},
    {"10 x 10 x 8", "800", "24 x 24 x 6", "3456"},
}};

// The same column as leftBox and the left heading, so headings and rows begin together; move all
// three at once.
constexpr int lineStart = 5;

// The 30 dashes cover columns 5 to 34 and 46 to 75, exactly the width from "Box size" to the end
// of the volume heading.
void drawHeadings(Ui& ui) {
    TextLine(lineStart)
        .put(startAt(5), "Box size")
        .put(startAt(19), "Volume (Cu. In.)")
        .put(startAt(46), "Box size")
        .put(startAt(60), "Volume (Cu. In.)")
        .print(ui, 5);
    TextLine(lineStart).put(startAt(5), repeated('-', 30)).put(startAt(46), repeated('-', 30)).print(ui, 6);
}

// Volumes start at a fixed column, so "64" and "384" share their first digit's column, not their
// last. Fifteen pairs from row 7 fill rows 7 to 21, directly under the dashes on row 6.
constexpr BoxPairLayout layout{.title = "STANDARD PULL & JUNCTION BOXES",
                               .hint = "Press Any Key To Return",
                               .lineStart = lineStart,
                               .leftBox = startAt(5),
                               .leftFigure = startAt(25),
                               .rightBox = startAt(46),
                               .rightFigure = startAt(65),
                               .firstRow = 7,
                               .drawHeadings = drawHeadings};

}  // namespace

// The volumes are stored text, not computed: 12 x 8 x 4 stands beside "384", so a changed size
// needs its figure changed by hand.
void showPullBoxTable(Ui& ui) { showBoxPairTable(ui, layout, boxes); }

}  // namespace ampworks
