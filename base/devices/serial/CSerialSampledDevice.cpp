/*
 * Holds what the serial recording instruments have in common: the channel table, neutral answers
 * to operations they do not support, and the closing of the line. SetUpChannels replaces the whole
 * channel configuration, so a derived class calls it once with all its inputs. Stopping only the
 * converter goes through the derived class's Stop.
 */
#include "CSerialSampledDevice.h"

#include <wx/intl.h>

int CSerialSampledDevice::ChangeOutputSetting(const CSequenceMessage&)
{
    return 0;
}

int CSerialSampledDevice::SetDOutput(unsigned)
{
    return 0;
}

int CSerialSampledDevice::StopADConly()
{
    Stop();
    return 0;
}

int CSerialSampledDevice::StartDacs(unsigned, bool, bool)
{
    return 0;
}

int CSerialSampledDevice::StopDacs(unsigned)
{
    return 0;
}

int CSerialSampledDevice::Restart(unsigned)
{
    return 0;
}

int CSerialSampledDevice::Pause()
{
    return 0;
}

bool CSerialSampledDevice::SyncStatus(bool, bool, bool)
{
    return false;
}

void CSerialSampledDevice::SetUpChannels(std::initializer_list<Input> inputs)
{
    m_used_analog_channels.clear();
    m_analog_channels.resize(inputs.size());
    size_t i = 0;
    for (const Input& input : inputs) {
        // Table position follows the order of the inputs, and derived classes rely on it when they
        // supply held values by channel number.
        CAnalogInChannel& channel = m_analog_channels[i++];
        channel.SetNumChModes(1, 0);
        const Channel_Mode mode = {5.0f, -5.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1, wxString(), wxString(), 0};
        const wxString title = wxString::FromUTF8(input.title);
        channel.PushChannelModeSetting(mode, wxGetTranslation(wxString::FromUTF8(input.unit)), title, -1, -1, 0, 0);
        channel.SetLabel(title);
    }
    m_din_channels.clear();
    m_used_din_channels.clear();
    m_dac_channels.clear();
    m_used_dac_channels.clear();
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = 2;
    m_max_speed = 100000.0f;
    m_speed_shared = false;
    m_single_device_rate = 10000.0f;
    m_chain_rate = 0.1f;
}

CSerialSampledDevice& CSerialSampledDevice::operator=(const CSerialSampledDevice& other)
{
    if (&other != this) {
        // The connection is not copied, so this device ends up closed and has to be opened again.
        // Without the self check, assigning a device to itself would cut its own live line.
        m_serial.Close();
        CDevice::operator=(other);
    }
    return *this;
}

CSerialSampledDevice::~CSerialSampledDevice()
{
    m_serial.Close();
}
