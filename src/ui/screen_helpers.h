#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ampworks {

struct Ui;

// Double-line frame; with dividers >= 1 also divider lines at top + 2 and bottom - 2.
void drawFrame(Ui& ui, int top, int left, int bottom, int right, int fg, int bg, int dividers);
// Text centred between two columns (half columns go to the even neighbour); hides the cursor.
void centreText(Ui& ui, int row, int left, int right, int fg, int bg, std::string_view text);
// Blanks row 2, rows 4-22 and row 24 (columns 2-79) for each flag set.
void clearWorkArea(Ui& ui, bool row2, bool body, bool row24);
void clearBlock(Ui& ui, int top, int bottom, int left, int right);
// One key's code: extended keys give their scan code, so they cannot be told from
// ordinary keys with the same code (capital H is Up).
int waitKey(Ui& ui);
// Bracketed number entry; Esc gives numericEntryCancel.
constexpr float numericEntryCancel = -99.0f;
float numericEntry(Ui& ui, int row, int col, int fg, int bg, std::string_view prompt, int width);
// Views lines (numbered from 1) in a window of visibleRows rows; border 0 none, 1 single, 2 double.
void scrollList(Ui& ui, int row, int col, int border, const std::vector<std::string>& lines, int count,
                int visibleRows, int width);

// The whole-screen frame of calculators and tables: frame with dividers, bright title,
// hint, leaving the colour at textFore on textBack.
void drawStandardScreen(Ui& ui, std::string_view title, std::string_view hint);

}  // namespace ampworks
