// The pulse-oximeter, PPG and inertial modules: their channels, labels, names and readings,
// two of a kind on one host, their trace lines, and that they send nothing.
#include "../baseunits/ModuleHostTestBench.h"
#include "CTevraDrevoECGDev.h"
#include "CTevraIMS9Dev.h"
#include "CTevraPO2Dev.h"
#include "CTevraPPGDev.h"
#include "ModuleChannelSupport.h"
#include "ZvoTestCatalog.h"

#include "CUSB.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>

#include <memory>
#include <string>

namespace {

using moduletest::ModeNames;
using SmallLabels = std::vector<std::string>;

// Builds modules by letter and checks them mainly through the channels they append to an input
// list the test owns. Each test configures one or more drivers against that list and then reads
// labels, modes and conversions back from it, so the order of the ConfigureChannels calls decides
// which index belongs to which module. A null CUSB is enough for this; only the trace test opens a
// bus and also calls PreStartSetup. Any letter other than 'h' and '{' yields the inertial driver,
// which turns 'l', 'n' and 'm' into three, six and nine channels.
std::unique_ptr<CTevraDev> MakeSmall(int letter, int port, CUSB* usb)
{
    if (letter == 'h')
        return std::make_unique<CTevraPO2Dev>(port, letter, usb);
    if (letter == '{')
        return std::make_unique<CTevraPPGDev>(port, letter, usb);
    return std::make_unique<CTevraIMS9Dev>(port, letter, usb);
}

struct SmallKindCase
{
    int letter;
    int port;
    const char* name;
    // The length of labels is the expected channel count. modes and units are indexed by the same
    // k, so both need an entry for every label; a shorter list would be read past its end.
    SmallLabels labels;
    SmallLabels modes; // name of the one mode of each channel
    SmallLabels units;
};

TEST(TevraSmallModules, ChannelsLabelsAndNames)
{
    const SmallLabels acc = {"Ax", "Ay", "Az"};
    // The oximeter labels carry the port counted from one: port 0 gives "i1 1" and port 2 gives
    // "i3 1". The motion labels stay the same on every port.
    const SmallKindCase cases[] = {
        {'h', 0, "Tevra-PO2", {"i1 1", "i1 2"}, {"Pulse", "SPO2"}, {"mV", "#"}},
        {'h', 2, "Tevra-PO2", {"i3 1", "i3 2"}, {"Pulse", "SPO2"}, {"mV", "#"}},
        {'{', 1, "Tevra-PPG", acc, {"AccX", "AccY", "AccZ"}, {"g", "g", "g"}},
        {'l', 3, "Tevra-IMS3", acc, {"AccX", "AccY", "AccZ"}, {"g", "g", "g"}},
        {'n',
         0,
         "Tevra-IMS6",
         {"Ax", "Ay", "Az", "R", "P", "Y"},
         {"AccX", "AccY", "AccZ", "Roll", "Pitch", "Yaw"},
         {"g", "g", "g", "deg", "deg", "deg"}},
        {'m',
         0,
         "Tevra-IMS9",
         {"Ax", "Ay", "Az", "R", "P", "Y", "Hx", "Hy", "Hz"},
         {"AccX", "AccY", "AccZ", "Roll", "Pitch", "Yaw", "Mag X", "Mag Y", "Mag Z"},
         {"g", "g", "g", "deg", "deg", "deg", "g", "g", "g"}},
    };
    for (const SmallKindCase& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.letter));
        // Ten channels are already present, so the module has to append behind them: its first
        // channel is 10 and the entry at index 9 keeps its label.
        std::vector<CAnalogInChannel> inputs(10);
        inputs[9].SetLabel("host");
        std::vector<CDacChannel> outputs;
        std::unique_ptr<CTevraDev> module = MakeSmall(c.letter, c.port, nullptr);
        EXPECT_EQ(module->ConfigureChannels(&inputs, &outputs), 0);
        EXPECT_EQ(module->m_name, c.name);
        EXPECT_EQ(module->m_first_channel, 10);
        EXPECT_EQ(module->m_num_channels, static_cast<int>(c.labels.size()));
        // Ends the test on a wrong count, because the loop below indexes inputs up to 10 +
        // labels.size() - 1.
        ASSERT_EQ(inputs.size(), 10 + c.labels.size());
        EXPECT_EQ(inputs[9].GetLabel(), "host");
        EXPECT_TRUE(outputs.empty());
        for (size_t k = 0; k < c.labels.size(); ++k) {
            CAnalogInChannel& channel = inputs[10 + k];
            EXPECT_EQ(channel.GetLabel(), c.labels[k]) << k;
            // Comparing with a one-element list also proves that the channel has no second mode.
            EXPECT_EQ(ModeNames(channel), SmallLabels{c.modes[k]}) << k;
            const CChannelMode* mode = channel.GetChannelInfoPointer(-1);
            ASSERT_NE(mode, nullptr);
            EXPECT_EQ(mode->m_unit, c.units[k]) << k;
            EXPECT_EQ(mode->m_mode_number, 1);
            EXPECT_EQ(mode->m_usb_code, 0u);
            // The limits are not the span of the conversion: Roll, Pitch and Yaw share the -10 to
            // 10 of the accelerations, while their readings reach 180 degrees.
            EXPECT_EQ(mode->m_range_max, c.letter == 'h' ? 400 : 10);
            EXPECT_EQ(mode->m_range_min, c.letter == 'h' ? 0 : -10);
        }
    }
}

