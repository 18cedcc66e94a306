// The trainer's channel 3 on the shared stick, against the simulated stick and its
// fitness-equipment trainer; the sensors' channels stay theirs (the layer's message thread
// runs, so under TSan).
#include "AntDeviceTestSupport.h"
#include "AntTestSupport.h"
#include "CAntNetworkKey.h"
#include "CAntStickSession.h"
#include "CAntTrainerChannel.h"
#include "CProtocolRunSteps.h"
#include "CzvoAntPlusHRDevice.h"
#include "ZvoScopedEnv.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using zvotest::ScopedAntHost;
using zvotest::ScopedNoNaps;

// Connects CAntTrainerChannel to a simulated ANT host, first alone over a table of stick and key
// situations, then beside a heart-rate device that already holds the stick. HOME and the host are
// set up before a channel is made, and the host's call log is then compared as a whole list, so a
// missing, extra or reordered call fails. The two kinds of user share the stick through
// CAntStickSession, whose user count is checked as they come and go.
const char* const TRAINER_KEY_TEXT = "B9 A5 21 FB BD 72 C3 45";
const char* const TRAINER_KEY_HEX = "B9A521FBBD72C345";

// Both tests expect these five calls in this order, whether the trainer has just opened the stick
// or joins an open one.
Calls TrainerChannelCalls()
{
    return {"ANT_AssignChannel(3, 0, 0)", "ANT_SetChannelId(3, 0, 17, 0)", "ANT_SetChannelSearchTimeout(3, 232)",
            "ANT_SetChannelRFFreq(3, 57)", "ANT_OpenChannel(3)"};
}

// Takes the first list by value and returns it extended, so nested calls append from the innermost
// outwards.
Calls TrainerJoin(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A user folder of its own, with the network key file when asked.
class TrainerUserHome
{
public:
    explicit TrainerUserHome(bool with_key) : m_env("HOME", m_home.Path())
    {
        // The body runs after m_env is made, so DefaultPath() is asked for with HOME already
        // pointing at the temporary folder.
        if (with_key)
            zvotest::WriteKeyFile(CAntNetworkKey::DefaultPath(), TRAINER_KEY_TEXT);
    }

private:
    // Must stay declared before m_env: members are initialised in declaration order, and m_env's
    // initialiser reads this folder's path.
    zvotest::TempDir m_home;
    zvotest::ScopedEnv m_env;
};

} // namespace

TEST(AntTrainerChannelThreads, ConnectionsAndTheirCalls)
{
    using Connection = CAntTrainerChannel::Connection;
    struct Case
    {
        const char* name;
        // The stick numbers the simulated host accepts. With {1}, ANT_Init fails for 0 and
        // succeeds for 1; with an empty set both are tried and the connection gives up.
        std::set<int> sticks;
        bool key;
        Connection result;
        Calls calls;
    };
    const Calls reset = {"ANT_ResetSystem()", "ANT_Nap(1000)"};
    const Case cases[] = {
        {"stick 0",
         {0},
         true,
         Connection::OPEN,
         TrainerJoin(TrainerJoin(TrainerJoin({"ANT_CloseChannel(3)"}, reset),
                                 {"ANT_Init(0, 57600)", std::string("ANT_SetNetworkKey(0, ") + TRAINER_KEY_HEX + ")"}),
                     TrainerChannelCalls())},
        {"the first stick refused: the next one",
         {1},
         true,
         Connection::OPEN,
         TrainerJoin(TrainerJoin(TrainerJoin({"ANT_CloseChannel(3)"}, reset),
                                 {"ANT_Init(0, 57600)", "ANT_Init(1, 57600)",
                                  std::string("ANT_SetNetworkKey(0, ") + TRAINER_KEY_HEX + ")"}),
                     TrainerChannelCalls())},
        {"no stick",
         {},
         true,
         Connection::NO_STICK,
         TrainerJoin(TrainerJoin({"ANT_CloseChannel(3)"}, reset), {"ANT_Init(0, 57600)", "ANT_Init(1, 57600)"})},
        {"no key: trainer control stays off, the stick untouched", {0}, false, Connection::NO_KEY, {}},
    };
    ScopedNoNaps no_naps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrainerUserHome home(c.key);
        ScopedAntHost ant(c.sticks);
        {
            // The inner scope destroys the trainer while the host still lives, so the calls its
            // destructor makes can be read from the log below.
            CAntTrainerChannel trainer;
            EXPECT_EQ(trainer.Connect(), c.result);
            EXPECT_EQ(ant.host->Log(), c.calls);
            EXPECT_EQ(trainer.IsOpen(), c.result == Connection::OPEN);
            EXPECT_EQ(CAntStickSession::Users(), c.result == Connection::OPEN ? 1 : 0);
            std::array<uint8_t, 8> page{};
            // The page must build in every case; a false from Send then comes from the channel not
            // being open, not from the page.
            ASSERT_TRUE(CProtocolRunSteps::TargetPowerPage(100, page));
            EXPECT_EQ(trainer.Send(page), c.result == Connection::OPEN);
            ant.host->ClearLog();
        }
        // Going closes the channel and, as the last user, the stick.
        const Calls closing = c.result == Connection::OPEN ? Calls{"ANT_CloseChannel(3)", "ANT_Close()"} : Calls();
        EXPECT_EQ(ant.host->Log(), closing);
        EXPECT_EQ(CAntStickSession::Users(), 0);
    }
}

