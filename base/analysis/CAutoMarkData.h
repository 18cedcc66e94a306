// The settings of the peak-analysis automark pass over the blocks of a document.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// Where the pass measures peaks on one channel: from a start mark to a stop mark of the
// document (mark identifiers; -1 for the document's start and end), cut into windows whose
// starts and stops are found by marks, by the block start or by level crossings, each with
// an offset in seconds. It can mark each peak's maximum and minimum and report chosen peak
// parameters, one row per window. The pass keeps its progress here (the found flags and
// the running peak number), so one record serves a whole run over all blocks. A value type.
class CAutoMarkData
{
public:
    // Bits of m_mark_flags.
    enum MarkFlag : uint32_t
    {
        MARK_MAXIMUM = 0x1,     // a mark "Peak_Max#n" at each peak's largest sample
        MARK_MINIMUM = 0x2,     // a mark "Peak_Min#n" at each peak's smallest sample
        READY = 1u << 24,       // the record was set up; the pass works only with it
        STOP_FOUND = 1u << 30,  // the stop mark was met: later blocks are not visited
        START_FOUND = 1u << 31, // the start mark was met (or marking begins at the start)
    };
    // Bits of m_parameter_mask, one for each reported parameter.
    enum Parameter : uint32_t
    {
        MAX_AMPLITUDE = 1,
        MIN_AMPLITUDE = 2,
        MAX_MIN_AMPLITUDE = 4,
        MID_AMPLITUDE = 8,
        LATENCY = 16,
        RISE_TIME = 32,
        FALL_TIME = 64,
        LEADING_SLOPE = 128,
        TRAILING_SLOPE = 256,
        MAX_SLOPE = 512,
        MIN_SLOPE = 1024,
        LOW_WIDTH = 2048,
        MID_WIDTH = 4096,
        TOP_WIDTH = 8192,
        TIME_AT_MAX_SLOPE = 16384,
        TIME_AT_MIN_SLOPE = 32768,
    };
    // Elements of m_selection_settings; 4 to 8 are read by the peak measurement.
    enum Selection : size_t
    {
        START_KIND = 0,   // 0 mark, 1 block start, 2 rising, 3 falling crossing
        START_OFFSET = 1, // seconds
        STOP_KIND = 2,    // as the start kinds, and 4 the window's start
        STOP_OFFSET = 3,  // seconds
        PEAK_TYPE = 4,    // 0 positive, above 0 negative
        BASELINE_SECONDS = 5,
        UPPER_LEVEL = 6,  // percent of the peak amplitude
        MIDDLE_LEVEL = 7, // the pulse-width level
        LOWER_LEVEL = 8,
        NUM_SELECTION_SETTINGS = 9,
    };

    int64_t m_start_mark = -1;
    int64_t m_stop_mark = -1;
    // Mapped channel index of the measured channel; the marks go on it.
    int32_t m_channel = 0;
    // Number of the next window.
    int32_t m_peak_number = 0;
    double m_start_level = 0;
    double m_stop_level = 0;
    uint32_t m_mark_flags = 0;
    std::vector<double> m_selection_settings{0, 0, 0, 0, 0, 0, 75, 50, 25};
    // The start mark text, "^^", the stop mark text.
    wxString m_selection_texts;
    uint32_t m_parameter_mask = 0;

    bool Has(uint32_t flag) const { return (m_mark_flags & flag) == flag; }
};
