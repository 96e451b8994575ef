// The LC design a user makes to see what defaults the other commands left:
// DESIGN > Butterworth with LOW-PASS chosen in the selection dialog, every
// prompt answered as the test's scripted prompt says.
#pragma once

#include <functional>

#include "lcdesign/lcdesign.h"
#include "lcdesign/selection.h"

namespace filter::testing {

// The selection dialog answered with the response kind `kind` and OK.
inline std::function<bool()> chooseResponse(CircuitModel& m, int kind) {
    return [&m, kind] {
        ResponseSelection sel;
        sel.activate(m);
        sel.chooseResponse(m, kind);
        sel.accept(m);
        return true;
    };
}

inline void designButterworthLowPass(CircuitModel& m, DesignContext& ctx, LcDesignHooks& hooks) {
    hooks.selectFunction = chooseResponse(m, rkLowPass);
    designClosedForm(ClosedFormFamily::Butterworth, ctx, hooks);
}

}  // namespace filter::testing
