// The windows that commands open, close and unload, known by an id: the
// dialogs the workspace reset unloads and the fifteen plot windows.  Each
// has the control name it is known by as a Qt object.
#pragma once

#include <string_view>
#include <vector>

namespace filter {

enum class WindowId {
    CrystalParameters, DesignTitle, DataEntry, SelectFunction,
    // The plot windows, in the order the workspace reset unloads them.
    PlotCEG, PlotCIG, PlotGD, PlotIR, PlotPEG, PlotPhase, PlotPIG, PlotPR, PlotRL, PlotSR,
    PlotTP, PlotVEG, PlotVIG, PlotZin, PlotZout,
};

enum class WindowKind { Dialog, Plot };

struct WindowRow {
    WindowId id;
    const char* name;  // control name ("plotPEG", "Getdata", ...)
    WindowKind kind;
};

// Every window, in enum order.
const std::vector<WindowRow>& windowTable();
const char* windowName(WindowId id);
// The plot windows in table order.
std::vector<WindowId> plotWindows();

}  // namespace filter
