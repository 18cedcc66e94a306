// The offset calibration of the bio-amplifier inputs on the simulated unit's trims: one
// correction step over a table of measured means, the firmware-1 adjustment with its
// combined trim request, and the calibration of every slot with its report pages.
#include "SelfTestBench.h"
#include "Zvo648TestBench.h"

#include "CAcquisitionModule.h"

#include <wx/app.h>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <thread>

namespace {

using wiredtest::Req;

// The requests of one measurement: output 1 at 0 V, inputs 1 and 2 at 1000 samples per
// second, streaming, and after the read the end of the burst and output 1 at 0 V again.
std::vector<Req> MeasurementRequests(int length)
{
    return {{6, 0x7FFF, 0, length}, {1, 0, 3, length},  {2, 0, 65338, length},
            {4, 0, 0, length},      {3, 21, 1, length}, {6, 0x7FFF, 0, length}};
}

void Append(std::vector<Req>& to, const std::vector<Req>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

class Zvo648Offsets : public wiredtest::Zvo648Test
{
protected:
    // Inputs 1 and 2 read these counts.
    void ShortedInputsRead(uint32_t count1, uint32_t count2)
    {
        m_sim->SetAnalogSource([count1, count2](int input, uint64_t) { return input == 0 ? count1 : count2; });
    }
};

// One correction: the step of each input from its mean (nothing within ±1 % of mid-scale, a
// thousandth of the distance, or a 450th when that is less than one), the jump of input 1
// from trim 0 near positive full scale, and the trims kept within 0 to 255.
TEST_F(Zvo648Offsets, CorrectionStepsFromTheMeans)
{
    struct Case
    {
        uint32_t mean1;
        uint32_t mean2;
        int trim1;
        int trim2;
        int new1;
        int new2;
        int change;
        const char* line;
    };
    const Case cases[] = {
        {33368, 32168, 46, 46, 46, 46, 0, "\t Mean = 0.916, -0.916, new 46, 46\t delta 0, 0\n"},
        {30000, 32000, 46, 46, 48, 47, 3, "\t Mean = -4.224, -1.172, new 48, 47\t delta 2, 1\n"},
        {1000, 65535, 100, 100, 131, 68, 63, "\t Mean = -48.474, 49.998, new 131, 68\t delta 31, -32\n"},
        {0, 33500, 10, 10, 42, 9, 33, "\t Mean = -50.000, 1.117, new 42, 9\t delta 32, -1\n"},
        {65535, 65535, 0, 0, 255, 0, 255, "\t Mean = 49.998, 49.998, new 255, 0\t delta 255, -32\n"},
        {1000, 1000, 0, 250, 31, 255, 36, "\t Mean = -48.474, -48.474, new 31, 255\t delta 31, 31\n"},
        {65535, 32768, 1, 46, 0, 46, 1, "\t Mean = 49.998, 0.000, new 0, 46\t delta -32, 0\n"},
    };
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mean1 << ", " << c.mean2);
        ShortedInputsRead(c.mean1, c.mean2);
        int trim1 = c.trim1;
        int trim2 = c.trim2;
        ClearLog();
        EXPECT_EQ(device->CalculateOffset(trim1, trim2), c.change);
        EXPECT_EQ(trim1, c.new1);
        EXPECT_EQ(trim2, c.new2);
        EXPECT_EQ(device->TakeTestReport(), c.line);
        EXPECT_EQ(Requests(), MeasurementRequests(8));
    }
}

// The mean is that of pairs 50 to 249 of the read; the unit's first pair after the start is
// empty, so they are its sub-samples 49 to 248.
TEST_F(Zvo648Offsets, MeanOfTheMiddleOfTheRead)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    m_sim->SetAnalogSource([](int, uint64_t sub) { return sub >= 49 && sub <= 248 ? 30000u : 65535u; });
    int trim1 = 46;
    int trim2 = 46;
    EXPECT_EQ(device->CalculateOffset(trim1, trim2), 4);
    EXPECT_EQ(device->TakeTestReport(), "\t Mean = -4.224, -4.224, new 48, 48\t delta 2, 2\n");
}

