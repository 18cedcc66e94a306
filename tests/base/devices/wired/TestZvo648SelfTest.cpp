// The bio-amplifier recorder's factory self-test against a simulated unit with grounding
// plugs (noise of a settable span) or the test fixture (output 1 back on every input, the
// digital lines crossed).
#include "CZvo648SelfTest.h"
#include "SelfTestBench.h"
#include "Zvo648TestBench.h"

#include "CAcquisitionModule.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

using selftest::ScriptedAnswers;
using wiredtest::Req;
using Reply = CZvoQuestionHook::Reply;
using Kind = SimWiredUnit::Kind;

// The fixture the operator has fitted.
struct Do648Fixture
{
    std::atomic<bool> test_fixture{false};
    // Grounded: the counts of inputs 1-2 and 3-10 span this much.
    int bio_span = 20;
    int plain_span = 3;
    // Test fixture: an offset in mV on one input (0 to 9, -1 none), whether the digital lines
    // are crossed, and the streaming starts before which every input reads 0 V.
    int offset_input = -1;
    double offset_mv = 0;
    bool crossed = true;
    int dead_before_start = 0;
};

uint32_t CountOf(double millivolts, double full_scale)
{
    const double count = std::floor((millivolts + full_scale) * 65536.0 / (2.0 * full_scale));
    return static_cast<uint32_t>(std::clamp(count, 0.0, 65535.0));
}

unsigned CrossedLines(unsigned outputs)
{
    static const unsigned pairs[][2] = {{1, 8}, {2, 4}, {16, 128}, {32, 64}};
    unsigned lines = 0;
    for (const auto& p : pairs) {
        if (outputs & p[0])
            lines |= p[1];
        if (outputs & p[1])
            lines |= p[0];
    }
    return lines;
}

uint32_t Do648Word(const Do648Fixture& f, Kind kind, int channel, const SimZvo648Unit::State& told, uint64_t i)
{
    if (kind == Kind::Digital)
        return f.crossed ? CrossedLines(told.digital_outputs) : told.digital_outputs;
    if (!f.test_fixture.load()) {
        const int span = channel < 2 ? f.bio_span : f.plain_span;
        return 32768u - static_cast<uint32_t>(span / 2) + static_cast<uint32_t>(i % static_cast<uint64_t>(span + 1));
    }
    // Output 1 at L volts: L / 5 V on input 1, -L / 5 V on input 2 (after their 0.9 gain),
    // 2 L on inputs 3 to 10.
    const double level = told.output1_level * 20.0 / 65536.0 - 10.0;
    double mv = channel == 0 ? 180.0 * level : channel == 1 ? -180.0 * level : 2000.0 * level;
    if (told.starts < f.dead_before_start)
        mv = 0;
    if (channel == f.offset_input)
        mv += channel < 2 ? f.offset_mv * 0.9 : f.offset_mv;
    return CountOf(mv, channel < 2 ? 1000.0 : 10000.0);
}

class Zvo648SelfTest : public wiredtest::Zvo648Test
{
protected:
    std::unique_ptr<CZvo648Device> Wired()
    {
        auto device = Identified();
        m_sim->SetFixtureSource([this](Kind kind, int channel, const SimZvo648Unit::State& told, uint64_t i) {
            return Do648Word(m_fixture, kind, channel, told, i);
        });
        return device;
    }

    // Runs the test with the replies; the operator fits the test fixture before answering
    // the third question. The report as the journal receives it.
    wxString RunTest(CZvo648Device& device, std::vector<Reply> replies, int* events = nullptr)
    {
        m_fixture.test_fixture = false;
        ScriptedAnswers answers(std::move(replies), [this](size_t k) {
            if (k == 2)
                m_fixture.test_fixture = true;
        });
        selftest::JournalPages journal(device);
        EXPECT_EQ(device.TestDevice(), 0);
        m_asked = answers.Asked();
        const wxString text = journal.Collect();
        if (events)
            *events = journal.events;
        return text;
    }

    Do648Fixture m_fixture;
    std::vector<selftest::Question> m_asked;
};

