/*
 * Translates the ECG analysis settings between a flat vector of doubles and named fields, and
 * prints them as a report. Three slot tables drive both Load and Store, which keeps the two
 * directions in step for limits, percentages and methods; the other slots are written out by
 * number in each. Load accepts shorter, older vectors and extends them in place. The text
 * functions format numbers without the locale, so only the words around them are translated.
 */
#include "CECGSetupValues.h"

#include "ZvoSaturatingCast.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <algorithm>
#include <charconv>
#include <cmath>

// Each pair is the slot of the lower and of the upper limit. The rows run rate, R amplitude,
// activity, noise, minimum, P and T amplitude, and SettingsText relies on that order.
const std::array<std::array<size_t, 2>, CECGSetupValues::NUM_LIMITS> CECGSetupValues::LIMIT_SETTINGS = {
    {{3, 4}, {11, 12}, {13, 14}, {15, 16}, {31, 32}, {38, 39}, {40, 41}}};
const std::array<size_t, CECGSetupValues::NUM_WAVE_POINTS> CECGSetupValues::PERCENT_SETTINGS = {20, 22, 24, 26, 28, 30};
// Each method lies one slot before its percentage, as 21 before 22. The first point has none,
// since slot 19 holds isoelectric; -1 marks that.
const std::array<int, CECGSetupValues::NUM_WAVE_POINTS> CECGSetupValues::METHOD_SETTINGS = {-1, 21, 23, 25, 27, 29};

namespace {

int EcgSetupInt(double value)
{
    // A plain cast of a double beyond the int range would be undefined behaviour.
    return SaturatingCast<int>(value);
}

// A stored number that is not a number shows as 0.
double EcgSetupReal(double value)
{
    return std::isnan(value) ? 0.0 : value;
}

wxString EcgSetupTime(int64_t ms, const wxString& format)
{
    // The count is milliseconds since the epoch, shown in local time.
    return wxDateTime(wxLongLong(ms)).Format(format);
}

} // namespace

bool CECGSetupValues::Load(std::vector<double>& settings)
{
    // The original length is kept because settings may grow below. The later tests use it, so a
    // value that was not stored leaves its field alone instead of taking the filler 0.
    const size_t held = settings.size();
    if (held < MIN_LOADED_SETTINGS)
        return false;
    const std::vector<double>& s = settings;
    data_range = EcgSetupInt(s[0]);
    sensitivity = EcgSetupInt(s[1]);
    // The sign carries the unit: -5 means 5 seconds, 5 means 5 cycles, and 0 counts as cycles.
    average_in_seconds = s[2] < 0;
    average = EcgSetupInt(average_in_seconds ? -s[2] : s[2]);
    qrs_width = EcgSetupInt(s[5]);
    pre_p_baseline = EcgSetupInt(s[6]);
    max_pr = EcgSetupInt(s[7]);
    max_rt = EcgSetupInt(s[8]);
    if (held >= 38)
        min_rt = EcgSetupInt(s[37]);
    if (held < NUM_SETTINGS) {
        // Older records end before the P and T amplitude limits, or within them.
        static const double missing[4] = {-100000, 100000, -100000, 100000};
        settings.resize(NUM_SETTINGS, 0.0);
        // Only absent limits are filled. With 40 values held, slots 40 and 41 get -100000 and
        // 100000; with 36 held, slots 36 and 37 stay 0 and all four limits are filled.
        for (size_t n = std::max<size_t>(held, 38); n < NUM_SETTINGS; ++n)
            settings[n] = missing[n - 38];
    }
    st_point = EcgSetupInt(s[9]);
    qtc_type = EcgSetupInt(s[10]);
    // Reads up to slot 41, so it has to follow the extension above.
    for (int i = 0; i < NUM_LIMITS; ++i)
        for (int j = 0; j < 2; ++j)
            limits[size_t(i)][size_t(j)] = EcgSetupReal(s[LIMIT_SETTINGS[size_t(i)][size_t(j)]]);
    // Comes after not-a-number values have become 0, because a comparison with one is false and
    // would leave its pair unordered.
    OrderLimits();
    for (int i = 0; i < NUM_WAVE_POINTS; ++i) {
        percents[size_t(i)] = EcgSetupReal(s[PERCENT_SETTINGS[size_t(i)]]);
        const int method = METHOD_SETTINGS[size_t(i)];
        methods[size_t(i)] = method < 0 ? 0 : EcgSetupInt(s[size_t(method)]);
    }
    isoelectric = EcgSetupInt(s[19]);
    if (held >= 34)
        p_larger_than_r = s[33] != 0;
    if (held >= 35)
        inverted_t = s[34] != 0;
    if (held >= 36)
        ignore_first = EcgSetupInt(s[35]);
    if (held >= 37)
        cycle_duration = EcgSetupInt(s[36]);
    return true;
}

