#include "model/ladder.h"

#include <cmath>
#include <type_traits>

#include "model/analysisguard.h"
#include "model/dipolecatalog.h"
#include "model/networks.h"

namespace filter {

namespace detail {

// Sizes of values and frequencies at which the plain kinds are evaluated by
// their formulas; at other frequencies (0 among them) every position takes
// the networks' own steps.
bool plainSize(double v) {
    const double a = std::fabs(v);
    return a >= 1e-30 && a <= 1e30;
}
// A Q is used only above 0.
bool plainQ(double q) { return !(q > 0) || plainSize(q); }

namespace {

// The transfer phase of a walk: the sum over the shunt steps of
// atan(zX/zR) - atan(sumX/sumR), each a principal value, kept as a running
// complex product of numbers whose arguments are those differences, with a
// count of the quadrants the product has turned through, so that one atan2
// at the end replaces two arctangents per step.
//
// atan(y/x) is the argument of (x, y) turned into the right half plane,
// (x, y) or (-x, -y); for x = 0 it is the argument of (0, y), and the
// reference takes 0 for (0, 0), the argument of (1, 0).  The difference of
// two such angles lies in (-pi, pi), so each factor turns the product by
// less than half a turn and the quadrants it passes are counted without
// ambiguity.
class PhaseProduct {
public:
    // Turns by the angle of the arm less that of the loop it closes.
    [[gnu::always_inline]] void turn(double zR, double zX, double sR, double sX) {
        double a, b, c, d;
        rightHalf(zR, zX, a, b);
        rightHalf(sR, sX, c, d);
        // (a + jb)(c - jd): the argument is a1 - a2.
        double qr = a * c + b * d;
        double qi = b * c - a * d;
        const double mq = std::fabs(qr) + std::fabs(qi);
        if (!(mq > 1e-150 && mq < 1e150)) [[unlikely]] {
            // Far from 1: bring both factors near magnitude 1 first.
            normalise(a, b);
            normalise(c, d);
            qr = a * c + b * d;
            qi = b * c - a * d;
        }
        // Exactly half a turn when both angles are +-pi/2: the way of a1.
        turnBy(qr, qi, qi < 0 || (qi == 0 && b < 0));
    }

    // Turns by the argument of qr + j qi, which lies in (-pi, pi); `back`
    // says that a turn of exactly half a circle goes the negative way.
    [[gnu::always_inline]] void turnBy(double qr, double qi, bool back) {
        const double pr = re_ * qr - im_ * qi;
        const double pi = re_ * qi + im_ * qr;
        re_ = pr;
        im_ = pi;
        const int q = quadrant(pr, pi);
        int step = (q - quadrant_) & 3;
        quadrant_ = q;
        // Three quadrants on is one back; two is half a turn, and the sign
        // of the factor's argument says which way.  (Without branches: the
        // quadrants a product passes through are not predictable.)
        step -= 4 * ((step == 3) | ((step == 2) & back));
        quarters_ += step;
        const double m = std::fabs(pr) + std::fabs(pi);
        if (!(m > 1e-100 && m < 1e100)) [[unlikely]]
            normalise(re_, im_);
    }

    double angle() const {
        const double theta = std::atan2(im_, re_);
        // The sum lies in [quarters, quarters + 1) quarter turns; theta is it
        // up to whole turns.
        const double centre = (quarters_ + 0.5) * kHalfPi;
        return theta + kTurn * std::nearbyint((centre - theta) / kTurn);
    }

private:
    static constexpr double kHalfPi = 1.5707963267948966;
    static constexpr double kTurn = 6.283185307179586;

    static void rightHalf(double x, double y, double& a, double& b) {
        const double s = x < 0 ? -1.0 : 1.0;
        a = s * x;
        b = s * y;
        if (x == 0 && y == 0) [[unlikely]]
            a = 1;
    }
    // 0, 1, 2, 3 counterclockwise from the positive real axis, by the signs
    // (a point on an axis may count to either side: the count of quarter
    // turns is then one off at most, which angle() allows for).
    static int quadrant(double x, double y) {
        const int lower = y < 0;
        return 2 * lower + ((x < 0) != lower);
    }
    // Scales (x, y) by a power of two (exactly) to a magnitude near 1.
    static void normalise(double& x, double& y) {
        const double m = std::fmax(std::fabs(x), std::fabs(y));
        if (m == 0 || !std::isfinite(m)) return;
        int e = 0;
        std::frexp(m, &e);
        x = std::ldexp(x, -e);
        y = std::ldexp(y, -e);
    }

