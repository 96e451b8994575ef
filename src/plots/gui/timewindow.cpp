#include "plots/gui/timewindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <tuple>

#include "model/valuetext.h"
#include "plots/plotdefaults.h"

namespace filter {

TimeWindow::TimeWindow(WindowId id, CircuitModel& model, PlotShared& shared,
                       PlotDefaults& remembered, QWidget* parent)
    : PlotFrame(timeWindowRow(id).frame, model, shared, parent),
      response_(timeWindowRow(id).response),
      remembered_(remembered),
      tracker_(trackerStart(response_)) {}

const std::vector<double>& TimeWindow::columns(int slot) const {
    return columns_[static_cast<std::size_t>(slot)];
}

TimeParams TimeWindow::params() const {
    return TimeParams{fields_.Timeh, fields_.dc, fields_.tone};
}

void TimeWindow::drawAxes() {
    Canvas c(*this);
    drawAxesMakingRoom(fields_, c, [&](bool first) {
        drawTimeAxis(fields_, c, shared_, model_, first ? setHelpLine : nullptr);
        drawVoltageAxis(fields_, c, shared_, model_, caption());
    });
}

bool TimeWindow::plot(int slot) {
    if (slot < 0 || slot >= kSlotCount || !eval_.transfer || !(fields_.Timeh > 0)) return true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    tracker_ = trackerStart(response_);
    const TimeParams p = params();
    const TransferAt at = [this, slot](double omega, double& magnitude, double& phase) {
        TransferSample s;
        if (!eval_.transfer(slot, omega, s)) return false;
        magnitude = s.transfer;
        phase = s.phase;
        return true;
    };
    ResponseSamples samples;
    const bool sampled = [&] {
        CurveSweep bracket(eval_, slot);
        return sampleResponse(response_, p, at, samples);
    }();
    if (sampled) {
        const int points = shared_.plotPoints;
        std::vector<double>& cols = columns_[static_cast<std::size_t>(slot)];
        cols = responseColumns(response_, p, samples, points);
        Canvas c(*this);
        const PlotFields& w = fields_;
        const Rgb colour = slotColour(slot);
        // Only what lies on the plot area is drawn: a curve beyond the
        // amplitude range would run over the scale and the titles; and it
        // passes round the labels that slid onto the area.
        CurvePieces pieces(w, shared_, 2, c.twipsPerPixel());
        double prevX = 0, prevY = w.vertsize;  // from the bottom-left corner
        for (int k = 0; k <= points; ++k) {
            const double d = displayedValue(response_, cols, k);
            widenTracker(response_, tracker_, d);
            const double x = w.horzsize * k / points;
            const double y = w.vertsize - (d - w.norm1) * w.ya;
            for (const Segment& s : pieces.of({w.horzcent + prevX, w.vertcent + prevY,
                                               w.horzcent + x, w.vertcent + y}))
                c.line(s.x1, s.y1, s.x2, s.y2, 2, colour);
            prevX = x;
            prevY = y;
        }
        // The prompts offer the range of the last response plotted.
        remembered_.defaultN1 = tracker_.high;
        remembered_.defaultN2 = tracker_.low;
    }
    QGuiApplication::restoreOverrideCursor();
    if (!sampled) {
        model_.analysisAborted = false;
        unload();
        return false;
    }
    return true;
}

void TimeWindow::redraw() {
    clearImage();
    drawAxes();
    for (int slot = 0; slot <= model_.lastFilterIndex; ++slot)
        if (!plot(slot)) return;
    update();
}

void TimeWindow::resizeRedraw() {
    // "Replot" keeps to the bottom-right corner, as the buttons of the
    // frequency windows do, so it stays in reach after a maximise or a tile.
    placeButtons();
    redraw();
}

void TimeWindow::replot() {
    std::tie(fields_.norm1, fields_.norm2) = replotAmplitudes(response_, tracker_);
    redraw();
}

void TimeWindow::buttonClicked(ButtonAction action) {
    if (action == ButtonAction::Replot) replot();
}

void TimeWindow::mousePressEvent(QMouseEvent* e) {
    const double X = e->position().x() * twipsPerPixel();
    const PlotFields& w = fields_;
    const std::vector<double>& cols = columns_[0];
    const std::optional<int> k = readoutColumn(X, w.horzcent, w.horzsize, shared_.plotPoints);
    if (!k || cols.size() <= static_cast<std::size_t>(*k)) return;
    const double seconds = w.Timeh * (X - w.horzcent) / w.horzsize;
    setWindowTitle(QString::fromStdString(timeReadoutText(
        response_, displayedValue(response_, cols, *k), seconds, model_.options.nanoUnits)));
}

void TimeWindow::closeEvent(QCloseEvent* e) {
    // A closed time window goes for good; the next command makes a new one.
    unload();
    e->accept();
}

}  // namespace filter
