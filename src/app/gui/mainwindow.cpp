#include "app/gui/mainwindow.h"

#include <QBrush>
#include <QColor>
#include <QMdiArea>

#include "model/defaultspec.h"

namespace filter {

MainWindow::MainWindow(CircuitModel& model, const std::string& programFolder, QWidget* parent)
    : QMainWindow(parent), model_(model), mdi_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("FilterDesign"));
    setWindowTitle(QStringLiteral("Korvane Filter Design 1.0"));
    mdi_->setBackground(QBrush(QColor(224, 224, 224)));
    setCentralWidget(mdi_);

    // Start-up: no design is loaded, slot 0 receives the sample specification.
    model_.designSaved = true;
    model_.programFolder = programFolder;
    model_.lastFilterIndex = -1;
    model_.currentFilter = 0;
    setDefaultSpecification(model_);
}

}  // namespace filter
