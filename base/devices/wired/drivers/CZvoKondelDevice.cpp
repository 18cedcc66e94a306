/*
 * Drives the Kondel recorder: two kinds of set-up data, a register image for the analog inputs and
 * timing and tone words for the audio output, go to the unit by control requests, and 32-bit words
 * come back as the stream. PreStartSetup rebuilds the register image, sends the audio protocol and
 * then the channel word and rate; StartAcquisition starts the stream and ReadData decodes it. The
 * image in m_register_image also travels as the data block of several other requests, so
 * SetInputMode has to run before them in the preparation. The halt request ends a run, and also
 * precedes identification.
 */
#include "CZvoKondelDevice.h"
#include "ZvoErrorCodes.h"

#include "CKondelModeTable.h"
#include "CSequenceMessage.h"
#include "CWiredFrameReader.h"
#include "CWiredIdentification.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Only these fields differ from the CommandSet defaults; stop and pause share one halt value.
constexpr CWiredDevice::CommandSet Kd_CommandsKondel()
{
    CWiredDevice::CommandSet commands;
    commands.channel_setup = kondel::REQ_START;
    commands.stop = kondel::REQ_HALT;
    commands.stop_value = kondel::HALT_VALUE;
    commands.pause_value = kondel::HALT_VALUE;
    commands.digital_outputs = kondel::REQ_DOUT;
    return commands;
}

constexpr int Kd_KONDEL_SAMPLE_BYTES = 4;
constexpr int Kd_HALT_SETTLE_MS = 100;
constexpr int Kd_STOP_SETTLE_MS = 100;
constexpr int Kd_REQUEST_SETTLE_MS = 10;

// Joins four bytes, lowest first: 01 02 00 00 gives 0x0201, which is 513. Each byte is widened
// before its shift, so a top byte of 0x80 or more does not shift into the sign of an int.
uint32_t Kd_Word32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

} // namespace

CZvoKondelDevice::CZvoKondelDevice(int device_index, int model)
    : CWiredDevice(device_index,
                   Traits{"CZvoKondelDevice", FrameFormat::Words32, kondel::BLOCK_LENGTH, Kd_CommandsKondel()})
{
    // An emulated unit of any model argument holds the Kondel's tables.
    BuildUnit(device_index < 0 && model == REPORTED_MODEL ? MODEL : model);
}

// ---- Tables -------------------------------------------------------------------------------------

int CZvoKondelDevice::CommonInitialization(int)
{
    // The model argument is ignored: every call builds the same table. The byte rate and start
    // mask below are only initial values, which PreStartSetup replaces before a recording.
    m_sync_family = 0;
    m_bytes_per_sec = 100;
    m_start_mask_word = 10;
    ResetAFEValues();
    // Cleared first, so the later resize creates fresh channels and no modes or labels of an
    // earlier table remain.
    m_dac_channels.clear();
    m_din_channels.clear();
    m_num_din_lines = 3;
    m_num_dout_lines = 3;
    // Must agree with the step by which DecodeKondelFrames moves through the stream, for the
    // digital input as well.
    m_bytes_per_sample = Kd_KONDEL_SAMPLE_BYTES;
    m_max_speed = 1000.0f;
    m_single_device_rate = 1000.0f;
    m_chain_rate = 1000.0f;
    m_speed_shared = false;
    SetDeviceName("KONDEL");
    CAfeModeTable::FillInputs(m_analog_channels, CKondelModeTable::Inputs());
    m_dac_channels.resize(1);
    CDacChannel& audio = m_dac_channels.front();
    CKondelModeTable::FillOutput(audio);
    audio.SetParameters(dac_KONDEL_common_limits);
    audio.SetLabel(_("Audio"));
    m_din_channels.resize(1);
    m_din_channels.front().SetLabel(_("LED"));
    return 0;
}

void CZvoKondelDevice::ResetAFEValues()
{
    // Zeroing the whole image first leaves 0 in the bytes that the default block does not cover.
    std::memset(m_register_image, 0, sizeof(m_register_image));
    std::copy(std::begin(kondel::DEFAULT_BLOCK), std::end(kondel::DEFAULT_BLOCK), m_register_image);
}

// ---- Identification -------------------------------------------------------------------------------

