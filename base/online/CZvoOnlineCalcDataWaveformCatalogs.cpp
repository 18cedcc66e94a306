// The parameter catalogs of the calcium-transient, ECG, evoked-potential and
// electroretinogram analyses: labels, units and decimals, indexed by parameter number.
// Built at program load like the other catalogs: the texts go through the message catalog
// before any catalog is loaded, so the tables keep their English texts.
#include "CZvoOnlineCalcData.h"

#include <wx/translation.h>

// clang-format off

// ---- Calcium transients. " Max ", " Min " and "Mean " keep their blanks.

const std::vector<wxString> CZvoOnlineCalcData::Online_CA_Long_Labels = {
    _("Cycle #(#)"),
    _("Time(sec)"),
    _("Frequency"),
    _(" Max "),
    _(" Min "),
    _("Max Slope"),
    _("Min Slope"),
    _("Mean "),
    _("Pulse Amplitude"),
    _("Rise Time"),
    _("Fall Time"),
    _("Cycle Duration"),
    _("Area"),
    _("Tau Weiss"),
    _("Tau Logistic"),
    _("Tau Glantz"),
    _("Tau Mirsky"),
    _("dPdT A"),
    _("dPdT B"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_CA_Short_Labels = {
    _("#"),
    _("Time"),
    _("Freq"),
    _(" Max "),
    _(" Min "),
    _("Max Slope"),
    _("Min Slope"),
    _("Mean "),
    _("Amplitude"),
    _("Rise"),
    _("Fall"),
    _("Period"),
    _("Area"),
    _("Tau W"),
    _("Tau L"),
    _("Tau G"),
    _("Tau M"),
    _("dPdT A"),
    _("dPdT B"),
};

// The area is a concentration times a time; the four time constants are in milliseconds
// and the two slopes in concentration per second.
const std::vector<wxString> CZvoOnlineCalcData::Online_CA_Units = {
    _("#"),
    _("sec"),
    _("bpm"),
    _("uM"),
    _("uM"),
    _("uM/sec"),
    _("uM/sec"),
    _("uM"),
    _("uM"),
    _("msec"),
    _("msec"),
    _("msec"),
    _("uM*sec"),
    _("msec"),
    _("msec"),
    _("msec"),
    _("msec"),
    _("uM/sec"),
    _("uM/sec"),
};

// No digits for the cycle number and the frequency.
const std::vector<int32_t> CZvoOnlineCalcData::CA_Decimal_Resolution = {
    0, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};

// ---- ECG. "Heart Rate " and "Delta RR " keep their trailing blank.

const std::vector<wxString> CZvoOnlineCalcData::Online_ECG_Long_Labels = {
    _("Beat #(#)"),
    _("Time @R"),
    _("Heart Rate "),
    _("R-R Interval"),
    _("Delta RR "),
    _("PR"),
    _("QRS"),
    _("QT"),
    _("QTc"),
    _("QR"),
    _("ST"),
    _("T Duration"),
    _("P Duration"),
    _("TP Duration"),
    _("P Amplitude"),
    _("Q Amplitude"),
    _("R Amplitude"),
    _("S Amplitude"),
    _("T Amplitude"),
    _("ST Height"),
    _("QR Amp."),
    _("T Area"),
    _("QAT"),
    _("QATN"),
    _("Max dRdt"),
    _("Pb-R Interval"),
    _("P-R Interval"),
    _("Pe-R Interval"),
    _("Qb-R Interval"),
    _("Q-R Interval"),
    _("S-R Interval"),
    _("Se-R Interval"),
    _("Tb-R Interval"),
    _("T-R Interval"),
    _("Te-R Interval"),
    _("IsoElectric Amp"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_ECG_Short_Labels = {
    _("#"),
    _("Time @R"),
    _("HR"),
    _("R-R Interval"),
    _("Delta RR "),
    _("PR"),
    _("QRS"),
    _("QT"),
    _("QTc"),
    _("QR"),
    _("ST"),
    _("T Duration"),
    _("P Duration"),
    _("TP Duration"),
    _("P Amp."),
    _("Q Amp."),
    _("R Amp."),
    _("S Amp."),
    _("T Amp."),
    _("ST Ht."),
    _("QR Amp."),
    _("T Area"),
    _("QAT"),
    _("QATN"),
    _("Max dRdt"),
    _("Pb-R"),
    _("P-R"),
    _("Pe-R"),
    _("Qb-R"),
    _("Q-R"),
    _("S-R"),
    _("Se-R"),
    _("Tb-R"),
    _("T-R"),
    _("Te-R"),
    _("IsoAmp"),
};

// No digits for the beat number and the heart rate.
const std::vector<int32_t> CZvoOnlineCalcData::ECG_Decimal_Resolution = {
    0, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};

// ---- Evoked potentials: the labels also head the results columns. "Time @Min " keeps
// its trailing blank.

const std::vector<wxString> CZvoOnlineCalcData::Online_ERP_Long_Labels = {
    _("Stim #(#)"),
    _("Max"),
    _("Time @Max"),
    _("Min"),
    _("Time @Min "),
    _("Max-Min"),
    _("C1 val"),
    _("C1 time"),
    _("C2 val"),
    _("C2 time"),
    _("C3 val"),
    _("C3 time"),
    _("C4 val"),
    _("C4 time"),
    _("C5 val"),
    _("C5 time"),
    _("C6 val"),
    _("C6 time"),
};

// No digits for the stimulus number.
const std::vector<int32_t> CZvoOnlineCalcData::ERP_Decimal_Resolution = {
    0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};

// ---- Electroretinogram: the short labels also name the parameters. The unit of the notes
// is empty and stored as it stands.

const std::vector<wxString> CZvoOnlineCalcData::Online_ERG_Short_Labels = {
    _("Sel #(#)"),
    _("B-wave"),
    _("T(B)"),
    _("A-wave"),
    _("T(A)"),
    _("Delay BS"),
    _("Notes"),
    _("P1"),
    _("T(P1)"),
    _("N2"),
    _("T(N2)"),
    _("P3"),
    _("T(P3)"),
    _("N4"),
    _("T(N4)"),
    _("P5"),
    _("T(P5)"),
    _("N6"),
    _("T(N6)"),
    _("P7"),
    _("T(P7)"),
    _("N8"),
    _("T(N8)"),
    _("P9"),
    _("T(P9)"),
    _("N10"),
    _("T(N10)"),
    _("P11"),
    _("T(P11)"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_ERG_Units = {
    _("#"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("ms"),
    wxString(),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
    _("uV"),
    _("ms"),
};

// No digits for the selection number and the notes.
const std::vector<int32_t> CZvoOnlineCalcData::ERG_Decimal_Resolution = {
    0, 3, 3, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};

// clang-format on
