// The multiple-document main window: the frame of every schematic, plot
// and picker window.
#pragma once

#include <QMainWindow>

#include "app/gui/qtseams.h"
#include "model/circuitmodel.h"

class QMdiArea;

namespace filter {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window works on the model it is given; programFolder is the folder
    // that holds tables/ and designs/.
    MainWindow(CircuitModel& model, const std::string& programFolder, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }
    CircuitModel& model() { return model_; }

private:
    CircuitModel& model_;
    QMdiArea* mdi_;
};

}  // namespace filter
