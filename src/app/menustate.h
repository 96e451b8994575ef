// The menu state: which items of the main window's menu bar are enabled,
// decided by how many filters are loaded (none, one, or a design and a
// comparison design).  One table holds the whole decision; the main window
// applies it through MenuSeam.
#pragma once

#include <string>
#include <vector>

#include "model/circuitmodel.h"

namespace filter {

// The main window's menu items, reached by their control names
// ("openfilter", "pSch", "design", ...).
class MenuSeam {
public:
    virtual ~MenuSeam() = default;
    virtual void setMenuEnabled(const std::string& name, bool enabled) = 0;
};

enum class LoadState { NoFilter, OneFilter, TwoFilters };
enum class ItemState { Off, On, Unchanged };

// lastFilterIndex below 0: no filter; 0: one filter; anything else: two.
LoadState loadStateOf(int lastFilterIndex);

struct MenuStateRow {
    std::vector<std::string> items;  // control names, in menu order
    ItemState noFilter, oneFilter, twoFilters;
};

// The rows in the order the items are set.
const std::vector<MenuStateRow>& menuStateTable();

struct MenuEnable {
    std::string name;
    bool enabled;
    bool operator==(const MenuEnable&) const = default;
};

// Every item the state sets, in table order; items left unchanged in that
// state are not listed.
std::vector<MenuEnable> menuStateFor(LoadState state);

// Sets the menu state from m.lastFilterIndex.  Check marks and captions
// are left alone.
void updatemenus(const CircuitModel& m, MenuSeam& menus);

}  // namespace filter