struct SmallFilterCase
{
    int letter;
    size_t channel;
    int high_pass;
    int low_pass;
    int type;
};

TEST(TevraSmallModules, FilterCodesAndModeTypes)
{
    // The two oximeter channels differ only in the low-pass, 100 for the pulse and 10 for the
    // saturation. The motion channels carry -1 for both filters and mode type 0.
    const SmallFilterCase cases[] = {
        {'h', 0, 0, 100, 101}, {'h', 1, 0, 10, 101}, {'{', 2, -1, -1, 0}, {'m', 8, -1, -1, 0}, {'n', 4, -1, -1, 0},
    };
    for (const SmallFilterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.letter) << c.channel);
        std::vector<CAnalogInChannel> inputs;
        std::vector<CDacChannel> outputs;
        // The module is a temporary and is gone after this statement, so everything checked below
        // must live in the channels themselves.
        MakeSmall(c.letter, 0, nullptr)->ConfigureChannels(&inputs, &outputs);
        const CChannelMode* mode = inputs.at(c.channel).GetChannelInfoPointer(-1);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->m_hp_filter, c.high_pass);
        EXPECT_EQ(mode->m_lp_filter, c.low_pass);
        EXPECT_EQ(mode->m_options, 0u);
        EXPECT_EQ(mode->m_mode_type, c.type);
    }
}

struct SmallReadingCase
{
    int letter;
    size_t channel;
    double raw;
    double value;
};

// The ends and the middle of the raw range.
TEST(TevraSmallModules, ReadingsOfTheRawCounts)
{
    // Oximeter counts read as they are. A motion channel reads (raw - 32768) / 32768 times its
    // full scale, which is 16 for acceleration, 180 for angles and 100 for the magnetic channels:
    // raw 2048 gives -30720 / 32768 * 16 = -15, and 49152 gives half the scale, 8, 90 or 50. Raw
    // 65536 lies one above the largest 16-bit count and hits the full scale exactly, whereas 65535
    // stays one step below it.
    const SmallReadingCase cases[] = {
        {'h', 1, 97, 97},
        {'h', 1, 0, 0},
        {'h', 0, 400, 400},
        {'{', 0, 0, -16},
        {'{', 1, 2048, -15},
        {'{', 2, 32768, 0},
        {'{', 0, 65535, 15.99951171875},
        {'m', 0, 0, -16},
        {'m', 3, 0, -180},
        {'m', 6, 0, -100},
        {'m', 1, 32768, 0},
        {'m', 4, 32768, 0},
        {'m', 7, 32768, 0},
        {'m', 2, 49152, 8},
        {'m', 5, 49152, 90},
        {'m', 8, 49152, 50},
        {'n', 5, 65536, 180},
        {'l', 2, 65536, 16},
    };
    for (const SmallReadingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.letter) << c.channel << " " << c.raw);
        std::vector<CAnalogInChannel> inputs;
        std::vector<CDacChannel> outputs;
        MakeSmall(c.letter, 0, nullptr)->ConfigureChannels(&inputs, &outputs);
        // The tolerance is smaller than one count on every channel; the finest step is 16 / 32768,
        // about 0.0005, so an error of a single count fails.
        EXPECT_NEAR(moduletest::ValueOf(inputs.at(c.channel), c.raw), c.value, 1e-4);
    }
}

// Two modules of one kind on one host: in module order, the labels of the motion modules
// carry no port.
TEST(TevraSmallModules, TwoOfAKindOnOneHost)
{
    const struct
    {
        int letter;
        SmallLabels labels;
    } cases[] = {
        {'h', {"i1 1", "i1 2", "i2 1", "i2 2"}},
        {'{', {"Ax", "Ay", "Az", "Ax", "Ay", "Az"}},
        {'l', {"Ax", "Ay", "Az", "Ax", "Ay", "Az"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.letter));
        std::vector<CAnalogInChannel> inputs;
        std::vector<CDacChannel> outputs;
        auto first = MakeSmall(c.letter, 0, nullptr);
        auto second = MakeSmall(c.letter, 1, nullptr);
        first->ConfigureChannels(&inputs, &outputs);
        second->ConfigureChannels(&inputs, &outputs);
        SmallLabels labels;
        for (const CAnalogInChannel& channel : inputs)
            labels.push_back(channel.GetLabel().ToStdString());
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(first->m_first_channel, 0);
        // The second module starts where the first one ended, at 2 for the oximeter and at 3 for
        // the motion modules.
        EXPECT_EQ(second->m_first_channel, first->m_num_channels);
    }
}

