#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "ui/windows.h"

namespace ampworks {

struct Ui;

// The parts of a calculator screen inside its frame that clearWorkArea blanks.
struct WorkArea {
    bool title = false;  // row 2
    bool body = false;   // rows 4 to 22
    bool hint = false;   // row 24
};

// A sound of the console's speaker.
struct Tone {
    int hz;
    int ms;
};
// A digit typed into a full number entry: 1000 Hz for one and a half clock ticks.
constexpr Tone fullEntryTone{1000, 82};

// Double-line frame; with dividers >= 1 also divider lines at top + 2 and bottom - 2.
void drawFrame(Ui& ui, int top, int left, int bottom, int right, int fg, int bg, int dividers);
// Text centred between two columns (half columns go to the even neighbour); hides the cursor.
void centreText(Ui& ui, int row, int left, int right, int fg, int bg, std::string_view text);
// Blanks row 2, rows 4-22 and row 24 (columns 2-79) as asked.
void clearWorkArea(Ui& ui, WorkArea parts);
void clearBlock(Ui& ui, int top, int bottom, int left, int right);
// One key's code: extended keys give their scan code, so they cannot be told from
// ordinary keys with the same code (capital H is Up). A click is a key no screen looks for;
// the wheel turns the page, as PgUp and PgDn.
int waitKey(Ui& ui);
// Bracketed number entry: the number typed, or nothing on Esc.
std::optional<float> numericEntry(Ui& ui, int row, int col, int fg, int bg, std::string_view prompt, int width);
// The list viewer numbers its borders 0 (none), 1 (single line) and 2 (double line), and
// never draws a shadow.
enum class ListBorder { none = 0, single = 1, doubleLine = 2 };
constexpr BorderStyle borderStyleOf(ListBorder b) {
    switch (b) {
    case ListBorder::single: return BorderStyle::single;
    case ListBorder::doubleLine: return BorderStyle::doubleLine;
    case ListBorder::none: break;
    }
    return BorderStyle::blank;
}
// Views lines (numbered from 1) in visibleRows rows; with a border the text starts one row
// lower and two columns to the right. The wheel scrolls it a line, as Up and Down.
void scrollList(Ui& ui, int row, int col, ListBorder border, const std::vector<std::string>& lines, int count,
                int visibleRows, int width);

// The whole-screen frame of calculators and tables: frame with dividers, bright title,
// hint, leaving the colour at textFore on textBack.
void drawStandardScreen(Ui& ui, std::string_view title, std::string_view hint);
// Its pieces: the frame (rows 1-25) with dividers on rows 3 and 23; the title centred on
// row 2 in bright white; the key hint centred on row 24; any other line centred between the
// frame's sides in textFore. Each leaves the colour at textFore on textBack.
void drawCalculatorFrame(Ui& ui);
void showTitle(Ui& ui, std::string_view title);
void showHint(Ui& ui, std::string_view hint);
void centreLine(Ui& ui, int row, std::string_view text);

// The figures of a screen printed whole however wide they are: past column 80 a figure runs
// on at column 1 of the next row, as on the text screen, for a cut one would read as another
// number. What a figure covers beyond its room is kept for its place and put back when that
// place is printed again, so the frame and whatever else stood there come back.
class FigurePlaces {
public:
    // Puts back what the figure printed last at (row, col) covered beyond lastCol, then prints
    // text from there in the current colour.
    void print(Ui& ui, int row, int col, int lastCol, std::string_view text);

private:
    struct Covered {
        int row, col;
        Cell cell;
    };
    struct Place {
        int row, col;
        std::vector<Covered> covered;
    };
    std::vector<Place> places_;
};

}  // namespace ampworks
