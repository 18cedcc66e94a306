#include "CDacChannelSettings.h"
#include "ZvoRecordText.h"

#include <wx/ffile.h>

#include <string>
#include <vector>

namespace {

using zvotest::TextInput;
using zvotest::WrittenText;

const char* const DEFAULT_DAC_TEXT =
    "    DAC_CUSTOM_PARAMETERS:\n"
    "    DAC_PARAMETERS: 0.0000000000000000: 0.0000000000000000: 0.0000000000000000: 0.0000000000000000: "
    "0.0000000000000000: 0.0000000000000000: 1.0000000000000000: 0.0000000000000000: 1.0000000000000000: "
    "0.0000000000000000: 1: 1: 1.0000000000000000: 1.0000000000000000: 0.1000000014901161: 0.1000000014901161: "
    "0: 0: 0: 0: : 0.0000000000000000: 0.0000000000000000: 0.0000000000000000: 0: 0: 0: \n";

// Every field the text carries.
void ExpectSameStored(const CDacChannelSettings& a, const CDacChannelSettings& b)
{
    EXPECT_EQ(a.m_delay, b.m_delay);
    EXPECT_EQ(a.m_amplitude, b.m_amplitude);
    EXPECT_EQ(a.m_amplitude2, b.m_amplitude2);
    EXPECT_EQ(a.m_delay_amplitude, b.m_delay_amplitude);
    EXPECT_EQ(a.m_off_amplitude, b.m_off_amplitude);
    EXPECT_EQ(a.m_holding_potential, b.m_holding_potential);
    EXPECT_EQ(a.m_on_time, b.m_on_time);
    EXPECT_EQ(a.m_off_time, b.m_off_time);
    EXPECT_EQ(a.m_frequency, b.m_frequency);
    EXPECT_EQ(a.m_intertrain_duration, b.m_intertrain_duration);
    EXPECT_EQ(a.m_num_pulses, b.m_num_pulses);
    EXPECT_EQ(a.m_num_trains, b.m_num_trains);
    EXPECT_EQ(a.m_rise_time, b.m_rise_time);
    EXPECT_EQ(a.m_protocol, b.m_protocol);
    EXPECT_EQ(a.m_time_flags, b.m_time_flags);
    EXPECT_EQ(a.m_time_resolution, b.m_time_resolution);
    EXPECT_EQ(a.m_bipolar, b.m_bipolar);
    EXPECT_EQ(a.m_protocol_text, b.m_protocol_text);
    EXPECT_EQ(a.m_reserved_value, b.m_reserved_value);
    EXPECT_EQ(a.m_s1s2_period, b.m_s1s2_period);
    EXPECT_EQ(a.m_s2s3_period, b.m_s2s3_period);
    EXPECT_EQ(a.m_source_channel, b.m_source_channel);
    EXPECT_EQ(a.m_num_s2_pulses, b.m_num_s2_pulses);
    EXPECT_EQ(a.m_num_s3_pulses, b.m_num_s3_pulses);
    EXPECT_EQ(a.m_custom_values, b.m_custom_values);
}

CDacChannelSettings TrainProtocol()
{
    CDacChannelSettings rec;
    rec.m_protocol = 2;
    rec.m_delay = 0.5f;
    rec.m_amplitude = -0.001f;
    rec.m_amplitude2 = -0.001f;
    rec.m_delay_amplitude = 0.25f;
    rec.m_off_amplitude = 0.125f;
    rec.m_holding_potential = -1.5f;
    rec.m_on_time = 0.002f;
    rec.m_off_time = 0.018f;
    rec.m_frequency = 50.0f;
    rec.m_intertrain_duration = 2.0f;
    rec.m_num_pulses = 10;
    rec.m_num_trains = 3;
    rec.m_rise_time = 0.75f;
    rec.m_time_flags = std::bitset<4>(0xB);
    rec.m_time_resolution = 5;
    rec.m_bipolar = true;
    rec.m_protocol_text = wxT("abc");
    rec.m_reserved_value = 9.0f;
    rec.m_s1s2_period = 300.0f;
    rec.m_s2s3_period = 250.0f;
    rec.m_source_channel = 12;
    rec.m_num_s2_pulses = 2;
    rec.m_num_s3_pulses = 1;
    rec.m_custom_values = {0.5f, 2.0f};
    return rec;
}

TEST(DacChannelSettings, DefaultRecordWritesGoldenTextAndReadsBack)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        const CDacChannelSettings def;
        EXPECT_EQ(WrittenText(def), DEFAULT_DAC_TEXT) << locale;
        CDacChannelSettings read = TrainProtocol();
        TextInput in(DEFAULT_DAC_TEXT);
        EXPECT_TRUE(read.ReadHeader(in.stream));
        ExpectSameStored(read, def);
    });
}