void CECGSetupValues::OrderLimits()
{
    // A pair stored as 200 and 40 becomes 40 and 200; equal limits stay as they are.
    for (auto& pair : limits)
        if (pair[0] > pair[1])
            std::swap(pair[0], pair[1]);
}

void CECGSetupValues::Store(std::vector<double>& settings) const
{
    // Brings the vector to exactly NUM_SETTINGS, cutting a longer one. Slots 17 and 18 are not
    // written below, so they keep what they held, or 0 when new.
    settings.resize(NUM_SETTINGS, 0.0);
    std::vector<double>& s = settings;
    s[0] = data_range;
    s[1] = sensitivity;
    s[2] = SignedAverage();
    s[5] = qrs_width;
    s[6] = pre_p_baseline;
    s[7] = max_pr;
    s[8] = max_rt;
    s[37] = min_rt;
    s[36] = cycle_duration;
    s[9] = st_point;
    s[10] = qtc_type;
    s[33] = p_larger_than_r ? 1 : 0;
    s[34] = inverted_t ? 1 : 0;
    s[35] = ignore_first;
    for (int i = 0; i < NUM_LIMITS; ++i)
        for (int j = 0; j < 2; ++j)
            s[LIMIT_SETTINGS[size_t(i)][size_t(j)]] = limits[size_t(i)][size_t(j)];
    for (int i = 0; i < NUM_WAVE_POINTS; ++i) {
        s[PERCENT_SETTINGS[size_t(i)]] = percents[size_t(i)];
        const int method = METHOD_SETTINGS[size_t(i)];
        // Without this test the -1 would turn into a huge index.
        if (method >= 0)
            s[size_t(method)] = methods[size_t(i)];
    }
    s[19] = isoelectric;
}

wxString CECGSetupValues::FormatG(double value)
{
    char text[64];
    // Six significant digits, as "%g" gives: 1234567 becomes 1.23457e+06. The longest such result
    // is far below 64 characters, and as no terminating zero is written, the length is passed on.
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return wxString::FromAscii(text, size_t(result.ptr - text));
}

wxString CECGSetupValues::SelectionText(bool has_start, int64_t start_ms, double selection_length)
{
    wxString text;
    // With a start the line has date, time, milliseconds and length; without one the length is the
    // first field.
    if (has_start)
        text << EcgSetupTime(start_ms, wxT("%Y-%m-%d^%H:%M:%S^%l^"));
    text << FormatG(selection_length) << wxT("^\n");
    return text;
}

