/*
 * Picks the help text of the data-entry dialog: focusNote gives a short instruction when a row's
 * text box gets the focus, and captionNote gives a longer description when its caption is clicked.
 * Both branch on the first two characters of the caption. A few fields also use the design code:
 * focusNote reads the raw code for the band edges and the parsed tag elsewhere, and also uses the
 * row number and the return-loss flag. A FieldNote with no text tells the caller to leave the
 * current note as it is.
 */
#include "app/fieldnotes.h"

#include <initializer_list>

#include "model/circuitmodel.h"
#include "model/designtag.h"

namespace filter {

namespace {

// rfind starting at position 0 can only match at the start, so this is a prefix test that never
// scans the rest of the string; an empty prefix matches any string.
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string t(suffix);
    // The size check runs first so s.size() - t.size() cannot wrap when the suffix is longer than
    // s; e.g. a 7-character caption with the 3-character suffix "Z =" is compared from index 4.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Each listed code is compared as a whole string, so a code of another length never matches and an
// empty list gives false.
bool oneOf(const std::string& s, std::initializer_list<const char*> list) {
    for (const char* x : list)
        if (s == x) return true;
    return false;
}

// Every found text goes through here, so its note is always set; picture defaults to 0 and only
// the tolerance rows pass one.
FieldNote say(std::string text, int picture = 0) { return FieldNote{std::move(text), picture}; }

// The focus note shows both sentences, while captionNote's Co entry gives only the first.
const char* const kCouplingNote =
    "Click to toggle among the coupling options.\n"
    "Coupling other than tuned may not return a usable design.";

// Band-edge focus text keyed on the raw three-letter design code rather than the parsed tag; the
// caller passes only F1 to F4, so any other key would land in the F4 branch.
FieldNote bandEdgeFocus(const std::string& key, const std::string& code) {
    if (key == "F1") {
        // Each key has its own chain, so a code can read differently per edge: BBR gets the 3db
        // text on F1, the lower stopband text on F2 and the cutoff text on F4.
        if (oneOf(code, {"TLP", "THP", "BLP", "BBR"})) return say("Enter the 3db cutoff frequency F1.");
        if (oneOf(code, {"CCR", "BCR", "TBP", "TBR"}))
            return say("Enter the lower 3db cutoff frequency F1.");
        if (oneOf(code, {"ELP", "EBR", "CLP", "CBR"}))
            return say("Enter the lower cutoff frequency F1 at the attenuation specified in A pass");
        if (oneOf(code, {"BHP", "CHP", "EHP"})) return say("Enter the stopband frequency F1.");
        // Codes not listed for F1, such as EBP, CBP or BBP, fall through to the lower stopband
        // wording.
        return say("Enter the lower stopband frequency F1.");
    }
    if (key == "F2") {
        if (oneOf(code, {"CCR", "BCR", "TBP", "TBR", "BHP"}))
            return say("Enter the upper 3db cutoff frequency F2.");
        if (oneOf(code, {"BLP", "CLP", "ELP"})) return say("Enter the stopband frequency F2.");
        if (oneOf(code, {"EHP", "CHP"}))
            return say("Enter the cutoff frequency F2 at the attenuation specified in A pass.");
        if (oneOf(code, {"BBR", "CBR", "EBR"})) return say("Enter the lower stopband frequency F2.");
        if (oneOf(code, {"EBP", "CBP"}))
            return say("Enter the lower cutoff frequency F2 at the attenuation specified in A pass.");
        if (code == "BBP") return say("Enter the lower 3db cutoff frequency F2.");
        // F2 with a code in none of its lists returns an empty note, so the previous text stays;
        // F1, F3 and F4 always return some text.
        return {};
    }
    if (key == "F3") {
        if (oneOf(code, {"BBP", "EBP", "CBP"}))
            return say("Enter the upper cutoff frequency F3, at the attenuation specified in A pass.");
        // Codes other than the three bandpass ones, including the band-reject codes, get the
        // stopband wording here.
        return say("Enter the upper stopband frequency F3.");
    }
    // F4
    if (oneOf(code, {"BBR", "EBR", "CBR"}))
        return say("Enter the upper cutoff frequency F4 at the attenuation specified in A pass.");
    return say("Enter the upper stopband frequency F4.");
}

}  // namespace

// Both the db1 and db2 captions start with db, so focusing either range box ends the return-loss
// wording.
bool focusClearsReturnLoss(const std::string& caption) { return startsWith(caption, "db"); }

FieldNote focusNote(const std::string& caption, int row, const std::string& designCode,
                    bool returnLossPrompt) {
    // substr(0, 2) of a shorter caption yields the whole caption, which then matches no key and
    // gives an empty note; keys such as "R ", "L " and "K " keep the space so they differ from Rs,
    // La or Ka.
    const std::string key = caption.substr(0, 2);
    if (key == "At") return say("enter the desired attenuation in db > the minimum specified");
    // The tolerance rows bring the series picker's inductor (dtSeriesL) or capacitor (dtSeriesC)
    // picture along with the text.
    if (key == "L%")
        return say("enter a tolerance for all inductors in the filter, 0% causes no change.",
                   dtSeriesL);
    if (key == "C%")
        return say("enter a tolerance for all capacitors in the filter, 0% causes no change.",
                   dtSeriesC);
    if (key == "ba") return say("enter the desired filter 3db bandwidth.");
    if (key == "R ") return say("Enter the resistance in Ohms");
    if (key == "L " || key == "La") return say("Enter the inductance in Henrys.");
    if (key == "Li") return say(" Enter the standard inductance, Li. ");
    if (key == "C " || key == "Ca") return say("Enter the capacitance in Farads.");
    if (key == "Qu" || key == "Qa")
        return say("Enter the unloaded Q u if known, else ideal inductors (lossless) will be assumed.");
    if (key == "K ")
        return say("Enter the coefficient of coupling, (K < 1), as the ratio of the number of turns "
                   "from tap to ground to the total number of turns.");
    if (key == "Ka") return say("Enter the coefficient of coupling, (K < 1)");
    if (key == "Co") return say(kCouplingNote);
    if (key == "Cp")
        return say("Enter the crystals parallel capacitance in Farads. Quillmeter II will measure it.");
    if (key == "Cs") return say("Enter the crystals equivalent series capacitance in Farads.");
    if (key == "Ls") return say("Enter the crystals equivalent inductance in Henrys.");
    if (key == "Qx") return say("Enter the crystals unloaded Q u.");
    if (key == "Rs") return say("Enter the crystals equivalent series resistance in Ohms.");
    if (key == "Fp") return say("Enter the crystals parallel resonant frequency in Hertz.");
    if (key == "Fs") return say("Enter the crystals series resonant frequency.");
    if (key == "bw") return say("Enter the crystals 3db band-width.");
    if (key == "BW") return say("Enter the 3db bandwidth.\nThis is F2-F3 in the diagram above.");
    if (key == "CF") return say("Enter the Center Frequency.\nHalf way between F2 and F3.");
    if (key == "SF")
        return say("Enter the Shape Factor from Astop to Apass greater than 1.\n"
                   "This is F2 / F1 or F4 / F3.\"");
    // The band-edge wording depends on the exact design code, so these keys are handed to
    // bandEdgeFocus instead of being answered by key alone.
    if (key == "F1" || key == "F2" || key == "F3" || key == "F4") return bandEdgeFocus(key, designCode);
    if (key == "Zi") {
        // Only row 2 gets the C Match wording for Zin; any other row gets the plain impedance
        // prompt, and Zout below works the same way.
        if (row == 2)
            return say("Zin and or Zout can be specified different than the default values shown. "
                       "If so, the C Match will be applied.");
        return say("Enter the input impedance in Ohms.");
    }
    if (key == "Zo") {
        if (row == 2)
            return say("Zin and or Zout can be specified less than the default value shown. "
                       "If so, the C Match will be applied.");
        return say("Enter the output impedance in Ohms.");
    }
    if (key == "Z1" || key == "Z2")
        return say("Enter the range of impedance to be plotted. Zero generates an error.");
    if (key == "A1" || key == "A2") return say("Enter the range of angles to be plotted.");
    if (key == "Ap") {
        // A Butterworth response has no passband ripple, so its Apass is asked for as the
        // attenuation at cutoff; every other family is asked for the ripple.
        if (parseDesignTag(designCode).family == DesignFamily::Butterworth)
            return say("Enter the attenuation, in db, at the cutoff frequency.");
        return say("Enter the allowable passband ripple in db.");
    }
    if (key == "As")
        return say("Enter the minimum Stopband attenuation, in db, at the frequency indicated on the "
                   "graph above. You can specify the stopband attenuation or order of the filter, "
                   "but not both.");
    if (key == "Or") {
        // Only crystal ladder designs get the order described as the number of crystals;
        // captionNote gives one Or text whatever the kind.
        if (parseDesignTag(designCode).kind == DesignKind::CrystalLadder)
            return say("Enter the order of the filter (=number of crystals).");
        return say("Enter the user specified order of the filter. You can specify the order of the "
                   "filter or stopband attenuation, but not both.");
    }
    if (key == "db") {
        // Only db1 gets the range text; db2 returns an empty note, so the text shown for db1 is
        // left in place.
        if (!startsWith(caption, "db1")) return {};
        const std::string first = "Enter the range of attenuation to be plotted.  ";
        // The flag picks the sign advice: return-loss plots want both limits at or below 0, and
        // gain plots want one limit negative.
        if (returnLossPrompt) return say(first + "Both values should be 0 or negative for Return Loss plots.");
        return say(first + "One of the two values should be negative as the plots are gain curves.");
    }
    if (key == "Fr")
        return say("Enter the range of frequencies to be plotted.  A value of zero is not allowed.");
    if (key == "T1") return say("Enter the time magnitude to be plotted in seconds.");
    if (key == "FM")
        return say("Enter the maximum frequency of interest beyond which gain is less than -60 db to -80 db.");
    if (key == "Ti") return say("Enter the time duration, in seconds, to be plotted.");
    if (key == "N1") return say("Enter the maximum amplitude (usually positive).");
    if (key == "N2") return say("Enter the minimum amplitude (usually negative).");
    if (key == "DC") return say("Enter the duty cycle of the pulse (> 10%, < 90%).");
    if (key == "Ne") {
        // The Ne rows share a key, so their caption ending tells them apart; e.g. a caption ending
        // "F =" gets the frequency prompt, and any other ending yields no note.
        if (endsWith(caption, "F =")) return say("Enter the new design center frequency");
        if (endsWith(caption, "Z =")) return say("Enter the new design impedance.");
        return {};
    }
    if (key == "To")
        return say("Enter the tone frequency to be used, usually the center frequency of the filter.");
    // A caption with no known key leaves the note unchanged.
    return {};
}

// Unlike focusNote, the band-edge texts here go by the parsed design kind, not the raw code, and
// no row number or return-loss flag is consulted.
FieldNote captionNote(const std::string& caption, const std::string& designCode) {
    const std::string key = caption.substr(0, 2);
    using enum DesignKind;
    // The tag is parsed once up front for every key, though only the F1 to F4 and Ap branches read
    // it.
    const DesignTag tag = parseDesignTag(designCode);
    const DesignKind kind = tag.kind;
    if (key == "At") return say("The desired attenuation of the pad in db.");
    if (key == "L%")
        return say("The value of all inductors in the filter is changed to within the specified % of "
                   "their ideal value.",
                   dtSeriesL);
    if (key == "C%")
        return say("The value of all capacitors in the filter is changed to within the specified % of "
                   "their ideal value.",
                   dtSeriesC);
    if (key == "ba") return say("The desired bandwidth of the filter in Hz.");
    if (key == "R ") return say("The value of the resistor in this dipole in ohms.");
    if (key == "L " || key == "La") return say("The value of the inductor in this dipole in Henrys.");
    if (key == "Li")
        return say("The standard value of all inductors in the filter. This determines the design "
                   "impedance, r0.");
    if (key == "C ") return say("The value of  capacitor C in this dipole in Farads.");
    if (key == "Ca") return say("The value of the capacitor Ca in this dipole in Farads.");
    if (key == "Qu" || key == "Qa")
        return say("The unloaded Qu of all inductors in the filter. 0 specifies ideal (lossless) "
                   "inductors.");
    if (key == "K ")
        return say("The coefficient of coupling, K, as the ratio of the number of turns from tap to "
                   "ground to the total number of turns.");
    if (key == "Co") return say("Click to toggle among the coupling options.");
    if (key == "Cp")
        return say("The crystals holder capacitance in Farads. Quillmeter IIB will measure it.");
    if (key == "Cs") return say("The crystals motional capacitance in Farads.");
    if (key == "Ls") return say("The crystals motional inductance in Henrys.");
    if (key == "Qx") return say("The crystals unloaded Qu.");
    if (key == "Rs") return say("The crystals equivalent series resistance in Ohms.");
    if (key == "Fp") return say("The crystals parallel resonant frequency in Hertz.");
    if (key == "Fs") return say("The crystals series resonant frequency in Hertz.");
    if (key == "bw") return say("The crystals 3db band-width in Hertz.");
    if (key == "F1") {
        // Low-pass and band-reject designs have their cutoff at F1, coupled resonators their lower
        // 3db edge; any other kind, high-pass and bandpass included, gets the stopband text.
        if (kind == LowPass || kind == BandReject)
            return say("The cutoff frequency, in Hertz, of low-pass or band reject filters.");
        if (kind == CoupledResonator)
            return say("The lower 3db cutoff frequency, in Hertz, of coupled resonator filters.");
        return say("The stopband frequency, in Hertz, of high-pass or bandpass filters, at which the "
                   "attenuation should be Astop.");
    }
    if (key == "F2") {
        if (kind == LowPass || kind == BandReject)
            return say("The stopband frequency, in Hertz, of low-pass or band reject filters where "
                       "attenuation = Astop.");
        if (kind == CoupledResonator)
            return say("The upper 3db cutoff frequency, in Hertz, of coupled resonator filters.");
        return say("The cutoff frequency, in Hertz, at which attenuation = Apass for high-pass and "
                   "bandpass filters.");
    }
    if (key == "F3") {
        // Only BandPass gets the cutoff wording for F3; every other kind falls to the band-reject
        // text, and F4 below splits the same way.
        if (kind == BandPass)
            return say("The upper cutoff frequency, in Hertz, at which attenuation = Apass for "
                       "bandpass filters.");
        return say("The upper stopband frequency, in Hertz, at which attenuation = Astop for band "
                   "reject filters.");
    }
    if (key == "F4") {
        if (kind == BandPass)
            return say("The upper stopband frequency, in Hertz, at which the attenuation = Astop for "
                       "bandpass filters.");
        return say("The upper cutoff frequency, in Hertz, at which attenuation = Apass for band "
                   "reject filters.");
    }
    if (key == "Zi") return say("The input impedance of the filter in ohms.");
    if (key == "Zo") return say("The output impedance of the filter in ohms.");
    if (key == "Z1") return say("The lower impedance of the plot in ohms. Must be greater than 0.");
    if (key == "Z2") return say("The higher impedance of the plot in ohms.");
    if (key == "A1") return say("The lower of the phase angle of the plot in degrees. Can be negative.");
    if (key == "A2") return say("The higher of the pahse angles of the plot in degrees.");
    if (key == "Ap") {
        if (tag.family == DesignFamily::Butterworth)
            return say("The attenuation, in db, at the cutoff frequency(s).");
        return say("The allowable passband ripple in db.");
    }
    if (key == "As")
        return say("The minimum Stopband attenuation, in db. You can specify the stopband attenuation "
                   "or order of the filter, but not both.");
    if (key == "Or")
        return say("The user specified order of the filter. This will supercede the value of Astop "
                   "entered.");
    // The db1 and db2 rows share the key db, so the full caption prefix tells the maximum gain
    // from the minimum; any other caption starting with db gets no note.
    if (startsWith(caption, "db1")) return say("The maximum gain to be plotted, (usually 0db).");
    if (startsWith(caption, "db2"))
        return say("The minimum gain to be plotted, (usually a negative value).");
    // T1 and Ti get the same description here, while focusNote words them differently.
    if (key == "T1" || key == "Ti") return say("The time duration, in seconds, to be plotted.");
    if (key == "FM")
        return say("The maximum frequency of interest beyond which gain is less than -60db to -80db. "
                   "Get this from the gain plots.");
    if (key == "N1")
        return say("Enter the maximum normalized amplitude (usually positive ranging from 1 to 5).");
    if (key == "N2")
        return say("Enter the minimum normalized amplitude (usually negative from 0 to -1).");
    if (key == "DC") return say("The duty cycle of the pulse (10% > Duty Cycle > 90%).");
    // Unknown keys give an empty note, leaving the caller's text as it was.
    return {};
}

}  // namespace filter
