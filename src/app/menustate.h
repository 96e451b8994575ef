// The menu state: which items of the main window's menu bar are enabled,
// decided by how many filters are loaded (none, one, or a design and a
// comparison design).  Each row of the command table (app/commands.h)
// carries its item's part of the decision; the main window applies it
// through MenuSeam.
#pragma once

#include <string>
#include <vector>

#include "app/commands.h"
#include "model/circuitmodel.h"

namespace filter {

// The main window's menu items.
class MenuSeam {
public:
    virtual ~MenuSeam() = default;
    virtual void setMenuEnabled(CommandId item, bool enabled) = 0;
};

enum class LoadState { NoFilter, OneFilter, TwoFilters };

// lastFilterIndex below 0: no filter; 0: one filter; anything else: two.
LoadState loadStateOf(int lastFilterIndex);

struct MenuEnable {
    CommandId id;
    std::string name;  // control name
    bool enabled;
    bool operator==(const MenuEnable&) const = default;
};

// Every item the state sets, in menu order; items left unchanged in that
// state are not listed.
std::vector<MenuEnable> menuStateFor(LoadState state);

// Sets the menu state from m.lastFilterIndex.  Check marks and captions
// are left alone.
void updatemenus(const CircuitModel& m, MenuSeam& menus);

}  // namespace filter
