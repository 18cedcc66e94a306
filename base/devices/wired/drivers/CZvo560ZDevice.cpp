#include "CZvo560ZDevice.h"

#include "Zvo560Filters.h"
#include "CZvo560ZSelfTest.h"

#include <wx/intl.h>

namespace {

// Full scale of the input by gain number, in microvolts.
float ZebrafishFullScale(int gain)
{
    return zvo560::FullScaleOf(zvo560::input_range_Z_values, gain);
}

CZvo560Family::Profile ZebrafishProfile()
{
    CZvo560Family::Profile profile = {
        CZvo560ZDevice::MODEL,
        {"CZvo560ZDevice", CWiredDevice::FrameFormat::Words16, 0, CZvo560Family::Model17Commands()}};
    profile.full_scale = ZebrafishFullScale;
    profile.reversed = true;
    return profile;
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo560ZDevice::CZvo560ZDevice(int device_index, int model) : CZvo560Family(device_index, ZebrafishProfile())
{
    BuildUnit(model);
}

void CZvo560ZDevice::AddChannels()
{
    AddSingleInputLayout("ZVO560Z");
    CAnalogInChannel& input = m_analog_channels[0];
    input.SetNumChModes(5, 0);
    // The unit's gain command replaces this calibration with the reversed one of its input.
    const Channel_Mode zebrafish = {200.0f, -200.0f, 500.0f, 65535.0f, -500.0f, 0.0f, 6, wxString(), wxString(), 163};
    input.PushChannelModeSetting(zebrafish, _("uV"), _("ZebraFish"), 500, 2000, 0, 7);
}

// ---- Factory test -------------------------------------------------------------------------------

int CZvo560ZDevice::TestDevice()
{
    return CZvo560ZSelfTest(*this).Run();
}
