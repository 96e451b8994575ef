/*
 * Checks the response-selection dialog on a model loaded with the default specification: the
 * picture each showing starts on, how clicks cycle pictures within one response kind, how pictures
 * map to configurations and captions, and what accept and cancel write back. Most tests call
 * activate first, then choose a response or click, then accept or cancel. SetUp makes slot 0 both
 * the current and the last filter before loading the defaults.
 */
#include "lcdesign/selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/defaultspec.h"

namespace filter {
namespace {

struct SelectionFixture : ::testing::Test {
    CircuitModel m;
    ResponseSelection sel;
    void SetUp() override {
        m.currentFilter = 0;
        m.lastFilterIndex = 0;
        setDefaultSpecification(m);
    }
    // Records the picture after each of n clicks, so the starting picture is not in the result.
    std::vector<int> clicks(int n) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            sel.clickPicture();
            shown.push_back(sel.picture());
        }
        return shown;
    }
};

// Activate resets configuration, termination and response whatever the model held. The first
// picture depends only on the design code: 9 for "E", 1 for "T".
TEST_F(SelectionFixture, EveryShowingStartsOnLowPassPi) {
    m.spec[0].designCode = "E";
    m.selectedConfiguration = "T";
    m.selectedResponse = 3;
    sel.activate(m);
    EXPECT_EQ(sel.picture(), 9);
    EXPECT_EQ(m.selectedConfiguration, "Pi");
    EXPECT_EQ(m.selectedTermination, "Zin");
    EXPECT_EQ(m.selectedResponse, 0);
    m.spec[0].designCode = "T";
    sel.activate(m);
    EXPECT_EQ(sel.picture(), 1);
}

// Under "E" band-pass (kind 2) runs 13 to 16 and wraps back to 13, and kind 3 runs 18 to 21. Under
// "B" high-pass just alternates 3 and 4.
TEST_F(SelectionFixture, PictureCyclesWithinTheRange) {
    m.spec[0].designCode = "E";
    sel.activate(m);
    sel.chooseResponse(m, 2);
    EXPECT_EQ(sel.picture(), 13);
    EXPECT_EQ(clicks(5), (std::vector<int>{14, 15, 16, 13, 14}));
    sel.chooseResponse(m, 3);
    EXPECT_EQ(sel.picture(), 18);
    EXPECT_EQ(clicks(4), (std::vector<int>{19, 20, 21, 18}));
    m.spec[0].designCode = "B";
    sel.activate(m);
    sel.chooseResponse(m, 1);
    EXPECT_EQ(clicks(3), (std::vector<int>{4, 3, 4}));
}

TEST_F(SelectionFixture, PicturesMapToConfigurations) {
    for (int p : {1, 3, 5, 7, 9, 11, 13, 18})
        EXPECT_EQ(ResponseSelection::configurationOfPicture(p), "Pi") << p;
    for (int p : {2, 4, 6, 8, 10, 12, 14, 19})
        EXPECT_EQ(ResponseSelection::configurationOfPicture(p), "T") << p;
    EXPECT_EQ(ResponseSelection::configurationOfPicture(15), "SPPi");
    EXPECT_EQ(ResponseSelection::configurationOfPicture(20), "SPPi");
    EXPECT_EQ(ResponseSelection::configurationOfPicture(16), "SPT");
    EXPECT_EQ(ResponseSelection::configurationOfPicture(21), "SPT");
    EXPECT_EQ(ResponseSelection::pictureCaption(1), "Low-Pass Pi Configuration");
    EXPECT_EQ(ResponseSelection::pictureCaption(16),
              "Elliptic Band-Pass Series/Parallel T Configuration");
}

// The click picks the low-pass T, but choosing kind 2 restarts on that kind's Pi picture, so
// accept writes Pi.
TEST_F(SelectionFixture, ChangingKindDropsTheEarlierConfiguration) {
    m.spec[0].designCode = "C";
    sel.activate(m);
    sel.clickPicture();  // T of the low-pass
    sel.chooseResponse(m, 2);
    sel.accept(m);
    EXPECT_EQ(m.selectedConfiguration, "Pi");
    EXPECT_EQ(m.selectedResponse, 2);
}

// The reload happens only when the kind differs from the model's, so the second high-pass accept
// keeps the edited edge.
TEST_F(SelectionFixture, AcceptReloadsTheSpecificationOnlyWhenTheKindChanges) {
    m.spec[0].designCode = "B";
    m.spec[0].edge1 = 1.0;  // an edited specification
    sel.activate(m);
    sel.accept(m);  // low-pass, as at start-up
    EXPECT_EQ(m.spec[0].edge1.toDouble(), 1.0);
    sel.activate(m);
    sel.chooseResponse(m, 1);
    sel.accept(m);
    EXPECT_EQ(m.filterResponse.toLong(), 1);
    EXPECT_EQ(m.spec[0].edge1.toDouble(), 62831853.08);
    m.spec[0].edge1 = 2.0;
    sel.activate(m);
    sel.chooseResponse(m, 1);
    sel.accept(m);
    EXPECT_EQ(m.spec[0].edge1.toDouble(), 2.0);  // second high-pass keeps it
}

// Choosing high-pass and then cancelling leaves filterResponse at 2, and cancelled() reports it.
TEST_F(SelectionFixture, CancelLeavesTheResponseKind) {
    m.filterResponse = Variant::int16(2);
    sel.activate(m);
    sel.chooseResponse(m, 1);
    sel.cancel(m);
    EXPECT_TRUE(sel.cancelled());
    EXPECT_EQ(m.filterResponse.toLong(), 2);
}

}  // namespace
}  // namespace filter
