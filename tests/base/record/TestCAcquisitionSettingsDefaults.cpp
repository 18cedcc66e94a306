/*
 * Checks how GetCompChannelSettings turns a command id and a source channel into the definition of
 * a computed channel, and which units it writes into the new channel's record. A table drives most
 * of it: each row is run against the same constant settings with a fresh record, then compared
 * field by field in ExpectDefaults. Two further tests cover a source that is also the record to
 * fill, and settings with no analog records at all.
 */
#include "CAcquisitionSettings.h"
#include "CZvoOnlineCalcData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The default units are "Volt" whatever the units are. Rows that expect the source's units in both
// texts therefore show that the result comes from m_units and not from the source's own default
// units.
CChannelUnitsSettings Record(const wxString& title, const wxString& units)
{
    CChannelUnitsSettings record;
    record.SetTitle(title);
    record.m_units = units;
    record.m_default_units = wxT("Volt");
    return record;
}

// Settings at 1000 samples/s with four analog inputs, one stimulator output, the four
// digital inputs (the first retitled) and two computed channels.
CAcquisitionSettings Sources()
{
    CAcquisitionSettings s;
    s.m_speed = 1000;
    // The position of each record fixes the source numbers used in the table: 0 to 3 for these, 65
    // for the stimulator, 96 to 99 for the digital inputs, 128 and 129 for the computed channels.
    s.m_ain_calibration = {Record(wxT("Pressure"), wxT("mmHg")), Record(wxT("ECG"), wxT("mV")),
                           Record(wxT("EEG"), wxT("uV")), Record(wxT("Flow"), wxT("L/s"))};
    s.m_dac_calibration = {Record(wxT("Stim"), wxT("mA"))};
    // Only the first digital record is replaced. Source 99 therefore still has the constructor's
    // title and units, "Dig. Input" and "Volt".
    s.m_din_calibration[0] = Record(wxT("Din1"), wxT("TTL"));
    s.m_comp_calibration = {Record(wxT("Rate"), wxT("bpm")), Record(wxT("Area"), wxT("V.s"))};
    return s;
}

// One expected definition. The type is the function category and the subtype the position within
// it; type -1 marks an id that stands for no function.
struct DefaultCase
{
    int id;
    int source;
    int type;
    int subtype;
    const char* title;
    const char* units;
    const char* default_units;
    // Slot 0 of the real parameter array is left out, because it holds the sampling speed in every
    // row.
    std::vector<double> parameters; // 1 to 4
    std::vector<double> extra;
};

// These vectors are copied into the table during start-up. Objects of one source file are
// initialized in order of definition, so they have to stay above it.
const std::vector<double> NONE = {0, 0, 0, 0};
const std::vector<double> PERIODIC = {0, 0, 60, 3};
const std::vector<double> ADMITTANCE_EXTRA = {500, 4, 1000, 3, 2000, 2, 3000, 1, 4000, 0.5, 5000, 0.5, 25, 4.5, 2};

