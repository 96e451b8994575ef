#include "app/menustate.h"

namespace filter {

LoadState loadStateOf(int lastFilterIndex) {
    if (lastFilterIndex < 0) return LoadState::NoFilter;
    if (lastFilterIndex == 0) return LoadState::OneFilter;
    return LoadState::TwoFilters;
}

const std::vector<MenuStateRow>& menuStateTable() {
    constexpr ItemState off = ItemState::Off, on = ItemState::On, keep = ItemState::Unchanged;
    static const std::vector<MenuStateRow> table = {
        // FILE
        {{"openfilter"}, on, on, off},
        {{"savefilter"}, off, on, off},
        {{"delete", "printerSU", "printfilter"}, on, on, on},
        {{"pSch", "pPEG", "pPIG", "pVEG", "pVIG", "pCEG", "pCIG", "pZin", "pZout", "pRL",
          "pPhase", "pGD", "pIR", "pUSR", "pPR", "pTPR"},
         off, keep, keep},
        {{"clip"}, on, on, on},
        {{"cPEG", "cPIG", "cVEG", "cVIG", "cCEG", "cCIG", "cZin", "cZout", "cRL", "cPhase", "cGD",
          "cIR", "cUSR", "cPR", "cTPR"},
         off, keep, keep},
        {{"exitfilter"}, on, on, on},
        // UTILITIES
        {{"undo"}, off, keep, off},
        {{"enter"}, on, off, off},
        {{"append", "insert", "qu", "tzfm", "tolerance", "standardT", "dinductor"}, off, on, off},
        // ANALYZE
        {{"analysis"}, on, on, on},
        {{"PEG", "PIG", "VEG", "VIG", "CEG", "CIG", "inputz", "outputz", "RL", "PHA", "GD", "IR",
          "USR", "pr", "TPR"},
         off, on, on},
        {{"statistical"}, off, on, off},
        // DESIGN
        {{"design"}, on, off, on},
        {{"butterworth", "chebyshev", "elliptic", "Bessel"}, on, off, off},
        {{"linearphase"}, on, on, on},
        {{"linearphase05", "linearphase5", "gaussian1", "legendre"}, on, off, off},
        {{"GaussianChebyshev"}, on, on, on},
        {{"Gaussian6", "gaussian12"}, on, off, off},
        {{"coupled"}, on, on, on},
        {{"BCR", "CCR", "BesselCR"}, on, off, off},
        {{"LPCR"}, on, on, on},
        {{"LP05CR", "LP5CR", "GaussianCR", "LegendreCR"}, on, off, off},
        {{"GCCR"}, on, on, on},
        {{"Gaussian6CR", "gaussian12CR"}, on, off, off},
        {{"crystal"}, on, on, on},
        {{"BCL", "CCL", "MCL", "BesselCL", "LP05CL", "LP5CL", "GaussianCL", "legendreCL", "TG6",
          "TG12", "dLSBButter", "DLSBcheby", "dUSBbutter", "dUSBcheby"},
         on, off, off},
        {{"attn"}, on, on, on},
        {{"attnp", "attnt"}, on, off, off},
        // OPTIONS
        {{"helpL"}, on, on, on},
        {{"partslist", "nano", "Showxtal", "showtuning", "showcoil", "sfp"}, on, on, off},
    };
    return table;
}

std::vector<MenuEnable> menuStateFor(LoadState state) {
    std::vector<MenuEnable> out;
    for (const MenuStateRow& row : menuStateTable()) {
        const ItemState s = state == LoadState::NoFilter    ? row.noFilter
                            : state == LoadState::OneFilter ? row.oneFilter
                                                            : row.twoFilters;
        if (s == ItemState::Unchanged) continue;
        for (const std::string& name : row.items) out.push_back({name, s == ItemState::On});
    }
    return out;
}

void updatemenus(const CircuitModel& m, MenuSeam& menus) {
    for (const MenuEnable& e : menuStateFor(loadStateOf(m.lastFilterIndex)))
        menus.setMenuEnabled(e.name, e.enabled);
}

}  // namespace filter
