#include <QApplication>
#include <QIcon>

#include "app/gui/infowindows.h"
#include "app/gui/mainwindow.h"
#include "model/circuitmodel.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("filter"));
    QApplication::setWindowIcon(QIcon(filter::programIcon(64)));
    // tables/, designs/, the manual and the calculator sit beside the program,
    // wherever it is started from.
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    filter::CircuitModel model;
    filter::MainWindow window(model, programFolder);
    window.showMaximized();
    return app.exec();
}
