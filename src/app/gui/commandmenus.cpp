/*
 * Builds the Qt menus and actions of the command table in one pass, keeping each row's action and,
 * for a menu row, its QMenu in arrays indexed by the row's CommandId. A row finds its parent
 * through menu(), so its parent menu must come from an earlier row. Top-level menus are children
 * of `owner`; sub-menus, separators and items are made by their parent menu.
 */
#include "app/gui/commandmenus.h"

#include "app/commands.h"

namespace filter {

CommandMenus::CommandMenus(QWidget* owner, std::function<void(CommandId menu)> opened) {
    // In table order: a menu comes before its entries.
    for (const CommandRow& row : commandTable()) {
        const QString name = QString::fromLatin1(row.name);
        const QString text = QString::fromStdString(menuText(row));
        QMenu* parent = row.menu == CommandId::None ? nullptr : menu(row.menu);
        QAction* a = nullptr;
        if (row.kind == CommandKind::Menu) {
            QMenu* m = parent ? parent->addMenu(text) : new QMenu(text, owner);
            m->setObjectName(name);
            menus_[static_cast<std::size_t>(row.id)] = m;
            a = m->menuAction();
            if (opened) {
                const CommandId id = row.id;
                // The id is copied into the lambda, so each opening of this menu, wherever it is
                // shown, calls `opened` with the menu's own id.
                QObject::connect(m, &QMenu::aboutToShow, m, [opened, id] { opened(id); });
            }
        } else if (row.kind == CommandKind::Separator) {
            a = parent->addSeparator();
        } else {
            a = parent->addAction(text);
            // A label only shows its text: it is never chosen.
            if (row.kind == CommandKind::Label) a->setEnabled(false);
        }
        a->setObjectName(name);
        actions_[static_cast<std::size_t>(row.id)] = a;
    }
}

QAction* CommandMenus::action(CommandId id) const {
    const auto i = static_cast<std::size_t>(id);
    // An id beyond the table gives nullptr instead of reading outside the array.
    return i < actions_.size() ? actions_[i] : nullptr;
}

QMenu* CommandMenus::menu(CommandId id) const {
    const auto i = static_cast<std::size_t>(id);
    return i < menus_.size() ? menus_[i] : nullptr;
}

}  // namespace filter