TEST(DacChannelSettings, PopulatedRecordRoundTrips)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        CDacChannelSettings rec = TrainProtocol();
        rec.ToolbarSteps().m_tb_amp_step = 0.5f;
        std::string text = WrittenText(rec);
        EXPECT_EQ(text.rfind("    DAC_CUSTOM_PARAMETERS: 0.5000000000000000: 2.0000000000000000:\n", 0), 0u) << locale;
        EXPECT_NE(text.find(": -0.0010000000474975: "), std::string::npos);
        EXPECT_NE(text.find(": 2: 11: 5: 1: abc: "), std::string::npos);
        for (int cycle = 0; cycle < 3; ++cycle) {
            CDacChannelSettings read; // with default increments of its own
            TextInput in(text);
            ASSERT_TRUE(read.ReadHeader(in.stream));
            ExpectSameStored(read, rec);
            EXPECT_EQ(read.ToolbarSteps().m_tb_amp_step, 0.5f);
            text = WrittenText(read);
        }
    });
}

// A colon or a line break in the free text would move every later field.
TEST(DacChannelSettings, ColonsAndLineBreaksInTheTextAreWrittenAsBlanks)
{
    CDacChannelSettings rec = TrainProtocol();
    rec.m_protocol_text = wxT("ramp: 1\n2");
    const std::string text = WrittenText(rec);
    EXPECT_NE(text.find(": ramp  1 2: "), std::string::npos);
    TextInput in(text);
    CDacChannelSettings read;
    ASSERT_TRUE(read.ReadHeader(in.stream));
    rec.m_protocol_text = wxT("ramp  1 2");
    ExpectSameStored(read, rec);
}

