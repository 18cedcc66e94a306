#include "CTevraGA1Dev.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CGasCalibration.h"
#include "CGasCommandSender.h"
#include "CGasPumpSpeed.h"
#include "CTevraHelper.h"
#include "CTevraModeRow.h"
#include "CTraceLog.h"
#include "CUSB.h"

#include <wx/intl.h>

#include <cstring>

namespace {

constexpr uint8_t GA1_REQ_SAMPLING_PORT = 100;
constexpr uint16_t GA1_REPLY_LENGTH = 8;

// The module's commands, relayed by its host to its port.
class GasRelaySender : public CGasCommandSender
{
public:
    GasRelaySender(CUSB* usb, int port) : m_usb(usb), m_port(port) {}

    int Send(uint8_t command, uint16_t param1, uint16_t param2, uint16_t reply_length, uint8_t* reply) override
    {
        CTevraHelper relay;
        return relay.SendTevraCommand(m_usb, static_cast<uint8_t>(m_port), command, param1, param2, reply_length,
                                      reply);
    }

private:
    CUSB* m_usb;
    int m_port;
};

void AddGasModes(CAnalogInChannel& channel, const char* label, std::initializer_list<CTevraModeRow> rows)
{
    CTevraModeRow::Fill(channel, label, static_cast<int>(rows.size()), rows);
}

Channel_Mode GasMode(float max, float min, float value1, float raw1, float value2, float raw2, unsigned code = 0)
{
    return CTevraModeRow::Linear(max, min, value1, raw1, value2, raw2, code);
}

} // namespace

CTevraGA1Dev::CTevraGA1Dev() : CTevraDev()
{
    m_is_gas_module = true;
}

CTevraGA1Dev::CTevraGA1Dev(int port, int type, CUSB* usb) : CTevraDev(port, type, usb)
{
    m_is_gas_module = true;
}

int CTevraGA1Dev::ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>*)
{
    CTraceLog::Append("CTevraGA1Dev::ConfigureChannels() entered\n");
    std::memset(m_cmd_block, 0, sizeof m_cmd_block);
    m_first_channel = static_cast<int>(analog_in->size());
    m_name = HasCO2Sensor() ? "Tevra-GA2" : "Tevra-GA1";
    analog_in->resize(static_cast<size_t>(m_first_channel + NUM_CHANNELS));
    CAnalogInChannel* c = analog_in->data() + m_first_channel;
    const Channel_Mode o2 = GasMode(10, 0, 0, 32768, 5, 32868);
    const Channel_Mode co2 = GasMode(10, 0, 0, 32768, 1, 33768);
    AddGasModes(c[0], "O2",
                {{o2, wxTRANSLATE("%O2"), wxTRANSLATE("O2 Filtered"), 0, 1, 0, 101},
                 {o2, wxTRANSLATE("%O2"), wxTRANSLATE("Oxygen"), -1, -1, 0, 0}});
    AddGasModes(c[1], "CO2",
                {{co2, wxTRANSLATE("%CO2"), wxTRANSLATE("CO2 Filtered"), 0, 1, 0, 101},
                 {co2, wxTRANSLATE("%CO2"), wxTRANSLATE("CO2"), -1, -1, 0, 0}});
    AddGasModes(c[2], "PHR", {{GasMode(1, 0, 1, 1, 0, 0), "#", wxTRANSLATE("PHR"), -1, -1, 0, 0}});
    AddGasModes(c[3], "Te",
                {{GasMode(10, -10, 0, 0, 100, 100, 1), wxTRANSLATE("degC"), wxTRANSLATE("TM-640"), -1, 10, 1, 100}});
    AddGasModes(
        c[4], "P",
        {{GasMode(10, 0, 0, 0, 75.006157f, 100), wxTRANSLATE("mmHg"), wxTRANSLATE("Baro. Pressure"), -1, -1, 0, 0}});
    AddGasModes(c[5], "Ti", {{GasMode(10, 0, 0, 0, 1, 100), wxTRANSLATE("DegC"), wxTRANSLATE("Temp"), -1, -1, 0, 0}});
    m_num_channels = NUM_CHANNELS;
    m_pump_speed = CGasPumpSpeed::DEFAULT_SPEED;
    SetPumpSpeed(CGasPumpSpeed::DEFAULT_SPEED, false);
    WaitForWarmup();
    return 0;
}

int CTevraGA1Dev::PreStartSetup(int, int, std::vector<CAnalogInChannel>*, std::vector<CDacChannel>*, uint64_t, uint64_t)
{
    CTraceLog::Append("CTevraGA1Dev::PreStartSetup() entered\n");
    SetPumpSpeed(m_pump_speed, false);
    return 0;
}

int CTevraGA1Dev::SetPumpSpeed(int speed, bool)
{
    if (!m_usb)
        return -1;
    m_pump_speed = CGasPumpSpeed::Next(m_pump_speed, speed);
    GasRelaySender(m_usb, m_port)
        .Send(CGasCalibration::CMD_PUMP, static_cast<uint16_t>(m_pump_speed & 0xFFFF), 0, 0, nullptr);
    CDeviceSleep::Milliseconds(PUMP_SETTLE_MS);
    return m_pump_speed;
}

int CTevraGA1Dev::SetSamplingPort(GAS_PORT port)
{
    if (!m_usb)
        return CODE_NO_DEVICE;
    uint8_t reply[GA1_REPLY_LENGTH] = {};
    m_usb->UsbVendorCmdRead(GA1_REQ_SAMPLING_PORT, static_cast<uint16_t>((static_cast<int>(port) + 7) & 0xFF),
                            static_cast<uint16_t>(m_port), GA1_REPLY_LENGTH, reply);
    return 0;
}

int CTevraGA1Dev::PollSensors(float& co2, float& o2, bool& co2_busy, bool& o2_busy)
{
    GasRelaySender sender(m_usb, m_port);
    return CGasCalibration(sender, HasCO2Sensor(), m_barometric_pressure).PollSensors(co2, o2, co2_busy, o2_busy);
}

bool CTevraGA1Dev::WaitForWarmup()
{
    if (!m_usb)
        return true;
    GasRelaySender sender(m_usb, m_port);
    return CGasCalibration(sender, HasCO2Sensor(), m_barometric_pressure).WaitForWarmup();
}

int CTevraGA1Dev::CalibrateGasAnalyzer(float o2, float co2)
{
    if (!m_usb)
        return CODE_NO_DEVICE;
    GasRelaySender sender(m_usb, m_port);
    return CGasCalibration(sender, HasCO2Sensor(), m_barometric_pressure).Calibrate(o2, co2, [this] {
        return WaitForWarmup();
    });
}

int CTevraGA1Dev::CalibrateGasAnalyzerRoomAir()
{
    GasRelaySender sender(m_usb, m_port);
    return CGasCalibration(sender, HasCO2Sensor(), m_barometric_pressure).RoomAirStep();
}

int CTevraGA1Dev::CalibrateGasAnalyzerCalGas(float o2, float co2)
{
    GasRelaySender sender(m_usb, m_port);
    return CGasCalibration(sender, HasCO2Sensor(), m_barometric_pressure).CalibrationGasStep(o2, co2);
}

void CTevraGA1Dev::ResetSprintToFactoryDefaults()
{
    uint8_t reply[GA1_REPLY_LENGTH] = {};
    GasRelaySender(m_usb, m_port)
        .Send(CGasCalibration::CMD_O2, 0, CGasCalibration::O2_FACTORY_RESET, GA1_REPLY_LENGTH, reply);
    CDeviceSleep::Milliseconds(RESET_SETTLE_MS);
}
