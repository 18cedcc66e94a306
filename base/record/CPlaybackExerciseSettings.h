// A lab exercise that plays blocks of a recording back in a chosen order.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <vector>

// A plain value type with its own text record, the lines BEGIN_EXERCISE to END_EXERCISE.
class CPlaybackExerciseSettings
{
public:
    CPlaybackExerciseSettings() = default;
    CPlaybackExerciseSettings(const CPlaybackExerciseSettings&) = default;
    CPlaybackExerciseSettings& operator=(const CPlaybackExerciseSettings&) = default;
    virtual ~CPlaybackExerciseSettings() = default;

    // Writes the five lines of the record; returns 0.
    int WriteFile(wxOutputStream& stream) const;
    // Reads one record from the stream's current position: true when it ended with its
    // END_EXERCISE line, false when the stream ended first (the record keeps what was read).
    bool ReadFile(wxInputStream& stream);

    wxString m_name;                   // one line of text
    std::vector<int> m_block_index;    // blocks to play, in playing order
    std::vector<int> m_block_loopback; // loop-back flag per entry of m_block_index
    int m_header_value = 1;            // the number on the BEGIN_EXERCISE line

private:
    void Reset();
};
