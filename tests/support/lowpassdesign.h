// The LC design a user makes to see what defaults the other commands left:
// DESIGN > Butterworth with LOW-PASS chosen in the selection dialog, every
// prompt answered as the test's scripted prompt says.
#pragma once

#include "lcdesign/lcdesign.h"
#include "lcdesign/selection.h"

namespace filter::testing {

inline void designButterworthLowPass(CircuitModel& m, DesignContext& ctx, LcDesignHooks& hooks) {
    hooks.selectFunction = [&m] {
        ResponseSelection sel;
        sel.activate(m);
        sel.chooseResponse(m, rkLowPass);
        sel.accept(m);
        return true;
    };
    designClosedForm(ClosedFormFamily::Butterworth, ctx, hooks);
}

}  // namespace filter::testing
