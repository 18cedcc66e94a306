// The zebrafish ECG recorder's factory self-test against a simulated unit whose input is
// wired to a fixture: per gain-and-filter word the capture of a passing or a failing unit.
#include "CZvo560ZSelfTest.h"
#include "SelfTestBench.h"
#include "Zvo560ZTestBench.h"

#include <cmath>
#include <map>
#include <set>

namespace {

using selftest::ScriptedAnswers;
using wiredtest::Req;
using Reply = CZvoQuestionHook::Reply;

constexpr uint16_t ZF_BASE = 32768;      // 0 mV
constexpr uint16_t ZF_GAIN_BASE = 16384; // room for a step of a full range
constexpr uint16_t ZF_NOISE = 0x3C;

// The input's response to the stimulator's 500 ms pulse from sample 2000 on, through a
// first-order high-pass of time constant tau (samples): it falls by amplitude counts and
// recovers, the whole counts truncated (the unit's input is inverted).
uint16_t HighPassedPulse(uint64_t i, double amplitude, double tau)
{
    if (i < 2000 || i >= 7000)
        return ZF_BASE;
    return static_cast<uint16_t>(ZF_BASE - std::floor(amplitude * std::exp(-static_cast<double>(i - 2000) / tau)));
}

// Shorted-input noise: a pattern spanning `span` counts around 0 µV.
uint16_t ShortedNoise(uint64_t i, int span)
{
    return static_cast<uint16_t>(ZF_BASE - span / 2 + static_cast<int>((i * 37) % static_cast<uint64_t>(span + 1)));
}

// A gain step of out mV on a range of k mV from sample 2000 on.
uint16_t GainStep(uint64_t i, double out, double k)
{
    return static_cast<uint16_t>(i < 2000 ? ZF_GAIN_BASE : ZF_GAIN_BASE + std::lround(out / k * 65536.0));
}

// What a row of the test reads: the time constant and height of a pulse, the noise span, or
// the height of a gain step.
struct ZfCapture
{
    double amplitude = 0; // counts of a pulse, or mV of a gain step
    double tau = 0;
    int noise = 0;
    double k = 0;
};

// The passing unit by gain-and-filter word.
std::map<uint16_t, ZfCapture> PassingUnit()
{
    return {
        {ZF_NOISE, {0, 0, 100, 0}},  {0x04, {13107, 15685, 0, 0}}, // droop 16 mV
        {0x24, {13107, 2175, 0, 0}},                               // droop 4 mV
        {0x64, {13107, 42.2, 0, 0}},                               // back at sample 2400
        {0xA4, {13107, 7.8, 0, 0}},                                // back at sample 2074
        {0xE4, {8520, 3.2, 0, 0}},                                 // 13 mV, back at sample 2029
        {8, {2.1, 0, 0, 50}},        {12, {2.1, 0, 0, 20}},        {16, {2.1, 0, 0, 10}},
        {20, {2.1, 0, 0, 5}},        {24, {0.6, 0, 0, 2}},         {28, {0.6, 0, 0, 1}},
    };
}

uint16_t ZfWord(const ZfCapture& c, uint64_t i)
{
    if (c.noise > 0)
        return ShortedNoise(i, c.noise);
    if (c.k > 0)
        return GainStep(i, c.amplitude, c.k);
    return HighPassedPulse(i, c.amplitude, c.tau);
}

class Zvo560ZSelfTest : public wiredtest::Zvo560ZTest
{
protected:
    void SetUp() override
    {
        Zvo560ZTest::SetUp();
        m_sim->SetPaced(false);
        Wire(PassingUnit());
    }

    // The fixture streams the capture of the last gain-and-filter word the unit was given;
    // noise_failures: how many noise captures read as too noisy first.
    void Wire(std::map<uint16_t, ZfCapture> unit, int noise_failures = 0)
    {
        const int before = m_sim->GetState().starts;
        m_sim->SetFixtureSource(
            [unit, noise_failures, before](const SimZvo560Unit::State& told, uint64_t i) -> uint16_t {
                auto it = unit.find(told.gain_index);
                if (it == unit.end())
                    return ZF_BASE;
                // The noise passes are the first and second set-ups of the run.
                if (told.gain_index == ZF_NOISE && told.starts - before <= noise_failures)
                    return ShortedNoise(i, 1000);
                return ZfWord(it->second, i);
            });
    }

