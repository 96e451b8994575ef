// The dipole catalog walked code by code: its columns agree with each other
// and with the rules of the ladder, the value editor and the EDIT menu.
#include "model/dipolecatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace filter {
namespace {

bool in(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The value field an editor row, a parts-list line or a formula element stands for.
unsigned fieldOf(EditorRow r) {
    switch (r) {
    case EditorRow::R: return field::R;
    case EditorRow::L: return field::L;
    case EditorRow::Qu: return field::Q;
    case EditorRow::C: return field::C;
    case EditorRow::Ca: return field::Ca;
    case EditorRow::La: return field::La;
    case EditorRow::Qa: return field::Qa;
    case EditorRow::K:
    case EditorRow::Ka: return field::K;
    }
    return 0;
}
unsigned fieldOf(PartLine l) {
    switch (l) {
    case PartLine::R: return field::R;
    case PartLine::C: return field::C;
    case PartLine::Ca: return field::Ca;
    case PartLine::L: return field::L;
    case PartLine::La: return field::La;
    case PartLine::Crystal: return field::Crystal;
    }
    return 0;
}
unsigned fieldOf(std::string_view element) {
    if (element == "R") return field::R;
    if (element == "L") return field::L;
    if (element == "C") return field::C;
    if (element == "La") return field::La;
    if (element == "Ca") return field::Ca;
    if (element == "X") return field::Crystal;
    return 0;
}
unsigned elementsOf(const NetworkNode& n) {
    unsigned f = fieldOf(n.element);
    for (const NetworkNode& p : n.parts) f |= elementsOf(p);
    return f;
}
// The fields a picture's formulas draw; nothing for the other pictures.
unsigned drawnFields(const DipolePicture& p) {
    if (p.kind != PictureKind::Network && p.kind != PictureKind::CoupledCoils) return 0;
    unsigned f = 0;
    for (std::string_view formula : {p.formula, p.output}) {
        if (formula.empty()) continue;
        const std::optional<NetworkNode> n = parseNetwork(formula);
        EXPECT_TRUE(n.has_value()) << formula;
        if (n) f |= elementsOf(*n);
    }
    return f;
}

constexpr unsigned kValues = field::R | field::L | field::C | field::Ca | field::La;

TEST(DipoleCatalog, EveryCode) {
    for (int code = 1; code <= kMaxDipoleType; ++code) {
        SCOPED_TRACE(code);
        const DipoleInfo& d = dipoleInfo(code);
        EXPECT_EQ(d.code, code);
        // Series codes below 30, shunt codes above; the picker of a code
        // without a network is chosen the same way.
        EXPECT_EQ(d.arm, code < 30 ? DipoleArm::Series : DipoleArm::Shunt);
        if (in(code, {25, 26, 30, 63, 64})) {
            EXPECT_FALSE(isDipoleType(code));
            EXPECT_TRUE(d.name.empty());
            EXPECT_EQ(d.fields | d.edits | d.windable, 0u);
            EXPECT_EQ(d.twin, 0);
            continue;
        }
        EXPECT_EQ(d.name.substr(0, 2), "dt");
        EXPECT_EQ(d.name.substr(2, code < 30 ? 6 : 5), code < 30 ? "Series" : "Shunt");

        // The twin of the twin is the code itself, in the other arm, with
        // the same network, rows and lines.
        if (d.twin != 0) {
            const DipoleInfo& t = dipoleInfo(d.twin);
            EXPECT_EQ(t.twin, code);
            EXPECT_NE(t.arm, d.arm);
            EXPECT_EQ(t.fields, d.fields);
            EXPECT_EQ(t.editorRows, d.editorRows);
            EXPECT_EQ(t.partsList, d.partsList);
            EXPECT_EQ(t.tuning, d.tuning);
            EXPECT_EQ(t.windable, d.windable);
            if (d.picture.kind == PictureKind::Network) {
                EXPECT_EQ(t.picture.formula, d.picture.formula);
            }
            if (d.transformTo != 0) {
                EXPECT_EQ(t.transformTo, dipoleInfo(d.transformTo).twin);
            }
        }
        const bool hasTwin = !in(code, {6, 27, 28, 29, 44}) && code < 55;
        EXPECT_EQ(d.twin != 0, hasTwin);
        if (hasTwin && !in(code, {8, 38, 14, 36})) {
            EXPECT_EQ(std::abs(d.twin - code), 30);
        }

        // Every code has a picture, and a plain network draws exactly the
        // elements it reads.
        EXPECT_TRUE(d.picture.kind != PictureKind::None || d.picture.ratio != Ratio::None);
        if (d.picture.kind == PictureKind::Network) {
            EXPECT_EQ(drawnFields(d.picture), d.fields & (kValues | field::Crystal));
        }
        if (d.picture.kind == PictureKind::CoupledCoils) {
            EXPECT_EQ(drawnFields(d.picture), d.fields & kValues);
        }
        EXPECT_EQ(d.button != PickerButton::None, code != 44);

        // Every code has its entry in the value editor's table.  Apart from
        // the crystal fields (copied from the crystal set) the rows are the
        // fields the network reads; the step-down transformer alone has no
        // rows.
        const EditorRows rows = editorRowsOf(code);
        unsigned rowFields = 0;
        for (const EditorField& f : rows) rowFields |= fieldOf(f.row);
        if (code == dtShuntStepDown) {
            EXPECT_EQ(rowFields, 0u);
        } else {
            EXPECT_EQ(rowFields, d.fields & ~field::Crystal);
        }
        // Crystal fields come from the crystal dialog (the tapped crystal
        // reads the holder capacitance of the filter's crystal set instead).
        const bool crystal = (d.fields & field::Crystal) != 0 || code == dtShuntTappedCrystal;
        EXPECT_EQ(crystal, d.after == AfterRows::CrystalCopy || d.after == AfterRows::CrystalOnly ||
                               d.after == AfterRows::TapRuleCrystalCopy);
        EXPECT_EQ(rows.count == 0 && crystal, d.after == AfterRows::CrystalOnly);

        // The parts list prints values the network reads; the placeholders
        // are left out of it.
        unsigned lineFields = 0;
        for (PartLine l : partLinesOf(code)) lineFields |= fieldOf(l);
        EXPECT_EQ(lineFields & ~d.fields, 0u);
        EXPECT_EQ(d.placeholder, in(code, {6, 8, 38}));
        if (!d.placeholder && !in(code, {44, 59, 60})) {
            EXPECT_EQ(lineFields, d.fields & (kValues | field::Crystal));
        }

        // Coils are wound only where the network has them (the step-down
        // transformer alone keeps an L entry of the ladder it came from).
        if (code != dtShuntStepDown && (d.windable & winding::L)) {
            EXPECT_TRUE(uses(code, field::L));
        }
        if (d.windable & winding::La) {
            EXPECT_TRUE(uses(code, field::La));
        }

        // Two-ports stand in the shunt arm; only coupled coils print their K
        // as a coupling.
        if (d.twoPort != TwoPort::None) {
            EXPECT_EQ(d.arm, DipoleArm::Shunt);
        }
        if (d.couplingLine) {
            EXPECT_EQ(d.twoPort, TwoPort::CoupledCoils);
        }
    }
    EXPECT_FALSE(isDipoleType(0));
    EXPECT_FALSE(isDipoleType(74));
    EXPECT_EQ(&dipoleInfo(-3), &dipoleInfo(0));
}

TEST(DipoleCatalog, EditOperationsAreThoseOfTheEditMenu) {
    struct Rule {
        unsigned op;
        std::initializer_list<int> codes;
    };
    const Rule rules[] = {
        {edit::Transform, {9, 10, 12, 13, 17, 18, 19, 20, 21, 22, 23, 24, 39, 40, 42, 43, 47,
                           48, 49, 50, 51, 52, 53, 54}},
        {edit::Rematch, {35}},
        {edit::Ungroup, {4, 18, 19, 21, 22, 23, 35, 39, 42, 43, 47, 50}},
        {edit::Group, {6, 38}},
        {edit::Swap, {6, 38}},
        {edit::Equalize, {6, 38}},
        {edit::Split, {2, 3, 32, 33}},
        {edit::SplitCapacitor, {3}},
        {edit::AutoTransformer, {5, 32, 35}},
        {edit::Norton, {2, 3, 5, 32, 33, 34}},
    };
    for (const Rule& r : rules)
        for (int code = 0; code <= kMaxDipoleType; ++code)
            EXPECT_EQ(allows(code, r.op), in(code, r.codes)) << "operation " << r.op << ", code " << code;
}

TEST(DipoleCatalog, TransformDipoleGoesRoundItsFamilies) {
    // Two pairs and two rings of four, in either arm.
    const std::initializer_list<int> families[] = {{9, 10}, {20, 21}, {12, 13, 18, 24}, {17, 19, 22, 23}};
    for (const auto& family : families) {
        for (int shift : {0, 30}) {
            for (int start : family) {
                int code = start + shift;
                std::set<int> seen;
                for (std::size_t i = 0; i < family.size(); ++i) {
                    seen.insert(code);
                    code = dipoleInfo(code).transformTo;
                    EXPECT_TRUE(in(code - shift, family)) << start + shift;
                }
                EXPECT_EQ(code, start + shift);
                EXPECT_EQ(seen.size(), family.size());
            }
        }
    }
}

TEST(DipoleCatalog, NetworkFormulas) {
    struct Case {
        std::string_view formula;
        std::string tree;
    };
    auto show = [](const NetworkNode& n, auto& self) -> std::string {
        if (n.kind == NetworkNode::Kind::Element) return std::string(n.element);
        std::string s = n.kind == NetworkNode::Kind::Series ? "S(" : "P(";
        for (std::size_t i = 0; i < n.parts.size(); ++i) s += (i ? "," : "") + self(n.parts[i], self);
        return s + ")";
    };
    const Case cases[] = {
        {"L", "L"},
        {"(L + C) // La // Ca", "P(S(L,C),La,Ca)"},
        {"((L // C) + La) // Ca", "P(S(P(L,C),La),Ca)"},
        {"(L // C) + (La // Ca) + R", "S(P(L,C),P(La,Ca),R)"},
        {"X // C", "P(X,C)"},
    };
    for (const Case& c : cases) {
        const std::optional<NetworkNode> n = parseNetwork(c.formula);
        ASSERT_TRUE(n.has_value()) << c.formula;
        EXPECT_EQ(show(*n, show), c.tree);
    }
    for (std::string_view bad : {"", "L +", "(L + C", "L C", "Lb", "L + C)"})
        EXPECT_FALSE(parseNetwork(bad).has_value()) << bad;
}

}  // namespace
}  // namespace filter
