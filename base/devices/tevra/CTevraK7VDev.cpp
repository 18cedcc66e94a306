#include "CTevraK7VDev.h"
#include "AfeRequests.h"

#include "CTevraHelper.h"
#include "CTevraK7VModes.h"
#include "CTraceLog.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int RESISTANCE_TYPE = 105;
constexpr uint8_t RESISTANCE_MODE_BYTE = 0x13;
constexpr size_t MODE_BYTE = 4;
constexpr size_t LOW_CODE_BYTE = 4;   // + channel
constexpr size_t HIGH_CODE_BYTE = 25; // + channel
constexpr size_t RESISTANCE_MASK = 15;
constexpr size_t RESISTANCE_MASK_COPY = 16;
constexpr size_t RATE_BYTE = 1;
constexpr size_t DECIMATION_BYTE = 33;
constexpr size_t EXTENDED_BYTE = 34;
constexpr uint8_t AUDIO_RATE = 0xC1;

enum class List
{
    BioAmplifier,
    Vyr,
    Ecg,
    Audio,
};

} // namespace

struct CTevraK7VDev::Kind
{
    int type;
    const char* name;
    int channels;
    List list;
    int room;
    // Image bytes that differ from the common defaults: (byte, value), 0 ends.
    uint8_t bytes[2][2];
};

const CTevraK7VDev::Kind& CTevraK7VDev::KindOf(int type)
{
    static const Kind kinds[] = {
        {'d', "Tevra-K7V", 4, List::BioAmplifier, CTevraK7VModes::BIO_AMPLIFIER_MODES + 1, {{22, 0xF2}, {23, 0x20}}},
        {'e', "Tevra-ECG12", 8, List::Ecg, CTevraK7VModes::ECG_MODES, {{13, 0x03}, {14, 0x03}}},
        {'f', "Tevra-VYR8", 8, List::Vyr, CTevraK7VModes::BIO_AMPLIFIER_MODES, {{4, 0x00}, {0, 0}}},
        {'g', "Tevra-VYR4", 4, List::Vyr, CTevraK7VModes::BIO_AMPLIFIER_MODES, {{4, 0x00}, {0, 0}}},
        {'k', "Tevra-AM", 3, List::Audio, CTevraK7VModes::AUDIO_MODES, {{4, 0x00}, {0, 0}}},
    };
    for (const Kind& kind : kinds) {
        if (kind.type == type)
            return kind;
    }
    return kinds[0];
}

CTevraK7VDev::CTevraK7VDev() : CTevraDev() {}

CTevraK7VDev::CTevraK7VDev(int port, int type, CUSB* usb) : CTevraDev(port, type, usb) {}

void CTevraK7VDev::WriteDefaults(const Kind& kind)
{
    std::memset(m_cmd_block, 0, sizeof m_cmd_block);
    m_cmd_block[1] = 0xC3;
    m_cmd_block[2] = 0x22;
    m_cmd_block[3] = 0xCE;
    m_cmd_block[4] = 0x03;
    std::memset(m_cmd_block + 5, 0x60, 8);
    m_cmd_block[20] = 0x0F;
    m_cmd_block[24] = 0x08;
    m_cmd_block[25] = 0xD1;
    std::memset(m_cmd_block + 26, 0x08, 8);
    for (const auto& byte : kind.bytes) {
        if (byte[0] != 0)
            m_cmd_block[byte[0]] = byte[1];
    }
}

