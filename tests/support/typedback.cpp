#include "support/typedback.h"

#include <cmath>

#include "model/valuetext.h"

namespace filter::testing {

std::vector<std::string> warningTexts(const ScriptedMessageBox& box) {
    std::vector<std::string> texts;
    for (const auto& shown : box.shown) texts.push_back(shown.text);
    return texts;
}

bool RefusedTyped::refusedAgain(const std::vector<PromptRequest>& shown,
                                const std::vector<std::string>& later) const {
    if (later == warnings) return true;
    const double value = parseValue(text);
    if (value == 0 || !std::isfinite(value)) return false;
    for (const PromptRequest& request : shown)
        for (const PromptRow& row : request.rows)
            // Offered as a text with a unit letter, in the same unit.
            if (row.caption == caption && std::fabs(parseValue(row.text) - value) <= 1e-6 * std::fabs(value))
                return true;
    return false;
}

}  // namespace filter::testing