const char* const do648_first_question = "Connect the Grounding plugs to the DO648\n and press YES to set offsets,\n "
                                         "NO to Test Hardware\n CANCEL to quit the Testing.";
const char* const do648_io_header = "Analog I/O Test: Values shown  Error values\n "
                                    "Value\tCh1\tCh2\tCh3\tCh4\tCh5\tCh6\tCh7\tCh8\tCh9\tCh10\n";

std::vector<int> LevelRequests(const std::vector<Req>& requests)
{
    std::vector<int> values;
    for (const Req& r : requests) {
        if (r.request == 6 && r.index == 0)
            values.push_back(r.value);
    }
    return values;
}

int Occurrences(const wxString& text, const wxString& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Cancel at the first question: only output 1 to about 0 V was sent, nothing posted, the
// link left open.
TEST_F(Zvo648SelfTest, CancelSendsOnlyTheFirstRequest)
{
    auto device = Wired();
    int events = 0;
    EXPECT_TRUE(RunTest(*device, {Reply::Cancel}, &events).empty());
    EXPECT_EQ(events, 0);
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0].title, "Testing DO648");
    EXPECT_EQ(m_asked[0].text, do648_first_question);
    EXPECT_TRUE(m_asked[0].with_cancel);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x8000, 0, 8}}));
    EXPECT_TRUE(device->m_usb.IsDeviceOpened());

    // Without an answer function the question is cancelled too.
    CZvoQuestionHook::Set(nullptr);
    ClearLog();
    EXPECT_EQ(device->TestDevice(), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x8000, 0, 8}}));
    EXPECT_TRUE(device->TakeTestReport().empty());
}

// No, No, No measures nothing and passes; Yes at the first question sets the offsets first.
TEST_F(Zvo648SelfTest, NoMeasurementsPassAndYesSetsTheOffsets)
{
    auto device = Wired();
    EXPECT_EQ(RunTest(*device, {Reply::No, Reply::No, Reply::No}),
              "Testing DO648 \n Congratulations!!!! Device Passed Test\n");
    ASSERT_EQ(m_asked.size(), 3u);
    EXPECT_EQ(m_asked[1].text, "Connect the Grounding plugs to the DO648,\n Perform Input Offset Noise Test?.");
    EXPECT_EQ(m_asked[2].text, "Connect the Test Fixture to the DO648,\n Perform Input Output Test?.");
    EXPECT_FALSE(m_asked[1].with_cancel);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x8000, 0, 8}, {6, 0x7FFF, 0, 8}, {6, 0x7FFF, 0, 8}}));
    EXPECT_FALSE(device->m_usb.IsDeviceOpened());

    device = Wired();
    const wxString report = RunTest(*device, {Reply::Yes, Reply::No, Reply::No});
    EXPECT_TRUE(report.StartsWith("Setting Bio Channel Offsets \n 3.3Hz Offset: old: 46, 46\t Mean = ")) << report;
    EXPECT_TRUE(report.EndsWith("Testing DO648 \n Congratulations!!!! Device Passed Test\n")) << report;
    const std::vector<Req> requests = Requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), Req{15, 46, 6, 8}), requests.end());
}

