/*
 * Edits a private copy of the stimulus-response settings through two cursors, one per list, so the
 * settings passed in stay untouched. Templates shared by stimuli and responses keep the cursor
 * rules the same for both. A cursor may point outside its list after a selection or a rewind;
 * loading repairs it, while storing only checks it and refuses.
 */
#include "CStimRespWorkingCopy.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes the repaired index back through current, so a later store hits the entry that was loaded.
// An empty list returns -1 but leaves current as it was.
template <class T> int ToLoad(const std::vector<T>& entries, int& current)
{
    if (entries.empty())
        return -1;
    if (current < 0 || current >= static_cast<int>(entries.size()))
        current = 0;
    return current;
}

template <class T> bool Remove(std::vector<T>& entries, int index, int& current)
{
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return false;
    entries.erase(entries.begin() + index);
    // Moves current even when another entry was selected. Removing index 2 of four gives 1;
    // removing index 0 gives -1, which becomes 0 while entries remain.
    current = index - 1;
    if (current < 0 && !entries.empty())
        current = 0;
    return true;
}

template <class T> bool Valid(const std::vector<T>& entries, int current)
{
    return current >= 0 && current < static_cast<int>(entries.size());
}

} // namespace

double CStimRespWorkingCopy::WholeNumber(double value, double min, double max)
{
    // Needs min <= max, as std::clamp requires. Halves round away from zero, so 2.5 becomes 3.
    return std::round(std::clamp(value, min, max));
}

void CStimRespWorkingCopy::Reset(const CStimRespMeasurementSettings& settings)
{
    m_settings = settings;
    m_stimulus = 0;
    m_response = 0;
}

int CStimRespWorkingCopy::StimulusToLoad()
{
    return ToLoad(m_settings.m_stimuli, m_stimulus);
}

int CStimRespWorkingCopy::ResponseToLoad()
{
    return ToLoad(m_settings.m_responses, m_response);
}

bool CStimRespWorkingCopy::StoreStimulus(const wxString& name, const wxString& mask, int32_t attached_channel)
{
    if (!Valid(m_settings.m_stimuli, m_stimulus))
        return false;
    CStimParameters& stimulus = m_settings.m_stimuli[size_t(m_stimulus)];
    stimulus.m_name = name;
    stimulus.m_mark_mask = mask;
    stimulus.m_correct_response_channel = StoredChannel(attached_channel);
    return true;
}

bool CStimRespWorkingCopy::StoreResponse(const wxString& name, int measurement, int32_t attached_channel,
                                         double threshold, double from, double to)
{
    if (!Valid(m_settings.m_responses, m_response))
        return false;
    CStimRespMeasurement& response = m_settings.m_responses[size_t(m_response)];
    response.m_name = name;
    // Negative means no choice was made, so the stored kind survives while the name, threshold and
    // window are still overwritten.
    if (measurement >= 0)
        response.m_measurement = measurement;
    if (attached_channel >= 0)
        response.m_channel = attached_channel;
    response.m_threshold = threshold;
    response.m_start_time = from;
    response.m_stop_time = to;
    return true;
}

void CStimRespWorkingCopy::StoreMarkers(int32_t attached_channel, double threshold, double max_offset)
{
    // Any negative value collapses to -1 here, because StoredChannel converts only NONE_ENTRY and
    // passes other values through.
    m_settings.m_marker_channel = attached_channel < 0 ? -1 : StoredChannel(attached_channel);
    m_settings.m_marker_threshold = threshold;
    m_settings.m_max_offset = max_offset;
}

int CStimRespWorkingCopy::AddStimulus()
{
    m_settings.m_stimuli.emplace_back();
    m_stimulus = static_cast<int>(m_settings.m_stimuli.size()) - 1;
    return m_stimulus;
}

int CStimRespWorkingCopy::AddResponse()
{
    m_settings.m_responses.emplace_back();
    m_response = static_cast<int>(m_settings.m_responses.size()) - 1;
    return m_response;
}

bool CStimRespWorkingCopy::RemoveStimulus(int index)
{
    return Remove(m_settings.m_stimuli, index, m_stimulus);
}

bool CStimRespWorkingCopy::RemoveResponse(int index)
{
    return Remove(m_settings.m_responses, index, m_response);
}
