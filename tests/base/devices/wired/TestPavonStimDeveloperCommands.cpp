// The hidden raw-request loop of the model-44 unit, answered from a list: what each answer
// sends, the one buffer between reads and writes, the answers that end the loop, and the
// switch and the key that open it.
#include "PavonStimTestBench.h"

#include "CKeyStateQuery.h"
#include "CZvoPromptHook.h"

#include <wx/utils.h>

#include <deque>
#include <ostream>

namespace {

using wiredtest::Req;

class PavonStimDeveloperCommands : public wiredtest::PavonStimTest
{
protected:
    void SetUp() override
    {
        wiredtest::PavonStimTest::SetUp();
        wxSetEnv(CPavonStimDevice::DEVELOPER_SWITCH, "1");
        CKeyStateQuery::Set([](wxKeyCode key) { return key == WXK_CONTROL; });
    }
    void TearDown() override
    {
        CZvoPromptHook::Uninstall();
        wxUnsetEnv(CPavonStimDevice::DEVELOPER_SWITCH);
        wiredtest::PavonStimTest::TearDown();
    }

    // Each prompt takes the next answer; the list run out, the prompt is cancelled.
    void Answer(std::vector<wxString> answers)
    {
        m_answers.assign(answers.begin(), answers.end());
        m_prompts = 0;
        CZvoPromptHook::Callbacks callbacks;
        callbacks.text_entry = [this](const wxString& message, const wxString& caption, wxString& value) {
            ++m_prompts;
            EXPECT_EQ(message, "Send Cmd,wValue,wIndex");
            EXPECT_EQ(caption, "Exercise Vendor Command");
            EXPECT_EQ(value, "-1,0,0");
            if (m_answers.empty())
                return false;
            value = m_answers.front();
            m_answers.pop_front();
            return true;
        };
        CZvoPromptHook::Install(callbacks);
    }

    // The requests of the loop: those after the identification's halt and read.
    std::vector<wiredtest::PavonRequest> LoopRequests() const
    {
        std::vector<wiredtest::PavonRequest> requests = Detailed();
        EXPECT_GE(requests.size(), 2u);
        requests.erase(requests.begin(), requests.begin() + std::min<size_t>(2, requests.size()));
        return requests;
    }

    std::deque<wxString> m_answers;
    int m_prompts = 0;
};

struct CommandRow
{
    const char* answer;
    // The request sent, or request -1 for none.
    Req sent;
    int type;
};

std::ostream& operator<<(std::ostream& out, const CommandRow& row)
{
    return out << row.answer;
}

class PavonStimDeveloperCommandTable : public PavonStimDeveloperCommands,
                                       public ::testing::WithParamInterface<CommandRow>
{
};

// One answer, then the default that ends the loop.
TEST_P(PavonStimDeveloperCommandTable, OneAnswer)
{
    const CommandRow& row = GetParam();
    Answer({row.answer, "-1,0,0"});
    CPavonStimDevice device(0);
    EXPECT_EQ(device.m_model, 44);
    EXPECT_EQ(m_prompts, 2);
    const std::vector<wiredtest::PavonRequest> requests = LoopRequests();
    if (row.sent.request < 0) {
        EXPECT_TRUE(requests.empty());
        return;
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].req, row.sent);
    EXPECT_EQ(requests[0].type, row.type);
    EXPECT_FALSE(device.m_usb.IsDeviceOpened());
}

const CommandRow COMMAND_ROWS[] = {
    {"2,0,0", {2, 0, 0, 64}, 0xC0},
    {"7,5,6", {7, 5, 6, 64}, 0xC0},
    {"0, 3056 ,0", {0, 3056, 0, 64}, 0xC0},
    {"50,1,2", {50, 1, 2, 64}, 0x40},
    {"63,0,63", {63, 0, 63, 64}, 0x40},
    {"66,70000,65537", {66, 70000 & 0xFFFF, 1, 64}, 0x40},
    {"64,0,3", {64, 32, 3, 64}, 0x40},
    {"64,9,7", {64, 32, 0, 64}, 0x40},
    {"65,4,5", {65, 4, 5, 64}, 0x40},
    {"6,0,0", {-1, 0, 0, 0}, 0},
    {"8,0,0", {-1, 0, 0, 0}, 0},
    {"49,0,0", {-1, 0, 0, 0}, 0},
    {"67,0,0", {-1, 0, 0, 0}, 0},
    {"100,0,0", {-1, 0, 0, 0}, 0},
};