TEST(DacChannelSettings, DamagedOrOddInputTable)
{
    using Case = zvotest::ReaderCase<CDacChannelSettings>;
    const std::vector<Case> cases = {
        {"list end first", "DAC_SETTINGS_END \n    DAC_PARAMETERS: 1.0:\n", false,
         [](const CDacChannelSettings& r) {
             EXPECT_EQ(r.m_protocol, 0);
             EXPECT_EQ(r.m_time_resolution, 0);
             EXPECT_TRUE(r.m_custom_values.empty());
             EXPECT_TRUE(r.m_protocol_text.empty());
             EXPECT_EQ(r.m_delay_amplitude, 0.25f); // kept until a text sets it
             EXPECT_EQ(r.m_time_flags.to_ulong(), 0xBu);
         }},
        {"sixteen fields",
         "    DAC_PARAMETERS: 1.0: 2.0: 3.0: 4.0: 5.0: 6.0: 0.5: 0.5: 1.0: 7.0: 8: 9: 0.1: 2.0: 0.2: 0.3: \n", true,
         [](const CDacChannelSettings& r) {
             EXPECT_EQ(r.m_delay, 1.0f);
             EXPECT_EQ(r.m_delay_amplitude, 4.0f);
             EXPECT_EQ(r.m_num_pulses, 8);
             EXPECT_EQ(r.m_num_trains, 9);
             EXPECT_EQ(r.ToolbarSteps().m_tb_time_step, 0.3f);
             EXPECT_EQ(r.m_protocol, 0);
             EXPECT_EQ(r.m_time_resolution, 0);
             EXPECT_EQ(r.m_time_flags.to_ulong(), 0xBu);
             EXPECT_EQ(r.m_s1s2_period, 0.0f);
             EXPECT_EQ(r.m_num_s3_pulses, 0);
             EXPECT_TRUE(r.m_custom_values.empty());
         }},
        {"odd integer fields",
         "    DAC_PARAMETERS: 0: 0: 0: 0: 0: 0: 1: 0: 1: 0: many: -2x: 1: 1: 0.1: 0.1: 1: 21: 4.9: 7: "
         "DAC_SETTINGS_END: 0: 0: 0: ?: 1: 2: 99: 98\n",
         true,
         [](const CDacChannelSettings& r) {
             EXPECT_EQ(r.m_num_pulses, 1);
             EXPECT_EQ(r.m_num_trains, -2);
             EXPECT_EQ(r.m_protocol, 1);
             EXPECT_EQ(r.m_time_flags.to_ulong(), 5u);
             EXPECT_EQ(r.m_time_resolution, 4);
             EXPECT_TRUE(r.m_bipolar);
             EXPECT_EQ(r.m_protocol_text, wxT("DAC_SETTINGS_END"));
             EXPECT_EQ(r.m_source_channel, 0);
             EXPECT_EQ(r.m_num_s3_pulses, 2);
         }},
        {"time resolution beyond the integer range",
         "    DAC_PARAMETERS: 0: 0: 0: 0: 0: 0: 1: 0: 1: 0: 1: 1: 1: "
         "1: 0.1: 0.1: 0: 0: 1e300: 0: \n",
         true, [](const CDacChannelSettings& r) { EXPECT_EQ(r.m_time_resolution, 0); }},
        {"custom line then the end line", "    DAC_CUSTOM_PARAMETERS: 1.0:\nDAC_SETTINGS_END \n", false,
         [](const CDacChannelSettings& r) { EXPECT_EQ(r.m_custom_values, std::vector<float>{1.0f}); }},
        {"custom values with blanks", "    DAC_CUSTOM_PARAMETERS:  -1.5 : 2,5: :\n    DAC_PARAMETERS: 0.0:\n", true,
         [](const CDacChannelSettings& r) {
             EXPECT_EQ(r.m_custom_values, (std::vector<float>{-1.5f, 2.0f, 0.0f}));
         }},
        {"unknown line", "    PARAMETERS: 1: 2:\n", false, [](const CDacChannelSettings&) {}},
    };
    zvotest::RunReaderCases<CDacChannelSettings>(cases, [](CDacChannelSettings& record) { record = TrainProtocol(); });
}

TEST(DacChannelSettings, StimulatorFiles)
{
    zvotest::TempDir dir;
    const wxString path = dir.File("train.zvostim");
    const CDacChannelSettings rec = TrainProtocol();
    ASSERT_TRUE(rec.WriteFile(path));
    wxFFile file(path, "rb");
    wxString content;
    ASSERT_TRUE(file.ReadAll(&content, wxConvUTF8));
    EXPECT_EQ(content.ToStdString(), WrittenText(rec)); // the two lines and nothing else

    CDacChannelSettings read;
    EXPECT_TRUE(read.ReadFile(path));
    ExpectSameStored(read, rec);

    EXPECT_FALSE(rec.WriteFile(dir.File("missing/train.zvostim")));
    CDacChannelSettings missing = TrainProtocol();
    EXPECT_FALSE(missing.ReadFile(dir.File("none.zvostim")));
    EXPECT_EQ(missing.m_protocol, 0);
    EXPECT_TRUE(missing.m_custom_values.empty());
    EXPECT_EQ(missing.m_time_resolution, 0);
    EXPECT_EQ(missing.m_delay_amplitude, 0.25f);

    const wxString empty_path = dir.File("empty.zvostim");
    ASSERT_TRUE(wxFFile(empty_path, "wb").Close());
    EXPECT_FALSE(missing.ReadFile(empty_path));
}

