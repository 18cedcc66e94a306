/*
 * Checks how a hardware channel manages its table of recording modes. The channel holds two
 * tables: the one in use and the driver's saved one, from which Reset restores the first. The
 * tests fill the saved table, exchange option lists with a caller and compare mode names to see
 * whose entries won. The mode type decides whether a caller's list is replaced outright or keeps
 * its entries beyond the driver's.
 */
#include "CHardwareChannel.h"
#include "ZvoTestSupport.h"
#include "ChannelModeExpect.h"

#include <wx/arrstr.h>

#include <vector>

namespace {

// Apart from name and type the modes are identical, so the name alone identifies where an entry
// came from.
CChannelMode NamedMode(const wxString& name, int mode_type)
{
    CChannelMode mode(1.0f, -1.0f, 1.0f, 65535.0f, -1.0f, 0.0f, 1, wxT("V"), name, 0u);
    mode.m_mode_type = mode_type;
    return mode;
}

// A channel whose driver built three modes of the given type.
CHardwareChannel DriverChannel(int mode_type)
{
    // Filling the saved table does not change the table in use; Reset copies it over and has to
    // come last.
    CHardwareChannel channel;
    channel.m_saved_modes = {NamedMode(wxT("D0"), mode_type), NamedMode(wxT("D1"), mode_type),
                             NamedMode(wxT("D2"), mode_type)};
    channel.Reset();
    return channel;
}

using zvotest::Names;

std::vector<wxString> ModeNames(const std::vector<CChannelMode>& modes)
{
    std::vector<wxString> names;
    for (const CChannelMode& mode : modes)
        names.push_back(mode.m_name);
    return names;
}

TEST(HardwareChannel, NewChannelHasTheDefaultMode)
{
    CHardwareChannel channel;
    ASSERT_EQ(channel.m_modes.size(), 1u);
    ASSERT_EQ(channel.m_saved_modes.size(), 1u);
    zvotest::ExpectSameMode(channel.m_modes[0],
                            CChannelMode(5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, wxT("Volts"), wxT("Record"), 0u));
    EXPECT_EQ(channel.m_current_mode, 0);
    EXPECT_EQ(channel.GetDefaultUnit(), wxT("Volts"));
    EXPECT_EQ(channel.GetChModeType(), 0);
    // The table has one entry, so index 1 is just past its end. The getters answer with a
    // fallback, "Error" and 0, instead of reading outside the table.
    channel.m_current_mode = 1; // outside the table: no mode is current
    EXPECT_EQ(channel.GetDefaultUnit(), wxT("Error"));
    EXPECT_EQ(channel.GetChModeType(), 0);
}

TEST(HardwareChannel, RecordingOptionsOfAPlainInputComeFromTheChannel)
{
    CHardwareChannel channel = DriverChannel(0);
    wxArrayString names;
    names.Add(wxT("stale"));
    int mode_type = 4;
    // The caller passes in a stale name, a foreign mode and type 4. All three are overwritten
    // rather than appended to. The name list begins with "Off", so the name at position n + 1
    // belongs to mode n.
    std::vector<CChannelMode> modes = {NamedMode(wxT("U0"), 0)};
    EXPECT_EQ(channel.GetChRecordingOptions(names, mode_type, modes), 0);
    EXPECT_EQ(Names(names), (std::vector<wxString>{wxT("Off"), wxT("D0"), wxT("D1"), wxT("D2")}));
    EXPECT_EQ(ModeNames(modes), (std::vector<wxString>{wxT("D0"), wxT("D1"), wxT("D2")}));
    EXPECT_EQ(mode_type, 0);
}

TEST(HardwareChannel, ExtendableInputKeepsTheCallersFurtherModes)
{
    CHardwareChannel channel = DriverChannel(4);
    wxArrayString names;
    for (const wxChar* name : {wxT("Off"), wxT("u0"), wxT("u1"), wxT("u2"), wxT("U3"), wxT("U4")})
        names.Add(name);
    int mode_type = 4;
    std::vector<CChannelMode> modes;
    for (const wxChar* name : {wxT("u0"), wxT("u1"), wxT("u2"), wxT("U3"), wxT("U4")})
        modes.push_back(NamedMode(name, 4));
    // With type 4 the driver's three modes replace the caller's first three, while U3 and U4
    // beyond them stay. The merged list also becomes the channel's own table, so the call changes
    // both sides.
    channel.GetChRecordingOptions(names, mode_type, modes);
    const std::vector<wxString> expected = {wxT("D0"), wxT("D1"), wxT("D2"), wxT("U3"), wxT("U4")};
    EXPECT_EQ(ModeNames(modes), expected);
    EXPECT_EQ(ModeNames(channel.m_modes), expected);
    EXPECT_EQ(Names(names), (std::vector<wxString>{wxT("Off"), wxT("D0"), wxT("D1"), wxT("D2"), wxT("U3"), wxT("U4")}));
    EXPECT_EQ(mode_type, 4);

    // With no modes from the caller there is nothing further to keep, and the lists are filled
    // from the driver's table alone.
    wxArrayString only_off;
    only_off.Add(wxT("Off"));
    std::vector<CChannelMode> none;
    CHardwareChannel fresh = DriverChannel(4);
    fresh.GetChRecordingOptions(only_off, mode_type, none);
    EXPECT_EQ(Names(only_off), (std::vector<wxString>{wxT("Off"), wxT("D0"), wxT("D1"), wxT("D2")}));
    EXPECT_EQ(ModeNames(none), (std::vector<wxString>{wxT("D0"), wxT("D1"), wxT("D2")}));
}

TEST(HardwareChannel, ResetRestoresTheDriversTable)
{
    CHardwareChannel channel = DriverChannel(0);
    std::vector<CChannelMode> user = {NamedMode(wxT("U"), 2)};
    // This replaces the table in use but not the saved one, which is why Reset can bring back D0
    // to D2.
    EXPECT_EQ(channel.SetChRecordingOptions(user), 0);
    channel.m_current_mode = 0;
    EXPECT_EQ(channel.GetChModeType(), 2);
    // Index 2 lies outside the one-entry user table. Reset returns it to 0 as well, although 2
    // would be valid in the restored table.
    channel.m_current_mode = 2;
    channel.Reset();
    EXPECT_EQ(ModeNames(channel.m_modes), (std::vector<wxString>{wxT("D0"), wxT("D1"), wxT("D2")}));
    EXPECT_EQ(channel.m_current_mode, 0);
}

} // namespace
