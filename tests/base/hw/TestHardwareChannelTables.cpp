/*
 * Checks how a hardware channel keeps its modes and filters and what follows from the current
 * mode. The helpers fill a channel in a driver's order: SetNumChModes first, then a push for each
 * mode and filter. Pushed modes land in m_modes and again in m_saved_modes, from which Reset
 * refills the first. A refused call returns 22 and leaves its outputs alone. The last test ties a
 * units record to a channel and follows edits and a reset through it.
 */
#include "CChannelUnitsSettings.h"
#include "ZvoTestSupport.h"
#include "CHardwareChannel.h"
#include "ZvoRecordText.h"

#include <wx/arrstr.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Raw 0 stands for -range and raw 65535 for +range, so the slope the tests expect is 2 * range /
// 65535: 2/65535 for the 1 mV mode and 4/65535 for the 2 mV one.
Channel_Mode DriverMode(float range, const wxString& name, unsigned code)
{
    return Channel_Mode{range, -range, range, 65535.0f, -range, 0.0f, 3, wxT("mV"), name, code};
}

Filter_Mode NamedFilter(int code, const wchar_t* name)
{
    Filter_Mode filter{};
    filter.filter_code = code;
    std::wcsncpy(filter.name, name, 99);
    return filter;
}

// A driver's input: two plain modes of 1 and 2 mV and one filter choice.
CHardwareChannel DriverInput()
{
    // One named local is returned so that it can be built in place. A copy would reach the caller
    // without a converter, as CopyAndAssignment shows, and PushedModesAndIndicesOutsideTheTable
    // expects one.
    CHardwareChannel channel;
    channel.SetNumChModes(2, 1);
    channel.PushChannelModeSetting(DriverMode(1.0f, wxT("1 mV"), 0x11u));
    channel.PushChannelModeSetting(DriverMode(2.0f, wxT("2 mV"), 0x22u));
    channel.PushFilterModeSetting(NamedFilter(7, L"50 Hz"));
    return channel;
}

using zvotest::Names;

TEST(HardwareChannelTables, NewChannelState)
{
    CHardwareChannel channel;
    EXPECT_EQ(channel.GetCurrentChannelMode(), 0);
    EXPECT_EQ(channel.GetDefaultName(), wxT("Record"));
    EXPECT_EQ(channel.GetSlope(), 1.0f);
    EXPECT_EQ(channel.GetOffset(), 0.0f);
    EXPECT_EQ(channel.GetConverter(), nullptr);
    EXPECT_EQ(channel.GetInternalRate(), 1000.0f);
    EXPECT_EQ(channel.GetAACutoff(), 1.0f);
    EXPECT_EQ(channel.GetLabel(), wxT("-"));
    int modes = 0, filters = 0, third = 0;
    EXPECT_EQ(channel.GetNumGainsFilters(modes, filters, third), 0);
    EXPECT_EQ(modes, 1);
    EXPECT_EQ(filters, 0);
    EXPECT_EQ(third, 1);
}

TEST(HardwareChannelTables, QueriesWithoutACurrentMode)
{
    CHardwareChannel channel;
    // Three modes are announced but none pushed, so the channel loses the mode it was constructed
    // with and has no current one. The calls below all run in that state.
    EXPECT_EQ(channel.SetNumChModes(3, 0), 0);
    EXPECT_EQ(channel.GetCurrentFilterMode(), -1);
    unsigned code = 99;
    int hp = 5, lp = 5, number = 5;
    unsigned options = 5;
    float high = 1.0f, low = 2.0f, slope = 3.0f, offset = 4.0f;
    EXPECT_EQ(channel.GetChModeType(), 0);
    EXPECT_EQ(channel.GetCurrentUSBValueToSend(code), 22);
    EXPECT_EQ(channel.GetCurrentValues(hp, lp, number, options), 22);
    EXPECT_EQ(channel.GetRange(high, low), 22);
    EXPECT_EQ(channel.GetCalibration(slope, offset), 22);
    EXPECT_EQ(channel.GetDefaultUnit(), wxT("Error"));
    EXPECT_EQ(channel.GetDefaultName(), wxT("Error"));
    EXPECT_EQ(channel.GetChannelInfoPointer(-1), nullptr);
    EXPECT_EQ(channel.SetCurrentChannelMode(0), 22);
    EXPECT_EQ(channel.SetUSBValueToSend(0, 1u, true), 22);
    channel.SetChModeType(4);
    channel.CalcSlopeOffset();
    EXPECT_EQ(code, 99u);
    EXPECT_EQ(hp + lp + number, 15);
    EXPECT_EQ(high + low + slope + offset, 10.0f);
    EXPECT_EQ(channel.GetConverter(), nullptr);
}