TEST(DacChannelSettings, CopiesKeepTheTargetsDerivedCounts)
{
    CDacChannelSettings source = TrainProtocol();
    source.m_limits.max_amplitude = 10.0f;
    source.m_limits.protocol_mask = 0x1FFFFu;
    source.m_repeat_count = 7;
    source.m_num_steps = 8;
    source.m_step_increment = 0.5f;
    source.m_start_with_recording = true;

    source.ToolbarSteps().m_tb_freq_step = 5.0f;
    const CDacChannelSettings copy(source); // a copy shares the increments
    EXPECT_EQ(&copy.ToolbarSteps(), &source.ToolbarSteps());
    EXPECT_EQ(source.ToolbarSteps().m_tb_freq_step, 5.0f);
    ExpectSameStored(copy, source);
    EXPECT_EQ(copy.m_repeat_count, 1);
    EXPECT_EQ(copy.m_num_steps, 1);
    EXPECT_EQ(copy.m_step_increment, 0.0f);
    EXPECT_TRUE(copy.m_start_with_recording);
    EXPECT_EQ(copy.m_limits.max_amplitude, 10.0f);

    CDacChannelSettings target; // a new record has the default increments, and leaves the others'
    EXPECT_EQ(target.ToolbarSteps().m_tb_freq_step, 1.0f);
    EXPECT_EQ(source.ToolbarSteps().m_tb_freq_step, 5.0f);
    target.m_repeat_count = 3;
    target = source;
    EXPECT_EQ(&target.ToolbarSteps(), &source.ToolbarSteps());
    EXPECT_EQ(target.m_repeat_count, 3);
    EXPECT_EQ(target.m_limits.protocol_mask, 0x1FFFFu);
    target = target;
    ExpectSameStored(target, source);
}

TEST(DacChannelSettings, OffKeepsTableResolutionAndDelayLevel)
{
    CDacChannelSettings rec = TrainProtocol();
    rec.m_limits.update_period = 1e-5f;
    rec.m_start_with_recording = true;
    rec.Off();
    const CDacChannelSettings def;
    EXPECT_EQ(rec.m_protocol, 0);
    EXPECT_EQ(rec.m_num_pulses, 1);
    EXPECT_EQ(rec.m_on_time, 1.0f);
    EXPECT_TRUE(rec.m_protocol_text.empty());
    EXPECT_EQ(rec.m_custom_values, (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(rec.m_time_resolution, 5);
    EXPECT_EQ(rec.m_delay_amplitude, 0.25f);
    EXPECT_EQ(rec.m_time_flags.to_ulong(), 0xBu);
    EXPECT_TRUE(rec.m_start_with_recording);
    EXPECT_EQ(rec.m_limits.update_period, 1e-5f);
}

TEST(DacChannelSettings, DescriptionTable)
{
    struct Case
    {
        int protocol;
        const char* text;
    };
    const Case cases[] = {
        {0, "Off"},
        {1, "Pulse: Amp= 1.5, ontime = 0.5, offtime=0.25, numpulses = 4"},
        {2, "Train: Amp= 1.5, ontime = 0.5, offtime=0.25, numpulses = 4, numtrains=2, intertrainduration = 3"},
        {3, "Constant: Amplitude= 1.5"},
        {4, "Step: Amp1= 1.5, Amp2=-1 ontime = 0.5, offtime=0.25, numsteps = 6, "},
        {5, "Ramp"},
        {6, "Triangle"},
        {8, "HVC Train: Amp= 1.5, ontime = 0.5, offtime=0.25, numpulses = 4, numtrains=2, intertrainduration = 3"},
        {10, "S1-S2:"},
        {15, "Burst Pacing:"},
        {13, "Sinewave"},
        {14, "Squarewave"},
        {7, ""},
        {9, ""},
        {11, ""},
        {12, ""},
        {16, ""},
        {99, ""},
    };
    CDacChannelSettings rec;
    rec.m_amplitude = 1.5f;
    rec.m_amplitude2 = -1.0f;
    rec.m_on_time = 0.5f;
    rec.m_off_time = 0.25f;
    rec.m_num_pulses = 4;
    rec.m_num_trains = 2;
    rec.m_num_steps = 6;
    rec.m_intertrain_duration = 3.0f;
    for (const Case& c : cases) {
        rec.m_protocol = c.protocol;
        EXPECT_EQ(rec.GetStimProtocolDisplayString(), wxString(c.text)) << c.protocol;
    }
    EXPECT_EQ(CDacChannelSettings::m_stim_protocols_comboStrings[10], wxT("S1-S2-S3"));
}

} // namespace