// A read that comes short gives 100 and no further request; the trims stay.
TEST_F(Zvo648Offsets, ShortReadGives100)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    SimUsbUnit::Faults faults;
    faults.packet_lengths = {128, 128, 64};
    m_sim->GetUsbUnit()->SetFaults(faults);
    int trim1 = 46;
    int trim2 = 47;
    ClearLog();
    EXPECT_EQ(device->CalculateOffset(trim1, trim2), 100);
    EXPECT_EQ(trim1, 46);
    EXPECT_EQ(trim2, 47);
    const std::vector<Req> measurement = MeasurementRequests(8);
    EXPECT_EQ(Requests(), std::vector<Req>(measurement.begin(), measurement.begin() + 4));
    EXPECT_TRUE(device->TakeTestReport().empty());
}

// The firmware-1 adjustment: the trims read, both inputs at filter clock range 10 and code
// 253, one measurement, and the pair written in one request (input 1 in the low byte).
TEST_F(Zvo648Offsets, FindOffsetWritesThePairInOneRequest)
{
    auto device = Identified("SIMB50N0000F1");
    m_sim->SetTrims({{50, 30}});
    m_sim->SetTrimBalance(0, 60);
    m_sim->SetTrimBalance(1, 20);
    ASSERT_EQ(device->CheckDevice(), 0);
    ClearLog();
    EXPECT_EQ(device->FindOffset(), 0);
    // 50 → 55 (mean 27768, a step of 5), 30 → 25 (mean 37768, a step of -5).
    std::vector<Req> expected = {
        {10, 0, 0, 32}, {11, 913, 10, 0}, {12, 253, 0, 0}, {11, 913, 266, 0}, {12, 253, 256, 0}};
    Append(expected, MeasurementRequests(0));
    expected.push_back({15, 25 * 256 + 55, 0, 0});
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(m_sim->GetState().trims[0], 55);
    EXPECT_EQ(m_sim->GetState().trims[1], 25);
}

// On firmware 1 the preparation adjusts the pair only while it holds the factory trims 46
// and 47.
TEST_F(Zvo648Offsets, PreparationAdjustsFactoryTrimsOfFirmwareOne)
{
    struct Case
    {
        uint8_t trim1;
        uint8_t trim2;
        bool adjusted;
    };
    for (const Case& c : {Case{46, 47, true}, Case{46, 46, false}, Case{47, 46, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.trim1) << ", " << int(c.trim2));
        auto device = Identified("SIMB50N0000F1");
        m_sim->SetTrims({{c.trim1, c.trim2}});
        m_sim->SetTrimBalance(0, 60);
        ASSERT_EQ(Prepare(*device, wiredtest::Use648{}, 1000), 0);
        ClearLog();
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        const std::vector<Req> requests = Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0], (Req{10, 0, 0, 8}));
        const bool wrote = std::any_of(requests.begin(), requests.end(), [](const Req& r) { return r.request == 15; });
        EXPECT_EQ(wrote, c.adjusted);
        EXPECT_EQ(m_sim->GetState().trims[0], c.adjusted ? c.trim1 + 7 : c.trim1);
        // The unit streams for the recording afterwards.
        EXPECT_EQ(requests.back(), (Req{4, 0, 0, 0}));
        EXPECT_TRUE(m_sim->GetState().sampling);
    }
}

// Inputs already at mid-scale: every slot starts at 46, each pass makes one iteration with
// its request-12 code and writes 46 to its slots and copies; slots 7 and 15 keep 46.
TEST_F(Zvo648Offsets, SetAllOffsetsRequestsOfBalancedInputs)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    ClearLog();
    EXPECT_EQ(device->SetAllOffsets(), 0);
    std::vector<Req> expected = {{10, 0, 0, 32}, {11, 913, 10, 8}, {11, 913, 266, 8}};
    for (int slot = 0; slot < 16; ++slot)
        expected.push_back({15, 46, slot, 8});
    struct Pass
    {
        int code;
        std::vector<int> slots;
    };
    const Pass passes[] = {{188, {6, 14, 3, 11}}, {156, {2, 10}}, {124, {5, 13, 1, 9}}, {60, {4, 12, 0, 8}}};
    for (const Pass& pass : passes) {
        expected.push_back({12, pass.code, 0, 8});
        expected.push_back({12, pass.code, 256, 8});
        Append(expected, MeasurementRequests(8));
        for (int slot : pass.slots)
            expected.push_back({15, 46, slot, 8});
    }
    EXPECT_EQ(Requests(), expected);
}

