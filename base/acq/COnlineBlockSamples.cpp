// COnlineBlock: the distribution of each pass of frames, on the recording worker.
#include "COnlineBlock.h"

#include "CZvoOnlineGenericCalcFn.h"
#include "CProgressSink.h"

#include <wx/intl.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

// How the raw values of one frame are written.
enum class WritePath
{
    DISPLAY,    // ring and stored data
    PRETRIGGER, // ring and stored data, and the value into the pre-trigger buffer
    SAVE,       // ring, stored data and buffer file
};

// The length of a stop time or sweep time in samples: speed x time + 0.5, truncated.
int64_t SamplesIn(double speed, double seconds)
{
    const double samples = std::trunc(speed * seconds + 0.5);
    if (!(samples >= 0))
        return 0;
    if (samples > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(samples);
}

} // namespace

void COnlineBlock::AdvanceRing()
{
    if (++m_online_index >= static_cast<uint32_t>(m_online_buffer_size))
        m_online_index = 0;
}

// Start mode 2 waits for a unit's trigger input (the frame of the pass it came in, counted
// from 0; below 0: none), the others for the trigger event.
bool COnlineBlock::TriggerFires(int64_t external_trigger)
{
    if (m_acq_settings.m_start_mode == 2)
        return external_trigger >= 0;
    return m_trigger_event.CheckEvent(m_current_values, p_user_parameters);
}

// The sink belongs to the GUI thread: the text waits for its event loop.
void COnlineBlock::OnTriggerReceived()
{
    CProgressSink* sink = m_progress;
    if (!sink)
        return;
    CallAfter([sink] { sink->Message(_("Trigger Received")); });
}

// The stored data begins afresh with the kept pre-trigger frames, oldest first; they pass
// through ring position 0 only, so the ring starts again at 0 with the next frame.
void COnlineBlock::OnChartTrigger(int& run_state)
{
    UpdateBlockStartTime();
    run_state &= ~RUN_WAITING;
    ClearChannelData();
    if (m_pretrigger_points > 0) {
        m_online_index = 0;
        const int zero = 0;
        const uint32_t length = static_cast<uint32_t>(m_pretrigger_buffer_length);
        for (int32_t frame = 0; frame < m_pretrigger_points; ++frame) {
            for (int j = 0; j < m_num_real_ch; ++j) {
                const float raw =
                    m_pretrigger_index < m_pretrigger_buffer.size() ? m_pretrigger_buffer[m_pretrigger_index] : 0.0f;
                m_all_channels[static_cast<size_t>(j)]->WriteAndSaveDataToOnlineBuffer(raw, zero);
                if (++m_pretrigger_index >= length)
                    m_pretrigger_index = 0;
            }
        }
    }
    SetSampleCount(m_pretrigger_points);
    OnTriggerReceived();
}

// Each computed channel sees this frame's raw values and the results of the computed
// channels before it.
void COnlineBlock::RunComputedChannels()
{
    const int pos = static_cast<int>(m_online_index);
    for (int c = 0; c < m_num_comp_ch; ++c) {
        const int index = m_channel_index[m_num_real_ch + c];
        m_current_values[index] =
            m_comp_channels[static_cast<size_t>(c)].WriteCompDataToOnlineBuffer(m_current_values, pos);
    }
}

void COnlineBlock::RunScopeComputedChannels(int offset)
{
    const int pos = static_cast<int>(m_online_index);
    for (int c = 0; c < m_num_comp_ch; ++c) {
        const int index = m_channel_index[m_num_real_ch + c];
        m_current_values[index] =
            m_comp_channels[static_cast<size_t>(c)].WriteScopeDataToOnlineBuffer(m_current_values, pos, offset);
    }
}

// Every value of the pass reaches the buffer files before the worker moves on.
int COnlineBlock::FinishPass(int64_t& count, int result)
{
    for (int j = 0; j < m_num_real_ch; ++j)
        m_all_channels[static_cast<size_t>(j)]->FlushBufferFile();
    count = SampleCount();
    return result;
}