// The noise spans at their limits: 65 counts of inputs 1 and 2 pass, 66 fail; 6 counts of
// inputs 3 to 10 pass, 7 fail. A failing attempt is repeated once.
TEST_F(Zvo648SelfTest, NoiseSpansOnBothScales)
{
    struct Case
    {
        int bio;
        int plain;
        const char* line1;
        const char* line3;
        bool passes;
    };
    const Case cases[] = {
        {65, 6, "\t1.98364\t0.", "\t1.83105\t0.", true},
        {66, 6, "\t2.01416\t0.", "\t1.83105\t0.", false},
        {65, 7, "\t1.98364\t0.", "\t2.13623\t", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bio << " " << c.plain);
        auto device = Wired();
        m_fixture.bio_span = c.bio;
        m_fixture.plain_span = c.plain;
        const wxString report = RunTest(*device, {Reply::No, Reply::Yes, Reply::No});
        EXPECT_EQ(Occurrences(report, "Analog Input: Offset Noise Test: Values are in mV\n"), c.passes ? 1 : 2);
        wxString after = report.AfterFirst('\n').AfterFirst('\n').AfterFirst('\n');
        const wxString line1 = after.BeforeFirst('\n');
        const wxString line3 = after.AfterFirst('\n').AfterFirst('\n').BeforeFirst('\n');
        EXPECT_TRUE(line1.StartsWith("1\t")) << line1;
        EXPECT_NE(line1.Find(c.line1), wxNOT_FOUND) << line1;
        EXPECT_EQ(line1.EndsWith(" : PASSED"), c.bio <= 65) << line1;
        EXPECT_TRUE(line3.StartsWith("3\t")) << line3;
        EXPECT_NE(line3.Find(c.line3), wxNOT_FOUND) << line3;
        EXPECT_EQ(line3.EndsWith(c.plain <= 6 ? " : PASSED" : ": FAILED"), true) << line3;
        EXPECT_TRUE(report.EndsWith(c.passes ? "Congratulations!!!! Device Passed Test\n" : "Device Failed Test\n"));
        // The noise capture: DC inputs at 10000 Hz, all ten inputs without the status word.
        const std::vector<Req> requests = Requests();
        const std::vector<Req> setup = {{11, 958, 9, 8}, {12, 133, 0, 8},  {11, 958, 265, 8}, {12, 133, 256, 8},
                                        {1, 0, 1023, 8}, {2, 0, 65346, 8}, {4, 0, 0, 8},      {3, 21, 1, 8}};
        EXPECT_NE(std::search(requests.begin(), requests.end(), setup.begin(), setup.end()), requests.end());
    }
}

// The input-output test of a good unit: the steps with their errors and digital pairs, the
// output codes sent between the steps, the digital patterns, the result and the verdict.
TEST_F(Zvo648SelfTest, InputOutputStepsOfAGoodUnit)
{
    auto device = Wired();
    int events = 0;
    wxString report = RunTest(*device, {Reply::No, Reply::No, Reply::Yes}, &events);
    ASSERT_TRUE(report.StartsWith("Testing DO648 \n LV DAC: Value = -10.0 V\nLV DAC: Value = 10.0 V\n", &report));
    ASSERT_TRUE(report.StartsWith(do648_io_header, &report));
    EXPECT_TRUE(
        report.StartsWith("\n-10:\t-0.06:\t0.06:\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t1:8\t\n-9:\t"))
        << report;
    for (const char* pair :
         {"\t1:8\t", "\t2:4\t", "\t4:2\t", "\t8:1\t", "\t16:128\t", "\t32:64\t", "\t64:32\t", "\t128:16\t"})
        EXPECT_EQ(Occurrences(report, pair), 1) << pair;
    EXPECT_EQ(Occurrences(report, "\t0:0\t"), 13);
    EXPECT_NE(report.Find("\n0:\t0.00:\t0.00:\t0.00\t"), wxNOT_FOUND);
    EXPECT_TRUE(report.EndsWith("\nRESULT:\tPASS\tPASS\tPASS\tPASS\tPASS\tPASS\tPASS\tPASS\tPASS\tPASS\tPASS\t\n"
                                "Digital Input Output Tests: PASS\nCongratulations!!!! Device Passed Test\n"))
        << report;
    // Header, two output pages, the I/O header, 21 steps, the result, the verdict.
    EXPECT_EQ(events, 1 + 2 + 1 + 21 + 1 + 1);

    const std::vector<Req> requests = Requests();
    std::vector<int> levels = {0x8000, 0x7FFF, 0, 0xFFFF, 0x3FFF};
    for (int step = 1; step <= 21; ++step)
        levels.push_back(CZvo648SelfTest::LevelCode(-5.0f + 0.5f * static_cast<float>(step)));
    levels.push_back(0x7FFF);
    EXPECT_EQ(LevelRequests(requests), levels);
    EXPECT_EQ(levels[5], 18022);
    EXPECT_EQ(levels[25], 50790);
    std::vector<int> patterns;
    for (const Req& r : requests) {
        if (r.request == 5)
            patterns.push_back(r.value);
    }
    std::vector<int> expected = {0x10, 0x20, 0x40, 0x80, 0x01, 0x02, 0x04, 0x08};
    expected.resize(21, 0);
    EXPECT_EQ(patterns, expected);
    EXPECT_EQ(m_sim->GetState().digital_outputs, 0);
    EXPECT_EQ(m_sim->GetState().output1_level, 0x7FFF);
    EXPECT_FALSE(device->m_usb.IsDeviceOpened());
}

