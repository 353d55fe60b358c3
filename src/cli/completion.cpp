// SPDX-License-Identifier: MIT
#include "cli/completion.h"

#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/program_options.h"
#include "cli/text.h"

namespace ampworks::cli {

namespace {

// Writes completion scripts as text, from programOptions() for the words after `ampworks` and from
// a Command built for each calculator for the rest. completionScript picks the builder. Those for
// bash and zsh share helpers that return pairs of a case pattern and its words, pasted into the
// script's case statements in the order given; the one for fish goes through the options itself
// and writes a complete line for each. Nothing is kept between calls.
std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // one and opens it again: it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What bash and zsh offer after a calculator's word: "NAME:--OPTION" (the word before the
// cursor) and its listed values, quoted for the shell; "NAME:*" and the calculator's options.
std::vector<std::pair<std::string, std::string>> completionCases(Calculators calculators) {
    std::vector<std::pair<std::string, std::string>> cases;
    for (const MenuCalculator& calculator : calculators) {
        const Command command(calculator);
        const CalculatorDescription* d = &command.d;
        std::vector<std::string> flags;
        for (const Option& o : command.options) {
            flags.push_back("--" + o.name);
            // An option without listed values gets no case of its own: the word after it falls to
            // the calculator's general case below.
            if (!o.numbered()) continue;
            std::vector<std::string> quoted;
            for (const Choice& c : o.choices) quoted.push_back(shellQuoted(c.text));
            cases.emplace_back(std::string(d->name) + ":--" + o.name, joined(quoted, " "));
        }
        flags.insert(flags.end(), {"--json", "--explain", "--csv", "--help"});
        // This must follow the calculator's option cases: the shell takes the first pattern that
        // matches, and NAME:* matches NAME:--OPTION too.
        cases.emplace_back(std::string(d->name) + ":*", joined(flags, " "));
    }
    return cases;
}

// What follows `ampworks` itself: calc and the program's options.
std::string programWords() {
    std::string words = "calc";
    for (const OptionDef& o : programOptions()) words += " --" + std::string(o.name);
    return words;
}

// The values of the program's options that take them, as shell case patterns: "--palette"
// and its choices ("" for a file name).
std::vector<std::pair<std::string, std::string>> programValues() {
    std::vector<std::pair<std::string, std::string>> values;
    for (const OptionDef& o : programOptions()) {
        // An option that takes no value is left out, so the word after it is completed from
        // programWords() like the first.
        if (!o.takesValue()) continue;
        std::vector<std::string> choices(o.choices.begin(), o.choices.end());
        // The choices go into the scripts unquoted and parted by blanks, so each must be a single
        // plain word.
        values.emplace_back("--" + std::string(o.name), joined(choices, " "));
    }
    return values;
}

std::string bashCompletion(Calculators calculators) {
    // In the script, at is the index of the word calc, looked for before the cursor. The search
    // starts at 1, as word 0 is the program, which leaves 0 free to mean that calc has not been
    // typed.
    std::string s =
        "# bash completion for ampworks, written by `ampworks calc --completion bash`\n"
        "_ampworks() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} at=0 i\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do [[ ${COMP_WORDS[i]} == calc ]] && { at=$i; break; }; done\n"
        "    if ((at == 0)); then\n"
        "        case \"$prev\" in\n";
    // An option with no choices takes a file name, so compgen -f lists files; one with choices
    // offers those by -W.
    for (const auto& [option, choices] : programValues())
        s += "        " + option + ") COMPREPLY=($(compgen " + (choices.empty() ? "-f" : "-W '" + choices + "'") +
             " -- \"$cur\")); return ;;\n";
    // IFS is a line end alone so that file names from compgen -f stay whole when they hold blanks.
    // The *:--csv case stands ahead of the calculators' cases, whose NAME:* would otherwise take
    // it.
    s += "        esac\n"
         "        COMPREPLY=($(compgen -W '" +
         programWords() +
         "' -- \"$cur\")); return\n"
         "    fi\n"
         "    if ((COMP_CWORD == at + 1)); then\n"
         "        COMPREPLY=($(compgen -W '" +
         joined(calculatorNames(calculators), " ") +
         " --help --completion' -- \"$cur\")); return\n"
         "    fi\n"
         "    local IFS=$'\\n' words=()\n"
         "    case \"${COMP_WORDS[at+1]}:$prev\" in\n"
         "    --completion:--completion) words=(bash zsh fish) ;;\n"
         "    *:--csv) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
    for (const auto& [pattern, words] : completionCases(calculators))
        s += "    " + pattern + ") words=(" + words + ") ;;\n";
    // Words are matched here, not by compgen -W, which would split a listed value at its blanks.
    // The quoted $cur is compared as literal text, and printf %q escapes each match so that it
    // lands on the command line as one word.
    s += "    esac\n"
         "    local w\n"
         "    COMPREPLY=()\n"
         "    for w in \"${words[@]}\"; do [[ $w == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$w\")\"); done\n"
         "}\n"
         "complete -F _ampworks ampworks\n";
    return s;
}

// Zsh counts words from 1, so $words[2] is the one after `ampworks`; calc is looked for only
// there, while the bash script finds it further on too. compadd does the matching and quoting that
// the bash script does by hand.
std::string zshCompletion(Calculators calculators) {
    std::string s =
        "#compdef ampworks\n"
        "# zsh completion for ampworks, written by `ampworks calc --completion zsh`\n"
        "_ampworks() {\n"
        "    if (( CURRENT == 2 )) || [[ $words[2] != calc ]]; then\n"
        "        case \"$words[CURRENT-1]\" in\n";
    for (const auto& [option, choices] : programValues())
        s += "        " + option + ") " + (choices.empty() ? "_files" : "compadd -- " + choices) + " ;;\n";
    s += "        *) compadd -- " + programWords() +
         " ;;\n"
         "        esac\n"
         "        return\n"
         "    fi\n"
         "    if (( CURRENT == 3 )); then compadd -- " +
         joined(calculatorNames(calculators), " ") +
         " --help --completion; return; fi\n"
         "    case \"$words[3]:$words[CURRENT-1]\" in\n"
         "    --completion:--completion) compadd -- bash zsh fish ;;\n"
         "    *:--csv) _files ;;\n";
    for (const auto& [pattern, words] : completionCases(calculators))
        s += "    " + pattern + ") compadd -- " + words + " ;;\n";
    s += "    esac\n"
         "}\n"
         "_ampworks \"$@\"\n";
    return s;
}

// The first complete line turns file names off for the whole command; the options that take a file
// turn them on again with -F.
std::string fishCompletion(Calculators calculators) {
    const std::string names = joined(calculatorNames(calculators), " ");
    std::string s =
        "# fish completion for ampworks, written by `ampworks calc --completion fish`\n"
        "complete -c ampworks -f\n"
        "complete -c ampworks -n __fish_use_subcommand -a calc -d 'a calculator without the full screen'\n";
    for (const OptionDef& o : programOptions()) {
        s += "complete -c ampworks -n __fish_use_subcommand";
        if (o.letter) s += " -s " + std::string(1, o.letter);
        s += " -l " + std::string(o.name);
        // Listed choices are offered alone (-x: a value is required and files are not offered),
        // other values as file names (-r -F), and a plain flag gets neither.
        if (!o.choices.empty()) {
            std::vector<std::string> choices(o.choices.begin(), o.choices.end());
            s += " -x -a " + shellQuoted(joined(choices, " "));
        } else if (o.takesValue()) {
            s += " -r -F";
        }
        s += " -d " + shellQuoted(std::string(o.help)) + "\n";
    }
    // Names and --completion are offered after calc only until one of the names is on the line;
    // from then on that calculator's own options apply.
    s += "complete -c ampworks -n '__fish_seen_subcommand_from calc; and not __fish_seen_subcommand_from " + names +
         "' -a '" + names + "'\n" +
         "complete -c ampworks -n '__fish_seen_subcommand_from calc; and not __fish_seen_subcommand_from " + names +
         "' -l completion -x -a 'bash zsh fish'\n";
    for (const MenuCalculator& calculator : calculators) {
        const Command command(calculator);
        const CalculatorDescription* d = &command.d;
        const std::string when = "-n '__fish_seen_subcommand_from " + std::string(d->name) + "'";
        for (const Option& o : command.options) {
            // An option without help text is described by its own name.
            std::string help = o.input->help.empty() ? o.name : std::string(o.input->help);
            s += "complete -c ampworks " + when + " -l " + o.name + " -x -d " + shellQuoted(help);
            if (o.numbered()) s += " -a " + shellQuoted(joined(o.choiceTexts(), "\n"));
            s += "\n";
        }
        s += "complete -c ampworks " + when + " -l json -d 'the inputs and results as JSON'\n";
        s += "complete -c ampworks " + when + " -l explain -d 'how the figures were found'\n";
        s += "complete -c ampworks " + when + " -l csv -r -F -d 'one case per row from a CSV file'\n";
    }
    return s;
}

}  // namespace

// Any shell name but bash or zsh gives the fish script, with no error, so a caller must check the
// name first.
std::string completionScript(Calculators calculators, const std::string& shell) {
    return shell == "bash"  ? bashCompletion(calculators)
           : shell == "zsh" ? zshCompletion(calculators)
                            : fishCompletion(calculators);
}

}  // namespace ampworks::cli
