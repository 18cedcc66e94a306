// The generators of the built-in exercise protocols.
#include "CMetabolicProtocol.h"

#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stage line without its line feed.
std::string StageText(const CMetabolicProtocolStage& stage)
{
    // BeforeLast cuts at the last line feed and would give an empty text if there were none, so a
    // stage line that lost its line feed fails the comparisons. The result is copied into a
    // std::string because the buffer from utf8_str is a temporary.
    return std::string(stage.GetOutputString().BeforeLast('\n').utf8_str());
}

std::vector<std::string> Stages(const CMetabolicProtocol& protocol)
{
    std::vector<std::string> texts;
    for (const CMetabolicProtocolStage& stage : protocol.m_stages)
        texts.push_back(StageText(stage));
    return texts;
}

TEST(MetabolicProtocol, WorkedExamplesOfTheIncrementalProtocols)
{
    CMetabolicProtocol protocol;
    // The numbers are start work, work step, stage minutes, rest seconds, stage count, warm-up
    // work and warm-up minutes. The first stage is already one step above the start, 50 + 50 =
    // 100. Times add up from the beginning, so a 3 minute stage and a 1 minute rest end at 3, 4,
    // 7, 8 and so on. Each rest is a stage of its own with work 0, also after the last work stage,
    // and -1 for both warm-up values makes no warm-up.
    protocol.CreateWattProtocol(MET_ERGOMETER, 50, 50, 3, 60, 5, -1, -1);
    EXPECT_EQ(protocol.m_name, "Rowing 3-50-60");
    EXPECT_EQ(Stages(protocol),
              (std::vector<std::string>{"0^3.00^100.00^-1.00", "1^4.00^0.00^-1.00", "2^7.00^150.00^-1.00",
                                        "3^8.00^0.00^-1.00", "4^11.00^200.00^-1.00", "5^12.00^0.00^-1.00",
                                        "6^15.00^250.00^-1.00", "7^16.00^0.00^-1.00", "8^19.00^300.00^-1.00",
                                        "9^20.00^0.00^-1.00"}));

    protocol.CreateWattProtocol(MET_BIKE, 100, 20, 3, 0, 17, 80, 2);
    // A bike's name ends with the start work, a rower's with the rest seconds.
    EXPECT_EQ(protocol.m_name, "Bike 3-20-100");
    const std::vector<std::string> bike = Stages(protocol);
    // The warm-up takes number 0 and comes on top of the 17 stages asked for. The last one ends at
    // 2 + 17 * 3 = 53 minutes with 100 + 17 * 20 = 440 of work.
    ASSERT_EQ(bike.size(), 18u);
    EXPECT_EQ(bike[0], "0^2.00^80.00^-1.00");
    EXPECT_EQ(bike[1], "1^5.00^120.00^-1.00");
    EXPECT_EQ(bike[2], "2^8.00^140.00^-1.00");
    EXPECT_EQ(bike[17], "17^53.00^440.00^-1.00");
    EXPECT_EQ(protocol.m_type, 1);
    EXPECT_EQ(protocol.m_equipment, MET_BIKE);

    protocol.CreateBruceProtocol();
    // The stages of this protocol are numbered from 1, those of the incremental generator from 0.
    EXPECT_EQ(StageText(protocol.m_stages.front()), "1^3.00^10.00^1.70");
    EXPECT_EQ(protocol.m_equipment, MET_TREADMILL);
}

TEST(MetabolicProtocol, EdgesOfTheIncrementalGenerator)
{
    // Each row fixes start 30, step 10 and 2 minutes and varies the rest. Rest seconds are cut
    // down to whole minutes, so 59 give none and 119 give one, yet the name shows the seconds as
    // they were passed. A warm-up stage needs minutes as well as work: 40 for 0 minutes adds
    // nothing.
    struct Case
    {
        const char* what;
        MET_PROTOCOL_EQUIPMENT equipment;
        int rest_seconds;
        int stages;
        int warmup_work;
        float warmup_minutes;
        const char* name;
        std::vector<std::string> made;
    };
    const Case cases[] = {
        {"no stages, no warm-up", MET_BIKE, 0, 0, -1, -1, "Bike 2-10-30", {}},
        {"a warm-up alone", MET_BIKE, 0, 0, 40, 1.5f, "Bike 2-10-30", {"0^1.50^40.00^-1.00"}},
        {"warm-up work without minutes", MET_BIKE, 0, 1, 40, 0, "Bike 2-10-30", {"0^2.00^40.00^-1.00"}},
        {"59 rest seconds make no rest",
         MET_ERGOMETER,
         59,
         2,
         -1,
         -1,
         "Rowing 2-10-59",
         {"0^2.00^40.00^-1.00", "1^4.00^50.00^-1.00"}},
        {"119 rest seconds make one-minute rests",
         MET_ERGOMETER,
         119,
         2,
         -1,
         -1,
         "Rowing 2-10-119",
         {"0^2.00^40.00^-1.00", "1^3.00^0.00^-1.00", "2^5.00^50.00^-1.00", "3^6.00^0.00^-1.00"}},
        {"treadmill and no equipment name the rest",
         MET_NO_EQUIPMENT,
         30,
         1,
         -1,
         -1,
         "Misc 2-10-30",
         {"0^2.00^40.00^-1.00"}},
        {"a bike with cadence names the start", MET_BIKE_CADENCE, 0, 1, -1, -1, "Bike 2-10-30", {"0^2.00^40.00^-1.00"}},
        {"an unknown equipment keeps the default name",
         static_cast<MET_PROTOCOL_EQUIPMENT>(5),
         0,
         1,
         -1,
         -1,
         "Protocol",
         {"0^2.00^40.00^-1.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMetabolicProtocol protocol;
        // Leftover stages and an old name show that the generator replaces both, even when it
        // makes no stage or does not know the equipment.
        protocol.m_stages.resize(3);
        protocol.m_name = "old";
        protocol.CreateWattProtocol(c.equipment, 30, 10, 2, c.rest_seconds, c.stages, c.warmup_work, c.warmup_minutes);
        EXPECT_EQ(protocol.m_name, c.name);
        EXPECT_EQ(Stages(protocol), c.made);
    }
}

TEST(MetabolicProtocol, NamesAndStageLinesKeepAPointInEveryLocale)
{
    // Under this locale the C library prints a decimal comma, which must reach neither the names
    // nor the stage lines.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CMetabolicProtocol protocol;
    protocol.CreateWattProtocol(MET_BIKE, 120, 5, 0.15f, 0, 80, 100, 2);
    EXPECT_EQ(protocol.m_name, "Bike 0.15-5-120");
    // Index 0 is the warm-up, so this stage ends at 2 + 0.15 minutes with 120 + 5 of work. The
    // whole line is compared here, line feed included.
    EXPECT_EQ(protocol.m_stages[1].GetOutputString(), "1^2.15^125.00^-1.00\n");
    protocol.CreateWattProtocol(MET_BIKE, 100, 5, 0.25f, 0, 60, 80, 2);
    EXPECT_EQ(protocol.m_name, "Bike 0.25-5-100");
}

} // namespace
