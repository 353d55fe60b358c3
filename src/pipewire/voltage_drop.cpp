/*
 * Works out the voltage lost on a two-wire run and runs the screen that asks for its figures.
 * runVoltageDrop draws the fixed screen once, then goes back to the form until it is cancelled. A
 * completely filled form goes to showVoltageDrop, which makes a VoltageDropInput of it and prints
 * what computeVoltageDrop returns. Fields are known by position alone, so the order in
 * voltageDropFields and the indexes in showVoltageDrop must change together.
 */
#include "pipewire/voltage_drop.h"

#include <cctype>
#include <string>
#include <vector>

#include "console/glyph.h"
#include "tables/electrical.h"
#include "ui/form.h"
#include "ui/format.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

VoltageDropResult computeVoltageDrop(const VoltageDropInput& in) {
    const float x = in.ohmsPer1000Feet / 1000.0f;
    VoltageDropResult r;
    // The factor 2 counts the way out and the way back: 100 feet at 10 A and 2 ohms per 1000 feet
    // lose 100 x 10 x 0.002 x 2 = 4 volts, 3.33 percent of 120. Regrouping the factors could
    // change the last digits of a float.
    r.drop = in.lengthFeet * in.loadAmperes * x * 2.0f;
    r.voltsAtLoad = in.sourceVolts - r.drop;
    r.percentDrop = r.drop / in.sourceVolts * 100.0f;
    return r;
}

namespace {

std::vector<FormField> voltageDropFields() {
    return {
        {"Enter Length Of Run in FEET ........... :", 1, 2, 3, 'n', "", "", 0},
        {"Enter The Source Voltage .............. :", 3, 2, 3, 'n',
         "12\\24\\110\\115\\120\\208\\220\\230\\240\\277\\440\\460\\480\\", "", 0},
        {"Enter Amperage of Load ................ :", 5, 2, 3, 'n', "", "", 0},
        {"Enter Wire Size [18 - 4/0, 250 to 2000] :", 7, 2, 4, 'a',
         "18\\16\\14\\12\\10\\8\\6\\4\\3\\2\\1\\1/0\\2/0\\3/0\\4/0\\250\\300\\350\\400\\500\\600\\700\\750\\800\\900\\"
         "1000\\1250\\1500\\1750\\2000\\",
         "", 0},
        {"Enter [C] Copper or [A] Aluminum ...... :", 9, 2, 1, 's', "C\\A\\", "", 0},
    };
}

void drawVoltageDropScreen(Ui& ui) {
    const ColourScheme& c = ui.scheme;
    drawFrame(ui, 1, 1, 25, 80, c.textFore, c.textBack, 1);
    centreText(ui, 2, 2, 79, 15, c.textBack, "VOLTAGE DROP CALCULATOR");
    ui.textColour();
    drawFrame(ui, 18, 20, 22, 60, c.textFore, c.textBack, 0);
    ui.screen.printAt(19, 22, "Voltage Drop ..... :");
    ui.screen.printAt(20, 22, "Volts at Load .... :");
    ui.screen.printAt(21, 22, "Percent Drop ..... :");
    const std::string hint = std::string(1, glyph::upArrow) + "  " + glyph::downArrow + "  To Move," + "       ESC To Quit";
    centreText(ui, 24, 2, 79, c.textFore, c.textBack, hint);
}

void showVoltageDrop(Ui& ui, const std::vector<FormField>& f) {
    // An unknown size or material beeps and returns before the block is cleared, so the figures of
    // the former run stay.
    const auto index = wireSizeIndexOf(f[3].text);
    if (!index) {
        ui.beep();
        return;
    }
    // Reads the first character unchecked, so the text must not be empty; runVoltageDrop calls
    // only with every field filled. The cast keeps a negative char out of toupper, where it is
    // undefined.
    const char material = char(std::toupper(static_cast<unsigned char>(f[4].text[0])));
    if (material != 'C' && material != 'A') {
        ui.beep();
        return;
    }
    VoltageDropInput in;
    in.ohmsPer1000Feet = conductorResistance(material == 'C' ? Material::copper : Material::aluminium, *index);
    in.lengthFeet = f[0].value;
    in.sourceVolts = f[1].value;
    in.loadAmperes = f[2].value;
    const VoltageDropResult r = computeVoltageDrop(in);

    clearBlock(ui, 19, 21, 42, 59);
    ui.screen.printAt(19, 43, formatPicture("####.##", r.drop) + " Volts");
    ui.screen.printAt(20, 43, formatPicture("####.##", r.voltsAtLoad) + " Volts");
    ui.screen.printAt(21, 43, formatPicture("####.##", r.percentDrop) + " Percent");
}

}  // namespace

void runVoltageDrop(Ui& ui) {
    drawVoltageDropScreen(ui);

    FormDesc desc;
    desc.top = 6;
    desc.left = 16;
    desc.bottom = 14;
    desc.right = 65;
    desc.number = 1;
    desc.style = 4;
    desc.tabStep = 0;
    std::vector<FormField> fields = voltageDropFields();
    FormResult result;

    for (;;) {
        runForm(ui, desc, fields, result);
        if (result.cancelled == -1) break;
        int filled = 0;
        for (const FormField& f : fields) filled += f.text.empty() ? 0 : 1;
        // A partly filled form goes straight back to runForm, without a beep.
        if (filled == int(fields.size())) showVoltageDrop(ui, fields);
    }
    closeWindow(ui, 0);
}

}  // namespace ampworks
