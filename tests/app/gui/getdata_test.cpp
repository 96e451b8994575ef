/*
 * Drives the modal data-entry dialog through QtPrompt with real clicks and keys, and checks what
 * each prompt hands back. GetdataTest ties a prompt to a plain CircuitModel, a scripted message
 * box and the remembered plot defaults. Its showWith queues a test's steps on a zero-delay timer,
 * so they run inside the dialog's own event loop once the dialog is up, and returns the
 * PromptResult when show ends. SteppedPrompt plays the prompt seam a design command calls, so one
 * command can be answered prompt after prompt. The last two tests check that every picker and
 * stock picture exists and has dark pixels.
 */
#include "app/gui/getdata.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "model/circuitmodel.h"
#include "model/defaultspec.h"
#include "pictures/gui/symbols.h"
#include "support/lowpassdesign.h"
#include "support/scripted.h"

namespace filter {
namespace {

using testing::ScriptedMessageBox;

// Builds one prompt row per pair: the first text is the caption, the second the starting value,
// and the tooltip is "tip " plus the caption, which the window test checks on row 0.
PromptRequest requestOf(std::vector<std::pair<std::string, std::string>> rows) {
    PromptRequest r;
    for (auto& [caption, text] : rows) r.rows.push_back(PromptRow{caption, "tip " + caption, text});
    return r;
}

// Members are built in declaration order, so prompt must stay below model, box and remembered: it
// is handed references to all three.
struct GetdataTest : ::testing::Test {
    CircuitModel model;
    ScriptedMessageBox box;
    PlotDefaults remembered;
    QtPrompt prompt{model, remembered, box};