// The trainer joins the heart-rate sensor's open stick: no second ANT_Init, no ANT_Close;
// its pages reach the trainer, which then rides at that power; the sensor keeps delivering
// while the trainer runs and after it goes.
TEST(AntTrainerChannelThreads, ATrainerBesideAHeartRateSensor)
{
    ScopedNoNaps no_naps;
    TrainerUserHome home(true);
    ScopedAntHost ant({0});
    CzvoAntPlusHRDevice heart;
    zvotest::UseInputs(heart, {0});
    // The sensor starts first, so the stick is opened on its behalf. Clearing the log afterwards
    // leaves the trainer's own calls to be compared.
    ASSERT_EQ(heart.PreStartSetup(nullptr), 0);
    ant.host->ClearLog();

    auto trainer = std::make_unique<CAntTrainerChannel>();
    ASSERT_EQ(trainer->Connect(), CAntTrainerChannel::Connection::OPEN);
    EXPECT_EQ(ant.host->Log(), TrainerJoin({"ANT_CloseChannel(3)"}, TrainerChannelCalls()));
    EXPECT_EQ(CAntStickSession::Users(), 2);

    // A power a trainer takes and rides at, and one clamped to nothing.
    zvotest::AntCallRecord record;
    // Puts the recorder in the place of channel 3's event handler, to see what the simulated
    // trainer broadcasts back.
    ANT_AssignChannelEventFunction(3, record.Function(), record.buffer.data());
    for (double watts : {300.0, -5.0}) {
        SCOPED_TRACE(watts);
        std::array<uint8_t, 8> page{};
        ASSERT_TRUE(CProtocolRunSteps::TargetPowerPage(watts, page));
        ASSERT_TRUE(trainer->Send(page));
        ASSERT_FALSE(ant.host->TrainerPages().empty());
        EXPECT_EQ(ant.host->TrainerPages().back(), page);
        record.Clear();
        ASSERT_TRUE(ant.host->Step(2));
        // The message thread delivers the broadcasts, so the record is read only once the host is
        // idle.
        ASSERT_TRUE(ant.host->WaitIdle());
        bool heard_power = false;
        for (const zvotest::AntCall& call : record.Calls()) {
            if (call.code != ANT_EVENT_RX_BROADCAST || call.bytes[1] != 25)
                continue;
            heard_power = true;
            // The power is 12 bits wide: the low byte in bytes[6], the top four bits in the low
            // half of bytes[7]. For 300 W that is 0x2C | (0x01 << 8) = 300; the upper half of
            // bytes[7] is masked off.
            EXPECT_EQ(call.bytes[6] | ((call.bytes[7] & 0x0F) << 8), watts < 0 ? 0 : int(watts));
        }
        // Without this check the loop would pass when no page 25 arrived at all.
        EXPECT_TRUE(heard_power);
        const std::vector<float> values = zvotest::ReadFrames(heart, 1, 10);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_GT(values[0], 0) << "the heart rate still comes in";
    }
    // Detaches the recorder, whose buffer is a local of this test, before the later steps produce
    // more events.
    ANT_AssignChannelEventFunction(3, AntCallback(), nullptr);
    EXPECT_EQ(ant.host->TrainerPages().size(), 2u);

    ant.host->ClearLog();
    trainer.reset();
    EXPECT_EQ(ant.host->Log(), (Calls{"ANT_CloseChannel(3)"})) << "the sensor keeps the stick";
    EXPECT_EQ(CAntStickSession::Users(), 1);
    const float before = zvotest::ReadFrames(heart, 1, 10).at(0);
    ASSERT_TRUE(ant.host->Step(1));
    ASSERT_TRUE(ant.host->WaitIdle());
    // One step raises the simulated heart rate by one, so a stale reading, which would equal the
    // earlier value, fails here.
    EXPECT_EQ(zvotest::ReadFrames(heart, 1, 10).at(0), before + 1);
    EXPECT_EQ(heart.Stop(), 0);
    EXPECT_EQ(CAntStickSession::Users(), 0);
}
