// The two-point gas calibration and the warm-up wait, headless: the gas module of a simulated
// host and the gas analysers' own sensors answer from scripts, the questions from scripted
// answers, and the progress windows are recorded.
#include "../baseunits/ModuleHostTestBench.h"
#include "CGasCalibration.h"
#include "CTevraGA1Dev.h"
#include "CZvo640Device.h"
#include "GasTestHooks.h"
#include "ZvoErrorCodes.h"

#include "CUSB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using moduletest::GasTestHooks;
using moduletest::ProgressStep;

// Compared as whole texts, so the blank at the end of CONNECT counts.
const char* const ASK = "Calibrate the Gas Analyzer?";
const char* const CONNECT = "Connect the Calibration Gas ";
const char* const DONE = "Hardware Gas Analyzer Calibration Completed.";

// Writes a command as number(param1,param2), for example 8(418,7), the form used in the expected
// lists.
std::string Text(const SimGasSensor::Command& c)
{
    return std::to_string(c.command) + "(" + std::to_string(c.param1) + "," + std::to_string(c.param2) + ")";
}

// The commands that are not polls (status and O2 readings).
std::vector<std::string> Settings(const std::vector<SimGasSensor::Command>& commands)
{
    // Keeps the order of what is left. Polls are taken out because their number depends on how
    // long the scripted sensor stays busy; Polls() counts them separately.
    std::vector<std::string> out;
    for (const SimGasSensor::Command& c : commands) {
        const std::string t = Text(c);
        if (t != "9(0,3)" && t != "8(0,11)")
            out.push_back(t);
    }
    return out;
}

int Polls(const std::vector<SimGasSensor::Command>& commands, const std::string& which)
{
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [&](const SimGasSensor::Command& c) { return Text(c) == which; }));
}

// The simulated host carries a module of type 'i' on port 0 and one of type 'j' on port 1. A test
// picks one by giving its port and letter to CTevraGA1Dev over the shared link.
class GasCalibration : public hosttest::ModuleHostTest
{
protected:
    void SetUp() override
    {
        hosttest::ModuleHostTest::SetUp();
        AddHost(22);
        m_sim->SetPortLetters({'i', 'j'});
        m_link = std::make_unique<CUSB>(m_bus);
        ASSERT_EQ(m_link->OpenUsbDev(usbtest::VENDOR, 0), 22);
    }
    void TearDown() override
    {
        // The link was built on the bench's bus, so it goes before the bench is taken down.
        m_link.reset();
        hosttest::ModuleHostTest::TearDown();
    }

    std::unique_ptr<CUSB> m_link;
};

