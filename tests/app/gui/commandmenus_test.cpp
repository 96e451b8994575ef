// The Qt menus are the command table: every row where the table puts it,
// named and captioned by it, and every menu reports its opening.
#include "app/gui/commandmenus.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <vector>

#include "app/commands.h"

namespace filter {
namespace {

TEST(CommandMenus, EveryRowSitsInItsMenuWithItsNameAndCaption) {
    QWidget owner;
    CommandMenus menus(&owner);
    for (const CommandRow& row : commandTable()) {
        QAction* a = menus.action(row.id);
        ASSERT_NE(a, nullptr) << row.name;
        EXPECT_EQ(a->objectName().toStdString(), row.name);
        EXPECT_EQ(a->isSeparator(), row.kind == CommandKind::Separator) << row.name;
        EXPECT_EQ(a->isEnabled(), row.kind != CommandKind::Label) << row.name;
        if (row.kind != CommandKind::Separator) {
            EXPECT_EQ(a->text().toStdString(), menuText(row)) << row.name;
        }
        EXPECT_EQ(menus.menu(row.id) != nullptr, row.kind == CommandKind::Menu) << row.name;
        if (row.kind == CommandKind::Menu) {
            EXPECT_EQ(menus.menu(row.id)->menuAction(), a);
        }
        if (row.menu != CommandId::None) {
            EXPECT_TRUE(menus.menu(row.menu)->actions().contains(a)) << row.name;
        }
    }
}

TEST(CommandMenus, EveryMenuReportsItsOpening) {
    QWidget owner;
    std::vector<CommandId> opened;
    CommandMenus menus(&owner, [&](CommandId id) { opened.push_back(id); });
    // As a pop-up and as a sub-menu alike.
    menus.menu(CommandId::EditMenu)->popup(QPoint(10, 10));
    emit menus.menu(CommandId::UngroupMenu)->aboutToShow();
    menus.menu(CommandId::EditMenu)->hide();
    EXPECT_EQ(opened, (std::vector<CommandId>{CommandId::EditMenu, CommandId::UngroupMenu}));
}

}  // namespace
}  // namespace filter