// The tolerances: t + 100 mV on inputs 1 and 2, t + 50 mV on inputs 3 to 10, t = |10 L|; an
// input beyond its allowance at any step fails, and the second attempt cannot mend it.
TEST_F(Zvo648SelfTest, InputOutputTolerances)
{
    struct Case
    {
        int input;
        double offset;
        bool passes;
    };
    const Case cases[] = {
        {0, 99, true}, {0, 101, false}, {1, -99, true}, {2, 49, true}, {2, 51, false}, {9, -51, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << " " << c.offset);
        auto device = Wired();
        m_fixture.offset_input = c.input;
        m_fixture.offset_mv = c.offset;
        const wxString report = RunTest(*device, {Reply::No, Reply::No, Reply::Yes});
        wxString result = "\nRESULT:\t";
        for (int k = 0; k < 11; ++k)
            result += k == c.input && !c.passes ? "FAIL\t" : "PASS\t";
        EXPECT_EQ(Occurrences(report, result + "\nDigital Input Output Tests: PASS\n"), c.passes ? 1 : 2) << report;
        EXPECT_TRUE(report.EndsWith(c.passes ? "Congratulations!!!! Device Passed Test\n" : "Device Failed Test\n"));
    }
    // At ±5 V the allowance is 150 and 100 mV: 140 mV on input 1 and 95 mV on input 3 pass
    // there and fail at 0 V.
    for (int input : {0, 2}) {
        auto device = Wired();
        m_fixture.offset_input = input;
        m_fixture.offset_mv = input == 0 ? 140 : 95;
        const wxString report = RunTest(*device, {Reply::No, Reply::No, Reply::Yes});
        EXPECT_NE(report.Find(input == 0 ? "\n-10:\t139.91:" : "\n-10:\t-0.06:\t0.06:\t94.30\t"), wxNOT_FOUND)
            << report;
        EXPECT_TRUE(report.EndsWith("Device Failed Test\n"));
    }
}

// Straight digital lines fail the digital check only; a first attempt that fails fails the
// test even when the second reads correct values.
TEST_F(Zvo648SelfTest, DigitalLinesAndTheSecondAttempt)
{
    auto device = Wired();
    m_fixture.crossed = false;
    wxString report = RunTest(*device, {Reply::No, Reply::No, Reply::Yes});
    EXPECT_NE(report.Find("\t2:2\t"), wxNOT_FOUND);
    EXPECT_EQ(Occurrences(report, "PASS\tFAIL\t\nDigital Input Output Tests: Failed\n"), 2);
    EXPECT_TRUE(report.EndsWith("Device Failed Test\n"));

    device = Wired();
    m_fixture.crossed = true;
    m_fixture.dead_before_start = m_sim->GetState().starts + 22; // the first attempt reads 0 V
    report = RunTest(*device, {Reply::No, Reply::No, Reply::Yes});
    EXPECT_EQ(Occurrences(report, do648_io_header), 2);
    EXPECT_NE(report.Find("\n-10:\t1000.00:\t-1000.00:\t10000.00\t"), wxNOT_FOUND) << report;
    // The second attempt reads correct values but its flags stay cleared.
    const wxString second = report.Mid(report.rfind(do648_io_header));
    EXPECT_TRUE(second.Contains("\n-10:\t-0.06:\t0.06:\t0.00\t")) << second;
    EXPECT_TRUE(second.Contains("\nRESULT:\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tPASS\t\n"))
        << second;
    EXPECT_TRUE(report.EndsWith("Device Failed Test\n"));
}

