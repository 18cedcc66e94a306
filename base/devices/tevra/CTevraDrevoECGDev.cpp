/*
 * Sets up a Drevo module's channels and builds the register image sent to it when a recording
 * starts. The type letter selects a kind, which decides the channels and their order.
 * ConfigureChannels writes the image's default bytes, asks the transmitter for its version and
 * battery level, and appends the channels to the host's list. PreStartSetup then patches speed,
 * gains, inputs and channel mask into the same m_cmd_block and sends it. It relies on the first
 * channel, channel count and single-biopotential flag left by ConfigureChannels, which must
 * therefore run first.
 */
#include "CTevraDrevoECGDev.h"

#include "CDeviceSleep.h"
#include "CKeyStateQuery.h"
#include "CTevraHelper.h"
#include "CTevraModeRow.h"
#include "CUSB.h"
#include "CZvoMessageHook.h"

#include <wx/intl.h>

#include <cstring>

namespace {

constexpr uint8_t DREVO_MODULE_REQUEST = 100;
constexpr uint16_t DREVO_ANSWER_LENGTH = 8;

// Mode types that the image looks at.
constexpr int DREVO_ACCELERATION_TYPE = 110;
constexpr int DREVO_RESPIRATION_TYPE = 111;

// Bytes of the register image.
constexpr size_t IMG_HEADER = 0;
constexpr size_t IMG_MASK = 2;
constexpr size_t IMG_RATE = 3;
constexpr size_t IMG_LENGTH = 4;
constexpr size_t IMG_FILTER = 5;
constexpr size_t IMG_SPEED = 6;
constexpr size_t IMG_FIRST_INPUT = 9;
constexpr size_t IMG_SECOND_INPUT = 10;
constexpr size_t IMG_RESPIRATION = 14;
constexpr size_t IMG_FIRST_GAIN = 17;
constexpr size_t IMG_SECOND_GAIN = 18;
constexpr size_t IMG_ACCELERATION = 21;

constexpr uint8_t HEADER_VALUE = 0x1C;
constexpr uint8_t INPUT_RECORDED = 0x60;
constexpr uint8_t INPUT_OFF = 0x61;
constexpr uint8_t RESPIRATION_ON = 0xC2;
constexpr uint8_t RESPIRATION_OFF = 0x02;
constexpr uint8_t ACCELERATION_OFF = 0x0F;

// Pairs of byte offset and value. Offsets not listed start at 0, and some listed ones, such as 6
// and 21, are overwritten at every recording start.
const uint8_t DREVO_DEFAULTS[][2] = {
    {0, 0x1C},  {1, 0x53},  {2, 0x03},  {6, 0x03},  {7, 0xA0},  {8, 0x10},  {9, 0x60},  {10, 0x60}, {11, 0x20},
    {14, 0xC2}, {15, 0x07}, {16, 0x04}, {17, 0x06}, {18, 0x06}, {21, 0x3F}, {23, 0x08}, {24, 0x34}, {26, 0x01},
};

// The speed rows: from speed on, bytes 6, 3, 5 and 21.
struct DrevoSpeedRow
{
    int from;
    uint8_t speed;
    uint8_t rate;
    uint8_t filter;
    uint8_t acceleration;
};
const DrevoSpeedRow DREVO_SPEED_ROWS[] = {
    {1000, 3, 20, 6, 0x6F},
    {500, 2, 10, 5, 0x6F},
    {200, 1, 4, 4, 0x4F},
    {0, 0, 2, 3, 0x3F},
};

// The rows run from fastest to slowest, so the first one whose from is reached wins: 250 samples
// per second passes over 1000 and 500 and takes the 200 row, with rate 4. Only a negative speed
// leaves the loop, and it gets the slowest row.
const DrevoSpeedRow& DrevoSpeedRowOf(int speed)
{
    for (const DrevoSpeedRow& row : DREVO_SPEED_ROWS) {
        if (speed >= row.from)
            return row;
    }
    return DREVO_SPEED_ROWS[3];
}

// The modes of the channels. The "25mV" mode has the settings of the "50mV" mode.
const Channel_Mode DREVO_RESPIRATION = CTevraModeRow::Linear(1200, -1200, 1, 8388610, 0, 8388608, 0x0010);
const Channel_Mode DREVO_BIO_50 = CTevraModeRow::Linear(50, -50, -50, 65535, 50, 0, 0x0660, 2);
const Channel_Mode DREVO_BIO_25 = CTevraModeRow::Linear(25, -25, -25, 65535, 25, 0, 0x0560);
const Channel_Mode DREVO_BIO_COUNTS = CTevraModeRow::Linear(25, -25, 1, 1, 0, 0, 0x0560);
const Channel_Mode DREVO_ACC_G = CTevraModeRow::Linear(10, -10, 8, 65536, -8, 0, 0);
const Channel_Mode DREVO_ACC_COUNTS = CTevraModeRow::Linear(10, -10, 1, 1, 0, 0, 0);

// ecg_high_pass reaches only the ECG mode; the other modes have 0 in that place.
void AddDrevoBiopotential(CAnalogInChannel& channel, const wxString& label, int ecg_high_pass)
{
    CTevraModeRow::Fill(channel, label, 5,
                        {{DREVO_BIO_50, wxTRANSLATE("mV"), wxTRANSLATE("25mV"), 0, 10000, 0, 0},
                         {DREVO_BIO_50, wxTRANSLATE("mV"), wxTRANSLATE("50mV"), 0, 10000, 0, 0},
                         {DREVO_BIO_25, wxTRANSLATE("mV"), wxTRANSLATE("ECG"), ecg_high_pass, 35, 1, 101},
                         {DREVO_BIO_COUNTS, wxTRANSLATE("#"), wxTRANSLATE("25 ADC"), 0, 10000, 0, 0}});
}

void AddDrevoAcceleration(CAnalogInChannel& channel, const wxString& label, const char* g_name, const char* counts_name)
{
    CTevraModeRow::Fill(channel, label, 1,
                        {{DREVO_ACC_G, wxTRANSLATE("g"), g_name, 0, 10000, 0, DREVO_ACCELERATION_TYPE},
                         {DREVO_ACC_COUNTS, wxTRANSLATE("ADC"), counts_name, 0, 10000, 0, DREVO_ACCELERATION_TYPE}});
}

} // namespace

