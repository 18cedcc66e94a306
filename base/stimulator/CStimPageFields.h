// The arithmetic and texts of the stimulator page of the preferences.
#pragma once

#include <wx/string.h>

#include <vector>

class CDacChannelSettings;
struct DAC_Common_Limits;

// What the stimulator page computes without its windows: the time-resolution entries an
// output offers, the ranges of its time fields, the derived member of an entered frequency
// or off time, the count bounds of the S1-S2-S3 protocol, and the custom tables' cells with
// their clipboard text. Plain functions, checked without a window.
class CStimPageFields
{
public:
    CStimPageFields() = delete;

    // One entry of the time-resolution choice: its text and the resolution index it stands for.
    struct Resolution
    {
        wxString text;
        int index;
    };
    // The base step, its 10, 100 and 1000 fold and the fixed 1, 2, 5, 10 and 100 ms steps,
    // each when the output's capability bits offer it, in the order the choice lists them.
    static std::vector<Resolution> ResolutionEntries(const DAC_Common_Limits& limits, unsigned capabilities);

    // A field's range and increment. `valid` is false when a bound divides by a limit that
    // was never set (or the bounds cross): the field then keeps the range it has.
    struct Range
    {
        double min = 0;
        double max = 0;
        double increment = 0;
        bool valid = false;
    };
    static Range MakeRange(double min, double max, double increment);
    // In seconds, or the seconds times 1000 in milliseconds.
    static Range TimeRange(bool seconds, double min, double max, double step);
    // 1 / (periods x longest) to 1 / (periods x shortest) hertz.
    static Range FrequencyRange(double periods, double longest, double shortest, double increment);

    // The member that follows from the other two. Each keeps its value when the divisor is
    // not above 0, so that a zero in a field never sends an endless or undefined time.
    static void OffTimeFromFrequency(CDacChannelSettings& record);
    static void FrequencyFromOffTime(CDacChannelSettings& record);

    // The S1-S2-S3 counts a transition memory of |transitions| holds: S1 from 1 to
    // `s1_max` (never below 1), S2 and S3 from 0 to `s23_max` (never below 0).
    struct S1S2Bounds
    {
        int s1_max;
        int s23_max;
    };
    static S1S2Bounds S1S2Counts(int transitions);

    // ---- The custom tables.
    // Custom_Voltage: the voltages of column 1 up to the first cell that is no number (an
    // empty one included). `out_of_range` tells whether a voltage lies outside min..max.
    static std::vector<float> ReadVoltages(const std::vector<wxString>& cells, float min, float max,
                                           bool& out_of_range);
    // Custom_Time_Voltage: rows of a time in milliseconds and a voltage, stored as seconds and
    // volts in turn; a row whose time or voltage is no number is skipped. `too_long` tells
    // whether a time exceeds `longest` seconds by more than `update_period`.
    static std::vector<float> ReadTimeVoltages(const std::vector<std::pair<wxString, wxString>>& rows, double longest,
                                               double update_period, float min, float max, bool& too_long,
                                               bool& out_of_range);
    // A number as the user typed it, in the C notation or the user's own; false for anything else.
    static bool ParseNumber(const wxString& text, double& value);

    // Cells to clipboard text: a tab between columns, a line feed after each row but the last.
    static wxString CellsToText(const std::vector<std::vector<wxString>>& cells);
    // Clipboard text to cells: rows at CR, LF or CR LF, columns at tabs; a last empty line
    // (the text ending in a line end) adds no row.
    static std::vector<std::vector<wxString>> TextToCells(const wxString& text);
};
