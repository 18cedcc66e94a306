// The online cross-time channel: measures over windows after each trigger event.
#pragma once

#include "CZvoOnlineGenericFn.h"
#include "FunctionParser.h"

#include <wx/string.h>

#include <array>
#include <cstdint>

// An event is a crossing of the trigger channel (param3): rising when the start level L1
// (param4) is not above the trigger level L2 (extra value 12): armed below L1, fired above
// L2; falling otherwise. Each event opens a selection of S = (int)(param1·fs) frames, the
// first not before the initial delay D = (int)(param2·fs). Measures A to D (extra values 0
// to 11: kind, window start and end in seconds after the event) each take the mean,
// maximum or minimum of their source over their window; at the selection's end the
// expression over A, B, C, D gives the value, which is held until the next selection ends.
//
// Online, triggering by marks and the times to the extremes (kinds 3 and 4) do not exist:
// kinds 3 and 4 hold their source's value at the event. Online a window holds only the
// frames from the event to the selection's end, and the mean still divides by the full
// window length. A trigger channel outside 0 to 255 gives no events. A measure whose
// window holds no sample is 0.
class CZvoCrossTimeChData final : public CZvoOnlineGenericFn
{
public:
    static constexpr size_t NUM_EXTRA_VALUES = 13;
    static constexpr int NUM_MEASURES = 4;

    enum Kind
    {
        MEAN = 0,
        MAXIMUM = 1,
        MINIMUM = 2,
        TIME_TO_MAXIMUM = 3,
        TIME_TO_MINIMUM = 4,
    };

    // A measure's window in samples relative to the event, from its times in seconds.
    struct Window
    {
        int start; // (int)(start time · fs)
        int end;   // (int)(end time · fs + 1), one past the last sample
        int Length() const { return end - start; }
    };
    static Window WindowOf(double start_seconds, double end_seconds, double fs);
    // The trigger channel that param3 names: -1 for marks, -2 for a value that names none.
    static int TriggerSource(double param3);

    explicit CZvoCrossTimeChData(CCompChannelSettings* settings);
    ~CZvoCrossTimeChData() override;

    float Eval(const float* frame) override;

private:
    struct Measure
    {
        int kind = 0;
        Window window{0, 0};
        int channel = -1; // -1 when not used
        float accumulator = 0;
        bool has_value = false; // an extreme has seen a sample of its window
        int64_t open = 0;
        int64_t close = 0;
    };
    bool Fires(float t);
    void OpenSelection(const float* frame);
    void Accumulate(const float* frame);
    void CloseSelection();

    std::array<Measure, NUM_MEASURES> m_measures;
    int m_trigger_channel;
    float m_start_level;
    float m_trigger_level;
    bool m_rising;
    int64_t m_selection_length;
    int64_t m_selection_end;
    int64_t m_gate;
    int64_t m_frame;
    float m_output;
    bool m_waiting;
    bool m_active;
    bool m_usable; // the definition holds the 13 extra values
    wxString m_expression;
    FunctionParser m_parser;
};
