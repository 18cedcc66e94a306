// Stimulus reports to the eye tracker: the records byte for byte, the enabling record
// once per connection, escaped and non-ASCII text, a missing tracker retried.
#include "CDataModule.h"
#include "DataModuleTestPeer.h"

#include <wx/socket.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

TEST(DataModuleEyeTracker, RecordsAreOneEscapedElementEachInUtf8)
{
    struct Case
    {
        const wchar_t* value;
        const char* record;
    };
    const Case cases[] = {
        {L"IMAGE:10:20:face.png", "<SET ID=\"USER_DATA\" VALUE=\"IMAGE:10:20:face.png\"/>\r\n"},
        {L"a\"/><SET ID=\"X", "<SET ID=\"USER_DATA\" VALUE=\"a&quot;/&gt;&lt;SET ID=&quot;X\"/>\r\n"},
        {L"Tom & Jerry's", "<SET ID=\"USER_DATA\" VALUE=\"Tom &amp; Jerry&apos;s\"/>\r\n"},
        {L"COLOR:gr\u00fcn \u65e5", "<SET ID=\"USER_DATA\" VALUE=\"COLOR:gr\xc3\xbcn \xe6\x97\xa5\"/>\r\n"},
        {L"", "<SET ID=\"USER_DATA\" VALUE=\"\"/>\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDataModule::GazepointRecord(wxT("USER_DATA"), wxT("VALUE"), wxString(c.value)), c.record)
            << c.record;
}

// The tracker's port is fixed; another program on this machine may hold it for a while.
std::unique_ptr<wxSocketServer> ListenAsEyeTracker()
{
    wxIPV4address address;
    address.Hostname(wxT("127.0.0.1"));
    address.Service(4242);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        auto server = std::make_unique<wxSocketServer>(address, wxSOCKET_BLOCK | wxSOCKET_REUSEADDR);
        if (server->IsOk())
            return server;
        wxMilliSleep(100);
    } while (std::chrono::steady_clock::now() < end);
    return nullptr;
}

std::string ReadEyeTrackerBytes(wxSocketBase& peer, size_t count)
{
    std::string bytes(count, '\0');
    peer.SetFlags(wxSOCKET_BLOCK | wxSOCKET_WAITALL);
    peer.SetTimeout(20);
    peer.Read(&bytes[0], static_cast<wxUint32>(count));
    bytes.resize(peer.LastCount());
    return bytes;
}

TEST(DataModuleEyeTracker, EnablingRecordOncePerConnectionThenUserData)
{
    CDataModule module;
    // Nobody listens: the report costs no more than the connect limit and is dropped.
    EXPECT_EQ(module.SendGazepointMessage(wxT("IMAGE:1:2:lost.png")), 0);

    std::unique_ptr<wxSocketServer> server = ListenAsEyeTracker();
    if (!server)
        GTEST_SKIP() << "port 4242 stays taken by another program";
    const std::string enable = "<SET ID=\"ENABLE_SEND_USER_DATA\" STATE=\"1\"/>\r\n";
    const std::string first = CDataModule::GazepointRecord(wxT("USER_DATA"), wxT("VALUE"), wxT("IMAGE:5:6:a&b.png"));
    const std::string second = CDataModule::GazepointRecord(wxT("USER_DATA"), wxT("VALUE"), wxString(L"COLOR:\u00e9"));
    EXPECT_EQ(module.SendGazepointMessage(wxT("IMAGE:5:6:a&b.png")), 0);
    EXPECT_EQ(module.SendGazepointMessage(wxString(L"COLOR:\u00e9")), 0);
    std::unique_ptr<wxSocketBase> peer(server->Accept(true));
    ASSERT_TRUE(peer);
    const std::string expected = enable + first + second;
    EXPECT_EQ(ReadEyeTrackerBytes(*peer, expected.size()), expected);

    // A new recording opens a new connection, which is enabled again.
    module.CloseEyeTrackerConnection();
    peer.reset();
    EXPECT_EQ(module.SendGazepointMessage(wxT("x")), 0);
    std::unique_ptr<wxSocketBase> again(server->Accept(true));
    ASSERT_TRUE(again);
    const std::string after = enable + CDataModule::GazepointRecord(wxT("USER_DATA"), wxT("VALUE"), wxT("x"));
    EXPECT_EQ(ReadEyeTrackerBytes(*again, after.size()), after);

    // Stimuli shown while recording are reported when the tracker is on: a picture with the
    // image window's position and the name the macro gave, a colour by its name.
    using P = CDataModuleTestPeer;
    P::m_record(module).store(CDataModule::RECORD_LIVE);
    P::m_eye_tracker_enabled(module) = true;
    module.ShowPictureStimulus(wxT("set/a<b>.png"), wxT("/m/set/a<b>.png"));
    module.TakeImageToDisplay(7, 8);
    module.MarkStimulus(wxT("blue"), MARK_COLOUR, wxT("COLOR:blue"));
    P::m_eye_tracker_enabled(module) = false;
    module.MarkStimulus(wxT("red"), MARK_COLOUR, wxT("COLOR:red"));
    P::m_record(module).store(0);
    const std::string shown =
        CDataModule::GazepointRecord(wxT("USER_DATA"), wxT("VALUE"), wxT("IMAGE:7:8:set/a<b>.png")) +
        CDataModule::GazepointRecord(wxT("USER_DATA"), wxT("VALUE"), wxT("COLOR:blue"));
    EXPECT_EQ(ReadEyeTrackerBytes(*again, shown.size()), shown);
    module.CloseEyeTrackerConnection();
}

} // namespace