    // Runs `steps` once the modal dialog is shown.  If the steps leave the
    // dialog open, it is cancelled after a while so that no test hangs.
    PromptResult showWith(const PromptRequest& request, std::function<void(Getdata&)> steps) {
        // The dialog is made before the timer is queued so the timer can use it as its context
        // object; if the dialog is destroyed first, the queued callback is dropped.
        Getdata& d = prompt.ensureDialog();
        // A zero-delay shot runs only when an event loop turns, and the first one to turn is the
        // modal loop entered by prompt.show below, so the steps see the dialog already shown. The
        // steps are copied into the lambda.
        QTimer::singleShot(0, &d, [&d, steps] {
            d.activateWindow();
            // Key clicks and focus checks need the dialog to be the active window, so each step
            // waits for that first.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            steps(d);
            // A second shot, 3000 ms later, ends a dialog the steps forgot to close and records a
            // failure instead of letting the test hang in the modal loop.
            if (d.isVisible()) {
                QTimer::singleShot(3000, &d, [&d] {
                    if (d.isVisible()) {
                        ADD_FAILURE() << "dialog left open";
                        // Raises the form's cancel flag, then rejects the dialog so show returns.
                        d.form().inputCancelled = true;
                        d.done(QDialog::Rejected);
                    }
                });
            }
        });
        // Blocks in the dialog's loop until the steps or the fallback close it.
        return prompt.show(request);
    }
    // A real mouse click runs the button's own handlers and focus changes as for a user, which a
    // direct call to the slot would skip.
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

// Three rows are requested, so row 3's caption and value stay hidden; the keypad has a Cancel key
// at index 18 and no key at index 21. The request carries no note of its own, yet the notes pane
// shows the text checked below.
TEST_F(GetdataTest, WindowRowsAndButtonsFollowTheRequest) {
    PromptRequest r = requestOf({{"Freq 1 =", "1K"}, {"Freq 2 =", "10M"}, {"db1 =", "0"}});
    r.showSet = r.showRestore = true;
    r.pictureSource = PictureSource::Stock;
    r.picture = 9;
    const PromptResult res = showWith(r, [](Getdata& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Enter data"));
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(d.caption(1)->text(), QStringLiteral("Freq 2 ="));
        EXPECT_TRUE(d.caption(2)->isVisible());
        EXPECT_FALSE(d.caption(3)->isVisible());
        EXPECT_FALSE(d.value(3)->isVisible());
        EXPECT_EQ(d.value(0)->toolTip(), QStringLiteral("tip Freq 1 ="));
        EXPECT_TRUE(d.setButton()->isVisible());
        EXPECT_TRUE(d.restoreButton()->isVisible());
        EXPECT_FALSE(d.selectTButton()->isVisible());
        EXPECT_FALSE(d.picture()->pixmap().isNull());
        EXPECT_EQ(d.keypad(18)->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(d.keypad(21), nullptr);
        // Focus and whole text selected in row 0.
        EXPECT_EQ(QApplication::focusWidget(), d.value(0));
        EXPECT_EQ(d.value(0)->selectedText(), QStringLiteral("1K"));
        EXPECT_EQ(d.notes()->toPlainText(),
                  QStringLiteral("Enter the range of frequencies to be plotted.  A value of zero is not allowed."));
        click(d.acceptButton());
    });
    EXPECT_FALSE(res.cancelled);
    EXPECT_EQ(res.texts, (std::vector<std::string>{"1K", "10M", "0"}));
    // After ENTER the dialog stays loaded for the next prompt; compare the cancel test, where it
    // is unloaded.
    EXPECT_TRUE(prompt.getdataOpen());
}

// "1,5K" is rewritten in place as "1.5K" and the empty second row is refused with a WARNING box,
// so the dialog stays open. The keypad key clicked next types in row 0 and then moves to row 1,
// where the corrected value is typed.
TEST_F(GetdataTest, RefusedEnterKeepsTheDialogOpenUntilCorrected) {
    const PromptResult res = showWith(requestOf({{"F1 =", "1,5K"}, {"F2 =", ""}}), [this](Getdata& d) {
        click(d.acceptButton());
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, "WARNING");
        EXPECT_EQ(d.value(0)->text(), QStringLiteral("1.5K"));
        // The next keypad key does its own work in the row it was on, then
        // goes to the refused row.
        click(d.keypad(2));
        EXPECT_EQ(d.value(0)->text(), QStringLiteral("2"));
        EXPECT_EQ(d.form().currentRow, 1);
        EXPECT_EQ(QApplication::focusWidget(), d.value(1));
        QTest::keyClicks(d.value(1), QStringLiteral("2K"));
        click(d.acceptButton());
    });
    EXPECT_FALSE(res.cancelled);
    EXPECT_EQ(res.texts, (std::vector<std::string>{"2", "2K"}));
}

// The default in each row is selected as a whole, so the first keypad key replaces it: the keys
// clicked in row 0 give "47K" from "1K", and the six keys clicked in row 1 turn "5" into "1.5K".
// Key 19 acts as the tab and moves to row 1.
TEST_F(GetdataTest, KeypadTypesOverTheSelectedDefaultAndComputes) {
    const PromptResult res = showWith(requestOf({{"R =", "1K"}, {"C% =", "5"}}), [](Getdata& d) {
        for (int k : {4, 7, 15}) click(d.keypad(k));
        EXPECT_EQ(d.value(0)->text(), QStringLiteral("47K"));
        click(d.keypad(19));  // tab
        EXPECT_EQ(d.form().currentRow, 1);
        EXPECT_EQ(QApplication::focusWidget(), d.value(1));
        for (int k : {3, 24, 5, 0, 0, 26}) click(d.keypad(k));
        EXPECT_EQ(d.value(1)->text(), QStringLiteral("1.5K"));
        click(d.acceptButton());
    });
    EXPECT_EQ(res.texts, (std::vector<std::string>{"47K", "1.5K"}));
}

// Typing into the Order row clears the Astop row, and ENTER accepts the empty Astop, which comes
// back as "".
TEST_F(GetdataTest, TypingTheOrderEmptiesAstop) {
    const PromptResult res =
        showWith(requestOf({{"F1 =", "1K"}, {"Astop =", "60"}, {"Order =", ""}}), [](Getdata& d) {
            QTest::keyClicks(d.value(2), QStringLiteral("5"));
            EXPECT_EQ(d.value(1)->text(), QString());
            click(d.acceptButton());  // Astop may stay empty
        });
    EXPECT_FALSE(res.cancelled);
    EXPECT_EQ(res.texts, (std::vector<std::string>{"1K", "", "5"}));
}

// Cancel still works after a refusal, and it unloads the dialog: the prompt has no dialog
// afterwards and reports none open.
TEST_F(GetdataTest, CancelUnloadsTheDialog) {
    const PromptResult res = showWith(requestOf({{"F1 =", ""}}), [this](Getdata& d) {
        click(d.acceptButton());  // refused first
        click(d.keypad(18));
    });
    EXPECT_TRUE(res.cancelled);
    EXPECT_EQ(prompt.dialog(), nullptr);
    EXPECT_FALSE(prompt.getdataOpen());
}

// With cancelDisabled, the Cancel key is greyed, and Escape on the dialog, Escape on a row and
// close() all leave the dialog shown; only ENTER ends it. With Cancel enabled, one Escape in a row
// cancels the prompt.
TEST_F(GetdataTest, EscapeCancelsOnlyWhileCancelIsEnabled) {
    PromptRequest locked = requestOf({{"Order =", "3"}});
    locked.cancelDisabled = true;
    const PromptResult kept = showWith(locked, [](Getdata& d) {
        EXPECT_FALSE(d.keypad(18)->isEnabled());
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(d.value(0), Qt::Key_Escape);
        d.close();
        EXPECT_TRUE(d.isVisible());
        click(d.acceptButton());
    });
    EXPECT_FALSE(kept.cancelled);

    const PromptResult escaped = showWith(requestOf({{"N =", "2"}}), [](Getdata& d) {
        EXPECT_TRUE(d.keypad(18)->isEnabled());
        QTest::keyClick(d.value(0), Qt::Key_Escape);
    });
    EXPECT_TRUE(escaped.cancelled);
}

// Return in a value row acts as the ENTER button and accepts the row as typed.
TEST_F(GetdataTest, ReturnKeyPressesEnter) {
    const PromptResult res = showWith(requestOf({{"N =", "2"}}), [](Getdata& d) {
        QTest::keyClick(d.value(0), Qt::Key_Return);
    });
    EXPECT_FALSE(res.cancelled);
    EXPECT_EQ(res.texts, std::vector<std::string>{"2"});
}

// A BCL design offered with coupling TC: a click on a caption shows that row's note, and each
// click on the picture moves the coupling one step, TL and then UC. Under UC the termination rows
// are hidden, and the result reports UC.
TEST_F(GetdataTest, CaptionAndPictureClicks) {
    model.currentFilter = 0;
    model.spec[0].designCode = "BCL";
    PromptRequest r = requestOf({{"Coupling", "CLICK THERE -->"}, {"Zin", "50"}, {"Zout", "50"}});
    r.pictureSource = PictureSource::Stock;
    r.picture = 23;
    r.selectedCoupling = "TC";
    const PromptResult res = showWith(r, [](Getdata& d) {
        QTest::mouseClick(d.caption(1), Qt::LeftButton);
        EXPECT_EQ(d.notes()->toPlainText(), QStringLiteral("The input impedance of the filter in ohms."));
        QTest::mouseClick(d.picture(), Qt::LeftButton);  // TL
        QTest::mouseClick(d.picture(), Qt::LeftButton);  // UC: terminations hidden
        EXPECT_FALSE(d.caption(1)->isVisible());
        EXPECT_FALSE(d.value(2)->isVisible());
        click(d.acceptButton());
    });
    EXPECT_EQ(res.selectedCoupling, "UC");
}

// A later request with no note and no picture leaves the hidden dialog showing the note and
// picture of the earlier one, and the form's keepDialogNote flag stays clear.
TEST_F(GetdataTest, HiddenDialogKeepsItsNoteAndPictureBetweenPrompts) {
    PromptRequest own = requestOf({{"N =", "2"}});
    own.note = "own note";
    own.pictureSource = PictureSource::SeriesPicker;
    own.picture = dtSeriesTappedTank;
    showWith(own, [](Getdata& d) { click(d.acceptButton()); });
    showWith(requestOf({{"N =", "3"}}), [](Getdata& d) {
        EXPECT_EQ(d.notes()->toPlainText(), QStringLiteral("own note"));
        EXPECT_EQ(d.form().picture, (ShownPicture{PictureSource::SeriesPicker, dtSeriesTappedTank}));
        EXPECT_FALSE(d.form().keepDialogNote);
        click(d.acceptButton());
    });
}

// Set stores the rows as the remembered plot defaults, 1K and 10M giving 1000 and 1e7. Restore
// then rewrites row 1 from the BLP specification set up here, which shows as "150M".
TEST_F(GetdataTest, SetAndRestoreDefaultsWorkOnTheRows) {
    model.currentFilter = 0;
    model.spec[0].designCode = "BLP";
    model.spec[0].designFrequency = kTwoPi * 1e6;
    model.spec[0].edge2 = kTwoPi * 15e6;
    PromptRequest r = requestOf({{"Freq 1 =", "1K"}, {"Freq 2 =", "10M"}});
    r.showSet = r.showRestore = true;
    const PromptResult res = showWith(r, [](Getdata& d) {
        click(d.setButton());
        click(d.restoreButton());
        EXPECT_EQ(d.value(1)->text(), QStringLiteral("150M"));
        click(d.acceptButton());
    });
    EXPECT_EQ(remembered.defaultFreq1, 1000);
    EXPECT_EQ(remembered.defaultFreq2, 1e7);
    EXPECT_EQ(res.texts[1], "150M");
}

// The dialog as a design command shows it, prompt after prompt: each show
// runs the next of `steps` once the dialog is up.
class SteppedPrompt : public PromptSeam {
public:
    // Holds a reference to the QtPrompt, which must outlive this object.
    explicit SteppedPrompt(QtPrompt& dialog) : dialog_(dialog) {}
    // Step functions, one per expected prompt, taken from the front in order.
    std::deque<std::function<void(Getdata&)>> steps;