int CTevraK7VDev::ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>*)
{
    CTraceLog::Append("CTevraK7VDev::ConfigureChannels() entered\n");
    const Kind& kind = KindOf(m_type);
    m_extended_code = false;
    WriteDefaults(kind);
    m_first_channel = static_cast<int>(analog_in->size());
    m_name = kind.name;
    analog_in->resize(static_cast<size_t>(m_first_channel + kind.channels));
    static const char* const AUDIO_WORDS[] = {"Mic", "Audio R", "Audio L"};
    for (int k = 0; k < kind.channels; ++k) {
        CAnalogInChannel& channel = (*analog_in)[static_cast<size_t>(m_first_channel + k)];
        const bool multi_purpose = kind.list == List::BioAmplifier && k == 0;
        channel.SetNumChModes(multi_purpose ? 6 : kind.room, 0);
        channel.SetLabel(wxString::Format("i%d %d", m_port + 1, k + 1));
        if (multi_purpose)
            CTevraK7VModes::AddMultiPurposeModes(channel);
        else if (kind.list == List::Ecg)
            CTevraK7VModes::AddEcgModes(channel);
        else if (kind.list == List::Audio)
            CTevraK7VModes::AddAudioModes(channel, AUDIO_WORDS[k]);
        else
            CTevraK7VModes::AddBioAmplifierModes(channel, kind.list == List::Vyr);
    }
    m_num_channels = kind.channels;
    return 0;
}

uint8_t CTevraK7VDev::RateCode(int scan_rate)
{
    // The module carries the analog-front-end recorders' converter.
    return afe::DataRateByte(scan_rate);
}

uint8_t CTevraK7VDev::AudioDecimation(float speed)
{
    // A speed that is not above 0 (or NaN) would divide by zero.
    if (!(speed > 0))
        return 250;
    const float factor = std::trunc(16000.0f / speed);
    return factor >= 250.0f ? 250 : static_cast<uint8_t>(factor);
}

bool CTevraK7VDev::WriteChannelCode(const CAnalogInChannel& channel, int c, unsigned& code)
{
    if (channel.GetCurrentUSBValueToSend(code) != 0)
        return false;
    m_cmd_block[LOW_CODE_BYTE + static_cast<size_t>(c)] = static_cast<uint8_t>(code & 0xFF);
    m_cmd_block[HIGH_CODE_BYTE + static_cast<size_t>(c)] = static_cast<uint8_t>((code >> 8) & 0xFF);
    return true;
}

int CTevraK7VDev::PreStartSetup(int scan_rate, int, std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>*,
                                uint64_t, uint64_t)
{
    CTraceLog::Append("CTevraK7VDev::PreStartSetup() entered\n");
    const bool audio = KindOf(m_type).list == List::Audio;
    m_cmd_block[RATE_BYTE] = RateCode(scan_rate);
    if (audio) {
        m_cmd_block[RATE_BYTE] = AUDIO_RATE;
        m_cmd_block[DECIMATION_BYTE] = AudioDecimation(m_acquisition_speed);
    }
    m_cmd_block[RESISTANCE_MASK] = 0;
    m_cmd_block[RESISTANCE_MASK_COPY] = 0;
    for (int c = 1; c <= m_num_channels; ++c) {
        // Checked access: a host list that lost the module's channels raises before the send.
        CAnalogInChannel& channel = analog_in->at(static_cast<size_t>(m_first_channel + c - 1));
        unsigned code = 0;
        const bool has_mode = WriteChannelCode(channel, c, code);
        if (c == 1 && has_mode) {
            m_extended_code = code > 0xFFFF;
            m_cmd_block[EXTENDED_BYTE] = m_extended_code ? 1 : 0;
        }
        if (has_mode && channel.GetChModeType() == RESISTANCE_TYPE) {
            m_cmd_block[RESISTANCE_MASK] |= static_cast<uint8_t>(1u << (c - 1));
            m_cmd_block[RESISTANCE_MASK_COPY] |= static_cast<uint8_t>(1u << (c - 1));
            m_cmd_block[MODE_BYTE] = RESISTANCE_MODE_BYTE;
        }
    }
    CTevraHelper::SendBlockFrame(m_usb, static_cast<uint8_t>(m_port), FRAME_OPEN_VALUE, FRAME_CLOSE_VALUE, m_cmd_block);
    return 0;
}
