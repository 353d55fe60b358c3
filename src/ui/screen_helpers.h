// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

#include "console/key.h"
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

// Double-line frame; with dividers >= 1 also divider lines at top + 2 and bottom - 2.
void drawFrame(Ui& ui, int top, int left, int bottom, int right, int fg, int bg, int dividers);
// Text centred between two columns (half columns go to the even neighbour); hides the cursor.
// Gives the column it starts at.
int centreText(Ui& ui, int row, int left, int right, int fg, int bg, std::string_view text);
// Blanks row 2, rows 4-22 and row 24 (columns 2-79) as asked.
void clearWorkArea(Ui& ui, WorkArea parts);
void clearBlock(Ui& ui, int top, int bottom, int left, int right);
// A block a screen blanks as one, named for what stands there (a message row, result lines).
struct ScreenPlace {
    int top = 0, bottom = 0, left = 0, right = 0;
};
void clearBlock(Ui& ui, const ScreenPlace& place);
// One key's code: extended keys give their scan code, so they cannot be told from
// ordinary keys with the same code (capital H is Up). A click is a key no screen looks for;
// the wheel turns the page, as PgUp and PgDn, unless a screen gives it other keys.
int waitKey(Ui& ui, int wheelUp = keys::pgUp, int wheelDown = keys::pgDn);
// The whole-screen frame of calculators and tables: frame with dividers, bright title,
// hint, leaving the colour at textFore on textBack.
void drawStandardScreen(Ui& ui, std::string_view title, std::string_view hint);
// Its pieces: the frame (rows 1-25) with dividers on rows 3 and 23; the title centred on
// row 2 in bright white; the key hint centred on row 24; any other line centred between the
// frame's sides in textFore. Each leaves the colour at textFore on textBack.
void drawCalculatorFrame(Ui& ui);
void showTitle(Ui& ui, std::string_view title);
void showHint(Ui& ui, std::string_view hint);
// A key hint on another row (the motor screen's second hint line): its keys take a click
// there too, as long as it stands.
void showHint(Ui& ui, int row, std::string_view hint);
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