    // Runs the way showWith does, but takes its step from the queue, so a design command that
    // shows several prompts gets one step for each.
    PromptResult show(const PromptRequest& request) override {
        Getdata& d = dialog_.ensureDialog();
        // With no step left, the default rejects the dialog, so an unexpected prompt records a
        // failure and still returns instead of waiting.
        std::function<void(Getdata&)> step = [](Getdata& g) { g.done(QDialog::Rejected); };
        if (steps.empty()) {
            ADD_FAILURE() << "a prompt no step answers";
        } else {
            step = steps.front();
            steps.pop_front();
        }
        QTimer::singleShot(0, &d, [&d, step] {
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            step(d);
        });
        // Hands the request to the real QtPrompt, whose modal loop runs the queued step.
        return dialog_.show(request);
    }

private:
    QtPrompt& dialog_;
};

// DESIGN > Butterworth > LOW-PASS with F1 10M, F2 10.01M and Astop 150
// typed (the Order row empties) asks an order above 16 and is refused.  The
// next Butterworth low-pass offers the band typed, and the order that stood
// before, which empties the Astop row: ENTER designs it.
TEST_F(GetdataTest, RefusedDesignOffersTheTypedBandAndAnOrderItTakes) {
    // Loads the default specification into slot 0, then sets the current filter to -1 as if no
    // design were current.
    model.currentFilter = 0;
    setDefaultSpecification(model);
    model.currentFilter = -1;
    SynthesisState work;
    SteppedPrompt user(prompt);
    // The design reads its prompts through SteppedPrompt and its messages through the scripted
    // box.
    DesignContext ctx{model, work, user, box, nullptr, nullptr};
    int resets = 0, draws = 0;
    LcDesignHooks hooks;
    // The reset a refused design calls clears both filter indices and unloads the prompt, as New
    // would.
    hooks.newFilter = [&] {
        ++resets;
        model.lastFilterIndex = model.currentFilter = -1;
        prompt.unload();
    };
    hooks.drawSchematic = [&] { ++draws; };
    // Focus, select-all and then typing, so the text replaces whatever the row held rather than
    // being added to it.
    const auto type = [](QLineEdit* row, const char* text) {
        row->setFocus();
        row->selectAll();
        QTest::keyClicks(row, QString::fromLatin1(text));
    };
    const auto enter = [](Getdata& d) { click(d.acceptButton()); };

    // Typing Astop (row 3) empties the Order row (row 4), so the design has to work out the order
    // from the band; the second step accepts the following prompt as offered.
    user.steps = {[&](Getdata& d) {
                      type(d.value(0), "10M");
                      type(d.value(1), "10.01M");
                      type(d.value(3), "150");
                      EXPECT_EQ(d.value(4)->text(), QString());
                      enter(d);
                  },
                  enter};
    // The first run is refused: nothing is drawn, the reset runs once and a single message names
    // the order limit of 16.
    testing::designButterworthLowPass(model, ctx, hooks);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "Maximum order is 16.\nReduce stopband requirement");