// A measurement that always comes short counts as a change: every pass runs its 19
// iterations, and the trims stay at 46.
TEST_F(Zvo648Offsets, SetAllOffsetsStopsEachPassAfter19Iterations)
{
    auto device = Identified();
    ASSERT_EQ(device->CheckDevice(), 0);
    SimUsbUnit::Faults faults;
    faults.short_packet = 64;
    m_sim->GetUsbUnit()->SetFaults(faults);
    ClearLog();
    EXPECT_EQ(device->SetAllOffsets(), 0);
    int code_requests = 0;
    int burst_ends = 0;
    int slot6 = 0;
    for (const Req& r : Requests()) {
        code_requests += r.request == 12 ? 1 : 0;
        burst_ends += r.request == 3 ? 1 : 0;
        slot6 += r.request == 15 && r.index == 6 ? 1 : 0;
        if (r.request == 15)
            EXPECT_EQ(r.value, 46);
    }
    EXPECT_EQ(code_requests, 4 * 19 * 2);
    EXPECT_EQ(burst_ends, 0);
    EXPECT_EQ(slot6, 1 + 19);
}

TEST_F(Zvo648Offsets, SetAllOffsetsDoesNothingOnFirmwareOne)
{
    auto device = Identified("SIMB50N0000F1");
    ASSERT_EQ(device->CheckDevice(), 0);
    // The lines of the trim adjustments at identification.
    device->TakeTestReport();
    ClearLog();
    EXPECT_EQ(device->SetAllOffsets(), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(device->TakeTestReport().empty());
}

// The calibration of a unit whose inputs balance at trims 60 and 40, run on a worker while
// the test's thread takes the report as the main frame does, through the acquisition
// module whenever a page is announced. Every pass moves the trims in five iterations to 59
// and 41; each page reaches the journal once and in order, and each announcement arrives.
class Zvo648OffsetReportThreads : public wiredtest::Zvo648Test
{
};

TEST_F(Zvo648OffsetReportThreads, EveryPageReachesTheJournalOnceInOrder)
{
    NewBus();
    m_sim->SetTrimBalance(0, 60);
    m_sim->SetTrimBalance(1, 40);
    CAcquisitionModule module;
    ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
    auto* device = dynamic_cast<CZvo648Device*>(module.m_master_device);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->CheckDevice(), 0);

    selftest::ModuleJournalPages journal(module, *device);
    selftest::RunOnWorkerDeliveringEvents([&] { device->SetAllOffsets(); });

    const char* iterations = "%s Offset: old: 46, 46\t Mean = -10.681, 4.578, new 53, 43\t delta 7, -3\n"
                             "%s Offset: old: 53, 43\t Mean = -5.341, 2.289, new 56, 42\t delta 3, -1\n"
                             "%s Offset: old: 56, 42\t Mean = -3.052, 1.526, new 58, 41\t delta 2, -1\n"
                             "%s Offset: old: 58, 41\t Mean = -1.526, 0.763, new 59, 41\t delta 1, 0\n"
                             "%s Offset: old: 59, 41\t Mean = -0.763, 0.763, new 59, 41\t delta 0, 0\n";
    wxString expected = "Setting Bio Channel Offsets \n ";
    for (const char* pass : {"3.3Hz", "DC", "0.3Hz", "0.03Hz"}) {
        wxString text(iterations);
        text.Replace("%s", pass);
        expected += text;
    }
    EXPECT_EQ(journal.text, expected);
    EXPECT_EQ(journal.events, 1 + 4 * 5);
    const SimZvo648Unit::State state = m_sim->GetState();
    for (int slot : {6, 3, 2, 5, 1, 4, 0})
        EXPECT_EQ(state.trims[static_cast<size_t>(slot)], 59) << slot;
    for (int slot : {14, 11, 10, 13, 9, 12, 8})
        EXPECT_EQ(state.trims[static_cast<size_t>(slot)], 41) << slot;
    EXPECT_EQ(state.trims[7], 46);
    EXPECT_EQ(state.trims[15], 46);
}

} // namespace