int CZvoKondelDevice::InitializeDevice()
{
    Trace("::InitializeDevice() entered\n");
    if (!OpenKnownUnit([](int model) { return model == MODEL; }))
        return CODE_NO_DEVICE;
    // The unit is halted and given time to settle before it is asked who it is.
    Send(kondel::REQ_HALT, 0, 0);
    Sleep(Kd_HALT_SETTLE_MS);
    uint8_t reply[kondel::BLOCK_LENGTH] = {};
    if (!CWiredIdentification::RequestBlock(*this, kondel::REQ_IDENTIFY, reply, kondel::BLOCK_LENGTH))
        return CODE_RESTART_HARDWARE;
    m_serial_number =
        CWiredIdentification::TextFromReply(reply, sizeof(reply), kondel::TEXT_FIRST, kondel::TEXT_CHARACTERS);
    // Zeroed beforehand, so a request that delivers no bytes leaves the firmware level at 0.
    // Unlike the identity request above, its failure does not end the identification.
    uint8_t firmware[kondel::BLOCK_LENGTH] = {};
    Request(kondel::REQ_FIRMWARE, kondel::IDENTIFY_VALUE, 0, kondel::BLOCK_LENGTH, firmware);
    m_firmware_level = firmware[0];
    m_usb.CloseUsbDev();
    return 0;
}

// ---- The set-up before a start ------------------------------------------------------------------------

int CZvoKondelDevice::SetInputMode()
{
    using namespace kondel;
    // Starts from the defaults each time, so that a setting of an earlier mode, such as the test
    // signal in CONFIG2, does not carry over. An input not in use keeps its default registers.
    ResetAFEValues();
    if (m_analog_used.test(0) && !m_analog_channels.empty()) {
        m_register_image[CH1SET] = INPUT_NORMAL;
        // The three respiration and conductance modes need both the respiration register and the
        // GPIO lines; the other modes switch respiration off and leave GPIO at its default.
        switch (m_analog_channels[0].GetChModeType()) {
        case MODE_SKIN_CONDUCTANCE:
        case MODE_RESPIRATION:
        case MODE_KONDEL_RESPIRATION:
            m_register_image[RESP1] = RESPIRATION_ON;
            m_register_image[GPIO] = GPIO_HIGH;
            break;
        case MODE_SHORTED:
            m_register_image[RESP1] = RESPIRATION_OFF;
            m_register_image[CH1SET] = INPUT_SHORTED;
            break;
        case MODE_CALIBRATION:
            m_register_image[RESP1] = RESPIRATION_OFF;
            m_register_image[CH1SET] = INPUT_TEST_SIGNAL;
            m_register_image[CONFIG2] = CONFIG2_TEST_SIGNAL;
            break;
        default:
            m_register_image[RESP1] = RESPIRATION_OFF;
            break;
        }
    }
    if (m_analog_used.test(1) && m_analog_channels.size() > 1) {
        const int type = m_analog_channels[1].GetChModeType();
        // The second input only chooses its source here; the respiration register is left to the
        // first input.
        m_register_image[CH2SET] =
            type == MODE_SHORTED ? INPUT_SHORTED : (type == MODE_CALIBRATION ? INPUT_TEST_SIGNAL : INPUT_NORMAL);
    }
    // The whole image goes out as the data block, with the number of register bytes in the index.
    // The pause lets the unit take it in before the next request.
    Send(REQ_REGISTERS, 0, REGISTER_BYTES, m_register_image);
    Sleep(Kd_REQUEST_SETTLE_MS);
    return 0;
}

uint16_t CZvoKondelDevice::ChannelWord() const
{
    // Masking with WORD_INPUTS keeps stray analog bits out of the positions that the digital
    // input, audio and stimulator flags use.
    uint16_t word = static_cast<uint16_t>(m_analog_used.to_ullong() & kondel::WORD_INPUTS);
    if (m_din_used.test(0))
        word |= kondel::WORD_DIGITAL_INPUT;
    if (m_dac_used.test(0))
        word |= kondel::WORD_AUDIO;
    if (m_start_option != 0)
        word |= kondel::WORD_STIMULATOR_START;
    return word;
}

int CZvoKondelDevice::PreStartSetup(CProgressSink*)
{
    int rate = 0;
    const int code = BeginPreparation(rate);
    if (code != 0)
        return code;
    // The registers and the audio protocol go out before the start request; SetInputMode also
    // fills the image that the requests below carry as their block.
    SetInputMode();
    SendDacParameters(0, false, false);
    m_start_mask_word = ChannelWord();
    // Every channel in use takes one 4-byte word per sample: two inputs and the digital input at
    // 1000 samples per second give 3 x 1000 x 4 = 12000 bytes. The product is formed in 64 bits,
    // then held between the family's minimum and INT_MAX.
    const long long channels = static_cast<long long>(m_analog_used.count()) + m_dac_used.count() + m_din_used.count();
    const long long bytes = channels * rate * m_bytes_per_sample;
    m_bytes_per_sec = static_cast<int>(std::clamp<long long>(bytes, kondel::MIN_BYTES_PER_SECOND, INT_MAX));
    const uint16_t unit_rate = static_cast<uint16_t>(rate & 0xFFFF);
    Send(kondel::REQ_START, unit_rate, m_start_mask_word, m_register_image);
    if (!Send(kondel::REQ_RATE, unit_rate, 0))
        return CODE_COMMAND_FAILED;
    return 0;
}

