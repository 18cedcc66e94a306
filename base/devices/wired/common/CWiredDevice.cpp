#include "CWiredDevice.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredFrameDecoder.h"
#include "CWiredFrameReader.h"
#include "CWiredIdentification.h"
#include "CWiredOutputChanges.h"
#include "CProgressSink.h"

#include <wx/intl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Room for the longest reply a request of the drivers asks for.
constexpr uint16_t WIRED_REPLY_SPACE = 64;
constexpr int WIRED_WORD16_BYTES = 2;
constexpr int WIRED_WORD32_BYTES = 4;

} // namespace

CWiredDevice::CWiredDevice(int device_index, const Traits& traits)
    : CDevice(device_index), m_reply_length(traits.reply_length), m_commands(traits.commands),
      m_trace_name(traits.trace_name), m_frame_format(traits.format)
{
}

void CWiredDevice::BuildUnit(int model)
{
    if (m_device_index < 0 && model != REPORTED_MODEL) {
        CommonInitialization(model);
        return;
    }
    InitializeDevice();
}

void CWiredDevice::ResetWiredMembers()
{
    m_option_flag = true;
    m_inter_sample_delay = 1;
    m_bytes_per_sec = 100;
    m_channel_setup_index = 10;
    m_channel_setup_value = 0;
}

bool CWiredDevice::OpenKnownUnit(const std::function<bool(int model)>& known)
{
    if (!CWiredIdentification::OpenKnownUnit(*this, known))
        return false;
    CommonInitialization(m_model);
    return true;
}

bool CWiredDevice::RequestIdentity()
{
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestIdentity(*this, reply))
        return false;
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);
    return true;
}

void CWiredDevice::ForgetProtocols() {}

int CWiredDevice::SendDacParameters(int, bool, bool)
{
    return CODE_INVALID_CHANNEL;
}

// ---- The steps of the command set ---------------------------------------------------------------

int CWiredDevice::Stop()
{
    Trace("::Stop() entered\n");
    StopStream(100);
    if (IsOpen()) {
        if (!Request(m_commands.stop, m_commands.stop_value, m_commands.stop_index))
            return CODE_COMMAND_FAILED;
        SyncStatus(false, false, false);
    }
    ForgetProtocols();
    ReleaseRawBuffer();
    m_dac_params_sent = false;
    return 0;
}

int CWiredDevice::StopADConly()
{
    ForgetProtocols();
    if (!IsOpen())
        return 0;
    return Request(m_commands.stop, m_commands.stop_value, m_commands.stop_index) ? 1 : 0;
}

int CWiredDevice::Pause()
{
    if (IsOpen()) {
        m_usb.Pause();
        Sleep(1);
        Request(m_commands.stop, m_commands.pause_value, 0);
    }
    return 0;
}

int CWiredDevice::Restart(unsigned)
{
    if (IsOpen()) {
        Request(m_commands.channel_setup, m_channel_setup_value, m_channel_setup_index);
        m_usb.ReStart();
    }
    return 0;
}

int CWiredDevice::SetDOutput(unsigned output)
{
    return SendDigitalOutputs(m_commands.digital_outputs, output, static_cast<uint16_t>(output & 0xFF));
}

int CWiredDevice::StartAcquisition(int)
{
    return StartStream(0);
}

int CWiredDevice::StartDacs(unsigned outputs, bool fire, bool custom)
{
    if (!IsOpen() || m_commands.protocol_outputs <= 0)
        return 0;
    int code = 0;
    for (int output = 0; output < m_commands.protocol_outputs && output < 32; ++output) {
        if ((outputs & (1u << output)) == 0)
            continue;
        const int sent = SendDacParameters(output, fire, custom);
        if (code == 0)
            code = sent;
    }
    if (CTraceLog::IsEnabled())
        Trace(wxString::Format("::StartDacs: dac_fire = %d \n", static_cast<int>(outputs)));
    return code;
}

int CWiredDevice::StopDacs(unsigned outputs)
{
    if (m_commands.protocol_outputs <= 0 || !IsOpen() || !(outputs & 1u))
        return 0;
    Request(m_commands.stimulator_off, m_commands.off_value, 0);
    ForgetProtocols();
    return 0;
}

int CWiredDevice::ChangeOutputSetting(const CSequenceMessage& message)
{
    return CWiredOutputChanges::Apply(*this, message,
                                      [this](unsigned start, unsigned stop) { return StartThenStopDacs(start, stop); });
}

int CWiredDevice::ChangeStimSettings(CMacroStimUpdateData& changes)
{
    return ApplyStimChanges(changes);
}

// ---- Talking to the unit --------------------------------------------------------------------------

bool CWiredDevice::Request(uint8_t request, uint16_t value, uint16_t index)
{
    uint8_t reply[WIRED_REPLY_SPACE] = {};
    return Request(request, value, index, std::min(m_reply_length, WIRED_REPLY_SPACE), reply);
}

bool CWiredDevice::Request(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply)
{
    if (m_device_index < 0)
        return false;
    return m_usb.UsbVendorCmdRead(request, value, index, length, reply);
}

bool CWiredDevice::RequestOut(uint8_t request, uint16_t value, uint16_t index)
{
    if (m_device_index < 0)
        return false;
    return m_usb.UsbVendorCmdWrite(request, value, index, 0, nullptr);
}

