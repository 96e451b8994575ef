// What the coupled-resonator and crystal-ladder designs write that later
// prompts offer, of their own command and of every other: slot 0's band,
// order, ripple, design frequency and bandwidth, design impedance and
// terminations, the resonator inductance and the inductor Qu, and the
// crystal ladders' shared entries (whether their prompts offer the built-in
// defaults, the Dishal bandwidth and r0v3).  A design that is not kept puts
// them back, so that a value the design refused (a crystal ladder 1000 MHz
// wide and its 400 megohm terminations, an inductance typed in henries)
// never becomes the default of the next design, of whatever kind.
#pragma once

#include "lcdesign/specprompts.h"

namespace filter {

class OfferedDefaults {
public:
    // Takes them as they stand before the design command writes anything.
    explicit OfferedDefaults(const DesignContext& ctx);

    // After a refused design: all of them.
    void restoreAll(DesignContext& ctx) const;

    // After a cancelled one: only what the design computed from its
    // entries, the design impedance and the resonator inductance; what the
    // user typed and accepted stays for the next prompt.
    void restoreComputed(DesignContext& ctx) const;

private:
    FilterSpec spec_;
    double resonatorL_, inductorQu_;
    Variant xtalUseDefaults_, dishalR0v3_;
    double dishalBandwidth_;
};

}  // namespace filter
