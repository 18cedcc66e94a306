// The factory self-test of the analog-front-end recorders against simulated units whose
// inputs carry set levels per phase and attempt: verdicts, report pages, requests and
// images, and the units that are gone.
#include "AfeTestBench.h"
#include "SelfTestBench.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace wiredtest::afemodels;
using wiredtest::Req;
using Phase = SimAfeUnit::TestPhase;
using Levels = SimAfeUnit::Levels;

constexpr int64_t MID = 32768;
// EEG counts per microvolt (full scale 187.5 mV at 8388607 × 256).
constexpr double EEG_PER_UV = 2147483392.0 / 187500.0;

const char* const PASSED = "Congratulations!!!! Device Passed Test\n";
const char* const FAILED = "Device Failed Test\n";

int64_t EegCounts(double microvolts)
{
    return static_cast<int64_t>(microvolts * EEG_PER_UV + (microvolts < 0 ? -0.5 : 0.5));
}

class AfeSelfTest : public wiredtest::AfeTest
{
protected:
    void TearDown() override
    {
        CDeviceSleep::SetObserver(nullptr);
        wiredtest::AfeTest::TearDown();
    }

    // The unit of the model, identified and unpaced, ready for `script` to set its inputs.
    std::unique_ptr<CzvoAfeDevice> Unit(int model)
    {
        Plug(model);
        auto device = Identified(model);
        m_sim->SetPaced(false);
        return device;
    }

    // The test run on a worker as the data module runs it; the report as the journal
    // received it.
    wxString RunTest(CzvoAfeDevice& device)
    {
        selftest::JournalPages pages(device);
        int code = -1;
        selftest::RunOnWorkerDeliveringEvents([&] { code = device.TestDevice(); });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(pages.ids_ok);
        return pages.Collect();
    }

