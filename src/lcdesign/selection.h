// The response-and-configuration selection ("Select Function"): the
// response kind chosen with four buttons and the ladder configuration chosen
// by clicking through pictures 1..21.
#pragma once

#include <array>
#include <string>

#include "model/circuitmodel.h"

namespace filter {

class ResponseSelection {
public:
    // Each showing starts on LOW-PASS with its Pi picture; the elliptic
    // family (design code "E") is offered its own pictures.
    void activate(CircuitModel& m);
    // A click on the picture shows the next picture of the range.
    void clickPicture();
    // One of the four response buttons (0 low-pass .. 3 band-reject).
    void chooseResponse(CircuitModel& m, int kind);
    // The help line that the BAND-PASS button writes, for every family.
    static std::array<std::string, 4> bandPassNote();
    // OK: the configuration of the picture shown; a changed response kind
    // reloads the default specification into the current slot.
    void accept(CircuitModel& m);
    // CANCEL: the caller empties the workspace (clearall).
    void cancel(CircuitModel& m);

    int picture() const { return picture_; }
    int firstPicture() const { return first_; }
    int lastPicture() const { return last_; }
    bool cancelled() const { return cancelled_; }

    // The configuration a picture stands for ("Pi", "T", "SPPi", "SPT").
    static std::string configurationOfPicture(int picture);
    // The picture range of a response kind for the elliptic or another family.
    static void pictureRange(int kind, bool elliptic, int& first, int& last);
    // The caption under a picture, e.g. "Low-Pass Pi Configuration".
    static std::string pictureCaption(int picture);

private:
    bool elliptic_ = false;
    int picture_ = 1, first_ = 1, last_ = 2;
    bool cancelled_ = false;
};

}  // namespace filter