TEST(HardwareChannelTables, PushedModesAndIndicesOutsideTheTable)
{
    CHardwareChannel channel = DriverInput();
    EXPECT_EQ(channel.m_saved_modes.size(), 2u);
    EXPECT_EQ(channel.GetCurrentChannelMode(), 0);
    EXPECT_EQ(channel.GetCurrentFilterMode(), 0);
    EXPECT_NE(channel.GetConverter(), nullptr);
    EXPECT_EQ(channel.GetSlope(), 2.0f / 65535.0f);
    // With two modes the valid indices are 0 and 1. Index 2 is the first past the end, and a
    // refusal must leave mode 0 selected.
    for (int index : {2, -1, 100}) {
        EXPECT_EQ(channel.SetCurrentChannelMode(index), 22) << index;
        EXPECT_EQ(channel.GetCurrentChannelMode(), 0);
    }
    EXPECT_EQ(channel.GetChannelInfoPointer(1), &channel.m_modes[1]);
    EXPECT_EQ(channel.GetChannelInfoPointer(2), nullptr);
    EXPECT_EQ(channel.GetChannelInfoPointer(-2), nullptr);

    EXPECT_EQ(channel.SetCurrentChannelMode(1), 0);
    // Here -1 means the current mode, unlike in SetCurrentChannelMode, which refuses it; -2 has no
    // such meaning and gives null.
    EXPECT_EQ(channel.GetChannelInfoPointer(-1), &channel.m_modes[1]);
    EXPECT_EQ(channel.GetSlope(), 4.0f / 65535.0f);
    unsigned code = 0;
    EXPECT_EQ(channel.GetCurrentUSBValueToSend(code), 0);
    EXPECT_EQ(code, 0x22u);
    float high = 0.0f, low = 0.0f;
    EXPECT_EQ(channel.GetRange(high, low), 0);
    EXPECT_EQ(high, 2.0f);
    EXPECT_EQ(low, -2.0f);
}

TEST(HardwareChannelTables, ModeWithFilterSettingsAndType)
{
    CHardwareChannel channel;
    channel.SetNumChModes(1, 0);
    // The longer push overrides what DriverMode supplied: unit uV replaces mV and name EEG
    // replaces raw. The two filter values, the options and the mode type come from the arguments
    // alone.
    channel.PushChannelModeSetting(DriverMode(1.0f, wxT("raw"), 5u), wxT("uV"), wxT("EEG"), 500, 35000, 3u, 4);
    int hp = 0, lp = 0, number = 0;
    unsigned options = 0;
    EXPECT_EQ(channel.GetCurrentValues(hp, lp, number, options), 0);
    EXPECT_EQ(hp, 500);
    EXPECT_EQ(lp, 35000);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(options, 3u);
    EXPECT_EQ(channel.GetChModeType(), 4);
    EXPECT_EQ(channel.GetDefaultUnit(), wxT("uV"));
    EXPECT_EQ(channel.GetDefaultName(), wxT("EEG"));
    channel.SetChModeType(7);
    EXPECT_EQ(channel.GetChModeType(), 7);
    // SetChModeType changes the working entry only. The saved entry keeps type 4.
    EXPECT_EQ(channel.m_saved_modes[0].m_mode_type, 4);
}

