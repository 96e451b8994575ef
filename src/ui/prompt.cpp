/*
 * Checks the typed rows when ENTER is pressed. Within the first nine rows, commas are turned into
 * points in place, and the first row that is blank or begins with "*" or "/" sets the refusal text
 * and its index. Rows whose caption starts with "Rs", "Q ", "As" or "Or" are normalised but never
 * refused.
 */
#include "ui/prompt.h"

#include <algorithm>

namespace filter {

EnterCheck checkEnter(std::vector<PromptRow>& rows) {
    EnterCheck result;
    const int n = std::min<int>(static_cast<int>(rows.size()), kPromptRows);
    for (int i = 0; i < n; ++i) {
        PromptRow& row = rows[i];
        std::replace(row.text.begin(), row.text.end(), ',', '.');
        const std::string prefix = row.caption.substr(0, 2);
        if (prefix == "Rs" || prefix == "Q " || prefix == "As" || prefix == "Or") continue;
        std::string message;
        if (row.text.empty()) {
            message = "The values were not properly entered\n" + row.caption + " is blank.";
        } else if (row.text[0] == '*') {
            message = "The values were not properly entered\n" + row.caption +
                      " multiplication incomplete\nMust hit = key to complete math function.";
        } else if (row.text[0] == '/') {
            message = "The values were not properly entered\n" + row.caption +
                      " division incomplete\nMust hit = key to complete math function.";
        }
        if (!message.empty()) {
            result.refusal = message;
            result.refusedRow = i;
            // Rows after the refused one are left unchanged, so they keep their commas.
            break;
        }
    }
    return result;
}

}  // namespace filter
