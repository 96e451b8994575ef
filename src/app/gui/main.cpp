#include <QApplication>

#include "app/gui/mainwindow.h"
#include "model/circuitmodel.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("filter"));
    // tables/ and designs/ sit beside the program, wherever it is started from.
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    filter::CircuitModel model;
    filter::MainWindow window(model, programFolder);
    window.showMaximized();
    return app.exec();
}
