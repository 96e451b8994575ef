/*
 * Holds the state of the response-and-configuration dialog. activate resets the model's selection
 * and shows the low-pass picture range, using the elliptic ranges or the others. chooseResponse
 * switches to another kind's range, and clickPicture steps through it. accept writes the shown
 * picture's configuration back to the model. The static helpers map picture numbers to ranges,
 * configurations and captions.
 */
#include "lcdesign/selection.h"

#include "model/defaultspec.h"
#include "model/designtag.h"

namespace filter {

// A kind outside 0..3 falls back to low-pass. For example, kind 2 gives pictures 5 to 6, or 13 to
// 16 when elliptic.
void ResponseSelection::pictureRange(int kind, bool elliptic, int& first, int& last) {
    static const int ranges[4][2][2] = {
        {{1, 2}, {9, 10}}, {{3, 4}, {11, 12}}, {{5, 6}, {13, 16}}, {{7, 8}, {18, 21}}};
    if (kind < 0 || kind > 3) kind = 0;
    first = ranges[kind][elliptic ? 1 : 0][0];
    last = ranges[kind][elliptic ? 1 : 0][1];
}

std::string ResponseSelection::configurationOfPicture(int picture) {
    switch (picture) {
    case 15:
    case 20: return "SPPi";
    case 16:
    case 21: return "SPT";
    // The T pictures are the even ones not caught above, plus 14 and 19. Every other number, even
    // one outside 1..21, is Pi.
    case 2: case 4: case 6: case 8: case 10: case 12: case 14: case 19: return "T";
    default: return "Pi";
    }
}

std::string ResponseSelection::pictureCaption(int picture) {
    static const char* kinds[] = {"Low-Pass", "High-Pass", "Band-Pass", "Band-Reject"};
    int kind = 0;
    bool elliptic = picture >= 9;
    // Plain pictures come in pairs, one pair per kind, so picture 4 gives (4 - 1) / 2 = 1,
    // high-pass. Elliptic pictures follow the uneven ranges of pictureRange.
    if (!elliptic) kind = (picture - 1) / 2;
    else if (picture <= 10) kind = 0;
    else if (picture <= 12) kind = 1;
    else if (picture <= 16) kind = 2;
    else kind = 3;
    const std::string config = configurationOfPicture(picture);
    std::string configText = config == "SPPi" ? "Series/Parallel Pi"
                             : config == "SPT" ? "Series/Parallel T"
                                               : config;
    return std::string(elliptic ? "Elliptic " : "") + kinds[kind] + " " + configText +
           " Configuration";
}

void ResponseSelection::activate(CircuitModel& m) {
    m.selectedConfiguration = "Pi";
    m.selectedTermination = "Zin";
    m.selectedResponse = 0;
    cancelled_ = false;
    const int cur = m.currentFilter;
    // The elliptic family chosen, its kind not yet.
    elliptic_ = cur >= 0 && cur < kSlotCount &&
                designTagOf(m.spec[cur]) == DesignTag{DesignFamily::Elliptic, DesignKind::None};
    pictureRange(0, elliptic_, first_, last_);
    picture_ = first_;
}

// Wraps within the current range: on the elliptic band-pass range, a click on 16 returns to 13.
void ResponseSelection::clickPicture() {
    if (++picture_ > last_) picture_ = first_;
}

std::array<std::string, 4> ResponseSelection::bandPassNote() {
    return {"NOTE: for elliptic bandpass filters the minimum bandwidth is approximately 'order "
            "of the filter' as percent,",
            "that is, a 7th order filter can produce bandwidths of 7% or wider,",
            "9th order filter can produce bandwidths of 9% or wider and so on. else negative "
            "component values may result.",
            ""};
}

void ResponseSelection::chooseResponse(CircuitModel& m, int kind) {
    m.selectedResponse = kind;
    pictureRange(kind, elliptic_, first_, last_);
    picture_ = first_;
}

void ResponseSelection::accept(CircuitModel& m) {
    m.selectedConfiguration = configurationOfPicture(picture_);
    // Only a changed response kind reloads the default specification, so accepting the same kind
    // again keeps the current specification.
    if (m.filterResponse.toLong() != m.selectedResponse) {
        m.filterResponse = Variant::int16(m.selectedResponse);
        setDefaultSpecification(m);
    }
}

// Only sets the flag; the model is left untouched.
void ResponseSelection::cancel(CircuitModel&) { cancelled_ = true; }

}  // namespace filter
