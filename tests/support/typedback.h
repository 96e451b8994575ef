// What a refused design leaves typed: the prompts keep the value the user
// typed, and a later design that offers it back may be refused for it
// again, in the words that refused it, or in its own where it is another
// command.
#pragma once

#include <string>
#include <vector>

#include "support/scripted.h"

namespace filter::testing {

// The texts of the boxes shown, in order.
std::vector<std::string> warningTexts(const ScriptedMessageBox& box);

// A design refused after its prompt took `text` typed into the row
// captioned `caption`, with the texts of the boxes that refused it.
struct RefusedTyped {
    std::string caption, text;
    std::vector<std::string> warnings;
    // Where the later design is the same command made with other choices
    // than the refused one (another coupling kind): the warnings of that
    // command made from a fresh start with `text` typed, where it refuses.
    std::vector<std::string> warningsAsMadeLater;

    // Whether a later design, refused with `later`, refused the typed value
    // again: with the same warnings (or those of warningsAsMadeLater), or
    // with a warning that names the value (a number in its text, outside the
    // sentence of the program's ranges, that reads as the value to the seven
    // figures a message shows; a text that reads as 0 or as no number is
    // never named).
    bool refusedAgain(const std::vector<std::string>& later) const;
};

}  // namespace filter::testing
