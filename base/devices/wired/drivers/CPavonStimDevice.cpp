/*
 * Drives a stimulator that streams its monitor inputs and has a high-voltage supply which the
 * driver must switch. PreStartSetup switches the supply on, sends the sampling set-up, loads the
 * outputs and only then sends the start request; Stop, StopADConly, a refused start and the
 * destructor switch the supply off again. Pause and Restart halt and resume sampling without
 * touching the supply or sending the set-up again. The first start and Restart both take their
 * value from StartValue, so the unit keeps the same chain role.
 */
#include "CPavonStimDevice.h"
#include "ZvoErrorCodes.h"

#include "CWiredFrameDecoder.h"
#include "CWiredIdentification.h"
#include "CWiredSync.h"

#include <algorithm>
#include <array>
#include <cstdint>

using namespace pavonstim;

namespace {

CWiredDevice::Traits PavonTraits()
{
    // The command set stays empty because this driver sends its own start, halt and restart
    // requests.
    return {"CPavonStimDevice", CWiredDevice::FrameFormat::Words16, COMMAND_LENGTH, {}};
}

// The sampling rate of the device set-up's tables: both ADC rates are 1000, so that speeds
// below 1000 samples per second are oversampled.
constexpr float UNIT_ADC_RATE = 1000.0f;
constexpr float MAX_SPEED = 20000.0f;
constexpr int MONITOR_MODE_ROOM = 3;
constexpr int OUTPUT_MODE_ROOM = 2;

} // namespace

CPavonStimDevice::CPavonStimDevice(int device_index, int model) : CWiredDevice(device_index, PavonTraits())
{
    BuildUnit(model);
}

CPavonStimDevice::~CPavonStimDevice()
{
    // Never leave the high voltage on behind a driver that is gone.
    SetStimHVPowerSupply(false);
}

// ---- Identification and tables -----------------------------------------------------------------

int CPavonStimDevice::CommonInitialization(int)
{
    // The reset comes first, so that the values set below are not lost to it. The model argument
    // is ignored: the same tables are built for whatever model is passed.
    ResetWiredMembers();
    m_sync_family = 2;
    m_din_channels.clear();
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = 2;
    m_max_speed = MAX_SPEED;
    m_single_device_rate = UNIT_ADC_RATE;
    m_chain_rate = UNIT_ADC_RATE;
    m_speed_shared = false;
    SetDeviceName("Pavon-Stimulation");

    m_analog_channels.resize(NUM_MONITORS);
    for (int i = 0; i < NUM_MONITORS; ++i) {
        CAnalogInChannel& input = m_analog_channels[static_cast<size_t>(i)];
        input.SetNumChModes(MONITOR_MODE_ROOM, 0);
        for (const CTevraModeRow& row : MONITOR_MODES)
            row.PushTo(input);
        input.SetLabel(wxString::Format("O%d", i + 1));
    }
    m_dac_channels.resize(NUM_OUTPUTS);
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        CDacChannel& output = m_dac_channels[static_cast<size_t>(i)];
        output.SetNumChModes(OUTPUT_MODE_ROOM, 0);
        for (const CTevraModeRow& row : OUTPUT_MODES)
            row.PushTo(output);
        output.SetParameters(dac_PAVONHV_common_limits);
        output.SetLabel(wxString::Format("S%d", i + 1));
        // Each output gets its own copy of the default record and pulses, so editing one leaves
        // the others alone.
        std::copy(DEFAULT_RECORD.begin(), DEFAULT_RECORD.end(), RecordOf(i));
        std::copy(DEFAULT_PULSES.begin(), DEFAULT_PULSES.end(), PulsesOf(i));
    }
    return 0;
}

