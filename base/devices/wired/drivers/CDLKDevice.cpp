/*
 * Drives a four-input recorder whose scale depends on a measurement made at opening: the offsets
 * are found first, then built into the channel tables, and last the serial and firmware text is
 * read. The tables hold copies of m_ch_offset, so a new measurement takes effect only when
 * CommonInitialization runs again. The measurement starts and stops sampling itself and reads the
 * pipe directly, so it belongs before a recording. Stop ends the stream first, then clears the
 * outputs, then stops the unit.
 */
#include "CDLKDevice.h"
#include "DlkRequests.h"
#include "ZvoErrorCodes.h"

#include <wx/intl.h>

#include <cstdint>

namespace {

constexpr int DLK_DIGITAL_LINES = 4;
constexpr uint8_t DLK_OUTPUT_LINES = 0x0F;
// The offset measurement: inputs 1 to 4 at 1000 raw samples per second in all, one block of
// 64 scans read straight from the pipe, scans 5 to 19 averaged.
constexpr uint16_t OFFSET_CONTROL = 0x000F;
constexpr uint16_t OFFSET_RELOAD = 0xA240;
constexpr uint32_t OFFSET_BLOCK_BYTES = 512;
constexpr int OFFSET_FIRST_SCAN = 5;
constexpr int OFFSET_SCANS = 15;

const char* NameOfDlk(int model)
{
    return model == 11 ? "804" : "DLK800";
}

} // namespace

CDLKDevice::CDLKDevice(int device_index, int model) : CDLKFamilyDevice(device_index, "CDLKDevice")
{
    // Filled before BuildUnit, because the channel tables copy these values and the array has no
    // initialiser of its own.
    m_ch_offset.fill(NO_OFFSET);
    BuildUnit(model);
}

int CDLKDevice::CommonInitialization(int model)
{
    m_firmware_level = 0;
    m_sync_family = 0;
    if (!IsDlkModel(model))
        return 0;
    SetDeviceName(NameOfDlk(model));
    m_num_din_lines = DLK_DIGITAL_LINES;
    m_num_dout_lines = DLK_DIGITAL_LINES;
    m_bytes_per_sample = 2;
    m_max_speed = 10000.0f;
    m_single_device_rate = 1000.0f;
    m_chain_rate = 1000.0f;
    m_speed_shared = false;
    m_analog_channels.assign(INPUTS, CAnalogInChannel());
    for (int input = 0; input < INPUTS; ++input) {
        // The offset is the voltage of count 0 and 10 V that of count 65535, so an offset of -10.1
        // V tilts the scale about its top end.
        const Channel_Mode mode = {10.0f, -10.0f, 10.0f,   65535.0f, m_ch_offset[static_cast<size_t>(input)],
                                   0.0f,  1,      "Volts", "Record", 0};
        CAnalogInChannel& channel = m_analog_channels[static_cast<size_t>(input)];
        channel.SetNumChModes(1, 0);
        channel.PushChannelModeSetting(mode);
    }
    m_dac_channels.clear();
    m_din_channels.assign(1, CDigInputChannel());
    return 0;
}

int CDLKDevice::InitializeDevice()
{
    Trace("::InitializeDevice() entered\n");
    const bool known = OpenUnit(IsDlkModel);
    // The result is not checked: after a failed measurement the opening goes on with -10 V.
    if (known)
        FindOffset();
    CommonInitialization(m_model);
    if (!known)
        return CODE_NO_DEVICE;
    return ReadInformation() ? 0 : CODE_RESTART_HARDWARE;
}

int CDLKDevice::SetInputMux(int setting)
{
    if (!IsDlkModel(m_model))
        return -1;
    uint8_t status = 0xFF;
    if (!Request(dlk::REQ_INPUT_MUX, static_cast<uint16_t>(setting), dlk::INPUT_MUX_INDEX, 1, &status))
        return -1;
    // A status byte lies in 0 to 255, so it cannot be confused with the -1 of a failure.
    return status;
}

int CDLKDevice::FindOffset()
{
    m_ch_offset.fill(NO_OFFSET);
    if (!IsDlkModel(m_model) || SetInputMux(dlk::INPUT_MUX_OFFSETS) != dlk::INPUT_MUX_ACCEPTED)
        return CODE_COMMAND_FAILED;
    Sleep(10);
    Request(dlk::REQ_START, OFFSET_CONTROL, OFFSET_RELOAD);
    uint8_t block[OFFSET_BLOCK_BYTES] = {};
    // A failed or short read gives no mean: the offsets stay, but the unit is still put back.
    const bool measured = m_usb.UsbDataRead(OFFSET_BLOCK_BYTES, block);
    if (measured) {
        for (int input = 0; input < INPUTS; ++input) {
            double sum = 0;
            for (int scan = OFFSET_FIRST_SCAN; scan < OFFSET_FIRST_SCAN + OFFSET_SCANS; ++scan) {
                // Words are low byte first, INPUTS to a scan: index 2 in scan 5 lies at 2 * (4 * 5
                // + 2) = 44.
                const size_t at = static_cast<size_t>(2 * (INPUTS * scan + input));
                sum += static_cast<double>(block[at] | (block[at + 1] << 8));
            }
            const double mean = sum / OFFSET_SCANS;
            // A mean count of 32768 gives -10 V, and 33096 gives about -10.1 V.
            m_ch_offset[static_cast<size_t>(input)] = static_cast<float>(-20.0 * mean / 65536.0);
        }
    }
    Sleep(10);
    RequestStop();
    SetInputMux(dlk::INPUT_MUX_NORMAL);
    return measured ? 0 : CODE_COMMAND_FAILED;
}

int CDLKDevice::Stop()
{
    Trace("::Stop() entered\n");
    StopStream(100);
    if (IsOpen()) {
        // A refusal returns before the stop request is sent and before the raw buffer is released.
        if (SetDOutput(0) > 0)
            return CODE_COMMAND_FAILED;
        Sleep(100);
        if (!RequestStop())
            return CODE_COMMAND_FAILED;
    }
    ReleaseRawBuffer();
    return 0;
}

int CDLKDevice::SetDOutput(unsigned output)
{
    // Higher bits are dropped, not refused: 0x1F becomes 0x0F.
    const unsigned lines = output & DLK_OUTPUT_LINES;
    return SendDigitalOutputs(dlk::REQ_DIGITAL_OUTPUTS, lines, static_cast<uint16_t>(lines));
}
