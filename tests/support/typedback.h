// What a refused design leaves typed: the prompts keep the value the user
// typed, and a later design that offers it back may be refused for it
// again, in the words that refused it, or in its own where it is another
// command.
#pragma once

#include <string>
#include <vector>

#include "support/scripted.h"
#include "ui/prompt.h"

namespace filter::testing {

// The texts of the boxes shown, in order.
std::vector<std::string> warningTexts(const ScriptedMessageBox& box);

// A design refused after its prompt took `text` typed into the row
// captioned `caption`, with the texts of the boxes that refused it.
struct RefusedTyped {
    std::string caption, text;
    std::vector<std::string> warnings;

    // Whether a later design, which showed the prompts `shown` and was
    // refused with `later`, refused the typed value again: with the same
    // warnings, or after a prompt offered the value back in a row of that
    // caption (a text that reads as 0 or as no number is never taken for
    // one offered back).
    bool refusedAgain(const std::vector<PromptRequest>& shown, const std::vector<std::string>& later) const;
};

}  // namespace filter::testing