// The catalogue loader asks the application for its name: one stands by while none runs.
class CatalogueApp : public wxAppConsole
{
public:
    CatalogueApp() : m_previous(wxAppConsole::GetInstance()) { wxAppConsole::SetInstance(this); }
    ~CatalogueApp() override { wxAppConsole::SetInstance(m_previous); }
    int OnRun() override { return 0; }

private:
    wxAppConsole* m_previous;
};

// Under another language the mode names and units are translated; labels and names are not.
TEST(TevraSmallModules, ModeNamesAndUnitsAreTranslatedLabelsAndNamesAreNot)
{
    // Declared before the catalogue because loading needs an application instance; destruction
    // runs in reverse, so the catalogue goes first.
    CatalogueApp app;
    zvotest::ScopedTestCatalog german;
    // Without the catalogue the names would stay untranslated and the checks below would fail for
    // a misleading reason.
    ASSERT_TRUE(german.Loaded());
    std::vector<CAnalogInChannel> inputs;
    std::vector<CDacChannel> outputs;
    CTevraPO2Dev oximeter(0, 'h', nullptr);
    CTevraIMS9Dev inertial(1, 'n', nullptr);
    CTevraDrevoECGDev drevo(2, 'o', nullptr);
    // The call order fixes the indices used below: the oximeter takes 0 and 1, the six inertial
    // channels 2 to 7, so Roll is 2 + 3 = 5, and the ECG module begins at 8.
    oximeter.ConfigureChannels(&inputs, &outputs);
    inertial.ConfigureChannels(&inputs, &outputs);
    drevo.ConfigureChannels(&inputs, &outputs);
    EXPECT_EQ(ModeNames(inputs[0]), SmallLabels{"Puls"});
    EXPECT_EQ(inputs[0].GetLabel(), "i1 1");
    EXPECT_EQ(oximeter.m_name, "Tevra-PO2");
    EXPECT_EQ(ModeNames(inputs[5]), SmallLabels{"Rollwinkel"});
    EXPECT_EQ(inputs[5].GetChannelInfoPointer(-1)->m_unit, "Grad");
    EXPECT_EQ(inputs[5].GetLabel(), "R");
    EXPECT_EQ(inertial.m_name, "Tevra-IMS6");
    EXPECT_EQ(ModeNames(inputs[8]), SmallLabels{"Atmung "});
    EXPECT_EQ(inputs[8].GetLabel(), "i3 R");
    EXPECT_EQ(drevo.m_name, "TevraD-ECG");
}

// Treats a missing trace file like an empty one, so a test can check that nothing was traced
// before tracing has started.
class TevraSmallModulesOnAHost : public hosttest::ModuleHostTest
{
protected:
    // The trace so far; "" while there is no file.
    std::string Traced() const { return wxFileExists(m_dir.File("trace.log")) ? TraceText() : std::string(); }
};

struct SmallTraceCase
{
    int letter;
    const char* configure; // "" none
    const char* prepare;
};

// The trace lines, and neither operation sends anything.
TEST_F(TevraSmallModulesOnAHost, TraceLinesAndNoRequests)
{
    // The oximeter writes no line when its channels are configured, hence the empty string; its
    // first line comes from PreStartSetup.
    const SmallTraceCase cases[] = {
        {'h', "", "CTevraPO2Dev::PreStartSetup() entered\n"},
        {'{', "CTevraPPGDev::ConfigureChannels() entered\n", "CTevraPPGDev::PreStartSetup() entered\n"},
        {'n', "CTevraIMS9Dev::ConfigureChannels() entered\n", "CTevraIMS9Dev::PreStartSetup() entered\n"},
    };
    AddHost(28, {'h', '{', 'n'});
    CUSB usb;
    ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
    for (const SmallTraceCase& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.letter));
        std::vector<CAnalogInChannel> inputs;
        std::vector<CDacChannel> outputs;
        auto module = MakeSmall(c.letter, 1, &usb);
        module->ConfigureChannels(&inputs, &outputs);
        // The first pass runs with tracing off and must leave no file behind.
        EXPECT_TRUE(Traced().empty());
        EXPECT_EQ(module->PreStartSetup(1000, 1000, &inputs, &outputs, ~uint64_t(0), 0), 0);
        EXPECT_TRUE(Traced().empty());
        ClearLog();
        StartTrace();
        // ConfigureChannels appends, so without this the second pass would add its channels behind
        // those of the first.
        inputs.clear();
        module->ConfigureChannels(&inputs, &outputs);
        EXPECT_EQ(Traced(), c.configure);
        EXPECT_EQ(module->PreStartSetup(1000, 1000, &inputs, &outputs, ~uint64_t(0), 0), 0);
        // Traced returns the whole file, so the expected text is both operations' lines in call
        // order.
        EXPECT_EQ(Traced(), std::string(c.configure) + c.prepare);
        EXPECT_TRUE(Requests().empty());
        EXPECT_TRUE(m_sim->GetRelayFrames().empty());
        // Removes the file and its name so that the next case starts untraced again; otherwise its
        // first check for an empty trace would find these lines.
        std::remove(log_filename.ToStdString().c_str());
        log_filename.clear();
    }
    usb.CloseUsbDev();
}

} // namespace