    double re_ = 1, im_ = 0;
    int quadrant_ = 0;
    long quarters_ = 0;
};

// The unchecked run of a whole walk: notes whether any step failed and
// keeps the transfer phase as a product.
class LadderGuard : public FastGuard {
public:
    void turnPhase(const AnalysisRegisters& r) {
        phase_.turn(r.zR, r.zX, r.zR + r.accR, r.zX + r.accX);
    }
    void turnPhase(double zR, double zX, double sR, double sX) { phase_.turn(zR, zX, sR, sX); }
    void turnPhaseBy(double qr, double qi) { phase_.turnBy(qr, qi, qi < 0); }
    double phase() const { return phase_.angle(); }
    void notice(bool good) { ok_ &= good; }
    bool clean() const { return ok_ && FastGuard::clean(); }

private:
    PhaseProduct phase_;
    bool ok_ = true;
};


// A shunt arm whose impedance and admittance are each other's inverse, so
// that the loop it closes can be taken in one step.
bool inverseArm(PlainKind k) {
    return k == PlainKind::R || k == PlainKind::L || k == PlainKind::ShuntC ||
           k == PlainKind::LC || k == PlainKind::Tank;
}

// The impedance zR + j zX and admittance yG + j yB of a plain kind at w, by
// the formulas of the network of its code (an inversion taking one
// reciprocal, so the last bit may differ).  With
// `needY` false an arm skips an admittance it is not asked for, with `needZ`
// false an impedance; the sizes of a plain kind guarantee that neither could
// fail.
template <bool needZ, bool needY, class Rec>
[[gnu::always_inline]] inline void plainElement(const Rec& d, PlainKind kind, double w, AnalysisRegisters& r) {
    auto yFromZ = [&] {
        if constexpr (needY) {
            r.magSquared = r.zR * r.zR + r.zX * r.zX;
            const double inv = 1.0 / r.magSquared;
            r.yG = r.zR * inv;
            r.yB = -r.zX * inv;
        }
    };
    auto zFromY = [&] {
        if constexpr (needZ) {
            r.magSquared = r.yG * r.yG + r.yB * r.yB;
            const double inv = 1.0 / r.magSquared;
            r.zR = r.yG * inv;
            r.zX = -r.yB * inv;
        }
    };
    switch (kind) {
    case PlainKind::R:
        r.zR = d.dipoleR;
        r.zX = 0;
        if constexpr (needY) {
            r.yG = 1.0 / d.dipoleR;
            r.yB = 0;
        }
        break;
    case PlainKind::L:
        r.zR = d.dipoleQ > 0 ? w * d.dipoleL / d.dipoleQ : kLosslessSeriesResistance;
        r.zX = w * d.dipoleL;
        yFromZ();
        break;
    case PlainKind::SeriesC:
        r.zR = kLosslessSeriesResistance;
        r.zX = -(1.0 / (w * d.dipoleC));
        r.yG = kLosslessCapacitorConductance;
        if constexpr (needY) r.yB = -(1.0 / r.zX);
        break;
    case PlainKind::ShuntC: {
        const double x = -(1.0 / (w * d.dipoleC));
        r.yG = kLosslessCapacitorConductance;
        r.yB = -(1.0 / x);
        zFromY();
        break;
    }
    case PlainKind::LC:
        r.zR = d.dipoleQ > 0 ? w * d.dipoleL / d.dipoleQ : kLosslessSeriesResistance;
        r.zX = w * d.dipoleL - 1.0 / (w * d.dipoleC);
        yFromZ();
        break;
    case PlainKind::Tank:
        r.yG = d.dipoleQ > 0 ? 1.0 / (w * d.dipoleL * d.dipoleQ) : kLosslessTankConductance;
        r.yB = w * d.dipoleC - 1.0 / (w * d.dipoleL);
        if (r.yB == 0.0) r.yB = 1e-18;
        zFromY();
        break;
    case PlainKind::Short: r.zR = r.zX = r.yG = r.yB = 0; break;
    case PlainKind::Open:
        r.zR = 1e12;
        r.zX = r.yG = r.yB = 0;
        break;
    case PlainKind::None:  // no network: the registers stay as they are
    case PlainKind::Network:
    case PlainKind::TwoPort: break;
    }
}

// The positions a walk takes: the records of a slot of the model, sorted
// into kinds as the walk meets them, or a compiled ladder.
class SlotPositions {
public:
    SlotPositions(const CircuitModel& model, int slot) : model_(model) {
        if (slot < 0 || slot >= kSlotCount) return;
        const long n = model.spec[static_cast<std::size_t>(slot)].dipoleCount.toLong();
        count_ = n < 0 ? 0 : (n > 32767 ? 32767 : static_cast<int>(n));
        // The transfer walk evaluates a shunt position after every series one.
        walkable_ = count_ + count_ % 2 <= kMaxPositions;
        records_ = model.dipoles[static_cast<std::size_t>(slot)].data();
    }
    bool walkable() const { return walkable_; }
    int count() const { return count_; }
    const DipoleRecord& at(int p) const { return records_[p]; }
    PlainKind kind(int p) const { return plainKindOf(records_[p]); }
    template <class G>
    double holderCp(G& g) const { return holderCapacitance(g, model_); }

private:
    const CircuitModel& model_;
    const DipoleRecord* records_ = nullptr;
    int count_ = 0;
    bool walkable_ = false;
};

class CompiledPositions {
public:
    explicit CompiledPositions(const CompiledLadder& l) : l_(l) {}
    bool walkable() const { return l_.walkable; }
    int count() const { return l_.count; }
    const CompiledDipole& at(int p) const { return l_.dipoles[static_cast<std::size_t>(p)]; }
    PlainKind kind(int p) const { return at(p).kind; }
    template <class G>
    double holderCp(G& g) const { return g.indexed(l_.holderValid, l_.holderCp); }

private:
    const CompiledLadder& l_;
};

// The position `p` into the registers, plainly or by its network.
template <bool needZ, bool needY, class Positions>
void element(LadderGuard& g, AnalysisRegisters& r, const Positions& pos, int p, PlainKind kind,
             double w, Walk walk) {
    r.turnsRatio = 1;
    const auto& d = pos.at(p);
    if (kind != PlainKind::Network && kind != PlainKind::TwoPort) {
        plainElement<needZ, needY>(d, kind, w, r);
        return;
    }
    Net<LadderGuard, std::remove_cvref_t<decltype(d)>> n{g, r, d, w};
    evaluateNetwork(n, d.dipoleTypeCode, walk, [&](auto& guard) { return pos.holderCp(guard); });
}

// A network that also acts on the accumulators: it needs the registers as
// the step-by-step walk holds them.
bool actsOnAccumulators(PlainKind kind) { return kind == PlainKind::TwoPort; }

// The kind a position is walked by: at a frequency of a size the plain
// formulas do not take, every network by its own steps.
PlainKind walkedAs(PlainKind kind, bool plainFrequency) {
    if (plainFrequency || kind == PlainKind::TwoPort) return kind;
    return PlainKind::Network;
}

// The walk from the source.  A series-shunt pair whose shunt arm is a plain
// inverse pair is taken in one step: with a the source side after the
// series arm and y the shunt arm's admittance, the source side after the
// shunt arm is a / (1 + a y), and the divider ratio |z| / |z + a| is
// 1 / |1 + a y|.  An open shunt arm leaves the source side as it is.  Any
// other pair takes the step-by-step walk's steps on the registers.
template <class Positions>
bool transferWalk(const Positions& pos, double w, AnalysisRegisters& r) {
    r.accR = r.accX = r.zR = r.zX = 0;
    r.transfer = 1;
    r.phase = 0;
    if (!pos.walkable()) return false;
    const bool plain = plainSize(w);
    auto kindAt = [&](int p) { return walkedAs(pos.kind(p), plain); };
    LadderGuard g;
    // The source side after the last shunt arm (impedance), and the square
    // of the transfer (so that no pair needs a square root).
    double aR = 0, aX = 0, t2 = 1;
    // The source side after the last series arm taken here, and whether the
    // last pair was taken in one step (the registers then still need the
    // values the step-by-step walk leaves).
    double sR = 0, sX = 0, m1 = 0;
    bool onePass = false, seriesHere = false;
    double check = 0;
    const int n = pos.count();
    for (int k = 1; k <= n; k += 2) {
        const PlainKind series = kindAt(k), shunt = kindAt(k + 1);
        if (actsOnAccumulators(series) ||
            (!inverseArm(shunt) && shunt != PlainKind::Open)) {
            // Step by step, on the registers as the step-by-step walk holds
            // them (before the first pair: reset, and the admittance left
            // from before).
            if (k > 1) {
                r.accR = aR;
                r.accX = aX;
                const double m = aX * aX + aR * aR;
                r.accG = aR / m;
                r.accB = -aX / m;
            }
            r.transfer = std::sqrt(t2);
            element<true, true>(g, r, pos, k, series, w, Walk::FromSource);
            seriesFromSource(g, r);
            if (k == 1) r.sourceR = r.accZ;
            element<true, true>(g, r, pos, k + 1, shunt, w, Walk::FromSource);
            shuntFromSource(g, r);
            aR = r.accR;
            aX = r.accX;
            t2 = r.transfer * r.transfer;
            onePass = seriesHere = false;
            continue;
        }
        // The series arm joins the source side.
        element<true, false>(g, r, pos, k, series, w, Walk::FromSource);
        sR = aR + r.zR;
        sX = aX + r.zX;
        m1 = sX * sX + sR * sR;
        if (k == 1) r.sourceR = std::sqrt(m1);
        seriesHere = onePass = true;
        // The shunt arm divides the source voltage and joins in parallel.
        element<true, true>(g, r, pos, k + 1, shunt, w, Walk::FromSource);
        const double loopR = r.zR + sR, loopX = r.zX + sX;
        g.notice((m1 > 0) & ((loopR != 0) | (loopX != 0)));
        // Both angles are principal values; with the arm and the loop in the
        // right half plane the phase turns by -arg(1 + a y) (an open arm:
        // by -arg(loop)).
        const bool rightHalf = (r.zR > 0) & (loopR > 0);
        if (shunt == PlainKind::Open) {
            if (rightHalf) g.turnPhaseBy(loopR, -loopX);
            else g.turnPhase(r.zR, r.zX, loopR, loopX);
            t2 *= r.zR * r.zR / (loopX * loopX + loopR * loopR);
            aR = sR;
            aX = sX;
        } else {
            const double dR = 1 + (sR * r.yG - sX * r.yB);
            const double dX = sR * r.yB + sX * r.yG;
            if (rightHalf) g.turnPhaseBy(dR, -dX);
            else g.turnPhase(r.zR, r.zX, loopR, loopX);
            const double m = dR * dR + dX * dX;
            const double inv = 1.0 / m;
            aR = (sR * dR + sX * dX) * inv;
            aX = (sX * dR - sR * dX) * inv;
            t2 *= inv;
            check += m;
        }
        // The transfer never falls below 1e-12.
        if (t2 < 1e-24) t2 = 1e-24;
        check += m1 + t2 + aR + aX;
    }
    g.notice(std::isfinite(check));
    r.transfer = std::sqrt(t2);
    r.accR = aR;
    r.accX = aX;
    if (seriesHere) r.accZ = std::sqrt(m1);
    if (onePass) {
        // The registers of the last shunt step as the step-by-step walk
        // leaves them.
        r.shuntZ = std::sqrt(r.zX * r.zX + r.zR * r.zR);
        r.sumR = r.zR + sR;
        r.sumX = r.zX + sX;
        r.sumZ = std::sqrt(r.sumX * r.sumX + r.sumR * r.sumR);
        r.accG = sR / m1 + r.yG;
        r.accB = -sX / m1 + r.yB;
        r.magSquared = r.accB * r.accB + r.accG * r.accG;
    }
    r.phase = g.phase();
    g.notice(std::isfinite(r.phase));
    return g.clean();
}

// An exactly zero squared magnitude is floored to 1e-18 so that an empty or
// shorted load side stays defined.
double floored(double m) { return m == 0.0 ? 1e-18 : m; }

// The walk from the load.  With u the load side's admittance after a shunt
// arm and z the next series arm, the load side's admittance after it is
// u / (1 + z u).  A pair whose arms act on the accumulators, or whose shunt
// arm names no network, takes the step-by-step walk's steps on the
// registers, and so does a pair where u or 1 + z u comes out exactly 0 (the
// floors of the step-by-step walk decide those).
template <class Positions>
bool inputWalk(const Positions& pos, double w, AnalysisRegisters& r) {
    r.accR = r.accX = r.accG = r.accB = 0;
    if (!pos.walkable()) return false;
    const bool plain = plainSize(w);
    auto kindAt = [&](int p) { return walkedAs(pos.kind(p), plain); };
    LadderGuard g;
    // The load side's admittance after the last series arm.
    double yG = 0, yB = 0;
    double check = 0;
    // The kind of each position is worked out once: the shunt arm of the
    // next pair is looked at with this pair's series arm.
    PlainKind nextShunt = pos.count() >= 2 ? kindAt(pos.count()) : PlainKind::None;
    for (int k = pos.count(); k >= 2; k -= 2) {
        const PlainKind shunt = nextShunt;
        const PlainKind series = k > 2 ? kindAt(k - 1) : PlainKind::Short;
        nextShunt = k > 3 ? kindAt(k - 2) : PlainKind::Short;
        if (actsOnAccumulators(shunt) || shunt == PlainKind::None ||
            actsOnAccumulators(series)) {
            // Step by step, on the registers.
            r.accG = yG;
            r.accB = yB;
            r.magSquared = floored(yB * yB + yG * yG);
            r.accR = yG / r.magSquared;
            r.accX = -yB / r.magSquared;
            element<true, true>(g, r, pos, k, shunt, w, Walk::FromLoad);
            shuntFromLoadFloored(g, r);
            if (k > 2) {
                element<true, true>(g, r, pos, k - 1, series, w, Walk::FromLoad);
                seriesFromLoadFloored(g, r);
            }
            yG = r.accG;
            yB = r.accB;
            continue;
        }
        // The shunt arm joins the load side in parallel.  (A series arm that
        // names no network would reuse its impedance.)
        // (The last arm, and one before a series arm that names no network,
        // leave their impedance in the registers.)
        if (series == PlainKind::None || k == 2) element<true, true>(g, r, pos, k, shunt, w, Walk::FromLoad);
        else element<false, true>(g, r, pos, k, shunt, w, Walk::FromLoad);
        const double uG = yG + r.yG, uB = yB + r.yB;
        if (k == 2) {
            // The last shunt arm: the input impedance.
            r.accG = uG;
            r.accB = uB;
            r.magSquared = floored(uB * uB + uG * uG);
            r.accR = uG / r.magSquared;
            r.accX = -uB / r.magSquared;
            check += r.magSquared;
            break;
        }
        // The series arm joins it in series.  (One before a shunt arm that
        // names no network leaves its admittance in the registers.)
        if (nextShunt == PlainKind::None)
            element<true, true>(g, r, pos, k - 1, series, w, Walk::FromLoad);
        else
            element<true, false>(g, r, pos, k - 1, series, w, Walk::FromLoad);
        const double dR = 1 + (r.zR * uG - r.zX * uB);
        const double dX = r.zR * uB + r.zX * uG;
        const double m = dR * dR + dX * dX;
        if ((uG == 0 && uB == 0) || m == 0) {
            r.accG = uG;
            r.accB = uB;
            r.magSquared = floored(uB * uB + uG * uG);
            r.accR = uG / r.magSquared;
            r.accX = -uB / r.magSquared;
            seriesFromLoadFloored(g, r);
            yG = r.accG;
            yB = r.accB;
            continue;
        }
        const double inv = 1.0 / m;
        yG = (uG * dR + uB * dX) * inv;
        yB = (uB * dR - uG * dX) * inv;
        check += m + yG + yB;
        if (k == 3) {
            // An odd count ends on this series arm: the registers as the
            // step-by-step walk leaves them.
            const double m0 = floored(uB * uB + uG * uG);
            r.accR = uG / m0 + r.zR;
            r.accX = -uB / m0 + r.zX;
            r.magSquared = floored(r.accX * r.accX + r.accR * r.accR);
            r.accG = r.accR / r.magSquared;
            r.accB = -r.accX / r.magSquared;
        }
    }
    g.notice(std::isfinite(check + r.accR + r.accX + r.accG + r.accB));
    // Every transformer has been walked through; the result is complete.
    r.turnsRatio = 1;
    return g.clean();
}

// Whether the lean formulas take the frequency w.
bool leanFrequency(const LeanLadder& l, double w) {
    return l.usable && w > 0 && w >= l.wMin && plainSize(w);
}

// The impedance of a series arm at w (iw = 1 / w); false for a short.
[[gnu::always_inline]] inline bool seriesArm(const LeanArm& a, double w, double iw, double& zR, double& zX) {
    switch (a.form) {
    case LeanArm::Z:
        zR = a.c0 + w * a.c1;
        zX = w * a.c2 - iw * a.c3;
        return true;
    case LeanArm::ZR:
        zR = a.c0;
        zX = 0;
        return true;
    case LeanArm::ZL:
        zR = a.c0 + w * a.c1;
        zX = w * a.c2;
        return true;
    case LeanArm::ZC:
        zR = a.c0;
        zX = -(iw * a.c3);
        return true;
    case LeanArm::TankZ: {
        const double g = a.c0 + iw * a.c1;
        double b = w * a.c2 - iw * a.c3;
        if (b == 0.0) b = a.c5;
        const double inv = 1.0 / (g * g + b * b);
        zR = g * inv;
        zX = -b * inv;
        return true;
    }
    default: return false;
    }
}

// The admittance of a shunt arm that is not an open.
[[gnu::always_inline]] inline void shuntArm(const LeanArm& a, double w, double iw, double& yG, double& yB) {
    switch (a.form) {
    case LeanArm::YR:
        yG = a.c0;
        yB = 0;
        return;
    case LeanArm::YC:
        yG = a.c0;
        yB = w * a.c2;
        return;
    case LeanArm::YL:
        yG = iw * a.c1 + (iw * iw) * a.c4;
        yB = -(iw * a.c3);
        return;
    case LeanArm::LcY: {
        const double zR = a.c0 + w * a.c1, zX = w * a.c2 - iw * a.c3;
        const double inv = 1.0 / (zR * zR + zX * zX);
        yG = zR * inv;
        yB = -zX * inv;
        return;
    }
    default:
        yG = a.c0 + iw * a.c1;
        yB = w * a.c2 - iw * a.c3;
        if (yB == 0.0) yB = a.c5;
        return;
    }
}

// |z| of a shunt arm.
double armMagnitude(const LeanArm& a, double w) {
    if (a.absZ > 0) return a.absZ;
    const double iw = 1.0 / w;
    if (a.form == LeanArm::LcY) {
        const double zR = a.c0 + w * a.c1, zX = w * a.c2 - iw * a.c3;
        return std::sqrt(zR * zR + zX * zX);
    }
    double yG = 0, yB = 0;
    shuntArm(a, w, iw, yG, yB);
    return 1.0 / std::sqrt(yG * yG + yB * yB);
}

}  // namespace

// The quadrant of (x, y), 0..3 counterclockwise from the positive real
// axis, as PhaseProduct counts them.
[[gnu::always_inline]] inline int quadrantOf(double x, double y) {
    const int lower = y < 0;
    return 2 * lower + ((x < 0) != lower);
}

// The walks of a plain ladder keep the ratio they carry as a numerator and
// a denominator, so that the frequency loop never waits on a division:
// the chain-matrix recursion (V' = V + Z I across a series arm, I' = I + Y V
// across a shunt arm).  A ratio that the one-step walks would find near 0 or
// beyond the range of a double (outside 1e-50 to 1e50 here) sends the point
// to those walks.  Numerator and denominator are scaled together whenever
// the denominator leaves 1e-20 to 1e20 in size, which changes no ratio.

// The walk from the source.  With the source side s = N / D, a series arm z
// makes N' = N + z D, and a shunt arm y makes D' = D + N y: the divider
// ratio of the shunt step is D / D', so the transfer is 1 / |D| (floored as
// the one-step walk floors it, at every pair) and each phase step is the
// turn from D to D', which lies within half a turn either way and is
// counted in quarters as PhaseProduct counts them; one atan2 at the end.
// An open shunt arm (1e12 ohm that passes no current) leaves N and D and
// divides by (D + 1e-12 N) / D.  Every arm has a positive real part, and so
// has every source side, so each step is the one-step walk's phase step.
// Near half a turn the way of a step is the sign of Im(1 + s y), which the
// real part of s decides when the ladder is lossless; N and D lose that
// real part to rounding, so P = Re(N conj D) = Re(s) |D|^2 is carried beside
// them as a sum of terms of one sign: P + z_R |D|^2 across a series arm,
// P + |N|^2 y_G across a shunt arm.
bool leanTransfer(const LeanLadder& l, double w, LadderResponse& out) {
    if (!leanFrequency(l, w)) return false;
    constexpr double kHalfPi = 1.5707963267948966, kTurn = 6.283185307179586;
    const double iw = 1.0 / w;
    double nR = 0, nX = 0, dR = 1, dX = 0, pRe = 0;
    // The product F of the open arms' (D + 1e-12 N) / D, and |F|^2.
    double fR = 1, fX = 0, ff = 1;
    // transfer^2 = c / (|D|^2 |F|^2); |D|^2; |N|^2 and |D|^2 at the last
    // series arm.
    double c = 1, dd = 1, nn = 0, ddSeries = 1;
    // Sizes are checked where they leave the common range: |N|^2 and |D|^2
    // within 1e-60 to 1e60 (|D|^2 is brought back within 1e-40 to 1e40
    // after each pair) keep every ratio of the one-step walk within 1e-100
    // to 1e100; 1e-12 |s| at an open arm at most 1e-2.
    bool outside = false;
    int quadrant = 0;
    long quarters = 0;
    for (int i = 0; i < l.pairs; ++i) {
        const LeanArm& se = l.series[static_cast<std::size_t>(i)];
        double zR, zX;
        if (se.form == LeanArm::ZR) {
            nR += se.c0 * dR;
            nX += se.c0 * dX;
            pRe += se.c0 * dd;
            nn = nR * nR + nX * nX;
            if (!(nn >= 1e-40 && nn <= 1e40)) [[unlikely]]
                outside |= !(nn >= 1e-60 && nn <= 1e60);
        } else if (seriesArm(se, w, iw, zR, zX)) {
            nR += zR * dR - zX * dX;
            nX += zR * dX + zX * dR;
            pRe += zR * dd;
            nn = nR * nR + nX * nX;
            if (!(nn >= 1e-40 && nn <= 1e40)) [[unlikely]]
                outside |= !(nn >= 1e-60 && nn <= 1e60);
        }  // (a short leaves N and so |N|^2 as they were)
        ddSeries = dd;
        const LeanArm& sh = l.shunt[static_cast<std::size_t>(i)];
        if (sh.form == LeanArm::Open) {
            // F (1 + e) with e = 1e-12 s = 1e-12 N conj(D) / |D|^2.
            outside |= nn > 1e20 * dd;
            const double k = 1e-12 / dd;
            const double eR = pRe * k, eX = (nX * dR - nR * dX) * k;
            const double gR = fR + (fR * eR - fX * eX);
            const double gX = fX + (fR * eX + fX * eR);
            fR = gR;
            fX = gX;
            ff = fR * fR + fX * fX;
        } else {
            double yG, yB;
            shuntArm(sh, w, iw, yG, yB);
            const double eR = dR + (nR * yG - nX * yB);
            const double eX = dX + (nR * yB + nX * yG);
            // Im(1 + s y) |D|^2.
            const double cross = pRe * yB + (nX * dR - nR * dX) * yG;
            pRe += nn * yG;
            // The turn from D to D': its quadrants, and for two of them the
            // sign of the turn (exactly half a turn is left to the one-step
            // walk).
            const int q = quadrantOf(eR, eX);
            int step = (q - quadrant) & 3;
            outside |= (step == 2) & (cross == 0);
            step -= 4 * ((step == 3) | ((step == 2) & (cross < 0)));
            quarters += step;
            quadrant = q;
            dR = eR;
            dX = eX;
            dd = eR * eR + eX * eX;
        }
        // The transfer never falls below 1e-12.
        const double floor = 1e-24 * dd * ff;
        c = c < floor ? floor : c;
        if (!(dd >= 1e-40 && dd <= 1e40)) [[unlikely]] {
            outside |= !(dd >= 1e-60 && dd <= 1e60);
            const double k = 1.0 / std::sqrt(dd), k2 = k * k;
            nR *= k;
            nX *= k;
            dR *= k;
            dX *= k;
            c *= k2;
            nn *= k2;
            ddSeries *= k2;
            pRe *= k2;
            dd = dR * dR + dX * dX;
        }
    }
    // The open arms turn the phase by less than 0.2 rad in all, so D F lies
    // within a quarter turn of the quarters counted for D.
    const double pR = dR * fR - dX * fX, pX = dR * fX + dX * fR;
    const double theta = std::atan2(pX, pR);
    const double centre = (static_cast<double>(quarters) + 0.5) * kHalfPi;
    // Whole turns to add, rounded to the nearest (a small number).
    const double turns = (centre - theta) / kTurn;
    const double whole = std::fabs(turns) < 1e15
                             ? static_cast<double>(static_cast<long long>(turns + (turns < 0 ? -0.5 : 0.5)))
                             : turns;
    const double phase = -(theta + kTurn * whole);
    const double t2 = c / (dd * ff);
    const double m1 = nn / ddSeries;
    if (outside || !std::isfinite(t2 + phase + m1)) return false;
    // The source side after the first series arm is that arm.
    double zR = 0, zX = 0;
    seriesArm(l.series[0], w, iw, zR, zX);
    out.transfer = std::sqrt(t2);
    out.phase = phase;
    out.sourceR = std::sqrt(zX * zX + zR * zR);
    out.outputZ = std::sqrt(m1);
    out.loadZ = armMagnitude(l.shunt[static_cast<std::size_t>(l.pairs - 1)], w);
    return true;
}

// The walk from the load: the voltage V across the line and the current I
// towards the load, from V = 1, I = 0 before the load; the input impedance
// is V / I after the shunt arm at position 2.  The one-step walk's load-side
// admittance after a shunt arm is I / V, and 1 + z u across the next series
// arm is V' / V.
bool leanInput(const LeanLadder& l, double w, std::complex<double>& z) {
    if (!leanFrequency(l, w)) return false;
    const double iw = 1.0 / w;
    double vR = 1, vX = 0, iR = 0, iX = 0, vv = 1;
    bool ok = true;
    for (int i = l.pairs - 1;; --i) {
        const LeanArm& sh = l.shunt[static_cast<std::size_t>(i)];
        if (sh.form != LeanArm::Open) {
            double g, b;
            shuntArm(sh, w, iw, g, b);
            iR += g * vR - b * vX;
            iX += g * vX + b * vR;
        }
        const double ii = iR * iR + iX * iX;
        ok &= (ii >= 1e-100 * vv) & (ii <= 1e100 * vv);
        if (i == 0) {
            const double inv = 1.0 / ii;
            const double r = (vR * iR + vX * iX) * inv, x = (vX * iR - vR * iX) * inv;
            if (!ok || !std::isfinite(r + x)) return false;
            z = {r, x};
            return true;
        }
        double zR, zX;
        if (seriesArm(l.series[static_cast<std::size_t>(i)], w, iw, zR, zX)) {
            const double nR = vR + (zR * iR - zX * iX);
            const double nX = vX + (zR * iX + zX * iR);
            const double nv = nR * nR + nX * nX;
            ok &= (nv >= 1e-100 * vv) & (nv <= 1e100 * vv);
            vR = nR;
            vX = nX;
            vv = nv;
            if (!(vv >= 1e-40 && vv <= 1e40)) [[unlikely]] {
                const double k = 1.0 / std::sqrt(vv);
                vR *= k;
                vX *= k;
                iR *= k;
                iX *= k;
                vv = vR * vR + vX * vX;
            }
        }
    }
}

namespace {

// The lean arm of a compiled position in a series or shunt place; false
// where the ladder cannot be walked by the lean formulas.
bool leanArmOf(const CompiledDipole& d, bool series, LeanArm& a, double& wMin) {
    const bool lossy = d.dipoleQ > 0;
    const double rL = lossy ? 0.0 : kLosslessSeriesResistance;
    switch (d.kind) {
    case PlainKind::R:
        if (!(d.dipoleR > 0)) return false;
        a.form = series ? LeanArm::ZR : LeanArm::YR;
        a.c0 = series ? d.dipoleR : 1.0 / d.dipoleR;
        a.absZ = d.dipoleR;
        return true;
    case PlainKind::L:
        if (!(d.dipoleL > 0)) return false;
        if (series) {
            a.form = LeanArm::ZL;
            a.c0 = rL;
            a.c1 = lossy ? d.dipoleL / d.dipoleQ : 0.0;
            a.c2 = d.dipoleL;
        } else if (lossy) {
            // 1 / (w L (1/Q + j)) = (1/Q - j) / (w L (1 + 1/Q^2)).
            const double iq = 1.0 / d.dipoleQ;
            const double k = 1.0 / (d.dipoleL * (1 + iq * iq));
            a.form = LeanArm::YL;
            a.c1 = k * iq;
            a.c3 = k;
        } else {
            // 1 / (r + j w L) with r the minimum loss, without r^2 beside
            // (w L)^2: exact to 1e-20 where w L >= 1e-8 ohm.
            a.form = LeanArm::YL;
            a.c3 = 1.0 / d.dipoleL;
            a.c4 = kLosslessSeriesResistance / (d.dipoleL * d.dipoleL);
            wMin = std::fmax(wMin, 1e-8 / d.dipoleL);
        }
        return true;
    case PlainKind::SeriesC:
        if (!series || !(d.dipoleC > 0)) return false;
        a.form = LeanArm::ZC;
        a.c0 = kLosslessSeriesResistance;
        a.c3 = 1.0 / d.dipoleC;
        return true;
    case PlainKind::ShuntC:
        if (series || !(d.dipoleC > 0)) return false;
        a.form = LeanArm::YC;
        a.c0 = kLosslessCapacitorConductance;
        a.c2 = d.dipoleC;
        return true;
    case PlainKind::LC:
        if (!(d.dipoleL > 0) || !(d.dipoleC > 0)) return false;
        a.form = series ? LeanArm::Z : LeanArm::LcY;
        a.c0 = rL;
        a.c1 = lossy ? d.dipoleL / d.dipoleQ : 0.0;
        a.c2 = d.dipoleL;
        a.c3 = 1.0 / d.dipoleC;
        return true;
    case PlainKind::Tank:
        if (!(d.dipoleL > 0) || !(d.dipoleC > 0)) return false;
        a.form = series ? LeanArm::TankZ : LeanArm::Y;
        a.c0 = lossy ? 0.0 : kLosslessTankConductance;
        a.c1 = lossy ? 1.0 / (d.dipoleL * d.dipoleQ) : 0.0;
        a.c2 = d.dipoleC;
        a.c3 = 1.0 / d.dipoleL;
        a.c5 = 1e-18;
        return true;
    case PlainKind::Short:
        // Adds nothing in series; across the line it is no inverse pair.
        a.form = LeanArm::Skip;
        return series;
    case PlainKind::Open:
        a.form = series ? LeanArm::ZR : LeanArm::Open;
        a.c0 = series ? 1e12 : 0.0;
        a.absZ = 1e12;
        return true;
    default: return false;
    }
}

LeanLadder leanLadderOf(const CompiledLadder& l) {
    LeanLadder out;
    if (!l.walkable || l.count < 2 || l.count % 2 != 0) return out;
    out.pairs = l.count / 2;
    for (int p = 1; p <= l.count; ++p) {
        const bool series = p % 2 == 1;
        const auto i = static_cast<std::size_t>((p - 1) / 2);
        LeanArm& a = series ? out.series[i] : out.shunt[i];
        if (!leanArmOf(l.dipoles[static_cast<std::size_t>(p)], series, a, out.wMin)) return LeanLadder{};
    }
    out.usable = true;
    return out;
}

}  // namespace

bool walkTransfer(const CompiledLadder& ladder, double w, AnalysisRegisters& r) {
    return transferWalk(CompiledPositions(ladder), w, r);
}
bool walkInput(const CompiledLadder& ladder, double w, AnalysisRegisters& r) {
    return inputWalk(CompiledPositions(ladder), w, r);
}
bool walkTransfer(const CircuitModel& model, int slot, double w, AnalysisRegisters& r) {
    return transferWalk(SlotPositions(model, slot), w, r);
}
bool walkInput(const CircuitModel& model, int slot, double w, AnalysisRegisters& r) {
    return inputWalk(SlotPositions(model, slot), w, r);
}

}  // namespace detail

PlainKind plainKindOf(const DipoleRecord& d) {
    using detail::plainQ;
    using detail::plainSize;
    using K = PlainKind;
    switch (d.dipoleTypeCode) {
    case dtSeriesR:
    case dtShuntR: return plainSize(d.dipoleR) ? K::R : K::Network;
    case dtSeriesL:
    case dtShuntL: return plainSize(d.dipoleL) && plainQ(d.dipoleQ) ? K::L : K::Network;
    case dtSeriesC: return plainSize(d.dipoleC) ? K::SeriesC : K::Network;
    case dtShuntC: return plainSize(d.dipoleC) ? K::ShuntC : K::Network;
    case dtSeriesLC:
    case dtShuntLC:
    case dtSeriesTank:
    case dtShuntTank:
        if (!plainSize(d.dipoleL) || !plainSize(d.dipoleC) || !plainQ(d.dipoleQ)) return K::Network;
        return networkOf(d.dipoleTypeCode) == dtSeriesLC ? K::LC : K::Tank;
    case dtSeriesShort: return K::Short;
    case dtSeriesOpen:
    case dtShuntOpen: return K::Open;
    default:
        if (!isDipoleType(d.dipoleTypeCode)) return K::None;
        return isTwoPort(d.dipoleTypeCode) ? K::TwoPort : K::Network;
    }
}

CompiledLadder compileLadder(const CircuitModel& model, int slot, CoilLosses losses) {
    CompiledLadder ladder;
    ladder.slot = slot;
    if (slot < 0 || slot >= kSlotCount) return ladder;
    const long n = model.spec[static_cast<std::size_t>(slot)].dipoleCount.toLong();
    ladder.count = n < 0 ? 0 : (n > 32767 ? 32767 : static_cast<int>(n));
    // The transfer walk evaluates a shunt position after every series one.
    const int last = ladder.count + ladder.count % 2;
    if (last > kMaxPositions) return ladder;
    bool tappedCrystal = false;
    for (int p = 1; p <= last; ++p) {
        const DipoleRecord& stored = model.dipole(slot, p);
        DipoleRecord lossless;
        if (losses == CoilLosses::Dropped) {
            lossless = stored;
            lossless.dipoleQ = 0;
            lossless.dipoleQa = 0;
        }
        const DipoleRecord& s = losses == CoilLosses::Dropped ? lossless : stored;
        CompiledDipole& d = ladder.dipoles[static_cast<std::size_t>(p)];
        d.dipoleTypeCode = s.dipoleTypeCode;
        d.kind = plainKindOf(s);
        d.dipoleR = s.dipoleR;
        d.dipoleC = s.dipoleC;
        d.dipoleCa = s.dipoleCa;
        d.dipoleL = s.dipoleL;
        d.dipoleQ = s.dipoleQ;
        d.dipoleK = s.dipoleK;
        d.dipoleLa = s.dipoleLa;
        d.dipoleQa = s.dipoleQa;
        d.dipoleLs = s.dipoleLs;
        d.dipoleCs = s.dipoleCs;
        d.dipoleCp = s.dipoleCp;
        d.dipoleRs = s.dipoleRs;
        tappedCrystal |= d.dipoleTypeCode == dtShuntTappedCrystal;
    }
    if (tappedCrystal) {
        const int cf = model.currentFilter;
        ladder.holderValid = cf >= 0 && cf < kSlotCount;
        if (ladder.holderValid)
            ladder.holderCp = model.spec[static_cast<std::size_t>(cf)].crystalCp.toDouble();
    }
    ladder.walkable = true;
    ladder.lean = detail::leanLadderOf(ladder);
    return ladder;
}

LadderResponse evaluateLadder(const CompiledLadder& ladder, double omega) {
    LadderResponse out;
    if (detail::leanTransfer(ladder.lean, omega, out) && detail::leanInput(ladder.lean, omega, out.inputZ)) {
        out.ok = true;
        return out;
    }
    out = LadderResponse{};
    AnalysisRegisters forward;
    if (!detail::walkTransfer(ladder, omega, forward)) return out;
    out.transfer = forward.transfer;
    out.phase = forward.phase;
    out.sourceR = forward.sourceR;
    out.loadZ = forward.shuntZ;
    out.outputZ = forward.accZ;
    AnalysisRegisters backward;
    if (!detail::walkInput(ladder, omega, backward)) return out;
    out.inputZ = {backward.accR, backward.accX};
    out.ok = true;
    return out;
}

std::optional<double> unflooredLoss(const CompiledLadder& ladder, double omega) {
    // Source resistor at position 1, load across the line at the last.
    if (!ladder.walkable || ladder.count < 2 || ladder.count % 2 != 0) return std::nullopt;
    const detail::CompiledPositions pos(ladder);
    const bool plain = detail::plainSize(omega);
    detail::LadderGuard g;
    AnalysisRegisters r;
    // The load voltage is 1; v and i are the voltage across the line and
    // the current towards the load at the place the walk has reached.
    using Wide = std::complex<long double>;
    Wide v = 1, i = 0;
    long double sourceR = 0, loadZ = 0;
    for (int p = ladder.count; p >= 1; --p) {
        const PlainKind kind = detail::walkedAs(pos.kind(p), plain);
        if (kind == PlainKind::None || kind == PlainKind::TwoPort) return std::nullopt;
        detail::element<true, true>(g, r, pos, p, kind, omega, detail::Walk::FromLoad);
        if (p % 2 == 1)
            v += i * Wide(r.zR, r.zX);
        else
            i += v * Wide(r.yG, r.yB);
        if (p == 1) sourceR = std::hypot(static_cast<long double>(r.zR), static_cast<long double>(r.zX));
        if (p == ladder.count) loadZ = std::hypot(static_cast<long double>(r.zR), static_cast<long double>(r.zX));
    }
    // v is now the source's open-circuit voltage over the load voltage.
    const long double vv = std::norm(v);
    if (!g.clean() || !(vv > 0) || !std::isfinite(vv) || !(sourceR > 0) || !(loadZ > 0)) return std::nullopt;
    const long double loss = 10 * std::log10(vv * loadZ / (4 * sourceR));
    if (!std::isfinite(loss)) return std::nullopt;
    return static_cast<double>(loss);
}

}  // namespace filter
