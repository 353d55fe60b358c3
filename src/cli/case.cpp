// SPDX-License-Identifier: MIT
#include "cli/case.h"

#include <algorithm>

#include "cli/text.h"
#include "ui/screen_text.h"

namespace ampworks::cli {

namespace {

// Answers one case of a calculator and puts the answer into text or JSON. runCase moves the given
// texts into the case's fields and selections and lets the calculator evaluate them; the functions
// after it write out the result it fills. One case and one result can serve a whole run: the
// result remembers what listed texts resolved to, up to memoLimit for each option, and Reset
// restores the fields that no option stands for.
constexpr std::size_t memoLimit = 256;

}  // namespace

// The loop goes on after a refusal, because missing options are gathered along the way. The
// calculator is asked only when nothing is missing or refused.
void runCase(const Command& command, const Given& given, CalculatorCase& c, CaseResult& result) {
    result.status = CaseStatus::answered;
    result.message.clear();
    // selectionsLine and caseJson index resolved by option, so a result meant for them needs
    // record set.
    if (result.record) result.resolved.assign(command.options.size(), std::nullopt);
    // Resizing to the same count leaves the maps as they are, which is how remembered texts last
    // from one case to the next.
    result.boxTexts.resize(command.options.size());
    result.items.resize(command.options.size());
    std::vector<std::string> missing;
    std::optional<std::string> refusal;
    auto refuse = [&](const Option& o, const std::string& what) {
        if (!refusal) refusal = "--" + o.name + ": " + what;
    };
    for (size_t i = 0; i < command.options.size(); ++i) {
        const Option& o = command.options[i];
        const Input& in = *o.input;
        const std::vector<std::string>* texts = given[i] ? &*given[i] : nullptr;
        if (texts && texts->size() > 1 && !in.repeated) {
            refuse(o, "given more than once");
            continue;  // the case is refused: what its box holds no longer matters
        }
        if (in.repeated) {
            // into the storage of the last case's values
            std::vector<std::string>& values = c.repeated;
            values.clear();
            if (texts)
                for (const std::string& t : *texts)
                    if (!t.empty()) values.push_back(t);
            if (values.empty() && in.required) missing.push_back("--" + o.name);
            result.repeated = values;
            continue;
        }
        // An option that is given must hold at least one text. An empty one does not fall back to
        // the preset: "--size=" leaves the input empty.
        const std::string& text = texts ? texts->front() : o.preset;
        if (text.empty()) {
            if (in.required) missing.push_back("--" + o.name);
            // The case may still hold the texts of the one before, so an empty input is set too,
            // not skipped. For a selection, 0 means nothing chosen.
            if (in.isField()) takeField(o, c, text);
            if (in.isSelection()) c.chosen[size_t(in.selection - 1)] = 0;
            continue;
        }
        if (in.isField()) {
            FormField& box = c.form(in.form).field(in.field);
            auto& known = result.boxTexts[i];
            if (const auto hit = known.find(text); hit != known.end()) {
                // Both branches leave the same text in the box; with equal lengths the characters
                // are simply overwritten.
                if (box.text.size() == hit->second.size())
                    std::copy(hit->second.begin(), hit->second.end(), box.text.begin());
                else
                    box.text = hit->second;
            } else if (auto why = takeField(o, c, text)) {
                refuse(o, *why);
                continue;
            } else if (!box.choices.empty() && known.size() < memoLimit) {
                // What is kept is the box's text after takeField, not the text as given. Boxes
                // without a list are not remembered, and once the map is full further texts go
                // through takeField each time.
                known.emplace(text, box.text);
            }
            if (result.record) result.resolved[i] = box.text;  // as the box holds it
        } else if (in.isSelection()) {
            auto& known = result.items[i];
            const auto hit = known.find(text);
            const Selected chosen = hit != known.end() ? Selected{.item = hit->second} : takeSelection(o, text);
            if (!chosen.item) refuse(o, chosen.why);
            if (chosen.item && hit == known.end() && known.size() < memoLimit) known.emplace(text, *chosen.item);
            // Selections and items both count from 1: selection 1 is chosen[0], and item 3 is the
            // text at o.choices[2]. A refused text leaves 0.
            c.chosen[size_t(in.selection - 1)] = chosen.item.value_or(0);
            if (chosen.item && result.record) result.resolved[i] = o.choices[size_t(*chosen.item - 1)].text;
        }
    }
    if (!missing.empty() || refusal) {
        result.status = CaseStatus::refused;
        // With two options missing this reads "missing --length, --amps (see --help)". After a
        // refusal the missing ones follow it, parted by a semicolon.
        result.message = refusal ? *refusal : "missing " + joined(missing, ", ") + " (see --help)";
        if (refusal && !missing.empty()) result.message += "; missing " + joined(missing, ", ");
        // The result is used again from case to case, so without this a refused case would still
        // show the lines and figures of the last one answered.
        result.evaluation = {};
        return;
    }
    result.evaluation = command.d.evaluate(c);
    if (const auto& r = result.evaluation.refusal) {
        result.status = r->status;
        // The screen's message as it is (it may hold line breaks of its own, one per message);
        // a refusal names its input and shows no control character.
        if (r->status == CaseStatus::shownMessage)
            result.message = r->what;
        else
            result.message = printable(r->input.empty() ? r->what : "--" + r->input + ": " + r->what);
    }
}

// Pairs each such field with its default in command.proto by address. Both the command and c must
// outlive this object, and c's forms must not be replaced or moved meanwhile.
Reset::Reset(const Command& command, CalculatorCase& c) {
    for (const auto& [form, field] : command.unexposed)
        fields_.emplace_back(&c.forms[std::size_t(form)].fields()[std::size_t(field)].text,
                             &command.proto.forms[std::size_t(form)].fields()[std::size_t(field)].text);
}

void Reset::operator()() const {
    for (const auto& [text, fresh] : fields_)
        if (text->size() != fresh->size() || *text != *fresh)
            *text = *fresh;  // the conduit's grid: 120 boxes, two or three of them filled
}

std::string selectionsLine(const Command& command, const CaseResult& r) {
    std::vector<std::string> parts;
    for (size_t i = 0; i < command.options.size(); ++i)
        if (command.options[i].input->isSelection() && r.resolved[i])
            parts.push_back(command.options[i].name + " " + *r.resolved[i]);
    return parts.empty() ? "" : "Selected: " + joined(parts, "; ");
}

// A float is written as a float, not widened first: 0.1f as a double would read
// 0.10000000149011612.
std::string numberText(const FigureValue& v) {
    if (const float* f = std::get_if<float>(&v.number)) return shortestFloatText(*f);
    if (const double* d = std::get_if<double>(&v.number)) return doubleText(*d);
    return "";
}

namespace {

// Indexed by the step's kind as a number, so the names must stand in the order of that
// enumeration, and a new kind needs its name here.
constexpr const char* stepKindNames[] = {"input", "table", "formula", "candidate", "rule", "figure", "note"};

}  // namespace

JsonValue workingJson(const Working& working) {
    JsonValue steps = JsonValue::array();
    for (const WorkingStep& s : working.steps) {
        JsonValue step = JsonValue::object();
        step.add("kind", JsonValue::string(stepKindNames[int(s.kind)]));
        step.add("text", JsonValue::string(cp437ToUtf8(s.text)));
        if (s.value) step.add("value", JsonValue::raw(shortestFloatText(*s.value)));
        if (!s.unit.empty()) step.add("unit", JsonValue::string(s.unit));
        if (!s.source.empty()) step.add("table", JsonValue::string(s.source));
        // The shown text belongs to a figure, so the two are added together or not at all.
        if (!s.figure.empty()) {
            step.add("figure", JsonValue::string(s.figure));
            step.add("shown", JsonValue::string(cp437ToUtf8(s.shown)));
        }
        steps.push(std::move(step));
    }
    return steps;
}

JsonValue caseJson(const Command& command, const CaseResult& r) {
    JsonValue doc = JsonValue::object();
    doc.add("schema", JsonValue::raw(std::to_string(schemaVersion)));
    doc.add("calculator", JsonValue::string(command.d.name));
    JsonValue inputs = JsonValue::object();
    for (size_t i = 0; i < command.options.size(); ++i) {
        const Option& o = command.options[i];
        // A repeated input is written as an array of its texts, even when there is one. An input
        // with nothing taken is left out.
        if (o.input->repeated && !r.repeated.empty()) {
            JsonValue list = JsonValue::array();
            for (const std::string& t : r.repeated) list.push(JsonValue::string(t));
            inputs.add(o.name, std::move(list));
        } else if (r.resolved[i]) {
            inputs.add(o.name, JsonValue::string(*r.resolved[i]));
        }
    }
    doc.add("inputs", std::move(inputs));
    if (r.status != CaseStatus::answered) {
        doc.add("error", JsonValue::string(r.message));
        doc.add("status", JsonValue::raw(std::to_string(int(r.status))));
        // A calculator that refuses partway may have recorded steps already, and they are kept
        // beside the error.
        if (!r.evaluation.working.empty()) doc.add("working", workingJson(r.evaluation.working));
        return doc;
    }
    JsonValue results = JsonValue::object();
    const auto& figures = r.evaluation.figures;
    // Figures are matched to their definitions by position. The calculator may return fewer than
    // are defined or leave some unset; those are left out of the results.
    for (size_t i = 0; i < command.d.figures.size() && i < figures.size(); ++i) {
        if (!figures[i]) continue;
        const Figure& f = command.d.figures[i];
        const FigureValue& v = *figures[i];
        const std::string number = numberText(v);
        JsonValue entry = JsonValue::object();
        // A figure that is no number has the value null and no unit; its label and text carry the
        // answer.
        entry.add("value", JsonValue::raw(number.empty() ? "null" : number));
        if (!f.unit.empty() && !number.empty()) entry.add("unit", JsonValue::string(f.unit));
        if (!v.label.empty()) entry.add("label", JsonValue::string(v.label));
        entry.add("text", JsonValue::string(cp437ToUtf8(v.text)));
        results.add(std::string(f.name), std::move(entry));
    }
    doc.add("results", std::move(results));
    if (!r.evaluation.working.empty()) doc.add("working", workingJson(r.evaluation.working));
    return doc;
}

}  // namespace ampworks::cli