wxString CECGSetupValues::SettingsText(const wxString& channel_title, bool has_start, int64_t start_ms,
                                       double selection_length) const
{
    // Each translated piece holds one "%g" where its number goes, so that the numbers keep
    // the C locale's form whatever the interface language.
    auto line = [](const char* piece, double value) {
        wxString text = wxGetTranslation(piece);
        // The text does not pass through a printf call, so the number is put in by replacement and
        // "%%" has to be reduced by hand: for 5, "+\t%g\t%% of" becomes "+\t5\t% of".
        text.Replace(wxT("%g"), FormatG(value), false);
        text.Replace(wxT("%%"), wxT("%"));
        return text;
    };
    const wxString date_format = wxT("%Y-%m-%d    %H:%M:%S.%l\n");
    wxString text = wxT("Plurimond");
    wxString channel = wxGetTranslation(" ECG Analysis\n\nChannel: \t %s \n");
    channel.Replace(wxT("%s"), channel_title, false);
    text << channel << wxGetTranslation("Settings:\n");
    if (has_start)
        text << wxGetTranslation("\tSelection Start: ") << EcgSetupTime(start_ms, date_format);
    // 2 is the file and 1 the block; any other value counts as a cursor selection, the only case
    // with a duration and a stop time.
    if (data_range == 2) {
        text << wxGetTranslation("\t Selection Type: File \n");
    } else if (data_range == 1) {
        text << wxGetTranslation("\t Selection Type: Block \n");
    } else {
        text << wxGetTranslation("\t Selection Type: Selection between cursors\n")
             << line("\tSelection Duration:\t%g\tsec", selection_length);
        if (has_start) {
            // Seconds to milliseconds: a selection of 2.5 s ends 2500 ms after start_ms.
            const int64_t stop = start_ms + SaturatingCast<int64_t>(selection_length * 1000.0);
            text << wxGetTranslation("\tSelection Stop: ") << EcgSetupTime(stop, date_format);
        }
    }
    if (average_in_seconds)
        text << line("\tAverage: \t%g\t sec\n", average);
    else
        text << line("\tAverage: \t%g\t cycles\n", average);
    text << line("\tTypical QRS width: \t%g\n", qrs_width) << line("\tPre P Baseline: \t%g\n", pre_p_baseline)
         << line("\tMaximum PR Interval: \t%g\n", max_pr) << line("\tMinimum RT Interval: \t%g\n", min_rt)
         << line("\tMaximum RT Interval: \t%g\n", max_rt) << line("\tMeasure ST Elevation at:\t%g\tmsec \n", st_point);
    text << wxGetTranslation("Artifact Rejection:\n");
    // Row i belongs to limits[i]. Five of the seven pairs are printed; those for P and T amplitude
    // are not part of the text.
    static const char* const limit_lines[5][2] = {
        {"\tMinimum Rate: \t%g\tbpm\n", "\tMaximum Rate: \t%g\tbpm\n"},
        {"\tMinimum R Amplitude: \t%g\n", "\tMaximum R Amplitude: \t%g\n"},
        {"\tMinimum Activity: \t%g\n", "\tMaximum Activity: \t%g\n"},
        {"\tMinimum Noise: \t%g\n", "\tMaximum Noise: \t%g\n"},
        {"\tSmallest Minimum Amplitude: \t%g\n", "\tHighest Minimum Amplitude: \t%g\n"}};
    for (size_t i = 0; i < 5; ++i)
        text << line(limit_lines[i][0], limits[i][0]) << line(limit_lines[i][1], limits[i][1]);
    text << wxGetTranslation("Detection Algorithm Thresholds:\n");
    // These lines give percents its order, P begin to T end, and have to be moved together with
    // PERCENT_SETTINGS.
    static const char* const wave_lines[NUM_WAVE_POINTS] = {
        "\tP Begin: IsoElectric Crossing +\t%g\t%% of R Amplitude\n",
        "\tP End: IsoElectric Crossing +\t%g\t%% of R Amplitude\n",
        "\tQ Begin: IsoElectric Crossing +\t%g\t%% of R Amplitude\n",
        "\tS End: IsoElectric Crossing +\t%g\t%% of R Amplitude\n",
        "\tT Begin: IsoElectric Crossing +\t%g\t%% of R Amplitude\n",
        "\tT End: IsoElectric Crossing +\t%g\t%% of R Amplitude\n"};
    for (size_t i = 0; i < size_t(NUM_WAVE_POINTS); ++i)
        text << line(wave_lines[i], percents[i]);
    return text;
}
