// The settings of the stimulus-response measurement.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// One stimulus definition: the marks that count as the stimulus and the channel of its
// correct response.
class CStimParameters
{
public:
    CStimParameters() { Reset(); }

    // "Stimulus", every mark, no correct-response channel.
    void Reset();
    // The stimulus's line of the stimulus-response report; channel_title is the title of
    // its correct-response channel.
    wxString GetStimulusString(wxString& channel_title) const;

    wxString m_name;
    // Pattern a mark's text must match, with the wildcards "*" and "?".
    wxString m_mark_mask;
    // Mapped channel index; -1 none.
    int32_t m_correct_response_channel = -1;
};

// One response definition: what is measured on which channel in which window after the
// stimulus.
class CStimRespMeasurement
{
public:
    CStimRespMeasurement() { Reset(); }

    // "Response", channel 0, the mean over 0 to 10 s.
    void Reset();
    // The response's line of the stimulus-response report, numbers with a point whatever
    // the locale; channel_title is the title of m_channel.
    wxString GetResponseString(wxString& channel_title) const;

    wxString m_name;
    int32_t m_channel = 0;
    // 0 mean, 1 maximum, 2 minimum, 3 time to maximum, 4 time to minimum, 5 response time,
    // 6 correct response time.
    int32_t m_measurement = 0;
    double m_threshold = 0;
    // The measurement window in seconds from the stimulus.
    double m_start_time = 0;
    double m_stop_time = 10.0;
};

// The stimuli and responses of the document, with the marker channel that repositions
// each stimulus start. A plain value type; a new set has both lists empty and no marker
// channel.
class CStimRespMeasurementSettings
{
public:
    // The record from "BEGIN_StimRespMeasurementSettings:" to its end line, fields
    // separated by 0x1D; a separator or line end in a name or mask is written as a blank.
    // 0, or ERROR_OPENING_BUFFER_FOR_WRITING when the stream fails.
    int WriteFile(wxOutputStream& stream) const;
    // Replaces the stimuli and responses by those of the record at the stream's position,
    // reading up to its end line (or an evoked-potential topography end line, or the end of
    // the stream); the marker values change only with a begin line. Without the record it
    // stops at the IMU settings or the "END_FILE" line that follow it in the views entry and
    // leaves that line in the stream for their reader. 0, or
    // ERROR_OPENING_BUFFER_FOR_READING when the stream is not readable.
    int LoadFile(wxInputStream& stream);

    std::vector<CStimParameters> m_stimuli;
    // Mapped channel index; -1 no repositioning.
    int32_t m_marker_channel = -1;
    double m_marker_threshold = 0;
    // The largest allowed shift of the stimulus start, seconds.
    double m_max_offset = 0;
    std::vector<CStimRespMeasurement> m_responses;
};