int CPavonStimDevice::InitializeDevice()
{
    Trace("::InitializeDevice() entered\n");
    if (!OpenKnownUnit([](int model) { return model == MODEL; }))
        return CODE_NO_DEVICE;
    // A unit still running from an earlier session is halted and given 100 ms before it is asked
    // to identify itself.
    Send(REQ_HALT, 0, 0);
    Sleep(100);
    std::array<uint8_t, BLOCK_LENGTH> reply{};
    if (!CWiredIdentification::RequestBlock(*this, REQ_IDENTIFY, reply.data(), BLOCK_LENGTH))
        return CODE_RESTART_HARDWARE;
    m_serial_number = CWiredIdentification::TextFromReply(reply.data(), reply.size(), FIRST_CHARACTER, MAX_CHARACTERS);
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);
    // The device set-up replaces both before a recording.
    m_analog_used = std::bitset<64>(0xFF);
    m_dac_used.reset();
    // Has to stay ahead of CloseUsbDev, as the commands need the open unit.
    if (DeveloperCommandsWanted())
        ExerciseVendorCommands();
    m_usb.CloseUsbDev();
    return 0;
}

// ---- The recording -----------------------------------------------------------------------------

uint16_t CPavonStimDevice::StartValue() const
{
    // Without synchronisation the chain position is ignored and the unit starts with value 0.
    return m_sync_enabled ? static_cast<uint16_t>(m_chain_position) : 0;
}

void CPavonStimDevice::SetupPacket(int rate, uint8_t* packet) const
{
    // The whole block is sent although only three words are filled in, so the rest must be zero.
    std::fill(packet, packet + BLOCK_LENGTH, 0);
    uint32_t samples = 0;
    if (m_stop_value > 0) {
        // The product is taken in 64 bits: 200000 * 20000 is 4000000000, too large for an int.
        const int64_t total = static_cast<int64_t>(m_stop_value) * rate;
        // Rounds down to whole blocks and adds one, so the unit gets more samples than the product
        // asks for: 2.5 blocks become 3, and exactly 2 also become 3. A stop value of 0 or less
        // leaves the count at 0.
        samples = static_cast<uint32_t>(total / SAMPLE_BLOCK * SAMPLE_BLOCK + SAMPLE_BLOCK);
    }
    const uint32_t divider = m_inter_sample_delay;
    const uint32_t mask = static_cast<uint32_t>(m_analog_used.to_ullong() & 0xFFFFFFFFu);
    CPavonStimEncoder::WriteWords(&divider, 1, packet + SETUP_DIVIDER);
    CPavonStimEncoder::WriteWords(&mask, 1, packet + SETUP_INPUT_MASK);
    CPavonStimEncoder::WriteWords(&samples, 1, packet + SETUP_SAMPLE_COUNT);
}

int CPavonStimDevice::PreStartSetup(CProgressSink* progress)
{
    int rate = 0;
    const int begun = BeginPreparation(rate, progress);
    if (begun != 0)
        return begun;
    // Comes after the checks of BeginPreparation, so a preparation refused there never switches
    // the supply on.
    SetStimHVPowerSupply(true);
    rate = std::min(rate, static_cast<int>(m_max_speed));
    // Keeps the division below defined when the rate comes back as 0.
    if (rate < 1)
        rate = 1;
    // Must be set before SetupPacket, which sends it as the divider. The fraction is cut off, so
    // the real rate can be slightly above the one asked for.
    m_inter_sample_delay = static_cast<uint16_t>(UNIT_CLOCK / rate);
    const int64_t bytes = static_cast<int64_t>(m_analog_used.count()) * rate * m_bytes_per_sample;
    // Eight inputs at 20000 samples per second and 2 bytes each give 320000. With no input in use
    // the product is 0 and the lower bound takes over; the upper bound keeps the narrowing to int
    // from overflowing.
    m_bytes_per_sec = static_cast<int>(std::min<int64_t>(std::max<int64_t>(bytes, MIN_BYTES_PER_SECOND), INT32_MAX));

    uint8_t packet[BLOCK_LENGTH];
    SetupPacket(rate, packet);
    Send(REQ_SETUP, 0, SETUP_MEANINGFUL_BYTES, BLOCK_LENGTH, packet);
    // Every output is loaded; only those the settings start with the recording are started,
    // the others wait for StartDacs.
    for (int output = 0; output < static_cast<int>(m_dac_channels.size()) && output < NUM_OUTPUTS; ++output) {
        // Bit n of m_start_option belongs to output n: 0x05 starts outputs 0 and 2, labelled S1
        // and S3.
        SendDacParameters(output, false, false, ((m_start_option >> output) & 1u) != 0);
        Sleep(25);
    }
    if (!Send(REQ_START, StartValue(), 0)) {
        AbandonStart();
        return CODE_COMMAND_FAILED;
    }
    return 0;
}

