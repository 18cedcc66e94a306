// The online reaction time of a correct response to a stimulus mark.
#pragma once

#include "CZvoOnlineGenericFn.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// The block's marks announce stimuli: the stimulus table (the definition's text, one text
// per digital input line 0 to 7, each ended by 0x1D) names for each line the mark text
// that asks for a response on it. A mark is a stimulus for the first line whose text it
// contains. The response channel ch1 holds a word of digital input lines; the reaction
// time in milliseconds runs from the stimulus mark to the first sample at which the
// expected line is 1.
//
// Online, the value holds the latest reaction time; after a response no new one is taken
// for pulse width + 1 frames, and only a later mark can set a new expected line. Offline,
// CalculateCorrectResponse gives one pulse of height T and pulse-width length per stimulus
// answered within the time limit (param1 ms); the pulse width is param2 ms.
//
// Threads. Eval runs on the recording worker, while the GUI may change the marks under
// the block's marks mutex: given that mutex, Eval reads the last mark under it.
class CZvoOnlineCorrectResponse final : public CZvoOnlineGenericFn
{
public:
    static constexpr int NUM_LINES = 8;
    static constexpr wchar_t STIMULUS_SEPARATOR = 0x1D;

    explicit CZvoOnlineCorrectResponse(CCompChannelSettings* settings);
    ~CZvoOnlineCorrectResponse() override;

    float Eval(const float* frame) override;
    // The mutex that guards the mark list; null when nothing else changes it.
    void SetMarksMutex(std::mutex* mutex) { m_marks_mutex = mutex; }

    // Writes the offline pulses into the first n samples of output (which hold zeros) from
    // the first n samples of response. Returns 0.
    int CalculateCorrectResponse(const std::deque<float>& response, std::deque<float>& output, int64_t n) const;

    // The expected-lines mask of a mark text: 1 shifted by the first line whose stimulus
    // text it contains, 0 when it is no stimulus.
    unsigned MatchStimulus(const wxString& text) const;
    const wxString& GetStimulusText(int line) const { return m_stimulus[static_cast<size_t>(line)]; }
    int GetTimeLimit() const { return m_time_limit; }
    int GetPulseWidth() const { return m_pulse_width; }

private:
    // Under the marks mutex: the most recent mark, matched when it is new; its sample index
    // into sample_index. False when the list is empty.
    bool FollowLastMark(int64_t& sample_index);
    static double ResponseTime(int64_t frames, double fs);

    float m_last_reaction_time;
    int64_t m_frame_counter;
    int m_time_limit;  // samples
    int m_pulse_width; // samples
    bool m_holding;
    int m_hold_counter;
    int64_t m_last_mark_index;
    std::array<wxString, NUM_LINES> m_stimulus;
    unsigned m_expected_lines;
    std::mutex* m_marks_mutex;
};
