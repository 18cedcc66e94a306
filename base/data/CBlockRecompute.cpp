// CBlock: bringing the computed channels up to date, and the store table.
#include "CBlock.h"
#include "ZvoErrorCodes.h"
#include "CProgressSink.h"
#include "CZvoUiHook.h"

#include <wx/intl.h>

#include <algorithm>

int CBlock::UpdateChannelData(CAcquisitionSettings& document, CProgressSink* sink)
{
    // While recorded, the worker owns the channels and runs the computed channels' own
    // evaluators: only the tables are refreshed, and only while paused.
    if (IsBeingRecorded()) {
        if (!IsPausedForReading())
            return ERROR_RECORDING_NOT_STOPPED;
        m_display_data.assign(NUM_MAPPED_CHANNELS, nullptr);
        m_channel_delays.resize(NUM_MAPPED_CHANNELS, 0);
        RefreshRawStores();
        RefreshComputedStores();
        return 0;
    }
    CZvoUiHook::BusyCursor busy;
    m_display_data.assign(NUM_MAPPED_CHANNELS, nullptr);
    bool forced = false;
    if (document.m_comp_settings.size() != m_comp_channels.size()) {
        MatchComputedChannels(document);
        forced = true;
    }
    m_channel_delays.resize(NUM_MAPPED_CHANNELS, 0);
    const int64_t points = RefreshRawStores();
    if (m_gaze_data.HaveGazePointSettingsChanged())
        forced = true;
    const int result = RecomputeChannels(document, sink, points, forced);
    if (sink)
        sink->Message(wxString::Format(_("Done Calculating data for Block %d"), m_block_number + 1));
    CProgressSink::Or(sink).Step(0);
    m_last_calc_result = result;
    return result;
}

// The raw stores, changed bits and samples per value; returns the largest sample count.
int64_t CBlock::RefreshRawStores()
{
    int64_t points = 0;
    for (CDataChannel* channel : m_all_channels) {
        const int64_t count =
            channel->GetDisplayDataVector(m_display_data, m_changed_channels, m_samples_per_value.data());
        points = std::max(points, count);
    }
    return points;
}

void CBlock::RefreshComputedStores()
{
    for (CComputedDataChannel& channel : m_comp_channels)
        channel.PublishStore(m_display_data, m_changed_channels);
}

// One computed channel per definition of the document, each with the document's units
// record; the block's own records grow to match, and are never shortened here.
void CBlock::MatchComputedChannels(const CAcquisitionSettings& document)
{
    const size_t wanted = document.m_comp_settings.size();
    std::vector<CChannelUnitsSettings>& own = m_acq_settings.m_comp_calibration;
    for (size_t r = m_comp_channels.size(); r < wanted && r < document.m_comp_calibration.size(); ++r)
        own.push_back(document.m_comp_calibration[r]);
    m_comp_channels.resize(wanted);
    for (size_t j = 0; j < wanted; ++j) {
        const int mapped_index = CAcquisitionSettings::FIRST_COMPUTED_INDEX + static_cast<int>(j);
        const CChannelUnitsSettings units =
            j < document.m_comp_calibration.size() ? document.m_comp_calibration[j] : CChannelUnitsSettings();
        m_comp_channels[j].SetCalibrationFunction(units, mapped_index);
    }
}

// In definition order, so that a computed channel can use earlier ones as sources. The
// result is the first positive code that differs from the last pass's.
int CBlock::RecomputeChannels(CAcquisitionSettings& document, CProgressSink* sink, int64_t points, bool forced)
{
    int result = 0;
    bool taken = false;
    const size_t count = std::min(m_comp_channels.size(), document.m_comp_settings.size());
    for (size_t i = 0; i < count; ++i) {
        if (sink)
            sink->Message(wxString::Format(_("Calculating data for Block %d: Computed Channel %d"), m_block_number + 1,
                                           static_cast<int>(i) + 1));
        CZvoUiHook::WakeUpIdle();
        CCompChannelSettings& definition = document.m_comp_settings[i];
        definition.m_online_calc_list = document.m_online_calc_list;
        definition.m_start_barometric_pressure = m_acq_settings.m_barometric_pressure;
        const int code = m_comp_channels[i].GetCompDisplayDataVector(
            definition, &m_acq_settings, m_display_data, m_changed_channels, points, m_channel_delays.data(), forced,
            &m_marks, &m_gaze_data, sink);
        if (!taken && code > 0 && code != m_last_calc_result) {
            result = code;
            taken = true;
        }
    }
    return result;
}

const std::deque<float>* CBlock::GetConstDataVector(int mapped_index, float& speed) const
{
    speed = static_cast<float>(m_acq_settings.m_speed);
    if (mapped_index < 0 || mapped_index >= NUM_MAPPED_CHANNELS ||
        static_cast<size_t>(mapped_index) >= m_display_data.size())
        return nullptr;
    return m_display_data[static_cast<size_t>(mapped_index)];
}