// One chart frame; value(j) is the frame's value of raw channel j. True when the stop time
// was reached: the rest of the pass is dropped.
template <typename Value> bool COnlineBlock::SaveChartFrame(Value value, int& run_state, int64_t external_trigger)
{
    const int state = run_state;
    WritePath path = WritePath::DISPLAY;
    if (state & RUN_DELAYED)
        path = WritePath::DISPLAY;
    else if ((state & RUN_WAITING) && m_pretrigger_points > 0)
        path = WritePath::PRETRIGGER;
    else if ((state & (RUN_SAVING | RUN_WAITING)) == RUN_SAVING)
        path = WritePath::SAVE;

    const int pos = static_cast<int>(m_online_index);
    const int real = m_num_real_ch;
    switch (path) {
    case WritePath::DISPLAY:
        for (int j = 0; j < real; ++j)
            m_current_values[m_channel_index[j]] =
                m_all_channels[static_cast<size_t>(j)]->WriteDataToOnlineBuffer(value(j), pos);
        break;
    case WritePath::PRETRIGGER:
        for (int j = 0; j < real; ++j) {
            const float raw = value(j);
            m_current_values[m_channel_index[j]] =
                m_all_channels[static_cast<size_t>(j)]->WriteDataToOnlineBuffer(raw, pos);
            if (m_pretrigger_index < m_pretrigger_buffer.size())
                m_pretrigger_buffer[m_pretrigger_index] = raw;
            ++m_pretrigger_index;
        }
        if (m_pretrigger_index >= static_cast<uint32_t>(m_pretrigger_buffer_length))
            m_pretrigger_index = 0;
        break;
    case WritePath::SAVE:
        for (int j = 0; j < real; ++j)
            m_current_values[m_channel_index[j]] =
                m_all_channels[static_cast<size_t>(j)]->WriteAndSaveDataToOnlineBuffer(value(j), pos);
        break;
    }
    RunComputedChannels();
    for (const std::unique_ptr<CZvoOnlineGenericCalcFn>& calculator : m_online_calculators)
        calculator->Eval(m_current_values);
    AdvanceRing();
    const int64_t c = SampleCount();
    SetSampleCount(c + 1);

    const int now = run_state;
    if (now & RUN_DELAYED) {
        // The samples of the delay stay in the rings only.
        if (c + 1 >= m_delay_points) {
            run_state &= ~RUN_DELAYED;
            ClearChannelData();
            run_state |= RUN_SAVING;
            UpdateBlockStartTime();
        }
    } else if (!(now & RUN_WAITING) || c < m_pretrigger_points) {
        // Tested in samples: the count set here is the number of samples stored and saved.
        const double stop_time = m_acq_settings.m_stop_time;
        if ((now & RUN_SAVING) && stop_time > 0) {
            const int64_t length = SamplesIn(m_acq_settings.m_speed, stop_time);
            if (c + 1 >= length) {
                SetSampleCount(length);
                run_state |= RUN_STOP_REACHED;
                return true;
            }
        }
    } else if (TriggerFires(external_trigger)) {
        OnChartTrigger(run_state);
    }
    CheckIFEventOccured();
    return false;
}

int COnlineBlock::SaveOnlineData(const float* buffer, long frames, int64_t& count, int& run_state,
                                 int64_t external_trigger)
{
    const long real = m_num_real_ch;
    for (long t = 0; t < frames; ++t) {
        const float* frame = buffer + t * real;
        if (SaveChartFrame([frame](int j) { return frame[j]; }, run_state, external_trigger))
            return FinishPass(count, m_online_buffer_size + static_cast<int>(m_online_index));
    }
    return FinishPass(count, static_cast<int>(m_online_index));
}

