/*
 * Tests the design-command dialogs by driving them while modal: each test arms whenShown before
 * calling choose(), whose event loop then runs the scripted clicks and keys. The selection dialog
 * works on a model holding the default specification, and the test checks the picture,
 * configuration and help line it leaves. The termination dialog is checked to return the chosen
 * answer for each of its three buttons.
 */
#include "lcdesign/gui/designdialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "model/defaultspec.h"

namespace filter {
namespace {

// Runs `action` once the modal dialog is up.
void whenShown(QDialog& d, std::function<void()> action) {
    // A zero-delay timer fires only once choose() runs its event loop; if the dialog is not yet
    // visible, the timer is re-armed. Being parented to d, it cannot outlive the dialog it
    // captures by reference.
    QTimer::singleShot(0, &d, [&d, action = std::move(action)] {
        if (!d.isVisible()) {
            whenShown(d, action);
            return;
        }
        action();
    });
}

struct SelectFixture : ::testing::Test {
    CircuitModel m;
    void SetUp() override {
        m.currentFilter = 0;
        m.lastFilterIndex = 0;
        setDefaultSpecification(m);
    }
};

TEST_F(SelectFixture, PicturesCycleAndOkTakesTheConfiguration) {
    m.spec[0].designCode = "E";
    SelectFunctionDialog d(m);
    std::array<std::string, 4> help;
    d.setHelpLine = [&](const auto& h) { help = h; };
    whenShown(d, [&] {
        EXPECT_EQ(d.selection().picture(), 9);
        QTest::mouseClick(d.responseButton(2), Qt::LeftButton);
        EXPECT_EQ(d.selection().picture(), 13);
        // Here each click on the picture area advances the picture by one, so two clicks take 13
        // to 15.
        QTest::mouseClick(d.pictureArea(), Qt::LeftButton);
        QTest::mouseClick(d.pictureArea(), Qt::LeftButton);
        EXPECT_EQ(d.selection().picture(), 15);
        QTest::keyClick(&d, Qt::Key_Escape);  // no key leaves the dialog
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(d.choose());
    EXPECT_EQ(m.selectedResponse, 2);
    EXPECT_EQ(m.selectedConfiguration, "SPPi");
    EXPECT_EQ(help[1], "that is, a 7th order filter can produce bandwidths of 7% or wider,");
}

// No design code is set here, unlike the test above.
TEST_F(SelectFixture, CancelEmptiesTheWorkspace) {
    SelectFunctionDialog d(m);
    int cleared = 0;
    d.clearall = [&] { ++cleared; };
    whenShown(d, [&] { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); });
    EXPECT_FALSE(d.choose());
    EXPECT_EQ(cleared, 1);
}

TEST(TerminationDialogTest, ButtonsChooseAndEscapeDoesNot) {
    const std::pair<int, const char*> cases[] = {{0, "Zin"}, {1, "Zout"}, {2, "BOTH"}};
    for (const auto& [button, choice] : cases) {
        TerminationDialog d;
        // The structured binding is copied into an init-capture, since a lambda cannot capture a
        // structured binding by name before C++20.
        whenShown(d, [&d, button = button] {
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            QTest::mouseClick(d.button(button), Qt::LeftButton);
        });
        EXPECT_EQ(d.choose(), choice);
    }
    // This dialog is never shown; only its button text is read.
    TerminationDialog d;
    EXPECT_EQ(d.button(1)->text(), QStringLiteral("Uze Zout"));
}

}  // namespace
}  // namespace filter
