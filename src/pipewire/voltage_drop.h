#pragma once

namespace ampworks {

struct Ui;

struct VoltageDropInput {
    float lengthFeet = 0;
    float sourceVolts = 0;
    float loadAmperes = 0;
    float ohmsPer1000Feet = 0;  // one conductor
};

struct VoltageDropResult {
    float drop = 0;           // volts lost in both conductors
    float voltsAtLoad = 0;
    float percentDrop = 0;
};

// Two-wire run, single precision in the order the trade formula is written.
VoltageDropResult computeVoltageDrop(const VoltageDropInput& in);

// The voltage drop calculator (General menu); returns on Esc.
void runVoltageDrop(Ui& ui);

}  // namespace ampworks