// For ids from 20000 the subtype is the id minus the first id of its category: 20056 - 20049 = 7.
// The online ranges count from 1, so 22212 is subtype 1 and the id before it, 22211, stands for
// nothing, like the ids just past each range. An unknown id still gives a usable definition, with
// an empty label before "(Pressure)". A source without a record takes title and units from analog
// record 0: index 4 is past the four inputs, 66 past the one output, 130 past the computed
// channels.
const DefaultCase DEFAULT_CASES[] = {
    // The first id of every category, with their own units rules.
    {20000, 0, 0, 0, "Raw(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20001, 0, 1, 0, "P.Rate(Pressure)", "bpm", "bpm", PERIODIC, {}},
    {20018, 0, 2, 0, "Std. Int.(Pressure)", "mmHg.s", "mmHg.s", NONE, {}},
    {20022, 1, 3, 0, "Derivative(ECG)", "mV/s", "mV/s", NONE, {}},
    {20023, 3, 4, 0, "ATP Vol.Human(Flow)", "liters", "liters", {-1, 0, 5, 0.45}, {760, 0, 0, 0}},
    {20033, 0, 5, 0, "MP Cal.(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20034, 3, 6, 0, "Ch. Math(Flow)", "L/s", "L/s", NONE, {3, 3, 3, 3}},
    {20035, 1, 7, 0, "FIR Filter(ECG)", "mV", "mV", {500, 0, 51, 0}, {}},
    {20037, 1, 8, 0, "Smoothing(ECG)", "mV", "mV", {1, 0, 3, 0}, {}},
    {20038, 1, 9, 0, "AutoCorrelation(ECG)", "mV", "mV", NONE, {}},
    {20039, 2, 10, 0, "Power(EEG)", "uV", "uV", {500, 0, 51, 2}, {}},
    {20040, 1, 11, 0, "Lead III(ECG)", "mV", "mV", PERIODIC, {}},
    {20049, 2, 12, 0, "Alpha(EEG)", "uV", "uV", {12, 8, 51, 0}, {}},
    {20066, 0, 13, 0, "Gain Telegraph(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20067, 96, 14, 0, "Din:Raw(Din1)", "#", "#", NONE, {}},
    {20074, 0, 15, 0, "XTimeCh(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20075, 0, 16, 0, "Template(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20076, 0, 17, 0, "V_p(Pressure)", "uL", "uL", {0, 1, 1, 1}, {1, 1, 4}},
    {20082, 0, 18, 0, "TimeShift(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20083, 0, 19, 0, "E1(Pressure)", "#", "#", NONE, {}},
    {20088, 0, 20, 0, "Vol(Pressure)", "ml", "ml", NONE, {}},
    {20090, 0, 21, 0, "TM-560(Pressure)", "degC", "degC", {0, 1, 0, 0}, {}},
    {20093, 0, 22, 0, "PaO2(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20094, 0, 23, 0, "Velocity(Pressure)", "pixel/sec", "pixel/sec", NONE, {}},
    {20097, 0, 24, 0, "Score(Pressure)", "mmHg", "mmHg", NONE, {}},
    // Subtypes with rules of their own.
    {20003, 1, 1, 2, "P.Period(ECG)", "sec", "sec", PERIODIC, {}},
    {20007, 1, 1, 6, "P.Max dV/dt(ECG)", "mV/s", "mV/s", PERIODIC, {}},
    {20010, 1, 1, 9, " P.RMS(ECG)", "mV", "mV", PERIODIC, {}},
    {20012, 1, 1, 11, " P.Count(ECG)", "mV", "#", PERIODIC, {}},
    {20013, 1, 1, 12, " Delta P-P(ECG)", "msec", "msec", PERIODIC, {}},
    {20016, 1, 1, 15, "DutyCycle(ECG)", "mV", "%", PERIODIC, {}},
    {20017, 1, 1, 16, "Envelop(ECG)", "mV", "mV", PERIODIC, {}},
    {20021, 0, 2, 3, "Neg. Int.(Pressure)", "mmHg.s", "mmHg.s", NONE, {}},
    {20026, 3, 4, 3, "VO2-BbyB(Flow)", "L/min/kg", "L/min/kg", {0, 0, 50, 2}, {100, 21}},
    {20027, 3, 4, 4, "VCO2-BbyB(Flow)", "L/min/kg", "L/min/kg", {0, 0, 50, 2}, {100, 0.04}},
    {20028, 3, 4, 5, "RER or RQ(Flow)", "#", "#", {10, 50, 8, 0}, {}},
    {20029, 3, 4, 6, "Watts(Flow)", "Watts", "Watts", NONE, {}},
    {20030, 3, 4, 7, "BTPS Vol.Human(Flow)", "liters", "liters", {-1, 0, 5, 0.45}, {760, 0, 0, 0}},
    {20031, 3, 4, 8, "STPD Vol.MC(Flow)", "liters", "liters", {-1, 0, 5, 0.45}, {760, 0, 0, 1}},
    {20032, 3, 4, 9, "Ve. MC(Flow)", "Liters/min", "Liters/min", NONE, {}},
    {20036, 1, 7, 1, "Notch Filter(ECG)", "mV", "mV", {60, 1, 0, 0}, {}},
    {20045, 1, 11, 5, "HRV LP(ECG)", "ms.ms", "ms.ms", PERIODIC, {}},
    {20048, 1, 11, 8, "QRS(ECG)", "mV", "mV", PERIODIC, {}},
    {20052, 2, 12, 3, "Delta(EEG)", "uV", "uV", {3, 0.10000000149011612, 51, 0}, {}},
    {20055, 2, 12, 6, "Beta High(EEG)", "uV", "uV", {40, 18, 51, 0}, {}},
    {20056, 2, 12, 7, "Alpha Power(EEG)", "uV*uV", "uV*uV", {0, 0, 51, 0}, {}},
    {20064, 2, 12, 15, " Gamma Power(EEG)", "uV*uV", "uV*uV", {0, 0, 51, 0}, {}},
    {20065, 2, 12, 16, "Indices(EEG)", "#", "#", {0, 0, 51, 0}, {}},
    {20073, 96, 14, 6, "Din:Count(Din1)", "#", "#", NONE, {}},
    {20078, 0, 17, 2, "V_admit(Pressure)", "uL", "uL", {120000, 0, 1635, 2345}, ADMITTANCE_EXTRA},
    {20079, 0, 17, 3, "Gb(Pressure)", "uS", "uS", {120000, 0, 1635, 2345}, ADMITTANCE_EXTRA},
    {20081, 0, 17, 5, "Stress(Pressure)", "uL", "uL", NONE, {}},
    {20087, 0, 19, 4, "Correct Response(Pressure)", "msec", "msec", {500, 100, 0, 0}, {}},
    {20089, 0, 20, 1, "Remove Outliers(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20095, 0, 23, 1, "AOI(Pressure)", "#", "#", NONE, {}},
    {20096, 0, 23, 2, "PupilDia(Pressure)", "pixel", "pixel", NONE, {}},
    // Ids that stand for no function.
    {19999, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20098, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    {22211, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    {22231, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    {22232, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    {22249, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    {22250, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    {22263, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    {22264, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    {22283, 0, -1, 0, "(Pressure)", "mmHg", "mmHg", NONE, {}},
    // Both edges of the online ranges, titled and united from their catalogs' short labels
    // and units, blanks included.
    {22212, 0, 100, 1, "Time(Pressure)", "sec", "sec", NONE, {}},
    {22230, 0, 100, 19, "  EA   (Pressure)", "mmHg/uL", "mmHg/uL", NONE, {}},
    {22233, 0, 101, 1, "Time(Pressure)", "sec", "sec", NONE, {}},
    {22248, 0, 101, 16, "P1:PH(Pressure)", "mmHg", "mmHg", NONE, {}},
    {22251, 0, 102, 1, " Time (Pressure)", "sec", "sec", NONE, {}},
    {22262, 0, 102, 12, " RR (Pressure)", "bpm", "bpm", NONE, {}},
    {22265, 0, 103, 1, " Time (Pressure)", "sec", "sec", NONE, {}},
    {22266, 0, 103, 2, "VO2(Pressure)", "L/min", "L/min", NONE, {}},
    {22271, 0, 103, 7, "  REE   (Pressure)", "kcal/day", "kcal/day", NONE, {}},
    {22282, 0, 103, 18, "Lactate(Pressure)", "#", "#", NONE, {}},
    // Sources of every category, and those that name no record.
    {20000, 65, 0, 0, "Raw(Stim)", "mA", "mA", NONE, {}},
    {20000, 129, 0, 0, "Raw(Area)", "V.s", "V.s", NONE, {}},
    {20018, 129, 2, 0, "Std. Int.(Area)", "V.s.s", "V.s.s", NONE, {}},
    {20000, 130, 0, 0, "Raw(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20000, 99, 0, 0, "Raw(Dig. Input)", "Volt", "Volt", NONE, {}},
    {20000, 100, 0, 0, "Raw(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20000, 66, 0, 0, "Raw(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20000, 4, 0, 0, "Raw(Pressure)", "mmHg", "mmHg", NONE, {}},
    {20034, -1, 6, 0, "Ch. Math(Pressure)", "mmHg", "mmHg", NONE, {-1, -1, -1, -1}},
    {20000, 300, 0, 0, "Raw(Pressure)", "mmHg", "mmHg", NONE, {}},
};

// Every check carries the id and source of its row, since one loop runs the whole table and a bare
// failure would not tell which row it came from.
void ExpectDefaults(const DefaultCase& c, const CCompChannelSettings& settings, const CChannelUnitsSettings& units)
{
    const testing::Message where = testing::Message() << "id " << c.id << " source " << c.source;
    EXPECT_EQ(settings.m_function_type, c.type) << where;
    EXPECT_EQ(settings.m_subtype, c.subtype) << where;
    // The title is the function's label followed by the source title in parentheses. Blanks inside
    // a label count, as in " P.RMS(ECG)".
    EXPECT_EQ(settings.m_title, wxString::FromUTF8(c.title)) << where;
    // Expression and mark text do not depend on the id: each definition starts with "A" and no
    // mark.
    EXPECT_EQ(settings.m_expression, wxT("A")) << where;
    EXPECT_TRUE(settings.m_mark_string.empty()) << where;
    // All four source slots receive the requested number, even one that names no record. Source
    // 300 borrows the title "Pressure" but stays 300 here.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(settings.m_source_channels[i], c.source) << where;
    // This equals the speed set in Sources and has to change together with it.
    EXPECT_EQ(settings.m_parameters[0], 1000) << where;
    // The comparison is exact, so a value that passes through single precision must be listed as
    // such: 0.10000000149011612 in the row for 20052 is 0.1 as a float.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(settings.m_parameters[i + 1], c.parameters[static_cast<size_t>(i)])
            << where << " parameter " << i + 1;
    // Vector equality includes the length, so an empty list in the table demands that no extra
    // parameters were added.
    EXPECT_EQ(settings.m_extra_parameters, c.extra) << where;
    // Some functions build units from the source's, such as "mmHg" to "mmHg.s" for an integral or
    // "uV" to "uV*uV" for a power, and others use a fixed text. The two texts usually agree, but
    // 20012 and 20016 keep "mV" as units with "#" or "%" as default units.
    EXPECT_EQ(units.m_units, wxString::FromUTF8(c.units)) << where;
    EXPECT_EQ(units.m_default_units, wxString::FromUTF8(c.default_units)) << where;
}

} // namespace

TEST(AcquisitionSettingsDefaults, DefinitionsByCommandIdAndSource)
{
    // The settings are constant, so no row can alter the source records that later rows read.
    const CAcquisitionSettings s = Sources();
    for (const DefaultCase& c : DEFAULT_CASES) {
        // A new record for each row keeps units from an earlier row from hiding a missing write:
        // "old" is not an expected result anywhere. The slope of 2 would reveal a copy of the
        // whole source record.
        CChannelUnitsSettings units = Record(wxT("New"), wxT("old"));
        units.m_slope = 2;
        const CCompChannelSettings settings = s.GetCompChannelSettings(c.id, c.source, &units);
        ExpectDefaults(c, settings, units);
        // Only the two units texts of the new channel's record change.
        EXPECT_EQ(units.GetTitle(), wxT("New"));
        EXPECT_EQ(units.m_slope, 2);
    }
}

TEST(AcquisitionSettingsDefaults, SourceRecordAsTheRecordToFill)
{
    CAcquisitionSettings s = Sources();
    // The pointer leads into the analog list itself, so the call below reads its source units from
    // the same record that it overwrites.
    CChannelUnitsSettings* source = s.GetChannelUnitsSettings(1);
    const CCompChannelSettings settings = s.GetCompChannelSettings(20056, 1, source);
    EXPECT_EQ(settings.m_title, wxT("Alpha Power(ECG)"));
    // Both texts must be built from the units as they were before the call. If the second were
    // derived after the first had been stored, "mV" would grow to "mV*mV" and then to
    // "mV*mV*mV*mV".
    EXPECT_EQ(source->m_units, wxT("mV*mV"));
    EXPECT_EQ(source->m_default_units, wxT("mV*mV"));
}

TEST(AcquisitionSettingsDefaults, WithoutAnalogRecordsADefaultRecordStandsIn)
{
    // The constructor leaves the analog list empty, so source 3 has no record and there is no
    // analog record 0 to fall back on either.
    CAcquisitionSettings s;
    s.m_speed = 200;
    CChannelUnitsSettings units;
    units.m_units = wxT("x");
    const CCompChannelSettings settings = s.GetCompChannelSettings(20018, 3, &units);
    // Title and units come from a default-constructed record, "Raw Ch" and "Volt", and the
    // integral rule then appends ".s" as it would for a real source.
    EXPECT_EQ(settings.m_title, wxT("Std. Int.(Raw Ch)"));
    EXPECT_EQ(units.m_units, wxT("Volt.s"));
    // The requested number is kept although nothing backs it yet, so the definition refers to
    // channel 3 once such a record exists.
    EXPECT_EQ(settings.m_source_channels[0], 3);
    // Slot 0 follows the settings' speed and is not a fixed 1000.
    EXPECT_EQ(settings.m_parameters[0], 200);
}
