// The menus of the command table as Qt menus: a QAction for every row (the
// head of a sub-menu is its menu's own action), named by the row's control
// name, with the row's caption and access key, nested as the table says.
// The main window puts the titles into its menu bar; a window that pops up
// one of these menus (the FILE and DESIGN menus over the background, ANALYZE
// and EDIT over a schematic) shows this very menu, so whatever is attached
// to it, its help texts and its items' commands, comes with it.
#pragma once

#include <QAction>
#include <QMenu>
#include <array>
#include <functional>

#include "ui/commandid.h"

namespace filter {

class CommandMenus {
public:
    // The menus are children of `owner`.  `opened` runs whenever one of the
    // menus opens, from the menu bar, as a sub-menu or as a pop-up.
    explicit CommandMenus(QWidget* owner, std::function<void(CommandId menu)> opened = {});

    QAction* action(CommandId id) const;
    // A menu title or sub-menu; nullptr for an item.
    QMenu* menu(CommandId id) const;

private:
    std::array<QAction*, kCommandCount> actions_{};
    std::array<QMenu*, kCommandCount> menus_{};
};

}  // namespace filter
