/*
 * Describes a two-channel unit to the base class and identifies it, after which the USB connection
 * is closed while the model, serial text and tables stay in memory. Output changes are accepted
 * and ignored.
 */
#include "CPO2Device.h"
#include "ZvoErrorCodes.h"

#include <wx/intl.h>

CPO2Device::CPO2Device(int device_index, int model) : CDLKFamilyDevice(device_index, "CPO2Device")
{
    BuildUnit(model);
}

int CPO2Device::CommonInitialization(int model)
{
    m_sync_family = 0;
    if (model != MODEL)
        return 0;
    SetDeviceName("PO2-560");
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = 2;
    m_max_speed = 1000.0f;
    m_single_device_rate = 1000.0f;
    m_chain_rate = 400.0f;
    m_speed_shared = false;
    m_analog_channels.assign(2, CAnalogInChannel());
    const Channel_Mode pulse = {10.0f, -10.0f, 10.0f, 65535.0f, -10.0f, 0.0f, 1, wxString(), wxString(), 0};
    // Count and percentage are the same number here: the calibration points 0 at 0 and 100 at 100
    // make count 97 read 97 %.
    const Channel_Mode saturation = {101.0f, 0.0f, 100.0f, 100.0f, 0.0f, 0.0f, 1, wxString(), wxString(), 0};
    m_analog_channels[0].SetNumChModes(1, 0);
    m_analog_channels[0].PushChannelModeSetting(pulse, _("Volts"), _("Pulse"), -1, -1, 0, 0);
    m_analog_channels[1].SetNumChModes(1, 0);
    m_analog_channels[1].PushChannelModeSetting(saturation, wxString("% ") + _("SpO2"), _("SpO2"), -1, -1, 0, 0);
    m_dac_channels.clear();
    m_din_channels.clear();
    return 0;
}

int CPO2Device::InitializeDevice()
{
    const bool known = OpenUnit([](int model) { return model == MODEL; });
    // Also runs after a failed opening; m_model is then -1, so the channel tables are left as they
    // were.
    CommonInitialization(m_model);
    if (!known)
        return CODE_NO_DEVICE;
    if (!ReadInformation())
        return CODE_RESTART_HARDWARE;
    m_usb.CloseUsbDev();
    return 0;
}

int CPO2Device::SetDOutput(unsigned)
{
    return 0;
}

int CPO2Device::ChangeOutputSetting(const CSequenceMessage&)
{
    return 0;
}
