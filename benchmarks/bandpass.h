// The ladders the benchmarks time: a band-pass filling all 32 positions of a
// slot, and a 10th-order Butterworth band-pass of 14 positions.
#pragma once

#include <optional>
#include <stdexcept>

#include "model/circuitmodel.h"
#include "ui/userseams.h"

namespace filter::bench {

class NoBox : public MessageBoxSeam {
public:
    Answer show(const std::string&, const std::string&, Buttons, BoxIcon, std::optional<Answer>) override {
        throw std::runtime_error("analysis error in benchmark ladder");
    }
};

constexpr int kPoints = 513;


// Writes a dipole of slot 0 at position p and moves p on: coils of Q 200.
inline void putDipole(CircuitModel& m, int& p, int code, double r, double l, double c) {
    DipoleRecord d{};
    d.dipoleTypeCode = static_cast<int16_t>(code);
    d.dipoleR = r;
    d.dipoleL = l;
    d.dipoleC = c;
    d.dipoleQ = l > 0 ? 200 : 0;
    m.dipole(0, p++) = d;
}

// A 10th-order band-pass ladder at 10 MHz, 50 ohm, Q 200: a Butterworth
// low-pass prototype of order 10 in Pi form, each shunt C turned into a
// shunt L and a shunt C (a series short between them) and each series L into
// a series L and a series C (a shunt open between them).  That fills all 32
// positions a slot holds.
inline void buildBandPass(CircuitModel& m) {
    const double g[10] = {0.3129, 0.9080, 1.4142, 1.7820, 1.9754,
                          1.9754, 1.7820, 1.4142, 0.9080, 0.3129};  // Butterworth n = 10
    const double r0 = 50, w0 = 2 * kPi * 10e6, bw = 2 * kPi * 1e6;
    int p = 1;
    auto put = [&](int code, double r, double l, double c) { putDipole(m, p, code, r, l, c); };
    put(dtSeriesR, r0, 0, 0);
    for (int i = 0; i < 10; ++i) {
        if (i % 2 == 0) {  // shunt resonator: L, short, C
            const double c = g[i] / (r0 * bw);
            const double l = 1 / (w0 * w0 * c);
            put(dtShuntL, 0, l, 0);
            put(dtSeriesShort, 0, 0, 0);
            put(dtShuntC, 0, 0, c);
        } else {  // series resonator: L, open, C
            const double l = g[i] * r0 / bw;
            const double c = 1 / (w0 * w0 * l);
            put(dtSeriesL, 0, l, 0);
            put(dtShuntOpen, 0, 0, 0);
            put(dtSeriesC, 0, 0, c);
        }
    }
    put(dtShuntR, r0, 0, 0);
    m.spec[0].dipoleCount = p - 1;
}

// A 10th-order Butterworth band-pass at 10 MHz, 1 MHz wide, 50 ohm, coils
// of Q 200: the 5th-order low-pass prototype in Pi form, each shunt C turned
// into a shunt L and a shunt C (a series short between them), each series L
// into one series L C branch; a short before the load.  14 positions.
inline void buildBandPass14(CircuitModel& m) {
    const double g[5] = {0.6180, 1.6180, 2.0000, 1.6180, 0.6180};  // Butterworth n = 5
    const double r0 = 50, w0 = 2 * kPi * 10e6, bw = 2 * kPi * 1e6;
    int p = 1;
    auto put = [&](int code, double r, double l, double c) { putDipole(m, p, code, r, l, c); };
    put(dtSeriesR, r0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        if (i % 2 == 0) {  // shunt resonator: L, short, C
            const double c = g[i] / (r0 * bw);
            put(dtShuntL, 0, 1 / (w0 * w0 * c), 0);
            put(dtSeriesShort, 0, 0, 0);
            put(dtShuntC, 0, 0, c);
        } else {  // series resonator: one L C branch
            const double l = g[i] * r0 / bw;
            put(dtSeriesLC, 0, l, 1 / (w0 * w0 * l));
        }
    }
    put(dtSeriesShort, 0, 0, 0);
    put(dtShuntR, r0, 0, 0);
    m.spec[0].dipoleCount = p - 1;
}

}  // namespace filter::bench
