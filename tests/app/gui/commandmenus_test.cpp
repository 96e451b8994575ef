// The menus shown to the user name only commands of the command table, with
// its captions.
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/commands.h"
#include "schematics/gui/schematicwindow.h"
#include "support/scripted.h"

namespace filter {
namespace {

class NoTitle : public TitleSeam {
public:
    std::string askTitle(const std::string& proposal) override { return proposal; }
};

bool insideEdit(CommandId id) {
    for (CommandId m = command(id).menu; m != CommandId::None; m = command(m).menu)
        if (m == CommandId::EditMenu) return true;
    return false;
}

// The schematic window pops up its own EDIT menu; every entry of it is an
// EDIT row of the table with the table's caption, and every EDIT item is there.
TEST(CommandMenus, SchematicEditPopUpFollowsTheTable) {
    QMdiArea mdi;
    CircuitModel model;
    testing::ScriptedMessageBox box;
    NoTitle titles;
    SchematicWindows windows(&mdi, model, box, titles);
    std::set<CommandId> shown;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            const std::string name = a->objectName().toStdString();
            const auto id = commandNamed(name);
            ASSERT_TRUE(id) << "unknown EDIT entry " << name;
            EXPECT_TRUE(insideEdit(*id)) << name;
            EXPECT_EQ(a->text().toStdString(), menuText(command(*id))) << name;
            shown.insert(*id);
            if (a->menu()) walk(a->menu());
        }
    };
    walk(windows.editMenu());
    for (const CommandRow& row : commandTable()) {
        if (insideEdit(row.id) && row.kind != CommandKind::Separator) {
            EXPECT_TRUE(shown.count(row.id)) << row.name << " missing from the pop-up";
        }
    }
}

}  // namespace
}  // namespace filter
