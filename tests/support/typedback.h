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

    // Whether a later design, refused with `later`, refused the typed value
    // again: with the same warnings, or with a warning that names the value
    // (a number in its text that reads as the value to the seven figures a
    // message shows; a text that reads as 0 or as no number is never named).
    bool refusedAgain(const std::vector<std::string>& later) const;
};

}  // namespace filter::testing