bool CWiredDevice::RequestOut(uint8_t request, uint16_t value, uint16_t index, uint16_t length, const uint8_t* data)
{
    if (m_device_index < 0)
        return false;
    std::array<uint8_t, OUT_BLOCK_LENGTH> stage{};
    const uint16_t bytes = std::min<uint16_t>(length, OUT_BLOCK_LENGTH);
    if (data)
        std::copy(data, data + bytes, stage.begin());
    return m_usb.UsbVendorCmdWrite(request, value, index, bytes, stage.data());
}

void CWiredDevice::Sleep(int ms)
{
    CDeviceSleep::Milliseconds(ms);
}

void CWiredDevice::Trace(const wxString& text) const
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString(m_trace_name) + text);
}

// ---- Parts of the steps -----------------------------------------------------------------------------

int CWiredDevice::CheckedHardwareRate(int& rate)
{
    const double product = std::floor(static_cast<double>(m_oversampling) * static_cast<double>(m_speed));
    rate = 0;
    if (!(product >= 1.0 && product <= static_cast<double>(INT32_MAX)))
        return CODE_COMMAND_FAILED;
    rate = static_cast<int>(product);
    return CheckDevice();
}

int CWiredDevice::BeginPreparation(int& rate)
{
    Trace("::PreStartSetup() entered\n");
    m_dout_value = 0;
    return CheckedHardwareRate(rate);
}

int CWiredDevice::BeginPreparation(int& rate, CProgressSink* progress)
{
    CProgressSink::Or(progress).Message(_("Setting up hardware channels."));
    return BeginPreparation(rate);
}

int CWiredDevice::StartStream(int skip)
{
    Trace("::StartAcquisition() entered\n");
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    return m_usb.StartRecordingDataFromDevice(m_bytes_per_sec, skip);
}

void CWiredDevice::StopStream(int settle_ms)
{
    m_usb.StopRecording();
    Sleep(settle_ms);
}

void CWiredDevice::ReleaseRawBuffer()
{
    m_raw_buffer.reset();
    m_raw_buffer_size = 0;
}

int CWiredDevice::SendDigitalOutputs(uint8_t request, unsigned output, uint16_t word)
{
    if (!IsOpen())
        return CODE_NOT_OPENED;
    m_dout_value = static_cast<uint8_t>(output & 0xFF);
    return Request(request, word, 0) ? 0 : CODE_COMMAND_FAILED;
}

// ---- The unit's frames ------------------------------------------------------------------------------

int CWiredDevice::ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                           wxString& event_text)
{
    const bool words32 = m_frame_format == FrameFormat::TriggerWords32 || m_frame_format == FrameFormat::Words32 ||
                         m_frame_format == FrameFormat::SignedWords32;
    const int word_bytes = words32 ? WIRED_WORD32_BYTES : WIRED_WORD16_BYTES;
    const int code = CWiredFrameReader::Take(*this, word_bytes, StreamWords(), values, capacity, frames, run);
    if (code != 0 || frames == 0)
        return code;
    long marked_frame = -1;
    if (DecodeFrames(frames, values, marked_frame) && event_frame < 0) {
        const wxString text = EventText();
        if (!text.empty()) {
            event_frame = marked_frame;
            event_text = text;
        }
    }
    return 0;
}

int CWiredDevice::StreamWords() const
{
    return static_cast<int>(m_used_analog_channels.size() + m_used_dac_channels.size() + m_used_din_channels.size());
}

bool CWiredDevice::DecodeFrames(int frames, float* values, long& event_frame)
{
    const uint8_t* raw = m_raw_buffer.get();
    const int oversampling = std::max(m_oversampling, 1);
    switch (m_frame_format) {
    case FrameFormat::Words16:
        CWiredFrameDecoder::Decode16(raw, frames, oversampling, m_used_analog_channels, m_used_dac_channels,
                                     m_used_din_channels, values);
        return false;
    case FrameFormat::SignedWords16:
        CWiredFrameDecoder::Decode16Signed(raw, frames, oversampling, m_used_analog_channels, values);
        return false;
    case FrameFormat::ReadBack12Words16:
        CWiredFrameDecoder::Decode16ReadBack12(raw, frames, oversampling, m_used_analog_channels, m_used_dac_channels,
                                               m_used_din_channels, values);
        return false;
    case FrameFormat::MarkedWords16:
        return CWiredFrameDecoder::Decode16Marked(raw, frames, oversampling, m_used_analog_channels,
                                                  m_used_dac_channels, m_used_din_channels, values, event_frame);
    case FrameFormat::TriggerWords32:
        return CWiredFrameDecoder::Decode32(raw, frames, oversampling, m_used_analog_channels, m_used_dac_channels,
                                            m_used_din_channels, values, event_frame);
    case FrameFormat::Words32: {
        long unmarked = -1; // no trigger line: bit 0 is part of the count
        CWiredFrameDecoder::Decode32(raw, frames, oversampling, m_used_analog_channels, m_used_dac_channels,
                                     m_used_din_channels, values, unmarked);
        return false;
    }
    case FrameFormat::SignedWords32:
        CWiredFrameDecoder::Decode32Signed(raw, frames, oversampling, m_used_analog_channels, values);
        return false;
    }
    return false;
}

wxString CWiredDevice::EventText() const
{
    return wxString();
}

void CWiredDevice::PushAmplifierMode(CHardwareChannel& channel, const AmplifierMode& row, int mode_type)
{
    const Channel_Mode mode = {row.range, -row.range, row.full_scale, 65535.0f,   -row.full_scale,
                               0.0f,      row.gain,   wxString(),     wxString(), row.code};
    channel.PushChannelModeSetting(mode, _("mV"), wxGetTranslation(row.label), row.high_pass, row.low_pass, 0,
                                   mode_type);
}
