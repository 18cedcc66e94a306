// The measurements of the two-cursor calculations: spirometry, one ECG beat, one pressure
// cycle or one peak, over the region between two cursors of a channel's display buffer.
#pragma once

#include <wx/string.h>

#include <deque>
#include <functional>
#include <vector>

// One object per calculation: it holds the display values, their rate in points per
// second, the clock of a display point and the number format, and each routine turns the
// half-open region start .. end - 1 into one text (and one number) per parameter. A routine
// that cannot place its landmarks returns false and leaves the texts and numbers as they
// were ("-" and 0 after construction). Points outside the values held read as 0.
class CTwoCursorCalculation
{
public:
    enum Kind
    {
        SPIROMETRY = 0,
        ECG = 1,
        BLOOD_PRESSURE = 2,
        PEAK = 3
    };
    static constexpr int NUM_KINDS = 4;
    static constexpr int NUM_SPIRO = 11;
    static constexpr int NUM_ECG = 8;
    static constexpr int NUM_BP = 19;
    static constexpr int NUM_PEAK = 16;

    // Parameter names, entry j naming column j and export bit j. The spirometry
    // abbreviations are never translated; the others pass the message catalog at program
    // load, before any catalog is loaded.
    static const wxString spiro_str[NUM_SPIRO];
    static const wxString ecg_str[NUM_ECG];
    static const wxString bp_str[NUM_BP];
    static const wxString peak_str[NUM_PEAK];

    // The name list and parameter count of a kind (0 to 3); null and 0 for any other.
    static const wxString* Names(int kind);
    static int NumParams(int kind);
    // "%.<precision>f", the format of every numeric text.
    static wxString NumberFormat(int precision);

    using Clock = std::function<wxString(long)>;

    // count: the points held (at most values.size()).
    CTwoCursorCalculation(const std::deque<float>& values, long count, float rate, Clock clock, const wxString& format,
                          int kind);

    bool Spirometry(long start, long end);
    bool Ecg(long start, long end);
    bool BloodPressure(long start, long end);
    // setup: the nine peak settings (entry 4 the direction, 5 the baseline seconds, 6 to
    // 8 the upper, middle and lower levels in percent). Never fails.
    bool Peak(long start, long end, const std::vector<double>& setup);
    // The routine of the kind given at construction; setup is read by the peak kind only.
    bool Run(long start, long end, const std::vector<double>& setup);

    const std::vector<wxString>& Texts() const { return m_texts; }
    const std::vector<double>& Values() const { return m_values; }

private:
    float X(long i) const { return i >= 0 && i < m_count ? m_data[static_cast<size_t>(i)] : 0.0f; }
    void SetNumber(int j, double value);
    void SetClock(int j, long point, double value);
    // The smoothed slope at every point of x, the pass starting at point 0.
    std::vector<float> SlopesFromStart(const std::vector<float>& x) const;
    bool EcgLandmarks(long start, long end, long* points) const;

    // The values beyond count cut off, when the buffer holds more than count.
    std::deque<float> m_trimmed;
    const std::deque<float>& m_data;
    long m_count;
    float m_rate;
    Clock m_clock;
    wxString m_format;
    int m_kind;
    std::vector<wxString> m_texts;
    std::vector<double> m_values;
};
