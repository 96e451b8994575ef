// The two dipole pickers: every visible button stands for the type code of
// its index and shows that type's picture; the buttons lie apart inside the
// pickers; clicks report the picker and the index; the series picker comes
// back loaded after its close box.
#include "editing/gui/dipolepickers.h"

#include <QImage>
#include <QMdiArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "model/dipolecatalog.h"
#include "pictures/gui/symbols.h"

namespace filter {
namespace {

class Pickers : public ::testing::Test {
protected:
    void SetUp() override {
        mdi.resize(1200, 900);
        mdi.show();
        pickers = std::make_unique<DipolePickers>(&mdi);
        pickers->clicked = [this](Picker p, int i) { clicks.emplace_back(p, i); };
    }
    // The buttons of a picker that a user can see once it is shown (the
    // third column of the shunt picker reaches 30 twips past its edge).
    std::vector<QToolButton*> visibleButtons(Picker which) {
        std::vector<QToolButton*> out;
        PickerWindow* w = pickers->window(which);
        const QRect area = w->widget()->rect();
        for (QToolButton* b : w->widget()->findChildren<QToolButton*>())
            if (b->isVisibleTo(w) && area.contains(b->geometry().center())) out.push_back(b);
        return out;
    }

    QMdiArea mdi;
    std::unique_ptr<DipolePickers> pickers;
    std::vector<std::pair<Picker, int>> clicks;
};

TEST_F(Pickers, EachTypeButtonShowsThePictureOfItsIndex) {
    for (Picker which : {Picker::Series, Picker::Shunt}) {
        pickers->show(which);
        std::set<int> types;
        for (QToolButton* b : visibleButtons(which)) {
            const int index = b->property("index").toInt();
            if (!b->text().isEmpty()) continue;  // DONE and CANCEL
            EXPECT_TRUE(which == Picker::Series ? isSeriesType(index) : isShuntType(index)) << index;
            const QImage shown = b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage own = dipolePicture(index, b->iconSize().width()).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(shown, own) << index;
            types.insert(index);
        }
        // Every picture button the dipole catalog shows in this picker, but
        // the coupled tank with La, whose button lies below the client area.
        std::set<int> expected;
        const DipoleArm arm = which == Picker::Series ? DipoleArm::Series : DipoleArm::Shunt;
        for (int c = 1; c <= kMaxDipoleType; ++c) {
            const DipoleInfo& d = dipoleInfo(c);
            if (d.arm == arm && d.button == PickerButton::Shown && d.picture.kind != PictureKind::Caption &&
                c != dtShuntCoupledTankLa)
                expected.insert(c);
        }
        EXPECT_EQ(types, expected);
    }
}

// The two larger step-up and step-down tank buttons (615 twips) reach a
// pixel into their neighbours; otherwise no two buttons share a pixel.
TEST_F(Pickers, ButtonsLieApart) {
    for (Picker which : {Picker::Series, Picker::Shunt}) {
        const auto buttons = visibleButtons(which);
        auto inner = [](QToolButton* b) { return b->geometry().adjusted(1, 1, -1, -1); };
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(inner(buttons[i]).intersects(inner(buttons[j])))
                    << buttons[i]->objectName().toStdString() << " " << buttons[j]->objectName().toStdString();
    }
}

TEST_F(Pickers, DoneCancelAndClicks) {
    pickers->show(Picker::Series);
    PickerWindow* series = pickers->window(Picker::Series);
    QToolButton* done = series->button(kDoneButton);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), "DONE");
    EXPECT_EQ(done->toolTip(), "Finished entering schematic");
    EXPECT_EQ(series->button(kSeriesCancelButton)->text(), "CANCEL");
    EXPECT_EQ(pickers->window(Picker::Shunt)->button(kShuntCancelButton)->toolTip(), "Abort entering Schematic");
    EXPECT_EQ(series->windowTitle(), "DIPOLES");
    QTest::mouseClick(series->button(dtSeriesTank), Qt::LeftButton);
    QTest::mouseClick(done, Qt::LeftButton);
    pickers->show(Picker::Shunt);
    QTest::mouseClick(pickers->window(Picker::Shunt)->button(dtShuntOpen), Qt::LeftButton);
    const std::vector<std::pair<Picker, int>> expected = {
        {Picker::Series, dtSeriesTank}, {Picker::Series, kDoneButton}, {Picker::Shunt, dtShuntOpen}};
    EXPECT_EQ(clicks, expected);
}

// Closed with its close box, the series picker loads again at the corner
// of the client area with DONE shown; the shunt picker has no close box.
TEST_F(Pickers, TheSeriesPickerLoadsAgainAfterItsCloseBox) {
    pickers->show(Picker::Series);
    PickerWindow* series = pickers->window(Picker::Series);
    pickers->setDoneVisible(false);
    series->move(200, 100);
    series->close();
    EXPECT_FALSE(series->isVisible());
    pickers->show(Picker::Series);
    EXPECT_TRUE(series->isVisible());
    EXPECT_EQ(series->pos(), QPoint(0, 0));
    EXPECT_TRUE(series->button(kDoneButton)->isVisible());
    EXPECT_TRUE(series->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(pickers->window(Picker::Shunt)->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_GT(pickers->seriesWidthTwips(), 1800);
}

// A click on a dipole hides DONE while the closed series picker is not
// loaded; the picker that Replace Dipole then shows keeps it hidden.
TEST_F(Pickers, DoneHiddenWhileClosedStaysHidden) {
    pickers->show(Picker::Series);
    PickerWindow* series = pickers->window(Picker::Series);
    series->move(200, 100);
    series->close();
    pickers->setDoneVisible(false);
    pickers->show(Picker::Series);
    EXPECT_TRUE(series->isVisible());
    EXPECT_EQ(series->pos(), QPoint(0, 0));
    EXPECT_FALSE(series->button(kDoneButton)->isVisible());
}

}  // namespace
}  // namespace filter