    // Runs the test on a worker with the replies; the report as the journal receives it.
    wxString RunTest(CZvo560ZDevice& device, std::vector<Reply> replies, int* events = nullptr)
    {
        ScriptedAnswers answers(std::move(replies));
        selftest::JournalPages journal(device);
        int code = -1;
        std::thread worker([&] { code = device.TestDevice(); });
        worker.join();
        EXPECT_EQ(code, 0);
        m_asked = answers.Asked();
        const wxString text = journal.Collect();
        EXPECT_TRUE(journal.ids_ok);
        if (events)
            *events = journal.events;
        return text;
    }

    std::vector<selftest::Question> m_asked;
};

// The lines of the passing unit after the noise page; the filtered noise lines are checked
// by their labels and verdicts.
const char* const zf_passing_filters_and_gains = "\nTesting \tHigh Pass Filters \n Values in mV\n"
                                                 "Filter\tFilter Droop\tMax\tMin\tMax-Min\n"
                                                 "0.05Hz\t16.0022\t0\t-19.9997\t19.9997\t PASSED\n"
                                                 "0.5Hz\t4.03641\t0\t-19.9997\t19.9997\t PASSED\n"
                                                 "5Hz\t402\t0\t-19.9997\t19.9997\t PASSED\n"
                                                 "30Hz\t75\t0\t-19.9997\t19.9997\t PASSED\n"
                                                 "100Hz\t30\t0\t-13.0005\t13.0005\t PASSED\n"
                                                 "\nTesting \tGain Stages\n Values in mV\n"
                                                 "Range\tInput\t Output\n"
                                                 "25mV\t2.0\t2.10037\t PASSED\n"
                                                 "10mV\t2.0\t2.09991\t PASSED\n"
                                                 "5mV\t2.0\t2.10007\t PASSED\n"
                                                 "2.5mV\t2.0\t2.09999\t PASSED\n"
                                                 "1mV\t0.6\t0.600006\t PASSED\n"
                                                 "0.5mV\t0.6\t0.600006\t PASSED\n";

const char* const zf_header = "Testing \tZV560Z \n SN \tSIMB50N0000F5 \n ";
const char* const zf_noise_page = "Testing \tInput shorted Noise \n All values in uV\nSpeed\tMean\tMax\tMin\tMax-Min\n";

// The noise page of a pass: the end of its raw line, the filtered lines by their labels (and
// verdicts when the noise is that of the passing unit); the rest of the report after it.
void ExpectNoisePage(wxString& report, const char* verdict_raw, bool filtered_pass)
{
    ASSERT_TRUE(report.StartsWith(zf_noise_page, &report)) << report;
    wxString raw;
    ASSERT_TRUE(report.StartsWith("10K sampling\t"));
    raw = report.BeforeFirst('\n') + "\n";
    report = report.AfterFirst('\n');
    EXPECT_TRUE(raw.EndsWith(verdict_raw)) << raw;
    for (const char* label : {"1K sampling\t", "200 sampling\t"}) {
        const wxString line = report.BeforeFirst('\n');
        report = report.AfterFirst('\n');
        EXPECT_TRUE(line.StartsWith(label)) << line;
        if (filtered_pass)
            EXPECT_TRUE(line.EndsWith("\t PASSED")) << line;
    }
}

// The whole test on the passing unit: both questions, the pages in order, the pass verdict,
// the link closed; the requests up to the first stimulus capture and the stimulus block.
TEST_F(Zvo560ZSelfTest, PassingUnitPassesWithItsReport)
{
    auto device = Identified();
    int events = 0;
    wxString report = RunTest(*device, {Reply::Yes, Reply::Yes}, &events);
    ASSERT_EQ(m_asked.size(), 2u);
    EXPECT_EQ(m_asked[0].title, "Testing ZV-560Z");
    EXPECT_EQ(m_asked[0].text, "Plug the shorting BNC plugs into +ve and -ve inputs.\n and press YES to Test "
                               "Hardware\n NO to quit the Testing.");
    EXPECT_FALSE(m_asked[0].with_cancel);
    EXPECT_EQ(m_asked[1].title, "Testing ZV-560Z");
    EXPECT_EQ(m_asked[1].text, "Connect the +ve stim to the +ve input and the -ve stim to the -ve input.\n and press "
                               "YES to Test Hardware\n NO to quit the Testing.");
    // The header, two noise events, the filter header and five rows, six gain rows, the verdict.
    EXPECT_EQ(events, 16);

    ASSERT_TRUE(report.StartsWith(zf_header, &report));
    EXPECT_TRUE(report.StartsWith("Testing \tInput shorted Noise \n All values in uV\nSpeed\tMean\tMax\tMin\tMax-"
                                  "Min\n10K sampling\t5.18799e-05\t0.762939\t-0.762939\t1.52588\t PASSED\n"));
    ExpectNoisePage(report, "\t PASSED\n", true);
    EXPECT_EQ(report, wxString(zf_passing_filters_and_gains) + "Congratulations!!!! Device Passed Test\n");
    EXPECT_FALSE(device->m_usb.IsDeviceOpened());

    // The requests from the start to the end of the first stimulus capture.
    const std::vector<Req> requests = Requests();
    const std::vector<Req> start = {
        {11, 21, 0x7C, 8}, {3, 0x8000, 0x8000, 8}, {6, 0x7FFF, 0, 8}, {11, 21, 0x3C, 8},      {1, 0, 1, 8},
        {2, 0, 0xFFED, 8}, {6, 0x7FFF, 0, 8},      {4, 0, 0, 8},      {3, 0x8000, 0x8000, 8}, {11, 21, 0x04, 8},
        {1, 0, 1, 8},      {2, 0, 0xFFED, 8},      {4, 0, 0, 8},      {3, 0x8000, 0x8000, 8},
    };
    ASSERT_GE(requests.size(), start.size());
    EXPECT_EQ(std::vector<Req>(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
    // Eleven captures, the last one at gain 6 with the 0.05 Hz setting.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), Req{3, 0x8000, 0x8000, 8}), 1 + 1 + 11);
    EXPECT_EQ(m_sim->GetState().gain_index, 28);

    // One stimulus block before each of the eleven captures: the 500 ms pulse after a
    // 200 ms delay; the gain rows at level byte 6, the last two at 1.
    const std::vector<std::vector<uint8_t>> blocks = m_sim->GetUsbUnit()->GetOutCapture();
    ASSERT_EQ(blocks.size(), 11u);
    std::vector<uint8_t> expected(64, 0);
    const std::pair<size_t, uint16_t> fields[] = {{1, 125},     {3, 125},     {9, 1},       {12, 0x8041},
                                                  {15, 0x7FFF}, {23, 0x7FFF}, {25, 0x7FFF}, {27, 1},
                                                  {29, 1},      {31, 50},     {33, 0x7FFF}, {35, 800}};
    for (const auto& field : fields) {
        expected[field.first] = static_cast<uint8_t>(field.second & 0xFF);
        expected[field.first + 1] = static_cast<uint8_t>(field.second >> 8);
    }
    expected[38] = 1;
    for (size_t k = 0; k < blocks.size(); ++k) {
        std::vector<uint8_t> block = expected;
        if (k >= 5)
            block[12] = k >= 9 ? 1 : 6;
        EXPECT_EQ(blocks[k], block) << k;
    }
}

// No unit at the index: no question, no report.
TEST_F(Zvo560ZSelfTest, WithoutTheUnitNothingIsAsked)
{
    auto device = Identified();
    m_bus->Unplug(0);
    int events = 0;
    EXPECT_TRUE(RunTest(*device, {Reply::Yes, Reply::Yes}, &events).empty());
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(events, 0);
}

// No at the first question: no report, only the first setting sent. No at the second: the
// header and the noise pages, no verdict, the link left open.
TEST_F(Zvo560ZSelfTest, NoEndsTheTest)
{
    auto device = Identified();
    EXPECT_TRUE(RunTest(*device, {Reply::No}).empty());
    EXPECT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(Requests(), (std::vector<Req>{{11, 21, 0x7C, 8}}));
    EXPECT_TRUE(device->m_usb.IsDeviceOpened());

    wxString report = RunTest(*device, {Reply::Yes, Reply::No});
    EXPECT_EQ(m_asked.size(), 2u);
    ASSERT_TRUE(report.StartsWith(zf_header, &report));
    ExpectNoisePage(report, "\t PASSED\n", true);
    EXPECT_TRUE(report.empty()) << report;
    EXPECT_TRUE(device->m_usb.IsDeviceOpened());
    EXPECT_TRUE(m_sim->GetUsbUnit()->GetOutCapture().empty());
}

// A first noise pass that fails is repeated, and the second one counts.
TEST_F(Zvo560ZSelfTest, FailedNoisePassIsRepeatedOnce)
{
    for (int failures : {1, 2}) {
        SCOPED_TRACE(failures);
        Wire(PassingUnit(), failures);
        auto device = Identified();
        wxString report = RunTest(*device, {Reply::Yes, Reply::Yes});
        ASSERT_TRUE(report.StartsWith(zf_header, &report));
        ExpectNoisePage(report, "\t FAILED\t mean < 20; Diff < 10\n", false);
        ExpectNoisePage(report, failures == 1 ? "\t PASSED\n" : "\t FAILED\t mean < 20; Diff < 10\n", failures == 1);
        EXPECT_EQ(report, wxString(zf_passing_filters_and_gains) +
                              (failures == 1 ? "Congratulations!!!! Device Passed Test\n" : "Device Failed Test\n"));
    }
}

// Each failing capture fails its row with its own text, and the verdict.
TEST_F(Zvo560ZSelfTest, EachFailingRowFailsTheTest)
{
    struct FailingRow
    {
        uint16_t gain_index;
        ZfCapture capture;
        const char* line;
    };
    const FailingRow rows[] = {
        {0x04,
         {13107, 2175, 0, 0},
         "0.05Hz\t4.03641\t0\t-19.9997\t19.9997\t FAILED\t Filter droop 14-18; Diff 18-22\n"},
        {0x24, {13107, 15685, 0, 0}, "0.5Hz\t16.0022\t0\t-19.9997\t19.9997\t FAILED\t Filter droop 3-5; Diff 18-22\n"},
        {0x64, {13107, 7.8, 0, 0}, "5Hz\t100\t0\t-19.9997\t19.9997\t FAILED\t Filter droop 300-500; Diff 18-22\n"},
        {0xA4, {13107, 42.2, 0, 0}, "30Hz\t402\t0\t-19.9997\t19.9997\t FAILED\t Filter droop 50-100; Diff 16-22\n"},
        {0xE4, {13107, 3.2, 0, 0}, "100Hz\t32\t0\t-19.9997\t19.9997\t FAILED\t Filter droop 10-50; Diff 11-15\n"},
        {8, {0, 0, 0, 50}, "25mV\t2.0\t0\t FAILED\n"},
        {12, {1.85, 0, 0, 20}, "10mV\t2.0\t1.84998\t FAILED\n"},
        {16, {2.4, 0, 0, 10}, "5mV\t2.0\t2.40005\t FAILED\n"},
        {20, {1.0, 0, 0, 5}, "2.5mV\t2.0\t0.999985\t FAILED\n"},
        {24, {0.4, 0, 0, 2}, "1mV\t0.6\t0.399994\t FAILED\n"},
        {28, {0.3, 0, 0, 1}, "0.5mV\t0.6\t0.300003\t FAILED\n"},
    };
    for (const FailingRow& row : rows) {
        SCOPED_TRACE(row.line);
        std::map<uint16_t, ZfCapture> unit = PassingUnit();
        unit[row.gain_index] = row.capture;
        Wire(unit);
        auto device = Identified();
        const wxString report = RunTest(*device, {Reply::Yes, Reply::Yes});
        EXPECT_NE(report.Find(row.line), wxNOT_FOUND) << report;
        EXPECT_TRUE(report.EndsWith("\nDevice Failed Test\n")) << report;
        EXPECT_EQ(report.Find("Congratulations"), wxNOT_FOUND);
    }
}

// The pass rules at their limits: droop, span and gain bounds fail when met exactly, the
// recovery bounds pass.
TEST(Zvo560ZSelfTestRules, LimitsOfTheRows)
{
    struct FilterCase
    {
        int row;
        double value;
        double span;
        bool passes;
    };
    const FilterCase filters[] = {
        {0, 14.0, 20, false},     {0, 14.001, 20, true},  {0, 18.0, 20, false},    {0, 16, 18.0, false},
        {0, 16, 22.0, false},     {0, 16, 21.999, true},  {1, 3.0, 20, false},     {1, 5.0, 20, false},
        {1, 4.999, 18.001, true}, {2, 2301, 20, true},    {2, 2499, 20, true},     {2, 2300, 20, false},
        {2, 2500, 20, false},     {2, 2400, 18.0, false}, {3, 2051, 16.001, true}, {3, 2099, 21.9, true},
        {3, 2050, 20, false},     {3, 2100, 20, false},   {3, 2070, 16.0, false},  {4, 2011, 11.001, true},
        {4, 2049, 14.999, true},  {4, 2010, 13, false},   {4, 2050, 13, false},    {4, 2030, 15.0, false},
    };
    for (const FilterCase& c : filters)
        EXPECT_EQ(CZvo560ZSelfTest::FilterRowPasses(c.row, c.value, c.span), c.passes)
            << c.row << " " << c.value << " " << c.span;
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(CZvo560ZSelfTest::GainRowPasses(row, 1.9));
        EXPECT_FALSE(CZvo560ZSelfTest::GainRowPasses(row, 2.3));
        EXPECT_TRUE(CZvo560ZSelfTest::GainRowPasses(row, 1.901));
        EXPECT_TRUE(CZvo560ZSelfTest::GainRowPasses(row, 2.299));
    }
    for (int row = 4; row < 6; ++row) {
        EXPECT_FALSE(CZvo560ZSelfTest::GainRowPasses(row, 0.4));
        EXPECT_FALSE(CZvo560ZSelfTest::GainRowPasses(row, 0.8));
        EXPECT_TRUE(CZvo560ZSelfTest::GainRowPasses(row, 0.401));
    }
}

// The recovery search: never back at the window's top gives 6000, a window that ends at its
// top gives the start, otherwise one past the first sample back at the top.
TEST(Zvo560ZSelfTestRules, RecoverySearch)
{
    CZvo560ZSelfTest::Counts counts(7000, 100);
    for (size_t i = 2000; i < 7000; ++i)
        counts[i] = 50;
    EXPECT_EQ(CZvo560ZSelfTest::Recovery(counts, 1500, 2099, 2100), 6000);
    counts[2300] = 100;
    EXPECT_EQ(CZvo560ZSelfTest::Recovery(counts, 1500, 2099, 2100), 2301);
    counts[2099] = 100;
    EXPECT_EQ(CZvo560ZSelfTest::Recovery(counts, 1500, 2099, 2100), 2100);
    // Searched from 2000, the first sample back at the top is 2099.
    EXPECT_EQ(CZvo560ZSelfTest::Recovery(counts, 1500, 2009, 2000), 2100);
    // A sample at 6000 or later is not looked at.
    counts[2300] = 50;
    counts[2099] = 50;
    counts[6000] = 100;
    EXPECT_EQ(CZvo560ZSelfTest::Recovery(counts, 1500, 2099, 2100), 6000);
}

// A unit that stops streaming, or is unplugged, during the test: the rows it could not
// measure fail with their texts, the verdict fails and nothing crashes.
TEST_F(Zvo560ZSelfTest, UnitThatStopsStreamingFails)
{
    {
        auto device = Identified();
        SimUsbUnit::Faults faults;
        faults.bulk_in_stall_after = 20480 * 2; // the noise capture and the first filter row
        m_sim->GetUsbUnit()->SetFaults(faults);
        const wxString report = RunTest(*device, {Reply::Yes, Reply::Yes});
        EXPECT_NE(report.Find("0.05Hz\t16.0022\t"), wxNOT_FOUND) << report;
        EXPECT_NE(report.Find("0.5Hz\tRead 0 of 20480 bytes\t FAILED\t Filter droop 3-5; Diff 18-22\n"), wxNOT_FOUND)
            << report;
        EXPECT_NE(report.Find("0.5mV\t0.6\tRead 0 of 20480 bytes\t FAILED\n"), wxNOT_FOUND) << report;
        EXPECT_TRUE(report.EndsWith("\nDevice Failed Test\n")) << report;
    }
    {
        // Unplugged while the operator answers the first question.
        auto device = Identified();
        CZvoQuestionHook::Set([this](const wxString&, const wxString&, bool) {
            m_bus->Unplug(0);
            return Reply::Yes;
        });
        selftest::JournalPages journal(*device);
        EXPECT_EQ(device->TestDevice(), 0);
        const wxString report = journal.Collect();
        EXPECT_NE(report.Find("10K sampling\tRead 0 of 20480 bytes\t FAILED\t mean < 20; Diff < 10\n"), wxNOT_FOUND)
            << report;
        EXPECT_NE(report.Find("100Hz\tRead 0 of 20480 bytes\t FAILED\t Filter droop 10-50; Diff 11-15\n"), wxNOT_FOUND);
        EXPECT_TRUE(report.EndsWith("\nDevice Failed Test\n")) << report;
    }
}

} // namespace
