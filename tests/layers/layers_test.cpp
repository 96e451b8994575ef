// The folders of src/ include one another only downwards, in the order
// src/layers.txt declares.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "layercheck.h"

namespace filter::layers {
namespace {

// Each violation goes on its own indented line, so the failure message lists all of them.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

TEST(Layers, SourceTreeFollowsTheDeclaredOrder) {
    // FILTER_SOURCE_DIR must name the source folder, and layers.txt is read from there.
    std::ifstream in(std::string(FILTER_SOURCE_DIR) + "/layers.txt");
    ASSERT_TRUE(in) << "src/layers.txt is missing";
    const LayerOrder order = parseLayerOrder(in);
    const std::vector<SourceFile> files = readSources(FILTER_SOURCE_DIR);
    // A wrong folder would yield no files and pass every check, so a lower bound on the count
    // guards against that.
    ASSERT_GT(files.size(), 50u);  // the tree was found
    const auto violations = layerViolations(order, files);
    EXPECT_TRUE(violations.empty()) << joined(violations);
    EXPECT_EQ(folderCycle(files), "");
}

LayerOrder orderOf(const char* text) {
    std::istringstream in(text);
    return parseLayerOrder(in);
}

// Small trees over the order "low / mid side / top".
TEST(LayerCheck, FindsEachKindOfViolation) {
    // This gives low level 0, mid and side level 1, and top level 2. The comment line and the
    // trailing comment take no level.
    const LayerOrder order = orderOf("# lowest first\nlow\nmid side  # one level\ntop\n");
    struct Case {
        const char* what;
        SourceFile file;
        std::string violation;  // "" when the include is allowed
    } cases[] = {
        {"downwards", {"mid/a.cpp", {"low/b.h", "mid/c.h"}}, ""},
        {"gui to lower gui", {"top/gui/w.cpp", {"mid/gui/x.h", "top/t.h"}}, ""},
        {"upwards", {"low/a.h", {"mid/b.h"}}, "src/low/a.h includes \"mid/b.h\": mid lies above low"},
        {"sideways", {"mid/a.cpp", {"side/b.h"}}, "side shares a level with mid"},
        {"core to gui", {"top/a.cpp", {"top/gui/w.h"}}, "plain C++ code includes a gui/ header"},
        {"core to lower gui", {"top/a.cpp", {"low/gui/w.h"}}, "plain C++ code includes a gui/ header"},
        {"unknown target", {"top/a.cpp", {"support/x.h"}}, "support is not a declared folder"},
        {"no folder", {"top/a.cpp", {"a.h"}}, "a project include names its folder"},
        {"undeclared folder", {"extra/a.cpp", {"low/b.h"}}, "src/extra/ is not declared"},
    };
    for (const Case& c : cases) {
        // Each file is checked alone, so each violation case must give exactly one message.
        const auto v = layerViolations(order, {c.file});
        if (c.violation.empty()) {
            EXPECT_TRUE(v.empty()) << c.what << ":\n" << joined(v);
        } else {
            ASSERT_EQ(v.size(), 1u) << c.what << ":\n" << joined(v);
            // The expected text only has to appear within the message, not match it whole.
            EXPECT_NE(v[0].find(c.violation), std::string::npos) << c.what << ": " << v[0];
        }
    }
    // b on the second line repeats a, so a keeps level 0 and one error names it.
    EXPECT_EQ(orderOf("a\nb a\n").errors, std::vector<std::string>{"a is declared twice"});
}

TEST(LayerCheck, NamesAFolderCycle) {
    EXPECT_EQ(folderCycle({{"a/x.h", {"b/y.h"}}, {"b/y.h", {"c/z.h"}}, {"c/z.h", {"a/x.h"}}}),
              "a -> b -> c -> a");
    // The include of a/w.h stays inside folder a and adds no edge, and c includes nothing, so
    // there is no cycle.
    EXPECT_EQ(folderCycle({{"a/x.h", {"b/y.h", "a/w.h"}}, {"b/y.h", {"c/z.h"}}, {"c/z.h", {}}}), "");
}

}  // namespace
}  // namespace filter::layers
