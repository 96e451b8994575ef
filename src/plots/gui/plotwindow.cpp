/*
 * Implements the frequency-domain plot window by drawing through a Canvas into the backing image
 * that PlotFrame keeps. A redraw clears the image, draws the axes, then plots each slot from 0 to
 * model_.lastFilterIndex. A sweep that returns false has already unloaded the window, so the
 * redraw stops there. The buttons and mouse clicks hand off to the operations of the row's kind,
 * and most of them end in a fresh placement and redraw.
 */
#include "plots/gui/plotwindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>

#include "plots/plotdefaults.h"

namespace filter {

PlotWindow::PlotWindow(WindowId id, CircuitModel& model, PlotShared& shared,
                       PlotDefaults& remembered, QWidget* parent)
    : PlotFrame(plotWindowRow(id), model, shared, parent), remembered_(remembered) {}

void PlotWindow::setEvaluators(TransferFn transfer, InputFn input) {
    // Starting from a fresh LadderEvaluators drops every evaluator set earlier, so only transfer
    // and input remain.
    eval_ = LadderEvaluators{};
    eval_.transfer = std::move(transfer);
    eval_.input = std::move(input);
}

void PlotWindow::setEvaluators(const LadderEvaluators& e) { eval_ = e; }

void PlotWindow::drawAxes() {
    Canvas c(*this);
    drawAxesMakingRoom(fields_, c, [&](bool first) {
        // Only the call with first true passes setHelpLine, so a repeated layout pass does not set
        // the help line again.
        drawFrequencyAxis(fields_, c, shared_, first ? setHelpLine : nullptr);
        drawVerticalAxis(row_, fields_, c, shared_, model_, caption());
    });
}

bool PlotWindow::plot(int slot) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Canvas c(*this);
    PlotEnv e = env();
    const bool done = plotSlot(row_, fields_, c, e, slot);
    QGuiApplication::restoreOverrideCursor();
    showReplotButton();
    // A false result means the sweep was aborted; the window is unloaded and redraw() stops at
    // this slot.
    if (!done) unload();
    return done;
}

void PlotWindow::showReplotButton() {
    for (int i = 0; i < 3; ++i)
        if (row_.buttons[static_cast<std::size_t>(i)].action == ButtonAction::Replot && command(i))
            command(i)->setVisible(fields_.replotShown);
}

bool PlotWindow::addReturnLoss(int slot) {
    Canvas c(*this);
    PlotEnv e = env();
    const Curve curve = [&] {
        // The bracket lives only inside this lambda, so it covers the overlay sweep and ends
        // before drawCurve.
        CurveSweep bracket(eval_, slot);
        return row_.kind->returnLossOverlay(fields_, e, slot);
    }();
    drawCurve(fields_, c, shared_, curve, kRed, CurveStart::TopLeft, BelowEdge::KeepPen,
              [&](double v) { return valueToY(row_.axis, fields_, v); });
    if (curve.aborted) {
        // Cleared before unloading so the abort does not carry into a later sweep.
        model_.analysisAborted = false;
        unload();
    }
    return !curve.aborted;
}

void PlotWindow::redraw() {
    clearImage();
    drawAxes();
    for (int slot = 0; slot <= model_.lastFilterIndex; ++slot)
        if (!plot(slot)) return;
    update();
}

void PlotWindow::resizeRedraw() {
    placeButtons();
    if (row_.resizeRestoresTitle) setWindowTitle(QString::fromLatin1(row_.title));
    redraw();
}

void PlotWindow::setAsDefaults() {
    PlotEnv e = env();
    row_.kind->setAsDefaults(fields_, e);
}

void PlotWindow::restoreDefaults() {
    PlotEnv e = env();
    row_.kind->restoreDefaults(fields_, e);
    resizeRedraw();
}

void PlotWindow::replot() {
    PlotEnv e = env();
    row_.kind->replot(fields_, e);
    resizeRedraw();
}

void PlotWindow::buttonClicked(ButtonAction action) {
    switch (action) {
    case ButtonAction::SetAsDefaults: setAsDefaults(); break;
    case ButtonAction::RestoreDefaults: restoreDefaults(); break;
    case ButtonAction::Replot: replot(); break;
    case ButtonAction::AddReturnLoss: addReturnLoss(0); break;
    case ButtonAction::None: break;
    }
}

void PlotWindow::mousePressEvent(QMouseEvent* e) {
    // With no positive frequency range or plot width there is nothing to read out.
    if (fields_.f1 <= 0 || fields_.f2 <= 0 || fields_.horzsize <= 0) return;
    const double X = e->position().x() * twipsPerPixel();
    PlotEnv en = env();
    const std::optional<Readout> r = row_.kind->readout(fields_, en, X);
    // An abort answered during a readout must not close the next sweep's window.
    model_.analysisAborted = false;
    if (!r) return;
    setWindowTitle(QString::fromStdString(r->text));
    if (e->button() == Qt::LeftButton) {
        row_.kind->leftClick(fields_, en, *r);
        return;
    }
    // Any button other than the left one zooms only once a frequency has been marked.
    if (fields_.markedFrequency <= 0) return;
    row_.kind->zoom(fields_, en, *r);
    // The re-sweep of a picked range leaves the trackers where the full
    // sweep put them.
    const bool freeze = row_.kind->zoomFreezesTracking();
    if (freeze) shared_.trackingOff = true;
    placeButtons();
    redraw();
    // Restored after the redraw so that only this re-sweep runs with tracking off.
    shared_.trackingOff = false;
}

}  // namespace filter
