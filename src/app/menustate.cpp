/*
 * Turns the model's last filter index into one of three load states. It then enables or disables
 * each menu item as its row of the command table prescribes for that state, while rows marked
 * Unchanged keep whatever setting they had.
 */
#include "app/menustate.h"

namespace filter {

LoadState loadStateOf(int lastFilterIndex) {
    // A negative index means no filter is loaded, 0 means one, and any larger index means two.
    if (lastFilterIndex < 0) return LoadState::NoFilter;
    if (lastFilterIndex == 0) return LoadState::OneFilter;
    return LoadState::TwoFilters;
}

std::vector<MenuEnable> menuStateFor(LoadState state) {
    std::vector<MenuEnable> out;
    for (const CommandRow& row : commandTable()) {
        const MenuRule& r = row.state;
        const ItemState s = state == LoadState::NoFilter    ? r.noFilter
                            : state == LoadState::OneFilter ? r.oneFilter
                                                            : r.twoFilters;
        if (s == ItemState::Unchanged) continue;
        out.push_back({row.id, row.name, s == ItemState::On});
    }
    return out;
}

void updatemenus(const CircuitModel& m, MenuSeam& menus) {
    for (const MenuEnable& e : menuStateFor(loadStateOf(m.lastFilterIndex)))
        menus.setMenuEnabled(e.id, e.enabled);
}

}  // namespace filter
