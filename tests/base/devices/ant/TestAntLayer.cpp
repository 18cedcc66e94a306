// The ANT layer without a stick: the scripted sensors, the choice of host, the set-up hook
// and the calls that need no message thread.
#include "AntTestSupport.h"
#include "CAntLibrary.h"
#include "CAntSetupHook.h"
#include "CAntStickProbe.h"
#include "CNoAntStickHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Page = std::array<uint8_t, 8>;

} // namespace

TEST(AntSensorScripts, PagesOfEachSensorType)
{
    struct Case
    {
        const char* name;
        uint8_t device_type;
        uint32_t period;
        bool scripted;
        Page page;
    };
    const Case cases[] = {
        {"heart rate, byte 7 the rate", 120, 1, true, {0x01, 0, 0, 0, 0, 0, 1, 61}},
        {"heart rate, toggle bit after four pages", 120, 4, true, {0x80, 0, 0, 0, 0, 0, 4, 64}},
        {"bike power page 16: cadence 81, power 187", 11, 1, true, {16, 1, 0xFF, 81, 0, 0, 0xBB, 0x00}},
        {"bike power, power above 255", 11, 3, true, {16, 3, 0xFF, 83, 0, 0, 0x05, 0x01}},
        {"bike power page 17 now and then", 11, 4, true, {17, 4, 0, 0, 0, 0, 0, 0}},
        {"muscle oxygen page 1: 12.01 g/dl, 60.1 %", 31, 1, true, {1, 1, 0, 0, 0xB1, 0xA4, 0x55, 0x96}},
        {"muscle oxygen common page", 31, 5, true, {80, 0, 0, 1, 0, 0, 0, 0}},
        {"no script for other types", 17, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.fill(0xEE);
        EXPECT_EQ(CSimAntStickHost::SensorPage(c.device_type, c.period, page), c.scripted);
        if (c.scripted) {
            EXPECT_EQ(page, c.page);
        }
    }
    // The muscle oxygen page decodes to the values it was made from.
    Page page;
    ASSERT_TRUE(CSimAntStickHost::SensorPage(31, 7, page));
    EXPECT_EQ((page[6] >> 6) + 4 * page[7], 607);
    EXPECT_EQ(page[4] + 256 * (page[5] & 0x0F), 1207);
}

TEST(AntStickProvider, TheVariableChoosesTheHost)
{
    struct Case
    {
        const char* value;
        std::vector<int> answering;
    };
    const Case cases[] = {
        {"", {}},       {"real", {}},       {"sim", {0}},      {" sim ", {0}}, {"sim:0,2", {0, 2}},
        {"sim:3", {3}}, {"sim:9,x,1", {1}}, {"simulated", {}}, {"sim:", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::shared_ptr<IAntStickHost> host = CAntStickProvider::MakeHost(wxString::FromUTF8(c.value));
        ASSERT_TRUE(host);
        std::vector<int> answering;
        for (int number = 0; number <= 4; ++number) {
            if (host->Open(number, ANT_BAUD_RATE))
                answering.push_back(number);
        }
        EXPECT_EQ(answering, c.answering);
    }
}

TEST(AntLayer, WithoutAStickNothingOpens)
{
    CAntStickProvider::Set(std::make_shared<CNoAntStickHost>());
    const uint8_t page[8] = {};
    EXPECT_FALSE(ANT_Init(0, ANT_BAUD_RATE));
    EXPECT_EQ(CAntLibrary::Instance().HeldStick(), -1);
    EXPECT_FALSE(ANT_OpenChannel(0));
    EXPECT_FALSE(ANT_CloseChannel(0));
    EXPECT_FALSE(ANT_SendBroadcastData(3, page));
    ANT_ResetSystem();
    ANT_Close();
    EXPECT_EQ(CAntStickProbe::Probe(), std::vector<int>{});
    CAntStickProvider::Set(nullptr);
}

TEST(AntLayer, NumbersAboveThreeAreNoSticks)
{
    zvotest::ScopedAntHost ant({0});
    EXPECT_FALSE(ANT_Init(4, ANT_BAUD_RATE));
    EXPECT_FALSE(ANT_Init(255, ANT_BAUD_RATE));
    EXPECT_EQ(CAntLibrary::Instance().HeldStick(), -1);
    EXPECT_EQ(ant.host->Log(), (std::vector<std::string>{"ANT_Init(4, 57600)", "ANT_Init(255, 57600)"}));
}

TEST(AntSetupHook, AnswersOrCancels)
{
    struct Case
    {
        const char* name;
        bool installed;
        bool confirm;
        bool result;
        int port;
        bool enable;
    };
    const Case cases[] = {
        {"nothing installed", false, false, false, 1, false},
        {"cancelled", true, false, false, 1, false},
        {"confirmed", true, true, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxString asked;
        if (c.installed)
            zvotest::InstallSetUpAnswer(asked, c.confirm);
        int port = 1;
        bool enable = false;
        EXPECT_EQ(CAntSetupHook::AskUser(wxT("Ant+ Heart Rate Monitor"), port, enable), c.result);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(enable, c.enable);
        EXPECT_EQ(asked, c.installed ? "Ant+ Heart Rate Monitor" : "");
        CAntSetupHook::Uninstall();
    }
}
