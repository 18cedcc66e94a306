// The values of the ECG analysis's set-up controls and their place in its settings record.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

// One plain value per set-up control of the ECG analysis, with the initial values the set-up
// panel shows. Load and Store move them from and to the 42 numbers of the analysis's
// settings record; SettingsText writes them as the lines that head the analysis's exports.
// Numbers read from a file are converted with saturation (NaN gives 0); the controls clamp
// them to their ranges afterwards.
struct CECGSetupValues
{
    static constexpr size_t NUM_SETTINGS = 42;
    // Below this many numbers a stored record counts as absent.
    static constexpr size_t MIN_LOADED_SETTINGS = 33;
    static constexpr int NUM_LIMITS = 7;
    static constexpr int NUM_WAVE_POINTS = 6;
    // The artifact limits in the order of the set-up page.
    enum Limit
    {
        LIMIT_RATE,
        LIMIT_R_AMPLITUDE,
        LIMIT_ACTIVITY,
        LIMIT_NOISE,
        LIMIT_MINIMUM,
        LIMIT_P_AMPLITUDE,
        LIMIT_T_AMPLITUDE,
    };
    // The wave-point rows in the order of the set-up page.
    enum WavePoint
    {
        P_BEGIN,
        P_END,
        Q_BEGIN,
        S_END,
        T_BEGIN,
        T_END,
    };
    // The record's numbers of each limit pair (minimum, maximum).
    static const std::array<std::array<size_t, 2>, NUM_LIMITS> LIMIT_SETTINGS;
    // The record's number of each wave point's percentage, and of its method (-1: not kept).
    static const std::array<size_t, NUM_WAVE_POINTS> PERCENT_SETTINGS;
    static const std::array<int, NUM_WAVE_POINTS> METHOD_SETTINGS;

    int data_range = 0;
    int sensitivity = 10;
    int average = 5;
    bool average_in_seconds = false;
    int qrs_width = 35;
    int pre_p_baseline = 20;
    int max_pr = 100;
    int min_rt = 0;
    int max_rt = 200;
    int cycle_duration = 1000;
    int qtc_type = 0;
    int st_point = 50;
    int isoelectric = 0;
    bool p_larger_than_r = false;
    bool inverted_t = false;
    int ignore_first = 0;
    std::array<std::array<double, 2>, NUM_LIMITS> limits = {
        {{10, 1000}, {0, 10000}, {0, 1000000}, {0, 1000000}, {0, 1000000}, {-1000000, 1000000}, {-1000000, 1000000}}};
    std::array<int, NUM_WAVE_POINTS> methods = {};
    std::array<double, NUM_WAVE_POINTS> percents = {};

    // Takes what a stored record holds. A record of fewer than 33 numbers loads nothing and
    // returns false. Any shorter than 42 is completed to 42 first; the P and T amplitude
    // limits it lacks become -100000 and 100000. The numbers 33 to 37 are taken only when
    // the record held them. Each limit pair is put in order.
    bool Load(std::vector<double>& settings);
    // Writes every control's number into a record of exactly 42; 17 and 18, the detection
    // thresholds, stay as they are.
    void Store(std::vector<double>& settings) const;
    // The averaging span as the record keeps it: minus the seconds, or the cycles.
    double SignedAverage() const { return average_in_seconds ? -double(average) : double(average); }
    // Puts each limit pair in order, the smaller first.
    void OrderLimits();

    // The lines that head the exports: the channel, the data range (with its start, length
    // and end for a selection; start_ms is milliseconds since the epoch, or has_start false),
    // the averaging span, the intervals, the artifact limits and the wave-point percentages.
    // Numbers in the C locale's "%g" form.
    wxString SettingsText(const wxString& channel_title, bool has_start, int64_t start_ms,
                          double selection_length) const;
    // The record's first text: the start ("^"-separated date, time, milliseconds) and the
    // selection length, each followed by "^", then a line end.
    static wxString SelectionText(bool has_start, int64_t start_ms, double selection_length);
    // A number as "%g" writes it in the C locale.
    static wxString FormatG(double value);
};
