// The Qt message box as the computing core asks for it: the buttons of the
// set, and the default button the Enter key presses.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "model/analysisguard.h"
#include "ui/gui/qtseams.h"

namespace filter {
namespace {

// Runs `act` on the box once it is shown modally.
void onBox(std::function<void(QMessageBox&)> act) {
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

// The analysis error box: Enter presses Abort, which ends the analysis;
// Retry would only show the same box again.
TEST(QtMessageBoxTest, EnterOnTheAnalysisErrorBoxAborts) {
    QtMessageBox seam;
    onBox([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("ANALYSIS ERROR"));
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Abort));
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_EQ(detail::askAboutFailure(seam, detail::Fault::DivisionByZero, 4, 0), Answer::Abort);
}

// The button named as default is the one Enter presses, in every set that
// holds it.
TEST(QtMessageBoxTest, EnterPressesTheNamedDefault) {
    const struct {
        Buttons buttons;
        Answer defaultButton;
    } cases[] = {
        {Buttons::AbortRetryIgnore, Answer::Retry}, {Buttons::AbortRetryIgnore, Answer::Ignore},
        {Buttons::YesNo, Answer::No},               {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::OkCancel, Answer::Ok},
    };
    for (const auto& c : cases) {
        QtMessageBox seam;
        onBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        EXPECT_EQ(seam.show("T", "text", c.buttons, BoxIcon::None, c.defaultButton), c.defaultButton)
            << static_cast<int>(c.defaultButton);
    }
}

}  // namespace
}  // namespace filter
