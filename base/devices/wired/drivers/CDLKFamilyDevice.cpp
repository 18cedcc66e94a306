/*
 * Runs the request sequence common to two USB units: open and identify, read the information text,
 * start, pause and stop. StartAcquisition turns the channel, oversampling and speed settings into
 * one control and timer pair, keeps the accepted pair for a restart and then starts the
 * transport's stream. The derived classes decide which models they take through the predicate they
 * give to OpenUnit.
 */
#include "CDLKFamilyDevice.h"
#include "DlkRequests.h"
#include "ZvoErrorCodes.h"

#include "CWiredIdentification.h"

namespace {

constexpr int DLK_WORD_BYTES = 2;

constexpr CWiredDevice::CommandSet CommandsDlk()
{
    CWiredDevice::CommandSet commands;
    // Restart sends the last start request again.
    commands.channel_setup = dlk::REQ_START;
    commands.stop = dlk::REQ_STOP;
    commands.stop_value = dlk::STOP_VALUE;
    commands.stop_index = dlk::STOP_INDEX;
    commands.pause_value = dlk::STOP_VALUE;
    commands.digital_outputs = dlk::REQ_DIGITAL_OUTPUTS;
    return commands;
}

} // namespace

CDLKFamilyDevice::CDLKFamilyDevice(int device_index, const char* trace_name)
    : CWiredDevice(device_index, Traits{trace_name, FrameFormat::Words16, 0, CommandsDlk()})
{
}

int CDLKFamilyDevice::FirmwareLevelOf(const wxString& text)
{
    return CWiredIdentification::FirmwareLevelOf(text);
}

bool CDLKFamilyDevice::OpenUnit(const std::function<bool(int model)>& known)
{
    return CWiredIdentification::OpenKnownUnit(*this, known);
}

bool CDLKFamilyDevice::ReadInformation()
{
    Sleep(10);
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestBlock(*this, dlk::REQ_INFORMATION, reply.data(), dlk::INFORMATION_LENGTH))
        return false;
    m_serial_number = CWiredIdentification::TextFromReply(reply.data(), reply.size());
    // Parsed from the text just stored, so the order matters; a text ending in F12 gives level 12.
    m_firmware_level = FirmwareLevelOf(m_serial_number);
    return true;
}

bool CDLKFamilyDevice::RequestStop()
{
    return Request(dlk::REQ_STOP, dlk::STOP_VALUE, dlk::STOP_INDEX);
}

// ---- Recording ------------------------------------------------------------------------------------

int CDLKFamilyDevice::StartAcquisition(int)
{
    Trace("::StartAcquisition() entered\n");
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    const dlk::StartRequest start = dlk::StartRequestFor(InputMask(), m_din_used[0], m_oversampling, m_speed);
    if (!start.fits) {
        Trace(wxString::Format("::StartAcquisition: no sampling timer for %d samples per second\n", start.total));
        return CODE_COMMAND_FAILED;
    }
    if (!Request(dlk::REQ_START, start.control, start.reload))
        return CODE_COMMAND_FAILED;
    // Kept only once the unit has accepted them, so a refused start leaves the earlier pair in
    // place.
    m_channel_setup_value = start.control;
    m_channel_setup_index = start.reload;
    // The total counts words per second: 4000 of them make 8000 bytes per second.
    m_bytes_per_sec = start.total * DLK_WORD_BYTES;
    return m_usb.StartRecordingDataFromDevice(m_bytes_per_sec, 0);
}

int CDLKFamilyDevice::StopADConly()
{
    // A closed unit has nothing to stop and counts as success.
    if (IsOpen() && !RequestStop())
        return CODE_COMMAND_FAILED;
    return 0;
}

int CDLKFamilyDevice::Pause()
{
    if (IsOpen()) {
        m_usb.Pause();
        Sleep(1);
        RequestStop();
    }
    return 0;
}

int CDLKFamilyDevice::ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                               wxString& event_text)
{
    // The base call changes frames to the count delivered, so the count asked for is kept first:
    // 10 asked and 0 delivered becomes the waiting code, while 0 asked and 0 delivered stays 0.
    const int wanted = frames;
    const int code = CWiredDevice::ReadData(values, capacity, frames, event_frame, run, event_text);
    if (code == 0 && frames == 0 && wanted > 0)
        return CODE_WAITING_FOR_DATA;
    return code;
}