    static int Count(const wxString& text, const wxString& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    static bool EndsWith(const wxString& text, const char* tail) { return text.EndsWith(tail); }
};

// ---- Nesbra and Tamrel ----------------------------------------------------------------------------

// Verdicts of the two phases over one table of levels on input 2 (index 1): the noise span
// and mean around their limits (0.025 mV is 4.096 counts; 1 mV is 163.84 counts about mid-scale),
// the test-signal span around 1.95 mV (319.5 counts) and 2.05 mV (335.9 counts), and a step
// that fails its first attempt and passes its second.
TEST_F(AfeSelfTest, EcgVerdicts)
{
    const struct
    {
        const char* what;
        std::vector<Levels> noise;
        std::vector<Levels> signal;
        bool passed;
        int failed_lines;
    } cases[] = {
        {"defaults", {}, {}, true, 0},
        {"noise span 4 counts", {{MID, MID + 4}}, {}, true, 0},
        {"noise span 5 counts", {{MID, MID + 5}}, {}, false, 2},
        {"mean 0.998 mV", {{MID + 163, MID + 164}}, {}, true, 0},
        {"mean 1.004 mV", {{MID + 164, MID + 165}}, {}, false, 2},
        {"mean -1.004 mV", {{MID - 165, MID - 164}}, {}, false, 2},
        {"signal 319 counts", {}, {{MID - 160, MID + 159}}, false, 2},
        {"signal 320 counts", {}, {{MID - 160, MID + 160}}, true, 0},
        {"signal 335 counts", {}, {{MID - 168, MID + 167}}, true, 0},
        {"signal 336 counts", {}, {{MID - 168, MID + 168}}, false, 2},
        {"noise passes at the second attempt", {{MID, MID + 40}, {MID, MID + 2}}, {}, true, 1},
        {"signal passes at the second attempt", {}, {{MID, MID}, {MID - 164, MID + 164}}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = Unit(NESBRA);
        if (!c.noise.empty())
            m_sim->SetTestLevels(Phase::Shorted, 1, c.noise);
        if (!c.signal.empty())
            m_sim->SetTestLevels(Phase::Signal, 1, c.signal);
        const wxString report = RunTest(*device);
        EXPECT_TRUE(EndsWith(report, c.passed ? PASSED : FAILED)) << report;
        EXPECT_EQ(Count(report, "FAILED\n"), c.failed_lines) << report;
    }
}

// The pages in order, each line in its format; the Tamrel unit's name in the first line.
TEST_F(AfeSelfTest, EcgReportLines)
{
    for (int model : {NESBRA, TAMREL}) {
        SCOPED_TRACE(model);
        auto device = Unit(model);
        const wxString name = model == NESBRA ? "Nesbra" : "Tamrel";
        const wxString report = RunTest(*device);
        const wxString head = "Testing " + name + " \n SN \t" + device->GetDeviceSerialNumber() + " \n ";
        EXPECT_TRUE(report.StartsWith(head)) << report;

        const auto mv = [](int64_t word) { return word * 400.0 / 65536.0 - 200.0; };
        const double lo = mv(MID), hi = mv(MID + 2), mean = (lo + hi) / 2;
        const double s_lo = mv(32604), s_hi = mv(32932), s_mean = (s_lo + s_hi) / 2;
        const char* header = "All values in mV\nChannel\tMean\tMax\tMin\tMax-Min\tStdDev\n";
        wxString noise = header, signal = header;
        for (int input = 1; input <= 4; ++input) {
            noise += wxString::Format("%d\t%g\t%g\t%g\t%g\t%g\t PASSED\n", input, mean, hi, lo, hi - lo, (hi - lo) / 2);
            signal += wxString::Format("%d\t%g\t%g\t%g\t%g\t%g : PASSED\n", input, s_mean, s_hi, s_lo, s_hi - s_lo,
                                       (s_hi - s_lo) / 2);
        }
        const wxString expected = head + "Testing Input shorted Noise \n " + noise +
                                  "Testing Input using internal test signal \n " + "Starting... \n " + signal + PASSED;
        EXPECT_EQ(report, expected);
    }
}

// The requests and images of a passing test; afterwards the unit is closed, the image back,
// and the next start sends that image with a divider of its own.
TEST_F(AfeSelfTest, EcgRequestsImagesAndRestoredImage)
{
    auto device = Unit(TAMREL);
    const std::vector<uint8_t> before(device->m_register_image, device->m_register_image + 65);
    RunTest(*device);
    const std::vector<Req> attempt = {{1, 200, 0xFF, 8}, {4, 0, 0, 8}, {3, 0x7FFF, 0, 8}};
    std::vector<Req> expected = attempt;
    expected.insert(expected.end(), attempt.begin(), attempt.end());
    EXPECT_EQ(Requests(), expected);
    const auto images = m_sim->Images();
    ASSERT_EQ(images.size(), 2u);
    for (int k = 5; k <= 12; ++k) {
        EXPECT_EQ(images[0][k], 0x61) << k;
        EXPECT_EQ(images[1][k], 0x65) << k;
    }
    EXPECT_EQ(images[0][2], 0x22);
    EXPECT_EQ(images[1][2], 0x30);
    EXPECT_FALSE(device->m_usb.IsDeviceOpened());
    EXPECT_EQ(std::vector<uint8_t>(device->m_register_image, device->m_register_image + 65), before);
    EXPECT_EQ(device->m_start_value, 200);

    ASSERT_EQ(Prepare(*device, 0xF, 1000), 0);
    ClearLog();
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(m_sim->Images().back()[2], 0x22);
    EXPECT_EQ(m_sim->Images().back()[6], 0x60);
    EXPECT_EQ(device->m_start_value, 50);
    EXPECT_EQ(Requests().front(), (Req{1, 50, 0xF, 8}));
    device->Stop();
}

// A short read is a failed attempt that is not analysed; the second attempt decides.
TEST_F(AfeSelfTest, ShortReadIsAFailedAttempt)
{
    auto device = Unit(NESBRA);
    int settles = 0;
    CDeviceSleep::SetObserver([this, &settles](int ms) {
        if (ms == 1000 && ++settles == 1) {
            SimUsbUnit::Faults faults = m_sim->GetUsbUnit()->GetFaults();
            faults.packet_lengths = {128, 64};
            m_sim->GetUsbUnit()->SetFaults(faults);
        }
    });
    const wxString report = RunTest(*device);
    EXPECT_EQ(Count(report, "Read 192 of 89600 bytes"), 1) << report;
    EXPECT_EQ(Count(report, "Testing Input shorted Noise"), 2);
    EXPECT_TRUE(EndsWith(report, PASSED)) << report;
}

// ---- EEG ------------------------------------------------------------------------------------------

// A unit at the defaults passes all three phases: 23 lines a phase and step (input 24 is
// never judged), the banner after each, the requests in order, the lead-off images.
TEST_F(AfeSelfTest, EegPassingUnit)
{
    auto device = Unit(EEG);
    // Input 24 is read but never judged, in any phase.
    m_sim->SetTestLevels(Phase::Shorted, 23, {{0, EegCounts(1000)}});
    m_sim->SetTestLevels(Phase::Signal, 23, {{0, 0}});
    m_sim->SetTestLevels(Phase::LeadOffIdle, 23, {{0, EegCounts(1000)}});
    const wxString report = RunTest(*device);
    EXPECT_TRUE(report.StartsWith("Testing ZV-EEG \n ")) << report;
    EXPECT_TRUE(EndsWith(report, PASSED)) << report;
    EXPECT_EQ(Count(report, " ********************  TEST PASSED    *****************\n"), 10);
    EXPECT_EQ(Count(report, "FAILED"), 0);
    EXPECT_EQ(Count(report, "\n24\t"), 0);
    EXPECT_EQ(Count(report, "\n23\tA8\t"), 10);
    EXPECT_NE(report.find("Max-Min value should be less than 3uV. \nAll values in uV\nChannel\tADC_Ch\tMax\tMin\t"
                          "Max-Min\n1\tC1\t"),
              wxString::npos);
    EXPECT_NE(report.find("Max-Min value expected = 3.75 mV\nAll values in mV\nChannel\tADC_Ch\tMean\tMax\tMin\tMax-"
                          "Min\n1\tC1\t"),
              wxString::npos);
    for (int step = 1; step <= 8; ++step)
        EXPECT_EQ(Count(report, wxString::Format("Testing Channel %d.All values in uV\n", step)), 1) << step;

    std::vector<Req> expected;
    for (int k = 0; k < 10; ++k) {
        const std::vector<Req> attempt = {{1, 0xFF, 0xFFFF, 8}, {7, 400, 0, 8}, {4, 0, 0, 8}, {3, 0x7FFF, 0, 8}};
        expected.insert(expected.end(), attempt.begin(), attempt.end());
    }
    EXPECT_EQ(Requests(), expected);
    const auto images = m_sim->Images();
    ASSERT_EQ(images.size(), 10u);
    EXPECT_EQ(images[0][5], 0x61);
    EXPECT_EQ(images[1][2], 0xD0);
    EXPECT_EQ(images[1][5], 0x65);
    for (int step = 1; step <= 8; ++step) {
        const std::vector<uint8_t>& image = images[static_cast<size_t>(step + 1)];
        EXPECT_EQ(image[1], 0x95);
        EXPECT_EQ(image[2], 0xC2);
        EXPECT_EQ(image[3], 0x65);
        EXPECT_EQ(image[4], 0x01);
        EXPECT_EQ(image[5], 0x60);
        EXPECT_EQ(image[15], 1 << (step - 1));
        EXPECT_EQ(image[16], 0x00);
    }
    EXPECT_FALSE(device->m_usb.IsDeviceOpened());
    EXPECT_EQ(device->m_register_image[15], 0x00);
    EXPECT_EQ(device->m_register_image[4], 0x03);
}

// The EEG verdicts: noise and test-signal spans at their limits, the lead-off spans of the
// driven inputs (from the converter map) and of the others, a lead-off step that passes
// only at its second attempt, and a failing test signal (every phase decides).
TEST_F(AfeSelfTest, EegVerdicts)
{
    const struct
    {
        const char* what;
        Phase phase;
        int input;
        std::vector<Levels> levels;
        bool passed;
    } cases[] = {
        {"noise 2.99 uV", Phase::Shorted, 4, {{0, EegCounts(2.99)}}, true},
        {"noise 3.01 uV", Phase::Shorted, 4, {{0, EegCounts(3.01)}}, false},
        {"signal 3.66 mV", Phase::Signal, 0, {{0, EegCounts(3660)}}, true},
        {"signal 3.64 mV", Phase::Signal, 0, {{0, EegCounts(3640)}}, false},
        {"signal 3.86 mV", Phase::Signal, 22, {{0, EegCounts(3860)}}, false},
        {"lead-off 55.1 uV", Phase::LeadOffDriven, 17, {{0, EegCounts(55.1)}}, true},
        {"lead-off 54.9 uV", Phase::LeadOffDriven, 17, {{0, EegCounts(54.9)}}, false},
        {"lead-off 75.1 uV", Phase::LeadOffDriven, 0, {{0, EegCounts(75.1)}}, false},
        {"undriven input 3.01 uV", Phase::LeadOffIdle, 9, {{0, EegCounts(3.01)}}, false},
        {"lead-off passes at the second attempt", Phase::LeadOffDriven, 2, {{0, 0}, {0, EegCounts(65)}}, false},
        {"noise passes at the second attempt", Phase::Shorted, 2, {{0, EegCounts(10)}, {0, 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = Unit(EEG);
        m_sim->SetTestLevels(c.phase, c.input, c.levels);
        const wxString report = RunTest(*device);
        EXPECT_TRUE(EndsWith(report, c.passed ? PASSED : FAILED)) << report;
    }
}

// A lead-off step drives converter input k of all three converters: in step 1 inputs 1
// (C1) and 18 (B1); the failing line names its input and converter.
TEST_F(AfeSelfTest, EegLeadOffFollowsTheConverterMap)
{
    auto device = Unit(EEG);
    m_sim->SetTestLevels(Phase::LeadOffDriven, 17, {{0, 0}});
    const wxString report = RunTest(*device);
    EXPECT_TRUE(EndsWith(report, FAILED));
    // Input 18 fails both attempts of step 1 only (undriven in the other steps); with the
    // phase's flag cleared every later step is tried twice too: one line each in the noise
    // and test-signal phases, 16 in the lead-off phase.
    EXPECT_EQ(Count(report, "\n18\tB1\t"), 1 + 1 + 16);
    EXPECT_EQ(Count(report, "FAILED\n"), 2);
    EXPECT_EQ(Count(report, "\n18\tB1\t0\t0\t0\t0\t\t\t FAILED\n"), 2);
    EXPECT_EQ(Count(report, "\n1\tC1\t"), 18);
}

// ---- Units that are gone --------------------------------------------------------------------------

// No unit, or another one at the index: the report says so and the test fails.
TEST_F(AfeSelfTest, MissingOrReplacedUnit)
{
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced);
        auto device = Unit(NESBRA);
        if (replaced)
            m_bus->Swap(
                0, std::make_shared<SimAfeUnit>(TAMREL, usbtest::VENDOR, usbtest::ProductOf(TAMREL))->GetUsbUnit());
        else
            m_bus->Unplug(0);
        EXPECT_EQ(RunTest(*device), wxString("No Device Found\n") + FAILED);
        m_sim.reset();
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
    }
}

// A unit lost in mid-test: its steps fail, the verdict is failed and the test ends.
TEST_F(AfeSelfTest, UnitLostMidTest)
{
    for (int model : {NESBRA, EEG}) {
        SCOPED_TRACE(model);
        auto device = Unit(model);
        int settles = 0;
        CDeviceSleep::SetObserver([this, &settles](int ms) {
            if (ms == 1000 && ++settles == 2)
                m_bus->Unplug(0);
        });
        const wxString report = RunTest(*device);
        CDeviceSleep::SetObserver(nullptr);
        EXPECT_TRUE(EndsWith(report, FAILED)) << report;
        EXPECT_FALSE(device->m_usb.IsDeviceOpened());
        m_sim.reset();
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
    }
}

} // namespace
