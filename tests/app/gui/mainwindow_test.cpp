#include "app/gui/mainwindow.h"

#include <QMdiArea>
#include <QTemporaryDir>
#include <QSettings>
#include <gtest/gtest.h>

#include "app/gui/qtseams.h"

namespace filter {
namespace {

TEST(MainWindowStartUp, HoldsSampleSpecificationAndNoDesign) {
    CircuitModel model;
    MainWindow w(model, "/opt/filter");
    EXPECT_NE(w.mdiArea(), nullptr);
    EXPECT_EQ(model.currentFilter, 0);
    EXPECT_EQ(model.lastFilterIndex, -1);
    EXPECT_TRUE(model.designSaved);
    EXPECT_EQ(model.programFolder, "/opt/filter");
    EXPECT_EQ(model.spec[0].filterOrder.toLong(), 5);
    EXPECT_TRUE(model.spec[0].designImpedance.isEmpty());
}

TEST(QtSeams, SettingsRoundTripInTheirOwnFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QtSettings s;
    EXPECT_EQ(s.get("filter", "options", "nano", "0"), "0");
    s.save("filter", "options", "nano", "1");
    EXPECT_EQ(s.get("filter", "options", "nano", "0"), "1");
    EXPECT_EQ(s.get("Notepad", "Usage", "timesused", "never"), "never");
}

TEST(QtSeams, FileFilterTextBecomesQtFilter) {
    EXPECT_EQ(QtFileDialog::qtFilter("Designs(*.sch)|*.sch|All files(*.*)|*.*"),
              QStringLiteral("Designs (*.sch);;All files (*.*)"));
}

}  // namespace
}  // namespace filter
