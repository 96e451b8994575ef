// The type codes of the two-terminal networks (dipoles) that make up a
// ladder.  Odd ladder positions hold series codes 1..29, even positions
// shunt codes 31..73.  Code t + 30 is the shunt form of series code t for
// t = 1..5, 7..13 and 15..24; 14 pairs with 36; the open circuits 8 and 38
// share one network; 6, 27, 28, 29 and 44 have no twin, and 55..73 are shunt
// networks without a series form.  25, 26, 30, 63 and 64 are no types.
// What is known about each code is in the dipole catalog (dipolecatalog.h).
#pragma once

namespace filter {

enum DipoleType : int {
    dtNone = 0,
    dtSeriesR = 1,
    dtSeriesL = 2,
    dtSeriesC = 3,
    dtSeriesLC = 4,
    dtSeriesTank = 5,
    dtSeriesShort = 6,
    dtSeriesCrystal = 7,
    dtSeriesOpen = 8,
    dtSeriesLCParCa = 9,
    dtSeriesTankSerCa = 10,
    dtSeriesTappedTank = 11,
    dtSeriesTankSerLaParCa = 12,
    dtSeriesLCParTankA = 13,
    dtSeriesTappedTankTwoC = 14,
    dtSeriesCrystalParC = 15,
    dtSeriesCrystalSerC = 16,
    dtSeriesLCParLaCa = 17,
    dtSeriesTankSerTankA = 18,
    dtSeriesTankSerLaCa = 19,
    dtSeriesLCParLa = 20,
    dtSeriesTankSerLa = 21,
    dtSeriesLCParLaSerCa = 22,
    dtSeriesLCParCaSerLa = 23,
    dtSeriesTankSerCaParLa = 24,
    dtSeriesCrystalParCSerCa = 27,
    dtSeriesLCParR = 28,
    dtSeriesLCParLaCaParR = 29,
    dtShuntR = 31,
    dtShuntL = 32,
    dtShuntC = 33,
    dtShuntLC = 34,
    dtShuntTank = 35,
    dtShuntTappedTankTwoC = 36,
    dtShuntCrystal = 37,
    dtShuntOpen = 38,
    dtShuntLCParCa = 39,
    dtShuntTankSerCa = 40,
    dtShuntTappedTank = 41,
    dtShuntTankSerLaParCa = 42,
    dtShuntLCParTankA = 43,
    dtShuntTappedCrystal = 44,
    dtShuntCrystalParC = 45,
    dtShuntCrystalSerC = 46,
    dtShuntLCParLaCa = 47,
    dtShuntTankSerTankA = 48,
    dtShuntTankSerLaCa = 49,
    dtShuntLCParLa = 50,
    dtShuntTankSerLa = 51,
    dtShuntLCParLaSerCa = 52,
    dtShuntLCParCaSerLa = 53,
    dtShuntTankSerCaParLa = 54,
    dtShuntStepUpTank = 55,
    dtShuntStepDownTank = 56,
    dtShuntCapTapInput = 57,
    dtShuntCapTapOutput = 58,
    dtShuntStepUp = 59,
    dtShuntStepDown = 60,
    dtShuntStepUpL = 61,
    dtShuntStepDownL = 62,
    dtShuntStepUpTankTwoC = 65,
    dtShuntStepDownTankTwoC = 66,
    dtShuntTankSerR = 67,
    dtShuntTankSerTankASerR = 68,
    dtShuntCoupledTankTank = 69,
    dtShuntCoupledTankLaCa = 70,
    dtShuntCoupledTankLa = 71,
    dtShuntCoupledLaCaTank = 72,
    dtShuntCoupledLaTank = 73,
};

constexpr int kMaxDipoleType = 73;

}  // namespace filter
