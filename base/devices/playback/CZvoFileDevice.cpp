#include "CZvoFileDevice.h"

#include "CDeviceSleep.h"
#include "CDeviceThreadStarter.h"
#include "CFileThread.h"
#include "CPlaybackEntry.h"
#include "CTraceLog.h"
#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"
#include "CZvoUiHook.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"
#include "ZvoPlaybackEvents.h"
#include "ZvoQueueEvent.h"

#include <wx/intl.h>
#include <wx/utils.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr float CREATION_RATE = 100.0f;
constexpr int CREATION_CHANNELS = 4;
constexpr int RAW_SAMPLE_BYTES = 2;
constexpr uint32_t FILE_CHANNEL_CODE = 3;

// One mode: range ±5, slope 1, offset 0, mode code 1; the caller names it.
Channel_Mode PassThroughMode(const wxString& name, uint32_t usb_code)
{
    return Channel_Mode{5.0f, -5.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1, wxT("Volts"), name, usb_code};
}

} // namespace

CZvoFileDevice::CZvoFileDevice() = default;

CZvoFileDevice::CZvoFileDevice(int device_index) : CDevice(device_index)
{
    InitializeDevice();
}

CZvoFileDevice::CZvoFileDevice(int device_index, int model) : CDevice(device_index)
{
    if (device_index < 0) {
        CommonInitialization(model);
        return;
    }
    InitializeDevice();
}

CZvoFileDevice::CZvoFileDevice(const CZvoFileDevice& other) : CDevice(other) {}

CZvoFileDevice& CZvoFileDevice::operator=(const CZvoFileDevice& other)
{
    if (this == &other)
        return *this;
    JoinPacing();
    CDevice::operator=(other);
    m_release_interval_ms = DEFAULT_RELEASE_INTERVAL_MS;
    m_pacing.SetRate(static_cast<int64_t>(CREATION_RATE));
    m_repeat_count = 0;
    m_num_file_channels = CREATION_CHANNELS;
    m_samples.clear();
    m_frames_released = 0;
    m_read_index = 0;
    m_rows_consumed = 0;
    m_frames_delivered = 0;
    m_filename.clear();
    return *this;
}

CZvoFileDevice::~CZvoFileDevice()
{
    JoinPacing();
}

int CZvoFileDevice::InitializeDevice()
{
    CTraceLog::Append("CZvoFileDevice::InitializeDevice() entered\n");
    m_model = MODEL;
    CommonInitialization(MODEL);
    m_running = false;
    return CODE_NO_DEVICE;
}

int CZvoFileDevice::CommonInitialization(int model)
{
    m_sync_family = 0;
    if (model != MODEL)
        return 0;

    m_speed_shared = false;
    m_filename.clear();
    const wxString chosen = CZvoPromptHook::GetOpenFileName(_("Open a Zarvo Playback file"), m_filename,
                                                            _("Zarvo PlayBack file (*.zvoply)|*.zvoply"));
    if (!chosen.empty()) {
        m_filename = chosen;
        ZvoQueueEvent(*this, wxEVT_ZVO_ON_FILEDEVICE_LOADED, -1, m_filename);
    }

    m_din_channels.clear();
    m_dac_channels.clear();
    m_analog_channels.clear();
    m_used_analog_channels.clear();
    m_used_dac_channels.clear();
    m_used_din_channels.clear();
    m_samples.clear();
    SetDeviceName(wxT("ZVOFile"));
    m_serial_number = m_filename;
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = RAW_SAMPLE_BYTES;
    m_num_file_channels = CREATION_CHANNELS;
    SetRates(CREATION_RATE);
    m_analog_channels.resize(CREATION_CHANNELS);
    for (CAnalogInChannel& channel : m_analog_channels) {
        channel.SetNumChModes(1, 0);
        channel.PushChannelModeSetting(PassThroughMode(wxT("BNC"), 0));
    }
    return 0;
}

void CZvoFileDevice::SetRates(float speed)
{
    m_max_speed = speed;
    m_single_device_rate = speed;
    m_chain_rate = speed;
    m_pacing.SetRate(static_cast<int64_t>(speed));
}

int CZvoFileDevice::SetInputMode()
{
    CTraceLog::Append("CZvoFileDevice::SetInputMode() entered\n");
    return 0;
}

int CZvoFileDevice::ChangeOutputSetting(const CSequenceMessage&)
{
    return 0;
}

int CZvoFileDevice::CheckDevice()
{
    return 0;
}

int CZvoFileDevice::SetDOutput(unsigned)
{
    return CODE_NOT_SUPPORTED;
}

int CZvoFileDevice::StartDacs(unsigned, bool, bool)
{
    return 0;
}

int CZvoFileDevice::StopDacs(unsigned)
{
    return 0;
}

int CZvoFileDevice::Pause()
{
    return 0;
}

// ---- Reading the playback entry.

int CZvoFileDevice::LoadFilePiece(wxZipInputStream& zip, wxString& name)
{
    if (!name.Contains(PLAYBACK_FILE))
        return CODE_NO_DEVICE;
    CZvoUiHook::BusyCursor busy;
    CPlaybackEntry entry;
    const int code = entry.Read(zip);
    if (entry.HasValidHeader() && code != CODE_MEMORY) {
        // A new replay's samples and channels may not change under a running one.
        JoinPacing();
        ApplyEntry(entry);
    }
    if (code == 0)
        return 0;
    CZvoMessageHook::ShowMessage(_("Error reading playback file"), _("Message"), wxOK | wxCENTRE);
    return code;
}

