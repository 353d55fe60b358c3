#include "reference/pull_box_table.h"

#include <array>
#include <string_view>

#include "reference/table_layout.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

namespace {

struct BoxPair {
    std::string_view leftSize, leftVolume, rightSize, rightVolume;
};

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

constexpr int lineStart = 5;
constexpr ColumnRule leftSize = startAt(5), leftVolume = startAt(25);
constexpr ColumnRule rightSize = startAt(46), rightVolume = startAt(65);
constexpr int firstBoxRow = 7;

}  // namespace

void showPullBoxTable(Ui& ui) {
    const ColourScheme& c = ui.scheme;
    ui.screen.clear();
    drawFrame(ui, 1, 1, 25, 80, c.textFore, c.textBack, 1);
    centreText(ui, 2, 2, 79, 15, c.textBack, "STANDARD PULL & JUNCTION BOXES");
    ui.textColour();

    TextLine(lineStart)
        .put(leftSize, "Box size")
        .put(startAt(19), "Volume (Cu. In.)")
        .put(rightSize, "Box size")
        .put(startAt(60), "Volume (Cu. In.)")
        .print(ui, 5);
    TextLine(lineStart).put(startAt(5), repeated('-', 30)).put(startAt(46), repeated('-', 30)).print(ui, 6);

    int row = firstBoxRow;
    for (const BoxPair& b : boxes)
        TextLine(lineStart)
            .put(leftSize, b.leftSize)
            .put(leftVolume, b.leftVolume)
            .put(rightSize, b.rightSize)
            .put(rightVolume, b.rightVolume)
            .print(ui, row++);

    centreText(ui, 24, 2, 79, c.textFore, c.textBack, "Press Any Key To Return");
    waitKey(ui);
}

}  // namespace ampworks