TEST(HardwareChannelTables, FilterNames)
{
    CHardwareChannel channel = DriverInput();
    wxString names[3];
    // Three names are asked for and one filter exists, so the slots left over are filled with
    // NoFilter instead of staying empty.
    EXPECT_EQ(channel.GetFilters(names, 3), 0);
    EXPECT_EQ(names[0], wxT("50 Hz"));
    EXPECT_EQ(names[1], wxT("NoFilter"));
    EXPECT_EQ(names[2], wxT("NoFilter"));
    int n = 0;
    channel.GetNumFilters(n);
    EXPECT_EQ(n, 1);
    channel.GetNumGains(n);
    EXPECT_EQ(n, 2);
}

TEST(HardwareChannelTables, CodeWordSelectsAModeWithoutRecalibrating)
{
    CHardwareChannel channel = DriverInput();
    // The last argument decides whether the mode also becomes current. Selecting this way skips
    // the calibration that SetCurrentChannelMode does, so the slope still belongs to mode 0 while
    // the code word is already that of mode 1.
    EXPECT_EQ(channel.SetUSBValueToSend(1, 0xABCDu, true), 0);
    EXPECT_EQ(channel.GetCurrentChannelMode(), 1);
    EXPECT_EQ(channel.GetSlope(), 2.0f / 65535.0f); // mode 0's calibration stays
    unsigned code = 0;
    channel.GetCurrentUSBValueToSend(code);
    EXPECT_EQ(code, 0xABCDu);
    EXPECT_EQ(channel.SetUSBValueToSend(0, 0x1u, false), 0);
    EXPECT_EQ(channel.GetCurrentChannelMode(), 1);
    EXPECT_EQ(channel.m_modes[0].m_usb_code, 0x1u);
    EXPECT_EQ(channel.SetUSBValueToSend(2, 0x2u, true), 22);
    EXPECT_EQ(channel.GetCurrentChannelMode(), 1);
}

TEST(HardwareChannelTables, ResetBringsBackTheDriversTable)
{
    CHardwareChannel channel = DriverInput();
    channel.SetLabel(wxT("Ax"));
    channel.SetPosition(0.9511f, 0.3090f, 0.0001f);
    channel.SetOverSamplingRatio(4.0f, 1000.0f);
    channel.SetCurrentChannelMode(1);
    std::vector<CChannelMode> user = {CChannelMode(DriverMode(9.0f, wxT("user"), 0u))};
    // The user's list replaces m_modes but not m_saved_modes, which is why Reset can bring the
    // driver's two modes back.
    channel.SetChRecordingOptions(user);
    EXPECT_EQ(channel.m_modes.size(), 1u);
    EXPECT_EQ(channel.m_saved_modes.size(), 2u);

    channel.Reset();
    ASSERT_EQ(channel.m_modes.size(), 2u);
    EXPECT_EQ(channel.m_modes[1].m_name, wxT("2 mV"));
    EXPECT_EQ(channel.GetCurrentChannelMode(), 0);
    EXPECT_EQ(channel.GetCurrentFilterMode(), 0);
    int n = 5;
    channel.GetNumFilters(n);
    // Reset restores modes, not filters: the one pushed by DriverInput is gone although the filter
    // index reads 0. Calibration goes back to slope 1 and offset 0 with no converter; it is not
    // recomputed from mode 0, which would give 2/65535.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(channel.GetSlope(), 1.0f);
    EXPECT_EQ(channel.GetOffset(), 0.0f);
    EXPECT_EQ(channel.GetConverter(), nullptr);
    EXPECT_EQ(channel.GetInternalRate(), 1000.0f);
    EXPECT_EQ(channel.GetAACutoff(), 1.0f);
    EXPECT_EQ(channel.GetLabel(), wxT("Ax"));
    EXPECT_EQ(channel.GetPosition().x, 0.9511f);
    EXPECT_EQ(channel.GetPosition().z, 0.0001f);
}