INSTANTIATE_TEST_SUITE_P(Answers, PavonStimDeveloperCommandTable, ::testing::ValuesIn(COMMAND_ROWS));

// A read fills the one buffer and a later write sends it.
TEST_F(PavonStimDeveloperCommands, ReadAnswerGoesOutWithTheNextWrite)
{
    std::vector<uint8_t> status(64, 0);
    for (size_t k = 0; k < status.size(); ++k)
        status[k] = static_cast<uint8_t>(0x40 + k);
    m_sim->SetReply(3, status);
    Answer({"3,0,0", "55,2,0", "-1,0,0"});
    CPavonStimDevice device(0);
    const std::vector<wiredtest::PavonRequest> requests = LoopRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].req, (Req{3, 0, 0, 64}));
    EXPECT_EQ(requests[1].req, (Req{55, 2, 0, 64}));
    EXPECT_EQ(requests[1].data, status);
}

// The record and pulse-list commands send the command image as SendDacParameters does;
// an output number outside 0 to 5 falls back to output 0.
TEST_F(PavonStimDeveloperCommands, ImageCommands)
{
    Answer({"64,0,3", "65,2,1", "65,11,4", "-1,0,0"});
    CPavonStimDevice device(0);
    const std::vector<wiredtest::PavonRequest> requests = LoopRequests();
    ASSERT_EQ(requests.size(), 3u);
    std::vector<uint8_t> expected(64);
    device.ImageBytes(3 * 8, expected.data());
    EXPECT_EQ(requests[0].data, expected);
    EXPECT_EQ(Words(requests[0].data)[0], 25u);
    std::vector<uint8_t> list(64);
    device.PulseListBytes(2, list.data());
    EXPECT_EQ(requests[1].data, list);
    EXPECT_EQ(requests[1].req, (Req{65, 2, 1, 64}));
    device.PulseListBytes(0, list.data());
    EXPECT_EQ(requests[2].data, list);
    EXPECT_EQ(requests[2].req, (Req{65, 11, 4, 64}));
}

// Answers that end the loop at once, sending nothing: a negative command, a cancelled
// prompt, an empty answer, a part that is not a number, fewer than three parts.
TEST_F(PavonStimDeveloperCommands, AnswersThatEndTheLoop)
{
    for (const char* answer : {"-5,1,1", "", "2,x,0", "2,0", "abc", "2,,0"}) {
        SCOPED_TRACE(answer);
        Answer({answer, "2,0,0"});
        ClearLog();
        CPavonStimDevice device(0);
        EXPECT_EQ(m_prompts, 1);
        EXPECT_TRUE(LoopRequests().empty());
    }
    Answer({});
    ClearLog();
    CPavonStimDevice cancelled(0);
    EXPECT_EQ(m_prompts, 1);
    EXPECT_TRUE(LoopRequests().empty());
}

// The loop needs both the developer switch and Control held.
TEST_F(PavonStimDeveloperCommands, SwitchAndKey)
{
    const struct
    {
        const char* value;
        bool control;
        int prompts;
    } cases[] = {{"1", true, 1}, {nullptr, true, 0}, {"0", true, 0}, {"yes", true, 0}, {"1", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value)
            wxSetEnv(CPavonStimDevice::DEVELOPER_SWITCH, c.value);
        else
            wxUnsetEnv(CPavonStimDevice::DEVELOPER_SWITCH);
        const bool control = c.control;
        CKeyStateQuery::Set([control](wxKeyCode key) { return control && key == WXK_CONTROL; });
        Answer({"-1,0,0"});
        CPavonStimDevice device(0);
        EXPECT_EQ(device.m_model, 44);
        EXPECT_EQ(m_prompts, c.prompts);
    }
}

} // namespace