// ---- The audio output and the digital lines -------------------------------------------------------

uint16_t CZvoKondelDevice::Milliseconds(float seconds)
{
    // A longer time than the count holds is cut to the longest it holds, not wrapped.
    const double ms = std::floor(static_cast<double>(seconds) * 1000.0);
    return static_cast<uint16_t>(std::clamp(ms, 0.0, static_cast<double>(kondel::MAX_MILLISECONDS)));
}

// All three arguments are ignored, as there is a single output. A protocol other than audio or Off
// sends nothing and still returns 0.
int CZvoKondelDevice::SendDacParameters(int, bool, bool)
{
    if (m_dac_channels.empty())
        return 0;
    const CDacChannelSettings* settings = m_dac_channels.front().GetDacParameters();
    if (!settings)
        return 0;
    if (settings->m_protocol == kondel::PROTOCOL_AUDIO) {
        Send(kondel::REQ_TIMING, Milliseconds(settings->m_delay), Milliseconds(settings->m_on_time), m_register_image);
        Sleep(Kd_REQUEST_SETTLE_MS);
        // Cut to whole hertz and limited to 16 bits before the cast, since converting an
        // out-of-range double to an integer is undefined.
        const double frequency = std::clamp(std::floor(static_cast<double>(settings->m_frequency)), 0.0, 65535.0);
        // The amplitude is a percentage: 50 gives half of the full code, rounded down, and 150 is
        // limited to the full code when sent.
        const int amplitude = static_cast<int>(settings->m_amplitude * kondel::FULL_AMPLITUDE_CODE / 100.0f);
        Send(kondel::REQ_TONE, static_cast<uint16_t>(frequency),
             static_cast<uint16_t>(std::clamp(amplitude, 0, kondel::FULL_AMPLITUDE_CODE)), m_register_image);
        Sleep(Kd_REQUEST_SETTLE_MS);
    } else if (settings->m_protocol == kondel::PROTOCOL_OFF) {
        Send(kondel::REQ_AUDIO_OFF, 0, 1, m_register_image);
    }
    return 0;
}

int CZvoKondelDevice::StartDacs(unsigned, bool, bool)
{
    if (IsOpen()) {
        // Timing and tone go first, so that the sound starts with the current protocol.
        SendDacParameters(0, false, false);
        Send(kondel::REQ_AUDIO_ON, 0, 0);
    }
    return 0;
}

int CZvoKondelDevice::StopDacs(unsigned)
{
    Send(kondel::REQ_AUDIO_OFF, 0, 0);
    return 0;
}

int CZvoKondelDevice::SetDOutput(unsigned output)
{
    return Send(kondel::REQ_DOUT, static_cast<uint16_t>(output & 0xFFFF), 0) ? 0 : CODE_COMMAND_FAILED;
}

int CZvoKondelDevice::ChangeOutputSetting(const CSequenceMessage& message)
{
    // m_first_dac is this output's place among those the message covers; the bounds keep the index
    // and the conversion below valid.
    if (m_first_dac >= 0 && m_first_dac < 32 && !m_dac_channels.empty()) {
        const unsigned change =
            static_cast<unsigned>(message.m_dac_changes[static_cast<size_t>(m_first_dac)].to_ulong());
        if (change != 0) {
            // The sign decides: positive starts the output with its changed settings, negative
            // stops it, and 0 leaves it as it is.
            const int result = m_dac_channels.front().ChangeDacSettings(change);
            if (result > 0)
                StartDacs(1, true, false);
            else if (result < 0)
                StopDacs(1);
        }
    }
    const unsigned long on = message.m_dout_on.to_ulong();
    const unsigned long keep = message.m_dout_keep.to_ulong();
    // Nothing to switch on and every line kept means the message holds no digital change, so no
    // request is sent.
    if (on == 0 && keep == 0xFFFFFFFFul)
        return 0;
    const int shift = std::clamp(m_first_dout, 0, 31);
    // Lines are switched on first and then masked, so a cleared keep bit wins over an on bit. With
    // a shift of 3, on 0x10, keep 0xFFFFFFF7 and lines at 0x01, the result is (0x02 | 0x01) & 0xFE
    // = 0x02.
    const uint8_t state = static_cast<uint8_t>((((on >> shift) | m_dout_value) & (keep >> shift)) & 0xFF);
    // The state follows the unit: a refused byte leaves the lines as they were.
    if (SetDOutput(state) != 0)
        return CODE_COMMAND_FAILED;
    m_dout_value = state;
    return 0;
}

