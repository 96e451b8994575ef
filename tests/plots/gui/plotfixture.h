// The whole program with the steps that open and size its plot windows.
#pragma once

#include <QApplication>
#include <QSize>
#include <QWidget>

#include "app/gui/programfixture.h"
#include "plots/gui/plotwindow.h"
#include "plots/gui/timewindow.h"

namespace filter::testing {

// The window an analysis drew, frequency-domain or time-response.
inline PlotFrame* plotFrame(Application& app, WindowId id) {
    if (PlotWindow* w = app.existingPlotWindow(id)) return w;
    return app.existingTimeWindow(id);
}

struct PlotWindowFixture : ProgramFixture {
    // Draws a window with every prompt row as offered.
    PlotFrame* open(const char* item, WindowId id) {
        trigger(item);
        PlotFrame* w = plotFrame(*app, id);
        EXPECT_NE(w, nullptr) << item;
        return w;
    }
    // The outer size of the window, as the user drags it.
    static void resize(PlotFrame& w, QSize outer) {
        w.parentWidget()->resize(outer);
        QApplication::processEvents();
    }
};

}  // namespace filter::testing