    // The rerun offers F1 back as "10.M", F2 as typed and the earlier order 5 with Astop empty;
    // ENTER designs an order-5 filter with one drawing, no further reset and no new message.
    user.steps = {[](Getdata& d) {
                      EXPECT_EQ(d.value(0)->text(), QStringLiteral("10.M"));
                      EXPECT_EQ(d.value(1)->text(), QStringLiteral("10.01M"));
                      EXPECT_EQ(d.value(3)->text(), QString());
                      EXPECT_EQ(d.value(4)->text(), QStringLiteral("5"));
                      click(d.acceptButton());
                  },
                  enter};
    testing::designButterworthLowPass(model, ctx, hooks);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(model.spec[0].filterOrder.toInt(), 5);
}

// --- pictures ---------------------------------------------------------------

bool hasInk(const QPixmap& pm) {
    // Scans every pixel and returns at the first one darker than mid-grey (lightness below 128); a
    // blank or all-light picture returns false.
    const QImage img = pm.toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).lightness() < 128) return true;
    return false;
}

// Codes below 30 are checked as series buttons and the rest as shunt buttons; code 0 is also
// checked on its own as a shunt button. Every button code needs a picture with ink, and codes 25,
// 44, 63 and 64 have none.
TEST(Symbols, EveryPickerButtonHasAPicture) {
    EXPECT_TRUE(hasShuntButton(0));  // the transformer symbol
    for (int code = 0; code <= 73; ++code) {
        const bool button = code < 30 ? hasSeriesButton(code) : hasShuntButton(code);
        if (!button) continue;
        EXPECT_TRUE(hasDipolePicture(code)) << code;
        EXPECT_TRUE(hasInk(dipolePicture(code))) << code;
    }
    for (int code : {25, 44, 63, 64}) EXPECT_FALSE(hasDipolePicture(code)) << code;
    // The twins share one network: different arms, different drawings.
    EXPECT_NE(dipolePicture(dtSeriesTank).toImage(), dipolePicture(dtShuntTank).toImage());
}

// Each stock picture a prompt can ask for must exist, measure 390 by 225 and have ink; pictures 39
// and 40 must differ.
TEST(Symbols, EveryPromptedStockPictureExists) {
    const int prompted[] = {8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 35, 36,
                            37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 52};
    for (int i : prompted) {
        EXPECT_TRUE(hasStockPicture(i)) << i;
        const QPixmap pm = stockPicture(i);
        EXPECT_EQ(pm.size(), QSize(390, 225));
        EXPECT_TRUE(hasInk(pm)) << i;
    }
    // The Norton pairs differ between step-up and step-down.
    EXPECT_NE(stockPicture(39).toImage(), stockPicture(40).toImage());
}

}  // namespace
}  // namespace filter
