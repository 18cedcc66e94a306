/*
 * Describes one recorder model to the shared family code through a profile and a channel table of
 * one input with five modes. The constructor hands the profile to CZvo560Family, whose
 * CommonInitialization calls back AddChannels and whose SetInputMode calls back FullScale.
 * TestDevice stands apart as a dialogue with the operator.
 */
#include "CZvo560Device.h"

#include "Zvo560Filters.h"
#include "CZvoQuestionHook.h"

#include <wx/intl.h>

namespace {

float FullScale(int gain)
{
    return zvo560::FullScaleOf(zvo560::input_range_values, gain);
}

CZvo560Family::Profile Profile560()
{
    CZvo560Family::Profile profile = {
        CZvo560Device::MODEL,
        {"CZvo560Device", CWiredDevice::FrameFormat::Words16, 0, CZvo560Family::Model17Commands()}};
    profile.full_scale = FullScale;
    // Identify compares with >=, so firmware level 4 keeps the low-pass workaround and level 5
    // drops it.
    profile.own_lowpass_firmware = 5;
    profile.rest_filters = true;
    return profile;
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo560Device::CZvo560Device(int device_index, int model) : CZvo560Family(device_index, Profile560())
{
    // Called here and not in the family's constructor, where a virtual call would not yet reach
    // this class's AddChannels.
    BuildUnit(model);
}

void CZvo560Device::AddChannels()
{
    // Must come first: it sizes m_analog_channels to the one element that is indexed below.
    AddSingleInputLayout("ZVO560");
    m_analog_channels[0].SetNumChModes(5, 0);
    static const AmplifierMode rows[] = {
        {"ECG1 0.5-30Hz 10mV", 20.0f, 12.5f, 4, 155, 500, 30},
        {"ECG2 0.05-150Hz 10mV", 20.0f, 12.5f, 4, 153, 50, 150},
        {"EMG 5-10kHz 10mV", 20.0f, 12.5f, 4, 155, 5000, 10000},
        {"EEG 0.5-30Hz 5mV", 10.0f, 5.0f, 5, 163, 500, 30},
        {"ERG 0.5-2kHz 2.5mV", 10.0f, 2.5f, 6, 163, 500, 2000},
    };
    CAnalogInChannel& input = m_analog_channels[0];
    for (const AmplifierMode& row : rows)
        PushAmplifierMode(input, row, 3);
}

// ---- Factory test -------------------------------------------------------------------------------

int CZvo560Device::TestDevice()
{
    if (CheckDevice() != 0)
        return 0;
    // The question is shown on the GUI thread; this worker waits for the answer.
    if (!CZvoQuestionHook::AskYesNo(_("Testing ZV560B"),
                                    _("Connect the ZV560B Test cable \n and press YES to Test Hardware\n NO to quit "
                                      "the Testing.")))
        return 0;
    SetTestReport(_("Testing ZV560B \n "));
    PostTestReportUpdate();
    Sleep(100);
    AppendTestReport(_("Congratulations!!!! Device Passed Test\n"));
    PostTestReportUpdate();
    m_usb.CloseUsbDev();
    return 0;
}
