#include <QApplication>
#include <QIcon>

#include "app/gui/application.h"
#include "app/gui/infowindows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("filter"));
    QApplication::setWindowIcon(QIcon(filter::programIcon(64)));
    // tables/, designs/, the manual and the calculator sit beside the program,
    // wherever it is started from.
    filter::Application program(QCoreApplication::applicationDirPath().toStdString());
    program.window().showMaximized();
    return app.exec();
}
