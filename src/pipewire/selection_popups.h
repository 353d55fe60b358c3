#pragma once
#include <string>

namespace ampworks {

struct Ui;

// The choosers of the pipe and wire selector and the motor calculator. Each shows a pick list
// with its top-left border corner at (row, col) (0 centres that axis) and removes it again.
// On Esc the text becomes "" and the code 0 (the ambient chooser also sets range 0); the other
// out-values keep what the caller had in them.

// Ambient range 1..10 with its upper bound in degrees C and a text like "21-25°C  =   70-77°F".
void selectAmbientTemperature(Ui& ui, int row, int col, int& upperBound, std::string& text, int& range);
// Circuit type 1..6 with its conductor derating factor and number of wires.
void selectCircuitType(Ui& ui, int row, int col, float& derating, std::string& text, int& code,
                       int& conductors);
// Wire type 1..6 with its temperature rating (75 or 90) and name ("THW  Copper").
void selectWireType(Ui& ui, int row, int col, int& rating, int& code, std::string& text);

}  // namespace ampworks
