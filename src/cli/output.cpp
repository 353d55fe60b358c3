// SPDX-License-Identifier: MIT
#include "cli/output.h"

#include "cli/json_text.h"
#include "cli/text.h"

namespace ampworks::cli {

// Flushes standard error itself, since its callers may already be past `finish`.
int writeFailed(Output& o) {
    o.error(std::string(program) + ": could not write to standard output");
    o.flushErr();
    return 1;
}

int usageError(Output& o, bool json, const std::string& what, const std::string& name) {
    const std::string who = std::string(program) + (name.empty() ? "" : " " + name);
    if (json) {
        JsonValue doc = JsonValue::object();
        doc.add("schema", JsonValue::raw(std::to_string(schemaVersion)));
        if (!name.empty()) doc.add("calculator", JsonValue::string(name));
        doc.add("error", JsonValue::string(printable(what)));
        doc.add("status", JsonValue::raw("2"));
        // The JSON waits in the standard output buffer and the two messages below in the error
        // buffer; `finish` writes both.
        o.text() += doc.dump(2) + "\n";
    }
    o.error(who + ": " + printable(what));
    o.error("Try '" + who + " --help' for more information.");
    // `finish` writes the messages even when standard output fails; then a further line is added
    // and the status is 1, not 2.
    if (!o.finish()) return writeFailed(o);
    return 2;
}

}  // namespace ampworks::cli
