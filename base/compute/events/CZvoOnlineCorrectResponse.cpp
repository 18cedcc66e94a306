/*
 * Measures the time from a stimulus mark to the first sample with the expected input line on, by
 * two separate routes. Eval works frame by frame from the last mark and keeps its state in
 * members, while CalculateCorrectResponse scans all marks over stored samples and changes no
 * member. Both use MatchStimulus to turn a mark text into a line mask and ResponseTime to turn
 * frames into milliseconds.
 */
#include "CZvoOnlineCorrectResponse.h"

#include "CDigitalLineLevel.h"
#include "CMark.h"
#include "CSampleIndex.h"

#include <algorithm>

// Both durations go from milliseconds to samples: 200 ms at fs = 500 is 100. The frame counter
// starts at -1 so that the first frame is number 0, comparable with the sample index of a mark.
CZvoOnlineCorrectResponse::CZvoOnlineCorrectResponse(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_last_reaction_time(0), m_frame_counter(-1),
      m_time_limit(CSampleIndex::Truncated32(settings->m_parameters[0] * settings->m_parameters[1] / 1000)),
      m_pulse_width(CSampleIndex::Truncated32(settings->m_parameters[0] * settings->m_parameters[2] / 1000)),
      m_holding(false), m_hold_counter(0), m_last_mark_index(-1), m_expected_lines(0), m_marks_mutex(nullptr)
{
    // Empty pieces count: piece k is the text of line k.
    const wxString& table = settings->m_expression;
    size_t line = 0;
    size_t start = 0;
    // Pieces beyond the eighth are ignored, and lines without a piece keep an empty text. After
    // the last piece start is length + 1, which ends the loop.
    while (line < m_stimulus.size() && start <= table.length()) {
        size_t end = table.find(STIMULUS_SEPARATOR, start);
        if (end == wxString::npos)
            end = table.length();
        m_stimulus[line++] = table.substr(start, end - start);
        start = end + 1;
    }
}

CZvoOnlineCorrectResponse::~CZvoOnlineCorrectResponse() = default;

unsigned CZvoOnlineCorrectResponse::MatchStimulus(const wxString& text) const
{
    for (size_t k = 0; k < m_stimulus.size(); ++k) {
        if (!m_stimulus[k].empty() && text.find(m_stimulus[k]) != wxString::npos)
            return 1u << k;
    }
    return 0;
}

double CZvoOnlineCorrectResponse::ResponseTime(int64_t frames, double fs)
{
    return static_cast<double>(frames * 1000) / fs;
}

bool CZvoOnlineCorrectResponse::FollowLastMark(int64_t& sample_index)
{
    // The lock must last until the return, since last refers to an element of the guarded list.
    std::unique_lock<std::mutex> lock;
    if (m_marks_mutex)
        lock = std::unique_lock<std::mutex>(*m_marks_mutex);
    if (m_marks == nullptr || m_marks->empty())
        return false;
    const CMark& last = m_marks->back();
    // The id is remembered whether or not the text matches, so each mark is examined at most once.
    if (last.m_mark_id != m_last_mark_index) {
        if (m_expected_lines == 0)
            m_expected_lines = MatchStimulus(last.m_text);
        m_last_mark_index = last.m_mark_id;
    }
    sample_index = last.m_sample_index;
    return true;
}

float CZvoOnlineCorrectResponse::Eval(const float* frame)
{
    ++m_frame_counter;
    int64_t sample_index = 0;
    if (m_holding) {
        // Still answers 0 when the marks are gone meanwhile.
        {
            std::unique_lock<std::mutex> lock;
            if (m_marks_mutex)
                lock = std::unique_lock<std::mutex>(*m_marks_mutex);
            if (m_marks == nullptr || m_marks->empty())
                return 0.0f;
        }
        // The answered mark is already remembered by its id, so clearing the mask keeps it from
        // being answered twice.
        m_expected_lines = 0;
        // With a pulse width of 3 the counter passes 0, 1 and 2, and the fourth frame ends the
        // hold.
        if (m_hold_counter >= m_pulse_width)
            m_holding = false;
        else
            ++m_hold_counter;
        return m_last_reaction_time;
    }
    if (!FollowLastMark(sample_index))
        return 0.0f;
    float x = 0;
    if (ReadFirstSource(frame, x) && (m_expected_lines & CDigitalLineLevel::LineWord(x)) != 0) {
        m_holding = true;
        m_hold_counter = 0;
        m_last_reaction_time =
            static_cast<float>(ResponseTime(m_frame_counter - sample_index, m_settings->m_parameters[0]));
    }
    return m_last_reaction_time;
}

int CZvoOnlineCorrectResponse::CalculateCorrectResponse(const std::deque<float>& response, std::deque<float>& output,
                                                        int64_t n) const
{
    if (m_marks == nullptr)
        return 0;
    // Clipping n to both buffers keeps every index below in range.
    n = std::min<int64_t>({n, static_cast<int64_t>(response.size()), static_cast<int64_t>(output.size())});
    const double fs = m_settings->m_parameters[0];
    for (const CMark& mark : *m_marks) {
        const unsigned mask = MatchStimulus(mark.m_text);
        const int64_t a = mark.m_sample_index;
        const int64_t e = a + m_time_limit;
        if (mask == 0 || a < 0 || a >= n || e <= a)
            continue;
        // The limit is exclusive: a mark at 1000 with a limit of 100 samples is searched from 1000
        // to 1099.
        for (int64_t j = a; j < n && j < e; ++j) {
            if ((mask & CDigitalLineLevel::LineWord(response[static_cast<size_t>(j)])) == 0)
                continue;
            const float t = static_cast<float>(ResponseTime(j - a, fs));
            // The pulse starts at the response, not at the mark, and is cut off at n. Where pulses
            // overlap, the mark later in the list overwrites.
            const int64_t end = std::min<int64_t>(j + m_pulse_width, n);
            for (int64_t k = j; k < end; ++k)
                output[static_cast<size_t>(k)] = t;
            break;
        }
    }
    return 0;
}
