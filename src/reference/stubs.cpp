// Placeholders until the reference screens land.
#include "reference/device_box_table.h"
#include "reference/pull_box_table.h"
#include "reference/reference_tables.h"
namespace ampworks {
void showDeviceBoxTable(Ui&) {}
void showPullBoxTable(Ui&) {}
void showReferenceTable(Ui&, std::string_view) {}
}  // namespace ampworks
