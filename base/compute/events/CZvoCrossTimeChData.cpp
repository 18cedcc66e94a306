/*
 * Turns a stream of frames into a held value: a trigger crossing opens a selection, its frames
 * feed up to four windowed measures, and the first frame past it evaluates the expression over
 * them. Eval drives this and must be called once per frame in order, because m_frame is the only
 * clock and the window bounds are absolute frame numbers. The arming state in m_waiting links the
 * steps: Fires clears it, and opening or closing a selection sets it again.
 */
#include "CZvoCrossTimeChData.h"

#include "CSampleIndex.h"

#include <algorithm>
#include <cmath>

CZvoCrossTimeChData::Window CZvoCrossTimeChData::WindowOf(double start_seconds, double end_seconds, double fs)
{
    // The + 1 makes the end sample count: 0 to 0.5 s at fs = 100 gives 0 and 51, a length of 51
    // samples.
    return {CSampleIndex::Truncated32(start_seconds * fs), CSampleIndex::Truncated32(end_seconds * fs + 1)};
}

int CZvoCrossTimeChData::TriggerSource(double param3)
{
    if (std::isnan(param3))
        return -2;
    const int32_t channel = CSampleIndex::Truncated32(param3);
    return channel >= -1 && channel <= 255 ? channel : -2;
}

CZvoCrossTimeChData::CZvoCrossTimeChData(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_trigger_channel(TriggerSource(settings->m_parameters[3])),
      m_start_level(static_cast<float>(settings->m_parameters[4])), m_trigger_level(0), m_rising(true),
      m_selection_length(0), m_selection_end(0), m_gate(0), m_frame(-1), m_output(0), m_waiting(true), m_active(false),
      m_usable(settings->m_extra_parameters.size() >= NUM_EXTRA_VALUES), m_expression(settings->m_expression)
{
    const double fs = settings->m_parameters[0];
    const std::vector<double>& extra = settings->m_extra_parameters;
    // Parse returns -1 on success. After a failure m_expression becomes "A" as well, so the letter
    // search below binds measure A alone.
    if (m_parser.Parse(m_expression.wc_str(), 4, 'A', 'B', 'C', 'D') != -1) {
        m_expression = wxT("A");
        m_parser.Parse(m_expression.wc_str(), 4, 'A', 'B', 'C', 'D');
    }
    if (m_usable) {
        m_trigger_level = static_cast<float>(extra[12]);
        for (int k = 0; k < NUM_MEASURES; ++k) {
            Measure& m = m_measures[static_cast<size_t>(k)];
            m.kind = CSampleIndex::Truncated32(extra[static_cast<size_t>(3 * k)]);
            m.window = WindowOf(extra[static_cast<size_t>(3 * k + 1)], extra[static_cast<size_t>(3 * k + 2)], fs);
            const int channel = settings->m_source_channels[k];
            // A measure whose letter does not occur in the expression stays at -1, is never read
            // from the frame and enters the expression as 0.
            m.channel =
                channel >= 0 && m_expression.find(static_cast<wchar_t>('A' + k)) != wxString::npos ? channel : -1;
        }
    }
    // The negation makes equal levels count as rising.
    m_rising = !(m_start_level > m_trigger_level);
    m_selection_length = CSampleIndex::Truncated32(settings->m_parameters[1] * fs);
    m_gate = CSampleIndex::Truncated32(settings->m_parameters[2] * fs);
    m_selection_end = m_gate + m_selection_length;
    // Marks (-1), invalid numbers (-2) and a definition with too few extra values all end as -1,
    // on which Eval returns the initial 0 for good.
    if (!m_usable || m_trigger_channel < 0)
        m_trigger_channel = -1;
}

CZvoCrossTimeChData::~CZvoCrossTimeChData() = default;

bool CZvoCrossTimeChData::Fires(float t)
{
    // Firing takes two samples: one strictly on the near side of the start level arms, and only a
    // later one can fire. Rising with L1 = 1 and L2 = 3, the samples 2, 0.5, 2, 4 do nothing, arm,
    // do nothing, fire.
    if (m_waiting) {
        if (m_rising ? t < m_start_level : t > m_start_level)
            m_waiting = false;
        return false;
    }
    return m_rising ? t > m_trigger_level : t < m_trigger_level;
}

void CZvoCrossTimeChData::OpenSelection(const float* frame)
{
    m_gate = m_frame;
    m_selection_end = m_frame + m_selection_length;
    m_active = true;
    m_waiting = true;
    for (Measure& m : m_measures) {
        m.open = m_frame + m.window.start;
        m.close = m_frame + m.window.end;
        m.accumulator = 0;
        m.has_value = false;
        // The other kinds hold the value at the event.
        if (m.channel >= 0 && m.kind != MEAN && m.kind != MAXIMUM && m.kind != MINIMUM) {
            m.accumulator = frame[m.channel];
            m.has_value = true;
        }
    }
    // The event frame itself belongs to the selection; Eval accumulates only from the next frame
    // on.
    Accumulate(frame);
}

// The frame counts for every bound measure whose window holds it; the first value of a
// window starts its extreme.
void CZvoCrossTimeChData::Accumulate(const float* frame)
{
    for (Measure& m : m_measures) {
        // The window is half open: an event at frame 100 with bounds 0 and 51 takes frames 100 to
        // 150.
        if (m.channel < 0 || m.open > m_frame || m.close <= m_frame)
            continue;
        const float v = frame[m.channel];
        if (m.kind == MEAN) {
            m.accumulator += v;
        } else if (m.kind == MAXIMUM || m.kind == MINIMUM) {
            if (!m.has_value)
                m.accumulator = v;
            else
                m.accumulator = m.kind == MAXIMUM ? std::max(m.accumulator, v) : std::min(m.accumulator, v);
            m.has_value = true;
        }
    }
}

void CZvoCrossTimeChData::CloseSelection()
{
    double values[NUM_MEASURES] = {};
    for (size_t k = 0; k < m_measures.size(); ++k) {
        const Measure& m = m_measures[k];
        // A mean never sets has_value, so it is exempt from that test. The length test keeps its
        // divisor above 0.
        if (m.channel < 0 || m.window.Length() <= 0 || (m.kind != MEAN && !m.has_value))
            continue;
        values[k] = m.kind == MEAN ? m.accumulator / static_cast<float>(m.window.Length()) : m.accumulator;
    }
    const double result = m_parser.Eval(values);
    // An expression that cannot be evaluated, such as a division by 0, outputs 0 instead of
    // keeping the previous value.
    m_output = m_parser.GetEvalError() == FunctionParser::EVAL_OK ? static_cast<float>(result) : 0.0f;
    m_waiting = true;
    m_active = false;
}

float CZvoCrossTimeChData::Eval(const float* frame)
{
    ++m_frame;
    if (m_frame < m_gate || m_trigger_channel < 0)
        return m_output;
    if (m_active && m_frame < m_selection_end) {
        Accumulate(frame);
        return m_output;
    }
    // With an event at frame 100 and S = 50, frame 150 closes the selection. Closing sets
    // m_waiting, so this same frame can arm the trigger but not fire it.
    if (m_active)
        CloseSelection();
    if (Fires(frame[m_trigger_channel]))
        OpenSelection(frame);
    return m_output;
}