void CZvoFileDevice::ApplyEntry(CPlaybackEntry& entry)
{
    m_repeat_count = entry.m_repeat_count;
    m_num_file_channels = entry.m_num_channels;
    m_samples = std::move(entry.m_samples);
    m_read_index = 0;
    SetDeviceName(wxT("ZVOFile"));
    m_serial_number = m_filename;
    SetRates(static_cast<float>(entry.m_speed));
    BuildChannels(entry.m_num_channels, entry.m_names, FILE_CHANNEL_CODE);

    // The pause of a timer step: 10 ms, or one row's time at a low rate.
    const double speed = entry.m_speed;
    m_release_interval_ms = speed > 100.0 ? DEFAULT_RELEASE_INTERVAL_MS : static_cast<int>(1000.0 / speed);
}

void CZvoFileDevice::BuildChannels(int count, const wxArrayString& names, uint32_t usb_code)
{
    // The used lists point into the channels; the device set-up fills them again.
    m_used_analog_channels.clear();
    m_analog_channels.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CAnalogInChannel& channel = m_analog_channels[static_cast<size_t>(i)];
        channel.SetNumChModes(1, 0);
        if (static_cast<size_t>(i) < names.size())
            channel.PushChannelModeSetting(PassThroughMode(wxString(), usb_code), _("Volts"),
                                           names[static_cast<size_t>(i)], -1, -1, 0, 0);
        else
            channel.PushChannelModeSetting(PassThroughMode(wxT("BNC"), usb_code));
    }
}

// ---- Replay.

int CZvoFileDevice::StartAcquisition(int)
{
    JoinPacing();
    m_frames_released = 0;
    m_read_index = 0;
    m_rows_consumed = 0;
    m_frames_delivered = 0;
    m_pacing.Start();
    m_running = true;
    m_thread = CDeviceThreadStarter::Launch<CFileThread>(this);
    if (!m_thread) {
        m_running = false;
        return CODE_MEMORY;
    }
    CTraceLog::Append("CZvoFileDevice::StartAcquisition() entered\n");
    return 0;
}

int CZvoFileDevice::Restart(unsigned)
{
    return StartAcquisition(0);
}

int CZvoFileDevice::Stop()
{
    CTraceLog::Append("CZvoFileDevice::Stop() entered\n");
    JoinPacing();
    m_raw_buffer.reset();
    m_raw_buffer_size = 0;
    return 0;
}

int CZvoFileDevice::StopADConly()
{
    CTraceLog::Append("CZvoFileDevice::Stop() entered\n");
    JoinPacing();
    return 0;
}

void CZvoFileDevice::JoinPacing()
{
    m_running = false;
    CDeviceThreadStarter::Join(m_thread);
}

int CZvoFileDevice::OnRecordTimer()
{
    ReleaseDueRows();
    CDeviceSleep::Milliseconds(m_release_interval_ms);
    return 0;
}

void CZvoFileDevice::ReleaseDueRows()
{
    // One writer at a time (the pacing thread, or the caller of a timer step); the count only
    // grows, so a reader never sees a row taken back.
    const int64_t due = m_pacing.RowsDue();
    if (due > m_frames_released.load())
        m_frames_released.store(due);
}

void CZvoFileDevice::PacingMain()
{
    // Whatever the interval, the thread looks at the clock every slice: a row is released at
    // most one slice after it fell due, and a stop is seen within one slice.
    const int step_ms = std::max(1, std::min(m_release_interval_ms, PACING_SLICE_MS));
    while (m_running) {
        ReleaseDueRows();
        CDeviceSleep::Milliseconds(step_ms);
    }
    m_running = false;
}

int CZvoFileDevice::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>&, wxString&)
{
    const int64_t rows_per_frame = std::max(1, m_oversampling);
    const int64_t available = (m_frames_released.load() - m_rows_consumed.load()) / rows_per_frame;
    if (available < 1)
        return m_running ? CODE_WAITING_FOR_DATA : ERROR_RECORDING_NOT_STOPPED;

    frames = 0;
    const size_t columns = static_cast<size_t>(std::max(1, m_num_file_channels));
    // A frame holds the device's total of used channels; the analog ones come first and
    // are the only ones this device has.
    const size_t width = m_used_analog_channels.size();
    const size_t stride = std::max(width, static_cast<size_t>(std::max(0, m_num_channels_used)));
    if (m_samples.size() < columns || stride == 0 || capacity <= 0)
        return 0;
    const int64_t fit = static_cast<int64_t>(static_cast<size_t>(capacity) / stride);
    const int64_t passes = std::min(fit, available);
    const CAnalogInChannel* const first = m_analog_channels.data();
    float* out = values;
    for (int64_t pass = 0; pass < passes; ++pass) {
        for (int64_t row = 0; row < rows_per_frame; ++row) {
            // Whole rows only: after the last one the replay goes on with the first.
            if (m_read_index + columns > m_samples.size())
                m_read_index = 0;
            // Each channel takes its own column of the row.
            for (CAnalogInChannel* channel : m_used_analog_channels) {
                const ptrdiff_t column = channel - first;
                if (column >= 0 && static_cast<size_t>(column) < columns)
                    channel->ClockDataIn(m_samples[m_read_index + static_cast<size_t>(column)]);
            }
            m_read_index += columns;
        }
        for (CAnalogInChannel* channel : m_used_analog_channels)
            *out++ = static_cast<float>(channel->GetCurrentValue());
        for (size_t k = width; k < stride; ++k)
            *out++ = 0.0f;
        m_rows_consumed += rows_per_frame;
        ++m_frames_delivered;
        ++frames;
    }
    return 0;
}