TEST_F(GasCalibration, AFullRunOnAGa2)
{
    GasTestHooks hooks;
    // In order: yes to the question, OK at the connect prompt, OK at the closing message.
    hooks.answers = {wxYES, wxOK, wxOK};
    SimGasSensor::Script script;
    script.co2 = {0.04f};
    m_sim->SetGasScript(1, script);
    CTevraGA1Dev module(1, 'j', m_link.get());
    EXPECT_EQ(module.CalibrateGasAnalyzer(12.0f, 5.0f), 0);

    const std::vector<SimGasSensor::Command> commands = m_sim->GetGasCommands(1);
    // Room air comes first: 6(1,0) moves the intake, and 6(0,0) puts it back before the
    // calibration gas is asked for. The O2 parameter is the percentage times 20, so 20.9 gives 418
    // and 12.0 gives 240; CO2 is times 100, so 5.0 gives 500. In both halves CO2 is sent before
    // O2.
    EXPECT_EQ(Settings(commands),
              (std::vector<std::string>{"6(1,0)", "9(0,1)", "8(418,7)", "6(0,0)", "9(500,2)", "8(240,6)"}));
    // Warm-up query, room air 2 settling and 3 calibrating polls, gas 12 and 3.
    EXPECT_EQ(Polls(commands, "9(0,3)"), 1 + 2 + 3 + 12 + 3);
    // One fewer than the status polls, as the warm-up query asks for the status alone.
    EXPECT_EQ(Polls(commands, "8(0,11)"), 2 + 3 + 12 + 3);
    EXPECT_EQ(hooks.BoxTexts(), (std::vector<std::string>{ASK, CONNECT, DONE}));
    EXPECT_EQ(hooks.boxes[0].caption, "Calibrate Gas Analyzer");
    EXPECT_EQ(hooks.boxes[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(hooks.boxes[1].style, wxOK | wxCANCEL);
    EXPECT_EQ(hooks.boxes[2].caption, "Message");
    EXPECT_EQ(hooks.boxes[2].style, wxOK | wxCENTRE);
    // Warm at once: no warm-up window.
    EXPECT_EQ(hooks.Opened(), (std::vector<std::string>{"Calibrating|Sampling Room Air...|1000",
                                                        "Calibrating|Sampling Calibration Gas...|1000"}));
    EXPECT_EQ(hooks.windows_open, 0);
    // The room air window runs from 1 to 6, where 3 is the "Starting" message. The gas window
    // counts 12 settling polls, goes back to 0 for its "Starting" message and then counts the 3
    // calibrating polls: 6 + 12 + 1 + 3 = 22 updates.
    const std::vector<int> expected_positions = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2, 3};
    EXPECT_EQ(hooks.Positions(), expected_positions);
    const std::vector<std::string> messages = hooks.Messages();
    // Must stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(messages.size(), expected_positions.size());
    EXPECT_EQ(messages[0], "Precal : Co2 = 0.04, O2 = 20.9,  Time (sec) = 0");
    EXPECT_EQ(messages[1], "Precal : Co2 = 0.04, O2 = 20.9,  Time (sec) = 1");
    EXPECT_EQ(messages[2], "Starting sensor room air calibration");
    EXPECT_EQ(messages[3], "Calibrating : Co2 = 0.04, O2 = 20.9,  Time (sec) = 3");
    EXPECT_EQ(messages[6], "Precal : Co2 = 0.04, O2 = 20.9,  Time (sec) = 1");
    EXPECT_EQ(messages[18], "Starting Gas calibration");
    // The position has started again at 1 here, but the seconds run on from the 12 settling polls.
    EXPECT_EQ(messages[19], "Calibrating : Co2 = 0.04, O2 = 20.9,  Time (sec) = 13");
}

TEST_F(GasCalibration, AGa1CalibratesOxygenOnly)
{
    GasTestHooks hooks;
    hooks.answers = {wxYES, wxOK, wxOK};
    m_sim->SetGasScript(0, SimGasSensor::Script());
    CTevraGA1Dev module(0, 'i', m_link.get());
    EXPECT_EQ(module.CalibrateGasAnalyzer(16.0f, 4.0f), 0);
    const std::vector<SimGasSensor::Command> commands = m_sim->GetGasCommands(0);
    // No command 9 appears among the settings and the 4.0 for CO2 is not sent; 16.0 times 20 gives
    // the 320.
    EXPECT_EQ(Settings(commands), (std::vector<std::string>{"6(1,0)", "8(418,7)", "6(0,0)", "8(320,6)"}));
    // Only the warm-up asks for the status.
    EXPECT_EQ(Polls(commands, "9(0,3)"), 1);
    const std::vector<std::string> messages = hooks.Messages();
    ASSERT_GE(messages.size(), 7u);
    EXPECT_EQ(messages[0], "Precal : Co2 = 0, O2 = 20.9,  Time (sec) = 0");
    EXPECT_EQ(messages[6], "Precal : O2 = 20.9,  Time (sec) = 1");
    // The three calibrating polls are at 13, 14 and 15 seconds, so the last message shows 15.
    EXPECT_EQ(messages.back(), "Calibrating : O2 = 20.9,  Time (sec) = 15");
}

// One way for the dialog to end, with the script that leads there and everything it should leave
// behind.
struct Ending
{
    const char* what;
    std::deque<int> answers;
    // -1 keeps the sensor busy for good, so its calibration never finishes.
    int busy_readings;
    int cancel_at_update; // -1 never
    int result;
    std::vector<std::string> settings;
    std::vector<std::string> boxes;
};

TEST_F(GasCalibration, EveryWayOut)
{
    // Saying No or cancelling the connect prompt is a normal end with result 0; Cancel in the
    // progress window and a sensor that never finishes have codes of their own. Wherever the
    // intake was moved by 6(1,0), the list ends with 6(0,0). The last two cases script only the
    // first answer, and their closing box gets the default wxOK.
    const Ending endings[] = {
        {"No at the question", {wxNO}, 2, -1, 0, {}, {ASK}},
        {"Cancel at the connect prompt: the intake goes back to the inlet",
         {wxYES, wxCANCEL},
         2,
         -1,
         0,
         {"6(1,0)", "9(0,1)", "8(418,7)", "6(0,0)"},
         {ASK, CONNECT}},
        {"the sensor never finishes",
         {wxYES},
         -1,
         -1,
         CGasCalibration::CODE_NO_ANSWER,
         {"6(1,0)", "9(0,1)", "8(418,7)", "6(0,0)"},
         {ASK, "The Gas Analyzer did not finish its calibration."}},
        {"Cancel while calibrating",
         {wxYES},
         -1,
         5,
         CGasCalibration::CODE_CANCELLED,
         {"6(1,0)", "9(0,1)", "8(418,7)", "6(0,0)"},
         {ASK, "The Gas Analyzer calibration was cancelled."}},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        GasTestHooks hooks;
        hooks.answers = e.answers;
        const int cancel_at = e.cancel_at_update;
        hooks.cancel_at = [cancel_at](const std::vector<ProgressStep>& steps) {
            // Counts updates only, not the opening of the window. In the room air half the first
            // two updates are settling and the third announces the calibration, so 5 falls on the
            // second calibrating poll.
            const auto updates = std::count_if(steps.begin(), steps.end(),
                                               [](const ProgressStep& s) { return s.kind == ProgressStep::Update; });
            return cancel_at >= 0 && updates >= cancel_at;
        };
        SimGasSensor::Script script;
        script.busy_readings = e.busy_readings;
        // A new bus for each case, so the commands read back below belong to this case alone.
        NewBusWithHost(22);
        m_sim->SetPortLetters({'i', 'j'});
        m_sim->SetGasScript(1, script);
        CUSB link(m_bus);
        ASSERT_EQ(link.OpenUsbDev(usbtest::VENDOR, 0), 22);
        CTevraGA1Dev module(1, 'j', &link);
        EXPECT_EQ(module.CalibrateGasAnalyzer(12.0f, 5.0f), e.result);
        const std::vector<SimGasSensor::Command> commands = m_sim->GetGasCommands(1);
        EXPECT_EQ(Settings(commands), e.settings);
        EXPECT_EQ(hooks.BoxTexts(), e.boxes);
        EXPECT_EQ(hooks.windows_open, 0);
        if (e.result == CGasCalibration::CODE_NO_ANSWER)
            EXPECT_EQ(Polls(commands, "8(0,11)"), 2 + CGasCalibration::MAX_CALIBRATING_POLLS);
        link.CloseUsbDev();
    }
}

// With figures from the module, the position follows them: 10000 shows as 200, while 25000 and
// 30000 both stop at 390, short of the window's 400. The leading 0 adds no update. Without figures
// each update counts one further.
TEST_F(GasCalibration, WarmUpPositions)
{
    const struct
    {
        const char* what;
        bool no_progress_figure;
        std::vector<uint16_t> figures;
        int cold;
        std::vector<int> positions;
    } cases[] = {
        {"figures", false, {0, 10000, 25000, 30000}, 3, {200, 390, 390}},
        {"no figures: counting", true, {0}, 4, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GasTestHooks hooks;
        NewBusWithHost(22);
        m_sim->SetPortLetters({'i', 'j'});
        SimGasSensor::Script script;
        script.cold_queries = c.cold;
        script.progress = c.figures;
        script.no_progress_figure = c.no_progress_figure;
        script.pressure_hpa = 1000;
        m_sim->SetGasScript(1, script);
        CUSB link(m_bus);
        ASSERT_EQ(link.OpenUsbDev(usbtest::VENDOR, 0), 22);
        CTevraGA1Dev module(1, 'j', &link);
        EXPECT_TRUE(module.WaitForWarmup());
        EXPECT_EQ(hooks.Opened(), std::vector<std::string>{"Calibrating|Waiting For Gas Analyzer to Warmup|400"});
        EXPECT_EQ(hooks.Positions(), c.positions);
        EXPECT_EQ(hooks.Messages().back(), "Waiting For Gas Analyzer to Warmup...");
        // 1000 hPa is about 750.06 mmHg, kept as a whole number.
        EXPECT_EQ(module.m_barometric_pressure, 750);
        EXPECT_EQ(hooks.windows_open, 0);
        link.CloseUsbDev();
    }
}

// The position counts up to 390 and starts again at 0.
TEST_F(GasCalibration, WarmUpCountWraps)
{
    GasTestHooks hooks;
    SimGasSensor::Script script;
    script.cold_queries = 393;
    script.no_progress_figure = true;
    m_sim->SetGasScript(1, script);
    CTevraGA1Dev module(1, 'j', m_link.get());
    EXPECT_TRUE(module.WaitForWarmup());
    const std::vector<int> positions = hooks.Positions();
    ASSERT_EQ(positions.size(), 393u);
    // Updates 1 to 390 show their own number. The 391st shows 0, so the 393rd and last shows 2.
    EXPECT_EQ(positions[389], 390);
    EXPECT_EQ(positions[390], 0);
    EXPECT_EQ(positions[392], 2);
}

TEST_F(GasCalibration, CancelDuringWarmUpSendsNoCalibration)
{
    GasTestHooks hooks;
    hooks.answers = {wxYES};
    // Counts all steps, so the press comes after the window's opening and two updates. The 1000
    // cold queries make sure that the wait can't end by itself before that.
    hooks.cancel_at = [](const std::vector<ProgressStep>& steps) { return steps.size() >= 3; };
    SimGasSensor::Script script;
    script.cold_queries = 1000;
    m_sim->SetGasScript(1, script);
    CTevraGA1Dev module(1, 'j', m_link.get());
    EXPECT_EQ(module.CalibrateGasAnalyzer(12.0f, 5.0f), CGasCalibration::CODE_CANCELLED);
    // Nothing but polls was sent: the intake is not moved until the warm-up is over, so there is
    // nothing to put back.
    EXPECT_TRUE(Settings(m_sim->GetGasCommands(1)).empty());
    EXPECT_EQ(hooks.windows_open, 0);
}

// A module that stops answering is not warm, keeps its pressure, and the wait ends.
TEST_F(GasCalibration, ALostModuleEndsTheWarmUpWait)
{
    GasTestHooks hooks;
    CTevraGA1Dev module(1, 'j', m_link.get());
    // A value set beforehand, so that a pressure written by the failed wait would show.
    module.m_barometric_pressure = 741;
    m_sim->Refuse(103, -1);
    EXPECT_FALSE(module.WaitForWarmup());
    EXPECT_EQ(module.m_barometric_pressure, 741);
    EXPECT_EQ(hooks.windows_open, 0);
    // Ten status queries in all, each refused.
    int answers = 0;
    for (const wiredtest::Req& r : Requests())
        answers += r.request == 103 ? 1 : 0;
    EXPECT_EQ(answers, CGasCalibration::MAX_FAILED_STATUS);
}

// Without a link the calibration ends before its first question, so no box appears. The warm-up
// wait counts as passed, unlike the wait for a module that stops answering, which gives false.
TEST_F(GasCalibration, NoLink)
{
    GasTestHooks hooks;
    CTevraGA1Dev module(1, 'j', nullptr);
    module.m_barometric_pressure = 741;
    EXPECT_EQ(module.CalibrateGasAnalyzer(12.0f, 5.0f), CODE_NO_DEVICE);
    EXPECT_TRUE(module.WaitForWarmup());
    EXPECT_EQ(module.m_barometric_pressure, 741);
    EXPECT_TRUE(hooks.boxes.empty());
}

// O2 is scaled by 20 and CO2 by 100, then held within 0 to 65535: 20.95 gives 419 and 2095, while
// 5000 would give 100000 and 500000 and stops at the top. Negative values and NaN give 0. The
// limit has to come before the conversion, since casting a float outside the range of uint16_t is
// undefined.
TEST(GasCalibrationParameters, CalibrationGasValuesAreLimited)
{
    const struct
    {
        float value;
        uint16_t o2;
        uint16_t co2;
    } cases[] = {{12.0f, 240, 1200},    {5.0f, 100, 500},        {0.0f, 0, 0},          {-3.0f, 0, 0},
                 {std::nanf(""), 0, 0}, {5000.0f, 65535, 65535}, {1e30f, 65535, 65535}, {20.95f, 419, 2095}};
    for (const auto& c : cases) {
        EXPECT_EQ(CGasCalibration::O2Parameter(c.value), c.o2) << c.value;
        EXPECT_EQ(CGasCalibration::CO2Parameter(c.value), c.co2) << c.value;
    }
}

// Two gas modules in one host: the whole dialog once per module, in port order.
TEST_F(GasCalibration, TwoModulesOnOneHostInPortOrder)
{
    GasTestHooks hooks;
    // Three answers for each module, used from one queue, so the second module's yes must follow
    // the first module's closing OK.
    hooks.answers = {wxYES, wxOK, wxOK, wxYES, wxOK, wxOK};
    m_sim->SetGasScript(0, SimGasSensor::Script());
    m_sim->SetGasScript(1, SimGasSensor::Script());
    // Discovery finds the two gas modules and makes the unit a gas analyser.
    CZvo640Device host(0);
    ASSERT_EQ(host.m_tevra_devices.size(), 2u);
    EXPECT_EQ(host.m_tevra_devices[0]->m_type, 'i');
    EXPECT_EQ(host.m_tevra_devices[1]->m_type, 'j');
    ASSERT_TRUE(host.m_is_gas_analyser);
    EXPECT_EQ(host.CalibrateGasAnalyzer(12.0f, 5.0f), 0);
    EXPECT_EQ(hooks.BoxTexts(), (std::vector<std::string>{ASK, CONNECT, DONE, ASK, CONNECT, DONE}));
    EXPECT_EQ(Settings(m_sim->GetGasCommands(0)),
              (std::vector<std::string>{"7(720,0)", "6(1,0)", "8(418,7)", "6(0,0)", "8(240,6)"}));
    // The channel set-up of discovery started each pump at 720 first.
    EXPECT_EQ(Settings(m_sim->GetGasCommands(1)).size(), 7u);
}

// A gas analyser runs the same flow over its own requests.
TEST_F(GasCalibration, AGasAnalyserCalibratesThroughItsOwnRequests)
{
    AddHost(33);
    SimGasSensor::Script script;
    script.co2 = {0.04f};
    m_sim->SetGasScript(SimModuleHostUnit::OWN_SENSOR, script);
    // The fixture's host is already on the bus, so the analyser is the second unit, at index 1.
    std::unique_ptr<CDevice> made = CDeviceFactory::CreateDevice(33, 1);
    // Installed after the device is made, so only the calibration's own boxes and windows are
    // recorded.
    GasTestHooks hooks;
    hooks.answers = {wxYES, wxOK, wxOK};
    EXPECT_EQ(made->CalibrateGasAnalyzer(12.0f, 5.0f), 0);
    const std::vector<SimGasSensor::Command> commands = m_sim->GetGasCommands(SimModuleHostUnit::OWN_SENSOR);
    EXPECT_EQ(Settings(commands),
              (std::vector<std::string>{"7(720,0)", "6(1,0)", "9(0,1)", "8(418,7)", "6(0,0)", "9(500,2)", "8(240,6)"}));
    EXPECT_EQ(hooks.BoxTexts(), (std::vector<std::string>{ASK, CONNECT, DONE}));
    // Here 0 means success, whereas the module's WaitForWarmup returns true for it; the two
    // results must not be mixed up.
    EXPECT_EQ(made->WaitForWarmup(), 0);
    EXPECT_EQ(made->m_barometric_pressure, 759);
    std::unique_ptr<CDevice> emulated = CDeviceFactory::CreateEmulatedDevice(33, -1);
    // An emulated device has no hardware to calibrate and reports the same code as a module
    // without a link.
    EXPECT_EQ(emulated->CalibrateGasAnalyzer(12.0f, 5.0f), CODE_NO_DEVICE);
}

} // namespace