struct CTevraDrevoECGDev::Kind
{
    int letter; // transmitter found; the receiver-only letter follows it
    const char* name;
    bool respiration;
    int biopotentials;
    bool acceleration;
};

// Two neighbouring letters share a row: 'q' and 'r' lie 2 and 3 past 'o', and both halve to row 1.
// The rows must therefore stay in letter order without gaps, as the letter field is not searched.
// A type outside 'o' to 'z' gets the first row.
const CTevraDrevoECGDev::Kind& CTevraDrevoECGDev::KindOf(int type)
{
    static const Kind kinds[] = {
        {'o', "TevraD-ECG", true, 1, false}, {'q', "TevraD-ECGA", true, 1, true}, {'s', "TevraD-B1", false, 1, false},
        {'u', "TevraD-B2", false, 2, false}, {'w', "TevraD-B1A", false, 1, true}, {'y', "TevraD-B2A", false, 2, true},
    };
    if (type < 'o' || type > 'z')
        return kinds[0];
    return kinds[(type - 'o') / 2];
}

// An odd distance from 'o' marks a receiver-only letter: 'p' is 1 away, 'r' is 3.
bool CTevraDrevoECGDev::IsReceiverOnly(int type)
{
    return type >= 'o' && type <= 'z' && (type - 'o') % 2 == 1;
}

CTevraDrevoECGDev::CTevraDrevoECGDev() : CTevraDev() {}

CTevraDrevoECGDev::CTevraDrevoECGDev(int port, int type, CUSB* usb) : CTevraDev(port, type, usb) {}

void CTevraDrevoECGDev::WriteDefaults()
{
    std::memset(m_cmd_block, 0, sizeof m_cmd_block);
    for (const auto& byte : DREVO_DEFAULTS)
        m_cmd_block[byte[0]] = byte[1];
}

// The caller makes sure that m_usb is not null. The answer is cleared again after a refused read,
// so no bytes of a failed transfer reach the caller.
bool CTevraDrevoECGDev::AskPort(uint16_t what, uint8_t* answer)
{
    std::memset(answer, 0, DREVO_ANSWER_LENGTH);
    if (m_usb->UsbVendorCmdRead(DREVO_MODULE_REQUEST, what, static_cast<uint16_t>(m_port), DREVO_ANSWER_LENGTH, answer))
        return true;
    std::memset(answer, 0, DREVO_ANSWER_LENGTH);
    return false;
}

