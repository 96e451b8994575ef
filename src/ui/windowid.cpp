/*
 * Holds one static table that pairs each window id with its Qt control name and kind; the table is
 * built on the first call. windowName looks a name up by the id's enum value, and plotWindows
 * keeps only the plot rows.
 */
#include "ui/windowid.h"

namespace filter {

const std::vector<WindowRow>& windowTable() {
    using enum WindowId;
    constexpr WindowKind dialog = WindowKind::Dialog, plot = WindowKind::Plot;
    static const std::vector<WindowRow> table = {
        {CrystalParameters, "crystalparms", dialog},
        {DesignTitle, "designtitle", dialog},
        {DataEntry, "Getdata", dialog},
        {SelectFunction, "selfunction", dialog},
        {PlotCEG, "plotCEG", plot},
        {PlotCIG, "plotCIG", plot},
        {PlotGD, "PLOTGD", plot},
        {PlotIR, "PLOTIR", plot},
        {PlotPEG, "plotPEG", plot},
        {PlotPhase, "PLOTPHASE", plot},
        {PlotPIG, "plotPIG", plot},
        {PlotPR, "PLOTPR", plot},
        {PlotRL, "PLOTRL", plot},
        {PlotSR, "PLOTSR", plot},
        {PlotTP, "PLOTTP", plot},
        {PlotVEG, "plotVEG", plot},
        {PlotVIG, "plotVIG", plot},
        {PlotZin, "plotZin", plot},
        {PlotZout, "plotZout", plot},
    };
    return table;
}

const char* windowName(WindowId id) {
    // This indexes the table by enum value, so each row must sit at its enum position. An id past
    // the table's end makes at() throw std::out_of_range.
    return windowTable().at(static_cast<std::size_t>(id)).name;
}

std::vector<WindowId> plotWindows() {
    std::vector<WindowId> out;
    for (const WindowRow& w : windowTable())
        if (w.kind == WindowKind::Plot) out.push_back(w.id);
    return out;
}

}  // namespace filter
