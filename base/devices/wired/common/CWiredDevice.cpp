#include "CWiredDevice.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredFrameDecoder.h"
#include "CWiredFrameReader.h"
#include "CWiredOutputChanges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Room for the longest reply a request of the drivers asks for.
constexpr uint16_t WIRED_REPLY_SPACE = 64;
constexpr int WIRED_WORD16_BYTES = 2;
constexpr int WIRED_WORD32_BYTES = 4;

} // namespace

CWiredDevice::CWiredDevice(int device_index, const char* trace_name, FrameFormat format, uint16_t reply_length)
    : CDevice(device_index), m_reply_length(reply_length), m_trace_name(trace_name), m_frame_format(format)
{
}

void CWiredDevice::BuildUnit(int model)
{
    if (m_device_index < 0) {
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

int CWiredDevice::SendDacParameters(int, bool, bool)
{
    return CODE_INVALID_CHANNEL;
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

void CWiredDevice::Sleep(int ms)
{
    CDeviceSleep::Milliseconds(ms);
}

void CWiredDevice::Trace(const wxString& text) const
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString(m_trace_name) + text);
}

// ---- Steps of the operations ----------------------------------------------------------------------

bool CWiredDevice::HardwareRate(int& rate) const
{
    const double product = std::floor(static_cast<double>(m_oversampling) * static_cast<double>(m_speed));
    rate = 0;
    if (!(product >= 1.0 && product <= static_cast<double>(INT32_MAX)))
        return false;
    rate = static_cast<int>(product);
    return true;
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

void CWiredDevice::PauseStream(uint8_t request, uint16_t value, uint16_t index)
{
    if (!IsOpen())
        return;
    m_usb.Pause();
    Sleep(1);
    Request(request, value, index);
}

void CWiredDevice::RestartStream(uint8_t setup_request)
{
    if (!IsOpen())
        return;
    Request(setup_request, m_channel_setup_value, m_channel_setup_index);
    m_usb.ReStart();
}

int CWiredDevice::SendDigitalOutputs(uint8_t request, unsigned output, uint16_t word)
{
    if (!IsOpen())
        return CODE_NOT_OPENED;
    m_dout_value = static_cast<uint8_t>(output & 0xFF);
    return Request(request, word, 0) ? 0 : CODE_COMMAND_FAILED;
}

int CWiredDevice::StartProtocols(unsigned outputs, bool fire, bool custom, int count)
{
    if (!IsOpen())
        return 0;
    int code = 0;
    for (int output = 0; output < count; ++output) {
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

int CWiredDevice::ChangeOutputSetting(const CSequenceMessage& message)
{
    return CWiredOutputChanges::Apply(*this, message,
                                      [this](unsigned start, unsigned stop) { return StartThenStopDacs(start, stop); });
}

// ---- The unit's frames ------------------------------------------------------------------------------

int CWiredDevice::ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                           wxString& event_text)
{
    const int word_bytes = m_frame_format == FrameFormat::TriggerWords32 ? WIRED_WORD32_BYTES : WIRED_WORD16_BYTES;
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
    }
    return false;
}

wxString CWiredDevice::EventText() const
{
    return wxString();
}