// Returns the text appended to the module's name and sets m_battery_level on the way. The version
// is printed from the third byte back to the first, so an answer starting 3, 2, 1 gives ":v123".
wxString CTevraDrevoECGDev::AskTransmitter()
{
    wxString suffix;
    uint8_t answer[DREVO_ANSWER_LENGTH];
    // A refused version request adds no version.
    if (AskPort(ASK_VERSION, answer))
        suffix = wxString::Format(":v%d%d%d", answer[2], answer[1], answer[0]);
    // A refused battery request reads as "not ready".
    for (int asked = 0; asked < BATTERY_QUESTIONS; ++asked) {
        m_battery_level = AskPort(ASK_BATTERY, answer) ? answer[0] : BATTERY_NOT_READY;
        if (m_battery_level != BATTERY_NOT_READY)
            break;
        CDeviceSleep::Milliseconds(BATTERY_WAIT_MS);
    }
    // A level above 100 is no percentage and is replaced before it reaches the name.
    if (m_battery_level > 100)
        m_battery_level = BATTERY_UNKNOWN;
    suffix += wxString::Format(": Battery: %d pct", m_battery_level);
    return suffix;
}

int CTevraDrevoECGDev::ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>*)
{
    m_single_biopotential = false;
    // Taken before the resize: the module's channels start where the host's list ends now.
    m_first_channel = static_cast<int>(analog_in->size());
    WriteDefaults();
    m_battery_level = -1;
    m_is_DREVO_wireless_device = true;
    wxString suffix;
    if (IsReceiverOnly(m_type)) {
        suffix = " only without Transmitter";
        CZvoMessageHook::ShowMessage(_("Warning!!! Only the Drevo Tevra detected.\n Unable to find the transmitter"),
                                     "Message", wxOK);
    } else {
        // The pause also runs for an emulated module; only the questions after it need a link.
        CDeviceSleep::Milliseconds(SETTLE_MS);
        if (m_usb)
            suffix = AskTransmitter();
    }
    // Holding Shift and Control during the set-up adds the three acceleration channels to a kind
    // that has none.
    const bool held = CKeyStateQuery::IsKeyDown(WXK_SHIFT) && CKeyStateQuery::IsKeyDown(WXK_CONTROL);
    const Kind& kind = KindOf(m_type);
    const bool acceleration = kind.acceleration || held;
    // Type 'q' gives 1 + 1 + 3 = 5 channels, type 's' without the keys 0 + 1 + 0 = 1.
    const int count = (kind.respiration ? 1 : 0) + kind.biopotentials + (acceleration ? 3 : 0);
    m_name = wxString::FromUTF8(kind.name) + suffix;
    m_single_biopotential = !kind.respiration && kind.biopotentials == 1;

    analog_in->resize(static_cast<size_t>(m_first_channel + count));
    // Taken after the resize, which may move the vector's storage. Each channel filled below steps
    // the pointer on by one, so the steps must add up to count.
    CAnalogInChannel* channel = analog_in->data() + m_first_channel;
    const int port = m_port + 1;
    if (kind.respiration) {
        CTevraModeRow::Fill(
            *channel++, wxString::Format("i%d R", port), 2,
            {{DREVO_RESPIRATION, wxTRANSLATE("#"), wxTRANSLATE("Respiration "), 100, 10, 0, DREVO_RESPIRATION_TYPE}});
    }
    AddDrevoBiopotential(*channel++, wxString::Format("i%d B1", port), 500);
    if (kind.biopotentials == 2)
        AddDrevoBiopotential(*channel++, wxString::Format("i%d B2", port), 0);
    if (acceleration) {
        AddDrevoAcceleration(*channel++, wxString::Format("i%d Ax", port), wxTRANSLATE("AccX"),
                             wxTRANSLATE("AccX_ADC"));
        AddDrevoAcceleration(*channel++, wxString::Format("i%d Ay", port), wxTRANSLATE("AccY"),
                             wxTRANSLATE("AccY_ADC"));
        AddDrevoAcceleration(*channel++, wxString::Format("i%d Az", port), wxTRANSLATE("AccZ"),
                             wxTRANSLATE("AccZ_ADC"));
    }
    m_num_channels = count;
    return 0;
}

