/*
 * Prints the parts list and the parameter lines of slot 0 into a LineWriter and checks each
 * printed line.
 */
#include "support/showntexts.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "schematics/schematictext.h"

namespace filter::testing {

void expectShownTextsSound(CircuitModel& m) {
    LineWriter out;
    printPartsList(m, 0, out);
    printFilterParameters(m, 0, m.spec[0].designName.toString(), out);
    // Matches "0." plus a unit letter at the start of a line or after a non-digit, so "10.m"
    // passes and " 0.m" fails.
    static const std::regex disguisedZero(R"((^|[^0-9.])0\.[MKmunp])");
    static const std::regex number(R"([0-9.]+)");
    for (const std::string& line : out.texts()) {
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_FALSE(std::regex_search(line, disguisedZero)) << line;
        // Every run of digits and points is one number; a run of 17 characters fails.
        for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
            EXPECT_LE(it->length(), 16) << line;
    }
}

}  // namespace filter::testing