// Captures that come short fail their attempt or step (a dead unit never passes), and a unit
// unplugged during the test fails it without a crash.
TEST_F(Zvo648SelfTest, ShortCapturesFail)
{
    auto device = Wired();
    SimUsbUnit::Faults faults;
    faults.bulk_in_stall_after = 0;
    m_sim->GetUsbUnit()->SetFaults(faults);
    wxString report = RunTest(*device, {Reply::No, Reply::Yes, Reply::No});
    EXPECT_EQ(report, "Testing DO648 \n "
                      "Analog Input: Offset Noise Test: Values are in mV\nRead 0 of 202240 bytes\t FAILED\n"
                      "Analog Input: Offset Noise Test: Values are in mV\nRead 0 of 202240 bytes\t FAILED\n"
                      "Device Failed Test\n");

    device = Wired();
    faults.bulk_in_stall_after = 202240; // one noise capture, then nothing
    m_sim->GetUsbUnit()->SetFaults(faults);
    report = RunTest(*device, {Reply::No, Reply::Yes, Reply::Yes});
    EXPECT_EQ(Occurrences(report, "Analog Input: Offset Noise Test"), 1);
    EXPECT_NE(report.Find("\n-10:\tRead 0 of 22272 bytes\t FAILED\t\n-9:\tRead 0 of 22272 bytes\t FAILED\t"),
              wxNOT_FOUND)
        << report;
    EXPECT_EQ(Occurrences(report, "\nRESULT:\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\tFAIL\t\n"
                                  "Digital Input Output Tests: Failed\n"),
              2);
    EXPECT_TRUE(report.EndsWith("Device Failed Test\n"));

    device = Wired();
    m_fixture.test_fixture = false;
    ScriptedAnswers answers({Reply::No, Reply::No, Reply::Yes}, [this](size_t k) {
        if (k == 2)
            m_bus->Unplug(0);
    });
    selftest::JournalPages journal(*device);
    EXPECT_EQ(device->TestDevice(), 0);
    report = journal.Collect();
    EXPECT_EQ(Occurrences(report, "Read 0 of 22272 bytes\t FAILED\t"), 42);
    EXPECT_TRUE(report.EndsWith("Device Failed Test\n"));
}

// The journal takes the pages on this thread while the test writes them on a worker: every
// page arrives once, whole and in order, the same text as when taken at the end.
class Zvo648SelfTestReportThreads : public Zvo648SelfTest
{
};

TEST_F(Zvo648SelfTestReportThreads, EveryPageArrivesOnceInOrder)
{
    const std::vector<Reply> replies = {Reply::Yes, Reply::Yes, Reply::Yes};
    wxString taken_at_end;
    {
        auto device = Wired();
        m_sim->SetTrimBalance(0, 52);
        ScriptedAnswers answers(replies, [this](size_t k) { m_fixture.test_fixture = k == 2; });
        EXPECT_EQ(device->TestDevice(), 0);
        taken_at_end = device->TakeTestReport();
        wxAppConsole::GetInstance()->ProcessPendingEvents();
    }
    ASSERT_TRUE(taken_at_end.EndsWith("Congratulations!!!! Device Passed Test\n"));

    NewBus();
    m_sim->SetPaced(false);
    m_sim->SetTrimBalance(0, 52);
    m_sim->SetFixtureSource([this](Kind kind, int channel, const SimZvo648Unit::State& told, uint64_t i) {
        return Do648Word(m_fixture, kind, channel, told, i);
    });
    m_fixture.test_fixture = false;
    CAcquisitionModule module;
    ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
    auto* device = dynamic_cast<CZvo648Device*>(module.m_master_device);
    ASSERT_NE(device, nullptr);
    selftest::ModuleJournalPages journal(module, *device);
    ScriptedAnswers answers(replies, [this](size_t k) { m_fixture.test_fixture = k == 2; });
    selftest::RunOnWorkerDeliveringEvents([&] { module.TestDevice(); });
    EXPECT_EQ(journal.text, taken_at_end);
    EXPECT_GE(journal.events, 29);
}

} // namespace