// Unit k's i-th value of a frame belongs to the raw channel that follows the channels of
// the units before it; the frame is first assembled by mapped index.
int COnlineBlock::SaveOnlineMultipleDeviceData(const float* buffer, long stride, long frames, int64_t& count,
                                               int& run_state, int64_t external_trigger)
{
    std::array<const float*, NUM_MAPPED> read{};
    const size_t units = std::min(m_unit_channel_count.size(), read.size());
    for (size_t k = 0; k < units; ++k)
        read[k] = buffer + static_cast<long>(k) * stride;
    const auto value = [this](int j) { return m_device_frame[m_channel_index[j]]; };
    for (long t = 0; t < frames; ++t) {
        int j = 0;
        for (size_t k = 0; k < units; ++k) {
            const int n_k = m_unit_channel_count[k];
            for (int i = 0; i < n_k && j < m_num_real_ch; ++i, ++j)
                m_device_frame[m_channel_index[j]] = read[k][i];
            read[k] += n_k;
        }
        if (SaveChartFrame(value, run_state, external_trigger))
            return FinishPass(count, m_online_buffer_size + static_cast<int>(m_online_index));
    }
    return FinishPass(count, static_cast<int>(m_online_index));
}

// Scope frames go to the rings only; a complete sweep goes to the stores and buffer files
// at once. The averaged mode writes the current sweep from ring position n on.
int COnlineBlock::SaveScopeFrames(const float* buffer, long frames, int64_t& count, int& run_state,
                                  int64_t external_trigger, bool single_unit)
{
    const bool averaged = m_acquisition_mode == MODE_AVERAGED_SCOPE;
    const int offset = averaged ? m_online_buffer_size : 0;
    const long real = m_num_real_ch;
    const double sweep_time = m_acq_settings.m_stop_time;
    // Tested in samples, so that the sweep taken from the ring begins where it started.
    const int64_t length = sweep_time > 0 ? SamplesIn(m_acq_settings.m_speed, sweep_time) : 0;
    for (long t = 0; t < frames; ++t) {
        if (m_next_frame_starts_sweep) {
            m_next_frame_starts_sweep = false;
            SetSampleCount(0);
        }
        const float* frame = buffer + t * real;
        const int pos = static_cast<int>(m_online_index);
        for (int j = 0; j < real; ++j)
            m_current_values[m_channel_index[j]] =
                m_all_channels[static_cast<size_t>(j)]->WriteScopeDataToOnlineBuffer(frame[j], pos, offset);
        RunScopeComputedChannels(offset);
        AdvanceRing();
        const int64_t c = SampleCount();
        SetSampleCount(c + 1);

        if ((run_state & RUN_WAITING) && c >= m_pretrigger_points && TriggerFires(external_trigger)) {
            // The frames before the trigger are still in the ring: they count into the sweep.
            run_state &= ~RUN_WAITING;
            SetSampleCount(m_pretrigger_points);
            OnTriggerReceived();
        }
        if (!(run_state & RUN_WAITING) && sweep_time > 0 && SampleCount() >= length) {
            SetSampleCount(length);
            const int end = static_cast<int>(m_online_index);
            for (int j = 0; j < m_num_real_ch; ++j)
                m_all_channels[static_cast<size_t>(j)]->OnSweepAcquired(static_cast<int>(length), end, averaged);
            for (int i = 0; i < m_num_comp_ch; ++i)
                m_comp_channels[static_cast<size_t>(i)].OnSweepAcquired(static_cast<int>(length), end, averaged);
            if (run_state & RUN_SAVING) {
                UpdateBlockStartTime();
                m_sweep_points = length;
            }
            run_state |= RUN_STOP_REACHED;
            if (single_unit)
                run_state |= RUN_END_WORKER;
            else
                m_next_frame_starts_sweep = true;
            if (run_state & RUN_TRIGGERED)
                run_state |= RUN_WAITING;
            return FinishPass(count, m_online_buffer_size + static_cast<int>(m_online_index));
        }
        CheckIFEventOccured();
    }
    return FinishPass(count, static_cast<int>(m_online_index));
}

int COnlineBlock::SaveOnlineScopeData(const float* buffer, long frames, int64_t& count, int& run_state,
                                      int64_t external_trigger)
{
    return SaveScopeFrames(buffer, frames, count, run_state, external_trigger, true);
}

// The data module restarts the units for the next sweep within the same worker.
int COnlineBlock::SaveOnlineMultipleDeviceScopeData(const float* buffer, long, long frames, int64_t& count,
                                                    int& run_state, int64_t external_trigger)
{
    return SaveScopeFrames(buffer, frames, count, run_state, external_trigger, false);
}