TEST(HardwareChannelTables, CopyAndAssignment)
{
    CHardwareChannel source = DriverInput();
    source.SetLabel(wxT("P"));
    source.SetOverSamplingRatio(4.0f, 500.0f);
    source.SetCurrentChannelMode(1);
    float v = 65535.0f;
    source.ClockDataIn(v);

    CHardwareChannel copy(source);
    EXPECT_EQ(copy.GetCurrentChannelMode(), 1);
    EXPECT_EQ(copy.GetSlope(), source.GetSlope());
    EXPECT_EQ(copy.GetOffset(), source.GetOffset());
    EXPECT_EQ(copy.m_saved_modes.size(), 2u);
    EXPECT_EQ(copy.GetLabel(), wxT("P"));
    // The rate is ratio times base rate, 4 * 500 = 2000, and the cut-off is half the inverse of
    // the ratio, 0.5 / 4 = 0.125.
    EXPECT_EQ(copy.GetInternalRate(), 2000.0f);
    EXPECT_EQ(copy.GetAACutoff(), 0.125f);
    EXPECT_EQ(copy.GetConverter(), nullptr);
    EXPECT_EQ(copy.GetCurrentValue(), 0.0); // the mean restarts
    int filters = 0;
    copy.GetNumFilters(filters);
    EXPECT_EQ(filters, 1);

    CHardwareChannel target;
    target.SetOverSamplingRatio(2.0f, 100.0f);
    target = source;
    EXPECT_EQ(target.GetCurrentChannelMode(), 1);
    EXPECT_EQ(target.GetInternalRate(), 200.0f); // the target's own rate and cut-off stay
    EXPECT_EQ(target.GetAACutoff(), 0.25f);
    EXPECT_EQ(target.GetConverter(), nullptr);

    CHardwareChannel& same = source;
    // Self-assignment keeps the tables and the selected mode but ends without a converter.
    // CAnalogInChannel differs: there the converter survives.
    source = same;
    EXPECT_EQ(source.GetConverter(), nullptr);
    EXPECT_EQ(source.m_modes.size(), 2u);
    EXPECT_EQ(source.GetCurrentChannelMode(), 1);
}

TEST(HardwareChannelTables, UnitsRecordBindsToADriverBuiltInput)
{
    CHardwareChannel channel;
    channel.SetNumChModes(2, 0);
    channel.PushChannelModeSetting(DriverMode(1.0f, wxT("raw"), 0u), wxT("mmHg"), wxT("Pressure"), -1, -1, 0u, 3);
    channel.PushChannelModeSetting(DriverMode(2.0f, wxT("Plain"), 0u));
    CChannelUnitsSettings record;
    // The record takes its option list, type and units from the channel, with Off put first, so
    // option k + 1 names mode k.
    EXPECT_EQ(record.SetHardwareChannel(&channel), 0);
    EXPECT_EQ(Names(record.m_options), (std::vector<wxString>{wxT("Off"), wxT("Pressure"), wxT("Plain")}));
    EXPECT_EQ(record.m_option_type, 3);
    EXPECT_EQ(record.m_default_units, wxT("mmHg"));
    EXPECT_EQ(record.m_channel_modes.size(), 2u);

    const std::string typed = zvotest::WrittenText(record);
    EXPECT_NE(typed.find("CHANNEL_MODE_SETTING_v2: "), std::string::npos);
    channel.SetCurrentChannelMode(1); // a mode of type 0: no mode lines
    EXPECT_EQ(zvotest::WrittenText(record).find("CHANNEL_MODE_SETTING"), std::string::npos);

    channel.SetCurrentChannelMode(0);
    std::vector<CChannelMode> edited = {CChannelMode(DriverMode(5.0f, wxT("Edited"), 0u))};
    // True passes the edited list on to the bound channel, whose table shrinks to one mode; Reset
    // on the record then reaches the channel too and restores its two saved modes.
    record.SetChannelModeVector(edited, true);
    EXPECT_EQ(channel.m_modes.size(), 1u);
    record.Reset();
    EXPECT_EQ(channel.m_modes.size(), 2u);
    EXPECT_EQ(channel.GetConverter(), nullptr);
}

} // namespace
