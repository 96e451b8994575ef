#include "synthesis/tablerealize.h"

#include <vector>

namespace filter {

namespace {

// Writes one element, clearing the value fields it does not use so that the
// frequency transforms see only this element.
void place(CircuitModel& model, int position, int type, double r, double l, double c) {
    DipoleRecord& d = model.dipole(model.currentFilter, position);
    d.dipoleTypeCode = static_cast<int16_t>(type);
    d.dipoleR = r;
    d.dipoleL = l;
    d.dipoleC = c;
    d.dipoleLa = 0;
    d.dipoleCa = 0;
}

}  // namespace

void tablerealize(CircuitModel& model, const GValueArray& gValues, double tableRowRatio,
                  int& oddOrder) {
    FilterSpec& spec = model.cur();
    const int n = spec.filterOrder.toInt();
    if (n < 1 || n > kMaxTableOrder) return;  // the table readers refuse such orders
    const bool odd = n % 2 == 1;
    oddOrder = odd ? -1 : 0;

    const double r = tableRowRatio;
    const double zin = spec.inputImpedance.toDouble();
    double zout = spec.outputImpedance.toDouble();
    const bool pi = model.selectedConfiguration == "Pi";

    // Whether g1 sits next to the source, and the load the row asks for:
    // r at gN for the row itself (T), 1/r for its dual (Pi).
    bool plain;
    if (pi) {
        plain = odd ? zin <= zout : zin >= zout;
        zout = plain ? zin / r : zin * r;
    } else {
        plain = odd ? zin >= zout : zin <= zout;
        zout = plain ? zin * r : zin / r;
    }
    const double designImpedance = plain ? zin : zout;

    // The elements from the source side.  The element at the source end is
    // a shunt C when it is g1 of a Pi ladder, or gN of a ladder whose gN is
    // a shunt element (odd Pi, even T); otherwise a series L after a shunt
    // open.
    std::vector<double> elements;
    for (int k = 1; k <= n; ++k)
        elements.push_back(gValues[static_cast<std::size_t>(plain ? k : n + 1 - k)]);
    const bool firstShunt = pi ? (plain || odd) : (!plain && !odd);

    const int slot = model.currentFilter;
    int position = 2;
    if (!firstShunt) {
        place(model, 2, dtShuntOpen, 0, 0, 0);
        position = 3;
    }
    for (double g : elements) {
        if (position % 2 == 0) place(model, position, dtShuntC, 0, 0, g);
        else place(model, position, dtSeriesL, 0, g, 0);
        ++position;
    }
    if (position % 2 == 1) {  // the last element was a shunt C
        place(model, position, dtSeriesShort, 0, 0, 0);
        ++position;
    }
    place(model, position, dtShuntR, zout, 0, 0);
    spec.dipoleCount = position;
    // No element of an earlier, longer ladder may survive above the load.
    for (int p = position + 1; p <= kMaxPositions; ++p) model.dipole(slot, p) = DipoleRecord{};
    place(model, 1, dtSeriesR, zin, 0, 0);
    spec.outputImpedance = zout;
    spec.designImpedance = designImpedance;
}

}  // namespace filter
