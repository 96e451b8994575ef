/*
 * Checks the title prompt. The dialog shows its proposed title fully selected, has only a default
 * OK button and no close button, and stays open on Escape. QtTitlePrompt::askTitle returns the
 * box's text as it stands when OK is clicked or Return is typed, empty included. titleProposal
 * puts the date in brackets ahead of the name.
 */
#include "schematics/gui/titledialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace filter {
namespace {

TEST(TitleDialog, ProposesTheTextSelectedAndHasNoCancel) {
    TitleDialog d(QStringLiteral("(12/14/26) Butterworth Low Pass"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Title"));
    EXPECT_EQ(d.textBox()->text(), QStringLiteral("(12/14/26) Butterworth Low Pass"));
    EXPECT_EQ(d.textBox()->selectedText(), d.textBox()->text());
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(d.okButton()->isDefault());
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
}

TEST(TitleDialog, OkStoresTheTextAsTyped) {
    QtTitlePrompt prompt;
    // askTitle runs the dialog modally and returns only once it closes, so the answer is scripted
    // in a zero-delay timer that fires inside that loop and finds the dialog as the active modal
    // widget.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TitleDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->textBox()->clear();  // an empty title is a valid answer
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(prompt.askTitle("(date) name"), "");

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TitleDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->textBox(), "My LP");
        QTest::keyClick(d->textBox(), Qt::Key_Return);
    });
    EXPECT_EQ(prompt.askTitle("(date) name"), "My LP");
}

TEST(TitleProposal, DateInBracketsThenTheName) {
    EXPECT_EQ(titleProposal("12/14/26", "Elliptic Low Pass"), "(12/14/26) Elliptic Low Pass");
}

}  // namespace
}  // namespace filter