void CPavonStimDevice::AbandonStart()
{
    // The index is a mask with one bit per output, so all of them are stopped, including those
    // already started while loading.
    Send(REQ_STOP_OUTPUTS, 0, (1u << NUM_OUTPUTS) - 1);
    SetStimHVPowerSupply(false);
}

int CPavonStimDevice::Stop()
{
    Trace("::Stop() entered\n");
    StopStream(10);
    if (!IsOpen()) {
        // A unit lost in a recording is still told to switch its supply off, should it
        // answer again; there is nothing to halt.
        SetStimHVPowerSupply(false);
        ReleaseRawBuffer();
        return 0;
    }
    const bool supply_off = SetStimHVPowerSupply(false) == 0;
    // Sent even when the supply did not switch off, so that one refusal does not keep the other
    // request from the unit. Either refusal leaves the raw buffer in place.
    const bool halted = Send(REQ_HALT, HALT_SAMPLING, 0);
    if (!supply_off || !halted)
        return CODE_COMMAND_FAILED;
    ReleaseRawBuffer();
    return 0;
}

int CPavonStimDevice::StopADConly()
{
    if (!IsOpen())
        return 0;
    // The supply goes off here too, so stimulation does not outlast the sampling.
    SetStimHVPowerSupply(false);
    return Send(REQ_HALT, HALT_SAMPLING, 0) ? 1 : 0;
}

int CPavonStimDevice::Pause()
{
    if (IsOpen()) {
        m_usb.Pause();
        Sleep(1);
        Send(REQ_HALT, HALT_SAMPLING, 0);
    }
    return 0;
}

int CPavonStimDevice::Restart(unsigned)
{
    if (IsOpen()) {
        // The transport drops what came before the pause first; the unit, halted by Pause,
        // then samples again as the preparation started it.
        m_usb.ReStart();
        Send(REQ_START, StartValue(), 0);
    }
    return 0;
}

bool CPavonStimDevice::SyncStatus(bool drive, bool enable, bool query_only)
{
    return CWiredSync::Status(*this, REQ_SYNC_SETUP, REQ_SYNC_STATUS, drive, enable, query_only, true);
}

int CPavonStimDevice::SetDOutput(unsigned)
{
    return 0;
}

int CPavonStimDevice::ChangeOutputSetting(const CSequenceMessage&)
{
    return 0;
}

int CPavonStimDevice::TestDevice()
{
    return 0;
}

// ---- The stream ------------------------------------------------------------------------------

int CPavonStimDevice::StreamWords() const
{
    // The unit streams its monitor inputs only, whatever outputs are recorded.
    return static_cast<int>(m_used_analog_channels.size());
}

// Decodes the monitor words into values, averaging or thinning aside, with an oversampling factor
// of at least 1. The event frame is never touched.
bool CPavonStimDevice::DecodeFrames(int frames, float* values, long&)
{
    CWiredFrameDecoder::Decode16InputsOnly(m_raw_buffer.get(), frames, std::max(m_oversampling, 1),
                                           m_used_analog_channels, static_cast<int>(m_used_dac_channels.size()),
                                           values);
    return false;
}

// ---- Talking to the unit -----------------------------------------------------------------------

bool CPavonStimDevice::Send(uint8_t request, uint16_t value, uint16_t index, uint16_t length, const uint8_t* data)
{
    // A length above BLOCK_LENGTH is cut without notice, so longer data would be sent only in
    // part.
    return RequestOut(request, value, index, std::min<uint16_t>(length, BLOCK_LENGTH), data);
}

// The length is passed on uncut, unlike in Send, so reply must have room for all of it.
bool CPavonStimDevice::Read(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply)
{
    return Request(request, value, index, length, reply);
}
