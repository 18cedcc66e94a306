// A chart recording from the acquisition module's devices into a block being recorded, read
// and saved on a thread of its own the way the data module's recording worker does it.
#pragma once

#include "CAcquisitionModule.h"
#include "CAcquisitionSettings.h"
#include "CDacChannelSettings.h"
#include "CDisplayChannel.h"
#include "CMark.h"
#include "COnlineBlock.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace zvotest {

class RecordingRun
{
public:
    struct Options
    {
        double speed = 1000;
        bool analog = true;   // every unit's analog inputs
        bool output = false;  // every unit's stimulator outputs, recorded
        bool digital = false; // the digital input of the first unit
        int analog_mode = 0;
        // Frames asked for per read; 0: as many as are buffered, as the worker asks.
        int frames_per_read = 0;
        // Frames one read may deliver at most.
        int capacity_frames = 16384;
        unsigned ring = 100000;
        // The outputs that start with the recording (bit per output); -1 as the settings hold.
        int start_stimulator = -1;
        // The protocols of the first outputs, by output number; the others stay as they are.
        std::vector<CDacChannelSettings> protocols;
    };

    RecordingRun(CAcquisitionModule& module, const wxString& folder) : m_module(module), m_folder(folder)
    {
        m_block.p_mark_vector = &m_marks;
    }
    ~RecordingRun() { EndReading(); }
    RecordingRun(const RecordingRun&) = delete;
    RecordingRun& operator=(const RecordingRun&) = delete;

    // Publishes the current devices, chooses the channels, sets up the devices and the block.
    // 0, or the first code.
    int Prepare(const Options& options)
    {
        m_options = options;
        int code = m_module.GetDeviceAcquisitionSettings(m_settings);
        if (code != 0)
            return code;
        m_settings.m_speed = options.speed;
        m_settings.m_ain_used.reset();
        m_settings.m_dac_used.reset();
        m_settings.m_din_used.reset();
        for (int g = 0; options.analog && g < m_settings.m_num_ain_available; ++g) {
            m_settings.m_ain_used.set(static_cast<size_t>(g));
            m_settings.m_ain_calibration.at(static_cast<size_t>(g)).m_mode_index = options.analog_mode;
        }
        for (int g = 0; options.output && g < m_settings.m_num_dac_available; ++g) {
            m_settings.m_dac_used.set(static_cast<size_t>(g));
            m_settings.m_dac_calibration.at(static_cast<size_t>(g)).m_mode_index = 0;
        }
        if (options.digital)
            m_settings.m_din_used.set(0);
        for (size_t g = 0; g < options.protocols.size() && g < m_settings.m_dac_settings.size(); ++g) {
            const DAC_Common_Limits limits = m_settings.m_dac_settings[g].m_limits;
            m_settings.m_dac_settings[g] = options.protocols[g];
            m_settings.m_dac_settings[g].m_limits = limits;
        }
        if (options.start_stimulator >= 0)
            m_settings.m_start_stimulator = options.start_stimulator;
        code = m_module.DeviceSetup(m_settings, options.capacity_frames);
        if (code != 0)
            return code;
        m_units = 0;
        for (CDevice* device : m_module.m_current_devices)
            m_units += device->m_in_use ? 1 : 0;
        m_run_state = COnlineBlock::RUN_SAVING;
        return m_block.SetupChannels(m_settings, m_folder, 0, m_displays, m_run_state, options.ring, nullptr,
                                     Multiple() ? COnlineBlock::MODE_MULTIPLE_CHART : COnlineBlock::MODE_CHART);
    }

    // Starts the devices, then the reading thread. 0, or the start's code.
    int Start()
    {
        int pressure = 0;
        const int code = m_module.Start(0, nullptr, pressure);
        if (code == 0) {
            m_run.store(1);
            m_worker = std::thread([this] { Loop(); });
        }
        return code;
    }

    // Ends the reading thread: the run flag is cleared and the thread joined.
    void EndReading()
    {
        m_run.store(0);
        if (m_worker.joinable())
            m_worker.join();
    }

    // Ends the reading, stops the devices and ends the block's recording.
    void Stop()
    {
        EndReading();
        m_module.Stop();
        m_block.Stop(m_displays);
    }

    // Called on the reading thread after every saved read with the frames saved so far.
    std::function<void(int64_t frames)> m_on_saved;

    int64_t FramesSaved() const { return m_frames_saved.load(); }
    int LastCode() const { return m_last_code.load(); }
    bool Multiple() const { return m_units > 1; }
    // The marks the block handed to the data module's list (read once the run stopped).
    const std::vector<CMark>& Marks() const { return m_marks; }

    CAcquisitionSettings m_settings;
    COnlineBlock m_block;

private:
    void Loop()
    {
        int channels = 0;
        for (CDevice* device : m_module.m_current_devices)
            channels = device->m_in_use ? std::max(channels, device->m_num_channels_used) : channels;
        const int capacity = m_options.capacity_frames * std::max(channels, 1);
        std::vector<float> buffer(static_cast<size_t>(capacity) * static_cast<size_t>(std::max(m_units, 1)));
        while (m_run.load() != 0) {
            int frames = m_options.frames_per_read;
            long event_frame = -1;
            wxString event_text;
            const int code =
                Multiple()
                    ? m_module.ReadMultipleDeviceData(buffer.data(), capacity, frames, event_frame, m_run, event_text)
                    : m_module.ReadData(buffer.data(), capacity, frames, event_frame, m_run, event_text);
            m_last_code.store(code);
            if (frames > 0 && m_run.load() != 0) {
                int64_t count = 0;
                if (Multiple())
                    m_block.SaveOnlineMultipleDeviceData(buffer.data(), capacity, frames, count, m_run_state, -1);
                else
                    m_block.SaveOnlineData(buffer.data(), frames, count, m_run_state, -1);
                // A unit's event becomes a mark at the sample of its frame, counted from
                // the first frame of the read (frame 0 included).
                if (event_frame >= 0 && event_frame < frames)
                    m_block.AddOnlineMark(event_text, -1, m_block.GetSampleCount() - frames + event_frame, false,
                                          MARK_DEVICE);
                const int64_t saved = m_frames_saved.fetch_add(frames) + frames;
                if (m_on_saved)
                    m_on_saved(saved);
            } else if (frames <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    CAcquisitionModule& m_module;
    wxString m_folder;
    Options m_options;
    std::vector<CDisplayChannel> m_displays;
    std::vector<CMark> m_marks;
    int m_run_state = 0;
    int m_units = 0;
    std::atomic<int> m_run{0};
    std::atomic<int64_t> m_frames_saved{0};
    std::atomic<int> m_last_code{0};
    std::thread m_worker;
};

} // namespace zvotest