int CTevraDrevoECGDev::PreStartSetup(int, int sampling_speed, std::vector<CAnalogInChannel>* analog_in,
                                     std::vector<CDacChannel>*, uint64_t recorded_analog, uint64_t)
{
    const int first = m_first_channel;
    const int count = m_num_channels;
    // Checked access: a host list that lost the module's channels raises before the send.
    const auto channel = [&](int k) -> CAnalogInChannel& { return analog_in->at(static_cast<size_t>(first + k)); };
    // Touching each channel first makes at() throw before any byte of m_cmd_block has changed.
    for (int k = 0; k < count; ++k)
        channel(k);

    const DrevoSpeedRow& row = DrevoSpeedRowOf(sampling_speed);
    m_cmd_block[IMG_SPEED] = row.speed;
    m_cmd_block[IMG_RATE] = row.rate;
    m_cmd_block[IMG_FILTER] = row.filter;
    // Set afresh at each start, so an ACCELERATION_OFF left by an earlier recording does not
    // persist.
    m_cmd_block[IMG_ACCELERATION] = row.acceleration;

    // A channel without a current mode leaves the bytes of its code word as they were.
    unsigned code = 0;
    // The high byte of a code word is the gain and the low byte the input: 0x0660 splits into 0x06
    // and 0x60. Channel 0 gives only its gain, because its input byte is decided below by whether
    // it is recorded.
    if (count >= 1 && channel(0).GetCurrentUSBValueToSend(code) == 0)
        m_cmd_block[IMG_FIRST_GAIN] = static_cast<uint8_t>((code >> 8) & 0xFF);
    if (count >= 2 && channel(1).GetCurrentUSBValueToSend(code) == 0) {
        m_cmd_block[IMG_SECOND_INPUT] = static_cast<uint8_t>(code & 0xFF);
        m_cmd_block[IMG_SECOND_GAIN] = static_cast<uint8_t>((code >> 8) & 0xFF);
    }
    m_cmd_block[IMG_HEADER] = HEADER_VALUE;

    unsigned mask = 0;
    int recorded = 0;
    bool respiration = false;
    bool acceleration = false;
    for (int k = 0; k < count; ++k) {
        // A module channel beyond the 64-bit set counts as not recorded.
        if (!IsChannelRecorded(recorded_analog, first + k))
            continue;
        mask |= 1u << k;
        ++recorded;
        // Only recorded channels get this far, so respiration or acceleration that is present but
        // not recorded ends up switched off.
        const int type = channel(k).GetChModeType();
        respiration = respiration || type == DREVO_RESPIRATION_TYPE;
        acceleration = acceleration || type == DREVO_ACCELERATION_TYPE;
    }
    // A lone biopotential is moved to bit 1, the place it has behind a respiration channel in
    // other kinds, and any acceleration channels move along with it. With B1 and three
    // accelerations recorded, binary 1111 becomes 11110.
    m_cmd_block[IMG_MASK] = static_cast<uint8_t>((m_single_biopotential ? mask << 1 : mask) & 0xFF);
    if (!acceleration)
        m_cmd_block[IMG_ACCELERATION] = ACCELERATION_OFF;
    m_cmd_block[IMG_RESPIRATION] = respiration ? RESPIRATION_ON : RESPIRATION_OFF;

    if (IsChannelRecorded(recorded_analog, first)) {
        m_cmd_block[IMG_FIRST_INPUT] = INPUT_RECORDED;
        // A lone biopotential is channel 0 in the host's list but uses the second input of the
        // image, so its gain is copied there and the first input is turned off.
        if (m_single_biopotential) {
            m_cmd_block[IMG_SECOND_GAIN] = m_cmd_block[IMG_FIRST_GAIN];
            m_cmd_block[IMG_FIRST_INPUT] = INPUT_OFF;
            m_cmd_block[IMG_SECOND_INPUT] = INPUT_RECORDED;
            m_cmd_block[IMG_RESPIRATION] = RESPIRATION_OFF;
        }
    } else {
        m_cmd_block[IMG_FIRST_INPUT] = INPUT_OFF;
    }
    // Needs the rate byte set above. Three recorded channels at 500 samples per second give 3 * 10
    // * 2 = 60; the largest case, five channels at rate 20, gives 200 and still fits the byte.
    m_cmd_block[IMG_LENGTH] = static_cast<uint8_t>(recorded * m_cmd_block[IMG_RATE] * 2);

    CTevraHelper::SendBlockFrame(m_usb, static_cast<uint8_t>(m_port), FRAME_OPEN_VALUE, FRAME_CLOSE_VALUE, m_cmd_block);
    return 0;
}