// ---- The run ---------------------------------------------------------------------------------------

int CZvoKondelDevice::StartAcquisition(int)
{
    return StartStream(0);
}

int CZvoKondelDevice::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>& run, wxString&)
{
    const int code = CWiredFrameReader::Take(*this, Kd_KONDEL_SAMPLE_BYTES, values, capacity, frames, run);
    // An error or an empty read ends here, before the raw buffer is decoded.
    if (code != 0 || frames == 0)
        return code;
    DecodeKondelFrames(frames, values);
    return 0;
}

void CZvoKondelDevice::DecodeKondelFrames(int frames, float* values)
{
    const uint8_t* raw = m_raw_buffer.get();
    // At least one pass per frame, so a value of 0 still consumes the stream's words.
    const int oversampling = std::max(m_oversampling, 1);
    float* out = values;
    for (int frame = 0; frame < frames; ++frame) {
        // Each pass clocks one word into every channel in use, and the values are read once after
        // the last pass. With two inputs, the digital input and the audio output at an
        // oversampling of 4, one frame consumes 4 x 4 x 4 = 64 bytes and yields 4 floats.
        for (int sub = 0; sub < oversampling; ++sub) {
            // The stream's order: analog inputs, digital input, audio output.
            for (CAnalogInChannel* input : m_used_analog_channels) {
                unsigned word = Kd_Word32(raw);
                input->ClockDataIn_int32(word);
                raw += Kd_KONDEL_SAMPLE_BYTES;
            }
            for (CDigInputChannel* digital : m_used_din_channels) {
                // Only the lowest byte carries the lines, but the whole 4-byte word is stepped
                // over.
                unsigned short bits = static_cast<unsigned short>(raw[0]);
                digital->ClockDataIn_int16(bits);
                raw += Kd_KONDEL_SAMPLE_BYTES;
            }
            for (CDacChannel* output : m_used_dac_channels) {
                unsigned word = Kd_Word32(raw);
                output->ClockDataIn_int32(word);
                raw += Kd_KONDEL_SAMPLE_BYTES;
            }
        }
        // The frame's order: analog inputs, audio output, digital input.
        for (CAnalogInChannel* input : m_used_analog_channels)
            *out++ = static_cast<float>(input->GetCurrentValue());
        // This order differs from the stream's; swapping these loops would exchange the audio and
        // digital values for the reader.
        for (CDacChannel* output : m_used_dac_channels)
            *out++ = static_cast<float>(output->GetCurrentValue());
        for (CDigInputChannel* digital : m_used_din_channels)
            *out++ = static_cast<float>(digital->GetCurrentDigInValue());
    }
}

int CZvoKondelDevice::Stop()
{
    Trace("::Stop() entered\n");
    // The stream is stopped before the halt request, and the raw buffer is released last. A closed
    // unit skips the halt but still releases the buffer.
    StopStream(Kd_STOP_SETTLE_MS);
    if (IsOpen() && !Send(kondel::REQ_HALT, kondel::HALT_VALUE, 0))
        return CODE_COMMAND_FAILED;
    ReleaseRawBuffer();
    return 0;
}

int CZvoKondelDevice::StopADConly()
{
    if (!IsOpen())
        return 0;
    // Here 1 means that the unit took the halt and 0 that it is closed or refused, unlike the
    // methods that return 0 for success.
    return Send(kondel::REQ_HALT, kondel::HALT_VALUE, 0) ? 1 : 0;
}

int CZvoKondelDevice::Pause()
{
    if (IsOpen()) {
        // The host side pauses before the unit is halted; Restart goes the other way and starts
        // the unit before transfers resume.
        m_usb.Pause();
        Sleep(1);
        Send(kondel::REQ_HALT, kondel::HALT_VALUE, 0);
    }
    return 0;
}

int CZvoKondelDevice::Restart(unsigned)
{
    if (IsOpen()) {
        // Carries the restart index in place of a channel word, and no rate.
        Send(kondel::REQ_START, 0, kondel::RESTART_INDEX);
        m_usb.ReStart();
    }
    return 0;
}

bool CZvoKondelDevice::SyncStatus(bool, bool, bool)
{
    // The unit takes no part in synchronisation: nothing is sent.
    return false;
}

int CZvoKondelDevice::TestDevice()
{
    return 0;
}

bool CZvoKondelDevice::Send(uint8_t request, uint16_t value, uint16_t index, const uint8_t* block)
{
    // Every request made through here has the same fixed block length, whether or not the caller
    // passes a block.
    return RequestOut(request, value, index, kondel::BLOCK_LENGTH, block);
}
