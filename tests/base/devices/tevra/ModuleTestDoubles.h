// A wireless module that logs how its host drives it, for the tests of the hosts.
#pragma once

#include "CTevraDev.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

namespace moduletest {

using Log = std::vector<std::string>;

// Appends `channels` inputs that read their raw counts unchanged (labels "<name> 1", ...),
// logs every call into a log shared by the modules of a test, and answers the pump request
// with its own speed when it is a gas module (11 otherwise).
class LoggingModule : public CTevraDev
{
public:
    // The base class gets a null link, so a call passed on to it has no device to talk to.
    LoggingModule(std::shared_ptr<Log> log, const std::string& name, int port, int channels, bool gas = false)
        : CTevraDev(port, gas ? 'i' : 'd', nullptr), m_log(std::move(log)), m_label(name), m_channels(channels)
    {
        m_is_gas_module = gas;
        if (gas)
            m_pump_speed = 700;
    }
    // Puts the moment of destruction into the log, so a test can see when the host lets go of its
    // modules. The shared pointer keeps the log alive until then.
    ~LoggingModule() override { Add("~"); }

    int SetPumpSpeed(int speed, bool flag) override
    {
        Add("pump " + std::to_string(speed) + (flag ? " on" : " off"));
        if (!m_is_gas_module)
            return CTevraDev::SetPumpSpeed(speed, flag);
        m_pump_speed = speed;
        return speed;
    }
    int SetSamplingPort(GAS_PORT port) override
    {
        Add("port " + std::to_string(static_cast<int>(port)));
        return CTevraDev::SetSamplingPort(port);
    }
    int CalibrateGasAnalyzer(float o2, float co2) override
    {
        // Logged in whole tenths, cut off rather than rounded: 12.0 and 5.0 appear as "calibrate
        // 120 50".
        Add("calibrate " + std::to_string(static_cast<int>(o2 * 10)) + " " +
            std::to_string(static_cast<int>(co2 * 10)));
        return CTevraDev::CalibrateGasAnalyzer(o2, co2);
    }
    int ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>* dacs) override
    {
        // The channels go after those already in the vector, so the order of the calls decides the
        // numbering. With modules of 4 and 2 channels, the first starts at 0, the second at 4, and
        // the vector ends at 6.
        m_first_channel = static_cast<int>(analog_in->size());
        analog_in->resize(static_cast<size_t>(m_first_channel + m_channels));
        for (int k = 0; k < m_channels; ++k) {
            // The reference is taken after the resize, which may move the whole vector and leave
            // earlier references dangling.
            CAnalogInChannel& channel = (*analog_in)[static_cast<size_t>(m_first_channel + k)];
            channel.SetNumChModes(1, 0);
            const Channel_Mode counts = {65535.0f, -32768.0f, 0.0f,       0.0f,       65535.0f,
                                         65535.0f, 1,         wxString(), wxString(), 0};
            channel.PushChannelModeSetting(counts, "counts", "Raw", -1, -1, 0, 0);
            channel.SetLabel(wxString::Format("%s %d", m_label, k + 1));
        }
        m_num_channels = m_channels;
        m_name = m_label;
        Add("configure " + std::to_string(m_first_channel) + " dacs " + std::to_string(dacs->size()));
        return 0;
    }
    int PreStartSetup(int scan_rate, int sampling_speed, std::vector<CAnalogInChannel>* analog_in,
                      std::vector<CDacChannel>*, uint64_t recorded_analog, uint64_t recorded_dac) override
    {
        // The values stand in the order scan rate, sampling speed, number of channels in the whole
        // vector, recorded analog mask, recorded DAC mask.
        Add("prepare " + std::to_string(scan_rate) + " " + std::to_string(sampling_speed) + " " +
            std::to_string(analog_in->size()) + " " + std::to_string(recorded_analog) + " " +
            std::to_string(recorded_dac));
        return 0;
    }
    int StopDevice() override
    {
        Add("stop");
        return 0;
    }

private:
    // The label in front tells the modules apart in the shared log, where their entries mix in the
    // order of the calls.
    void Add(const std::string& what) { m_log->push_back(m_label + ": " + what); }

    std::shared_ptr<Log> m_log;
    std::string m_label;
    int m_channels;
};

} // namespace moduletest
