/*
 * Checks the text form of the acquisition settings in both directions: the exact bytes written,
 * the values read back, and what reading makes of altered text. Small helpers write settings to a
 * memory stream or read them from a string and expect the result code 0, so most tests only
 * compare strings and fields. The tests of damaged text start from a correctly written one,
 * replace one piece of it and look at the fields that piece feeds and at some that come after it.
 * The byte-for-byte and round-trip tests run under several numeric locales, because the numbers
 * must keep their decimal point in each of them.
 */
#include "CAcquisitionSettings.h"
#include "CDacChannel.h"
#include "ZvoRecordText.h"

#include <wx/wfstream.h>

#include <functional>
#include <string>

namespace {

using zvotest::TextInput;

// Writes the whole text, header and settings table, and returns its bytes. The default of -1 for
// the display time leaves out the DSPL_TIME line, while a time such as 12.5 adds it with both
// cursors. The result code is checked with EXPECT because the ASSERT macros of GoogleTest cannot
// be used in a function that returns a value.
std::string Written(CAcquisitionSettings& s, double display_time = -1, long cursor1 = -1, long cursor2 = -1)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(s.WriteFile(out, display_time, cursor1, cursor2), 0);
    return zvotest::BytesOf(out);
}

// Writes only the part from BEGIN_HEADER to END_HEADER, which has its own reader and writer and
// which the whole text starts with.
std::string HeaderOf(const CAcquisitionSettings& s)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(s.WriteAcquisitionHeader(out), 0);
    return zvotest::BytesOf(out);
}

// The text of a list of embedded records, as the records write themselves.
template <class Record> std::string Records(std::vector<Record> list)
{
    // Expected lists are put together from the records' own output, so the tests here fix the
    // order, the counts and the begin and end lines around the records, but not the layout of a
    // single record.
    std::string text;
    for (Record& r : list)
        text += zvotest::WrittenText(r);
    return text;
}

// Reads a whole text into fresh settings, so a field that the text does not supply shows its
// default. The display time and the cursors are separate outputs of the reader, and a caller that
// does not need them passes nothing.
CAcquisitionSettings Read(const std::string& text, double* display_time = nullptr, long* cursor1 = nullptr,
                          long* cursor2 = nullptr)
{
    CAcquisitionSettings s;
    TextInput in(text);
    // Zero differs from what the reader gives for a missing display line, 10 for the time and -1
    // for the cursors, so a value left untouched can be told from a default.
    double t = 0;
    long c1 = 0, c2 = 0;
    EXPECT_EQ(s.ReadFile(in.stream, t, c1, c2), 0);
    if (display_time)
        *display_time = t;
    if (cursor1)
        *cursor1 = c1;
    if (cursor2)
        *cursor2 = c2;
    return s;
}

// Replaces the first occurrence only; the test with two output records depends on that to change
// one of them. A piece that is not found is a failure, as the case would otherwise run on
// unchanged text and prove nothing.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The text of an empty set of 64 analog inputs. Cutting two zeros off and adding "11" gives the
// set with channels 0 and 1, because the highest channel is written first.
const std::string ZEROS_64(64, '0');

// Settings with every field away from its default and records in every list.
CAcquisitionSettings PopulatedSettings()
{
    // The values are chosen so that each can be recognised in the text, and the expected lines
    // further down repeat them: a change here needs the same change there.
    CAcquisitionSettings s;
    s.m_speed = 2000;
    s.m_ain_calibration.resize(3);
    s.m_ain_calibration[0].m_slope = 2.5;
    s.m_ain_calibration[1].m_offset = -1;
    s.m_ain_calibration[2].SetTitle(wxT("Pressure"));
    s.m_dac_calibration.resize(1);
    s.m_din_calibration.resize(2);
    s.m_comp_calibration.resize(2);
    s.m_comp_settings.resize(2);
    s.m_comp_settings[1].m_function_type = 4;
    s.m_comp_settings[1].m_title = wxT("Rate");
    s.m_dac_settings.resize(1);
    // Two analog inputs, one output and one digital input are in use, which makes the NUM_CHANNELS
    // value 2 + 1 + 1 = 4.
    s.m_ain_used = std::bitset<64>(0b101);
    s.m_dac_used = std::bitset<32>(1);
    s.m_din_used = std::bitset<4>(0b10);
    s.m_start_mode = 3;
    s.m_trigger_channel = 2;
    s.m_stop_mode = 1;
    s.m_stop_time = 12.5f;
    s.m_trigger_type = 2;
    s.m_trigger_high = 1.25f;
    s.m_trigger_low = -0.75f;
    s.m_trigger_time = 100;
    // 2^40 = 1099511627776 needs more than 32 bits, so a narrower type on the way out or back in
    // would lose it.
    s.m_start_stimulator = int64_t(1) << 40;
    s.m_acquisition_mode = 2;
    // The tab is the separator between values, so it cannot stay inside a title: it is written as
    // a space and comes back as one. The non-ASCII letter checks that the text is UTF-8.
    s.m_sweep_title = wxString::FromUTF8("Sweep\tµ 1");
    s.m_num_sweeps = 7;
    s.m_sweep_delay = 0.5f;
    s.m_audio_channel = 2;
    // Written as one decimal number: 3 x 65536 + 7 = 196615.
    s.m_recording_group = 0x00030007u;
    s.m_save_file_every = 4;
    s.m_start_time = wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9, 42);
    s.m_num_ain_available = 16;
    s.m_num_dac_available = 2;
    s.m_num_din_available = 4;
    s.m_num_dout_available = 8;
    s.m_max_speed = 200000;
    s.m_shared_speed = true;
    // A line break inside a name would end its line early. CR and LF each become a space, which
    // gives the two spaces in "Unit  B".
    s.m_hardware_name = wxT("Unit\r\nB");
    s.m_hardware_serial = wxT("SN\t42");
    // Made of two keywords of the table, to show that a keyword inside a value is not taken for
    // the start of a line.
    s.m_user_name = wxT("TRIGGER START_MODE");
    // Both counts lie beyond the signed 32-bit limit of 2147483647, and the second also beyond the
    // unsigned one of 4294967295.
    s.m_num_points = 3000000000LL;
    s.m_binary_data = 5000000000LL;
    s.m_barometric_pressure = 755;
    s.m_advanced_event_setup = true;
    return s;
}

} // namespace

TEST(AcquisitionSettingsText, DefaultTextByteForByte)
{
    // The locale name is printed with a failure, since the same text is expected under each
    // locale.
    zvotest::InEachNumericLocale([](const char* locale) {
        CAcquisitionSettings s;
        // The version is a single-precision 4.343 printed with 16 decimals, hence the digits
        // 4.3429999351501465. Five analog inputs are in use by default, written as five ones at
        // the right end, and NUM_CHANNELS repeats that sum. Settings without a start time have no
        // STARTTIME line.
        const std::string header = "BEGIN_HEADER \n"
                                   "VERSION \t4.3429999351501465\n"
                                   "SPEED \t100.0000000000000000\n"
                                   "ANALOG_CH_USED \t" +
                                   std::string(59, '0') +
                                   "11111\n"
                                   "DAC_CHANNELS_USED \t" +
                                   std::string(32, '0') +
                                   "\n"
                                   "DIN_CHANNELS_USED \t0000\n"
                                   "NUM_CHANNELS \t5\n"
                                   "NUM_CH_POINTS \t0\n"
                                   "BINARY_DATA \t0\n"
                                   "ACQ_SETTINGS_OPTIONS: 0\n"
                                   "END_HEADER \n";
        EXPECT_EQ(HeaderOf(s), header) << locale;
        // Empty lists still write their begin and end lines with a count of 0. Only the digital
        // inputs have records by default, four of them, although none of these inputs is in use.
        const std::string settings = "BEGIN_ACQUISITION_SETTINGS \n"
                                     "NUM_CH_DISPLAYED \t" +
                                     std::string(252, '0') +
                                     "1111\n"
                                     "ACQUISITION_MODE \t0\t\n"
                                     "SWEEP_INFO \t1\t0.0000000000000000\t0\t0\n"
                                     "START_MODE \t0\t-1\t10.0000000000000000\t-10.0000000000000000\t1\n"
                                     "TRIGGER \t4\t0.0000000000000000\n"
                                     "STOP_MODE \t0\t0.0000000000000000\n"
                                     "DEVICE_SETTINGS \t0\t0\t0\t0\t0.0000000000000000\t0\n"
                                     "AIN_CH_CALIBRATION_BEGIN \t0\nAIN_CH_CALIBRATION_END \n"
                                     "DAC_CH_CALIBRATION_BEGIN \t0\nDAC_CH_CALIBRATION_END \n"
                                     "DIN_CH_CALIBRATION_BEGIN \t4\n" +
                                     Records(s.m_din_calibration) +
                                     "DIN_CH_CALIBRATION_END \n"
                                     "COMP_CH_CALIBRATION_BEGIN \t0\nCOMP_CH_CALIBRATION_END \n"
                                     "COMP_CH_SETTINGS_BEGIN \t0\nCOMP_CH_SETTINGS_END \n"
                                     "DAC_SETTINGS_BEGIN \t0\nDAC_SETTINGS_END \n";
        // Kept apart from the part before it because the optional DSPL_TIME line belongs between
        // the two.
        const std::string tail = "AUDIO_CHANNEL:\t-1\n"
                                 "DEVICE_NAME_SN:\t\t\n"
                                 "START_BAROMETRIC_PRESSURE:\t-1\n"
                                 "PC_USERNAME:\t\n"
                                 "END_ACQUISITION_SETTINGS \n";
        EXPECT_EQ(Written(s), header + settings + tail) << locale;
        // Giving a display time adds exactly one line and leaves every other byte as it was.
        EXPECT_EQ(Written(s, 12.5, 100, 200), header + settings + "DSPL_TIME:\t12.5000000000000000\t100\t200\n" + tail)
            << locale;
    });
}

TEST(AcquisitionSettingsText, PopulatedTextByteForByte)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        CAcquisitionSettings s = PopulatedSettings();
        // The first cursor, 5000000000, needs a platform where long has 64 bits.
        const std::string text = Written(s, 3.25, 5000000000L, 7);
        // The lines stand in the order of the text. Not every line is listed: the calibration
        // lists of the outputs, digital inputs and computed channels are covered by the round trip
        // instead.
        const std::string expected_lines[] = {
            "STARTTIME \t2024-03-05    14:07:09     042\n",
            "SPEED \t2000.0000000000000000\n",
            "ANALOG_CH_USED \t" + std::string(61, '0') + "101\n",
            "DAC_CHANNELS_USED \t" + std::string(31, '0') + "1\n",
            "DIN_CHANNELS_USED \t0010\n",
            "NUM_CHANNELS \t4\n",
            "NUM_CH_POINTS \t3000000000\n",
            "BINARY_DATA \t5000000000\n",
            "ACQ_SETTINGS_OPTIONS: 1\n",
            "ACQUISITION_MODE \t2\tSweep \xC2\xB5 1\n",
            "SWEEP_INFO \t7\t0.5000000000000000\t196615\t4\n",
            "START_MODE \t3\t2\t1.2500000000000000\t-0.7500000000000000\t1099511627776\n",
            "TRIGGER \t2\t100.0000000000000000\n",
            "STOP_MODE \t1\t12.5000000000000000\n",
            "DEVICE_SETTINGS \t16\t2\t4\t8\t200000.0000000000000000\t1\n",
            "AIN_CH_CALIBRATION_BEGIN \t3\n" + Records(s.m_ain_calibration) + "AIN_CH_CALIBRATION_END \n",
            "COMP_CH_SETTINGS_BEGIN \t2\n" + Records(s.m_comp_settings) + "COMP_CH_SETTINGS_END \n",
            "DAC_SETTINGS_BEGIN \t1\n" + Records(s.m_dac_settings) + "DAC_SETTINGS_END \n",
            "DSPL_TIME:\t3.2500000000000000\t5000000000\t7\n",
            "AUDIO_CHANNEL:\t2\n",
            "DEVICE_NAME_SN:\tUnit  B\tSN 42\n",
            "START_BAROMETRIC_PRESSURE:\t755\n",
            "PC_USERNAME:\tTRIGGER START_MODE\n",
        };
        size_t from = 0;
        for (const std::string& line : expected_lines) {
            // Each search starts behind the line found before, so a line in the wrong place fails
            // like a missing one.
            const size_t at = text.find(line, from);
            EXPECT_NE(at, std::string::npos) << locale << ": " << line;
            // After a miss the position stays where it was, so the lines that follow are still
            // searched for and one fault is reported once.
            if (at != std::string::npos)
                from = at + line.size();
        }
    });
}

TEST(AcquisitionSettingsText, PopulatedRecordRoundTrips)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        CAcquisitionSettings s = PopulatedSettings();
        const std::string text = Written(s, 3.25, 5000000000L, 7);
        double display_time = 0;
        long cursor1 = 0, cursor2 = 0;
        // The values below are compared exactly, without a tolerance. That works because the
        // fractions used, such as 0.5, 1.25 and 0.75, are exact in binary and lose nothing in 16
        // decimals.
        CAcquisitionSettings r = Read(text, &display_time, &cursor1, &cursor2);
        EXPECT_EQ(display_time, 3.25) << locale;
        EXPECT_EQ(cursor1, 5000000000L);
        EXPECT_EQ(cursor2, 7);
        EXPECT_EQ(r.m_speed, 2000.0);
        EXPECT_EQ(r.m_ain_used, s.m_ain_used);
        EXPECT_EQ(r.m_dac_used, s.m_dac_used);
        EXPECT_EQ(r.m_din_used, s.m_din_used);
        EXPECT_EQ(r.m_start_time, s.m_start_time);
        EXPECT_EQ(r.m_start_stimulator, int64_t(1) << 40);
        EXPECT_EQ(r.m_num_points, 3000000000LL);
        EXPECT_EQ(r.m_binary_data, 5000000000LL);
        EXPECT_TRUE(r.m_advanced_event_setup);
        EXPECT_EQ(r.m_acquisition_mode, 2);
        // Not the title that was set: its tab has become a space. The hardware name and serial
        // number below differ from their originals in the same way, so the round trip is exact
        // only for texts without separators.
        EXPECT_EQ(r.m_sweep_title, wxString::FromUTF8("Sweep µ 1"));
        EXPECT_EQ(r.m_num_sweeps, 7);
        EXPECT_EQ(r.m_sweep_delay, 0.5f);
        EXPECT_EQ(r.m_recording_group, 0x00030007u);
        EXPECT_EQ(r.m_save_file_every, 4);
        EXPECT_EQ(r.m_start_mode, 3);
        EXPECT_EQ(r.m_trigger_channel, 2);
        EXPECT_EQ(r.m_trigger_high, 1.25f);
        EXPECT_EQ(r.m_trigger_low, -0.75f);
        EXPECT_EQ(r.m_trigger_type, 2);
        EXPECT_EQ(r.m_trigger_time, 100.0f);
        EXPECT_EQ(r.m_stop_mode, 1);
        EXPECT_EQ(r.m_stop_time, 12.5f);
        EXPECT_EQ(r.m_num_ain_available, 16);
        EXPECT_EQ(r.m_num_dac_available, 2);
        EXPECT_EQ(r.m_num_din_available, 4);
        EXPECT_EQ(r.m_num_dout_available, 8);
        EXPECT_EQ(r.m_max_speed, 200000.0f);
        EXPECT_TRUE(r.m_shared_speed);
        EXPECT_EQ(r.m_audio_channel, 2);
        EXPECT_EQ(r.m_hardware_name, "Unit  B");
        EXPECT_EQ(r.m_hardware_serial, "SN 42");
        EXPECT_EQ(r.m_user_name, "TRIGGER START_MODE");
        EXPECT_EQ(r.m_barometric_pressure, 755);
        // The size is asserted because the next lines index the list, which would be out of range
        // if records were missing. Each record has a different field changed, so a wrong order
        // would show.
        ASSERT_EQ(r.m_ain_calibration.size(), 3u);
        EXPECT_EQ(r.m_ain_calibration[0].m_slope, 2.5);
        EXPECT_EQ(r.m_ain_calibration[1].m_offset, -1.0);
        EXPECT_EQ(r.m_ain_calibration[2].GetTitle(), "Pressure");
        EXPECT_EQ(r.m_dac_calibration.size(), 1u);
        EXPECT_EQ(r.m_din_calibration.size(), 2u);
        EXPECT_EQ(r.m_comp_calibration.size(), 2u);
        ASSERT_EQ(r.m_comp_settings.size(), 2u);
        EXPECT_EQ(r.m_comp_settings[1].m_title, "Rate");
        EXPECT_EQ(r.m_dac_settings.size(), 1u);
        // What is read writes the same text again.
        EXPECT_EQ(Written(r, 3.25, 5000000000L, 7), text) << locale;
    });
}

// The strip's increments are the settings' own, one set for all their outputs: every output
// record of the text carries them, reading gives them to the reader alone (the last record's
// when records differ), and an output's change bits step by its own settings' increments.
TEST(AcquisitionSettingsText, EachSettingsKeepTheirOwnOutputIncrements)
{
    CAcquisitionSettings first;
    CAcquisitionSettings second;
    // Both settings get two outputs each, so that "one set for all outputs" can be seen in the
    // text as two identical groups of increments.
    for (CAcquisitionSettings* s : {&first, &second}) {
        std::vector<CDacChannelSettings> outputs(2);
        for (CDacChannelSettings& output : outputs) {
            output.m_limits = default_dac_common_limits;
            output.m_limits.max_amplitude = 10;
            output.m_protocol = CDacChannelSettings::PROTOCOL_CONSTANT;
        }
        s->SetDacSettings(outputs);
    }
    // Set after the outputs were handed over, and yet found in both output records below: the
    // outputs look the increments up in their settings and do not keep their value from the time
    // of the call. The order is frequency, amplitude and a third step.
    first.DacToolbarSteps() = {2, 0.5f, 0.25f};
    second.DacToolbarSteps() = {3, 0.125f, 0.75f};
    const std::string first_text = Written(first);
    const std::string second_text = Written(second);
    // Two occurrences, one for each output record. The second settings must show their own numbers
    // just as often, which would fail if the increments were shared by the whole program.
    EXPECT_EQ(zvotest::Occurrences(first_text, ": 2.0000000000000000: 0.5000000000000000: 0.2500000000000000: "), 2u);
    EXPECT_EQ(zvotest::Occurrences(second_text, ": 3.0000000000000000: 0.1250000000000000: 0.7500000000000000: "), 2u);

    // Both texts are read before either result is looked at, so a second reading that changed the
    // increments of the first would be noticed.
    const CAcquisitionSettings first_read = Read(first_text);
    const CAcquisitionSettings second_read = Read(second_text);
    EXPECT_EQ(first_read.DacToolbarSteps().m_tb_amp_step, 0.5f);
    EXPECT_EQ(second_read.DacToolbarSteps().m_tb_amp_step, 0.125f);
    // Compares addresses, not values: each output that was read must refer to the increments of
    // the very settings object that holds it, also after that object was returned from the helper.
    for (const CDacChannelSettings& output : first_read.m_dac_settings)
        EXPECT_EQ(&output.ToolbarSteps(), &first_read.DacToolbarSteps());
    EXPECT_EQ(Written(const_cast<CAcquisitionSettings&>(first_read)), first_text);

    // Bit 0x4 raises the amplitude by the amplitude increment of the output's own settings.
    CDacChannelSettings first_output = first.m_dac_settings[0];
    CDacChannelSettings second_output = second.m_dac_settings[0];
    // The outputs were copied out of their settings but still step by the increments of these. The
    // same bit takes one amplitude from 0 to 0.5 and the other from 0 to 0.125.
    first_output.ChangeDacSettings(0x4);
    second_output.ChangeDacSettings(0x4);
    EXPECT_FLOAT_EQ(first_output.m_amplitude, 0.5f);
    EXPECT_FLOAT_EQ(second_output.m_amplitude, 0.125f);

    // A copy of the settings has increments of its own.
    CAcquisitionSettings copy = first;
    // The change must not reach the original, and the outputs inside the copy must follow the
    // copy. Copying only their link to the increments would leave them tied to the original and
    // fail the second check.
    copy.DacToolbarSteps().m_tb_amp_step = 1;
    EXPECT_EQ(first.DacToolbarSteps().m_tb_amp_step, 0.5f);
    EXPECT_EQ(copy.m_dac_settings[1].ToolbarSteps().m_tb_amp_step, 1.0f);

    // Records that carry other increments: the last one read gives them.
    const std::string mixed = Replaced(first_text, ": 2.0000000000000000: 0.5000000000000000: 0.2500000000000000: ",
                                       ": 9.0000000000000000: 0.5000000000000000: 0.2500000000000000: ");
    // Only the first of the two records was changed to 9, so the second one, still 2, is read last
    // and decides.
    EXPECT_EQ(Read(mixed).DacToolbarSteps().m_tb_freq_step, 2.0f);
    // The inner call turns the first record's 2 into 4. The outer call then finds the next 2,
    // which is in the second record, and makes it 9. The records now hold 4 and 9, and the last
    // one gives 9.
    const std::string reversed =
        Replaced(Replaced(first_text,
                          ": 2.0000000000000000: 0.5000000000000000: ", ": 4.0000000000000000: 0.5000000000000000: "),
                 ": 2.0000000000000000: 0.5000000000000000: ", ": 9.0000000000000000: 0.5000000000000000: ");
    EXPECT_EQ(Read(reversed).DacToolbarSteps().m_tb_freq_step, 9.0f);
}

TEST(AcquisitionSettingsText, HeaderChannelCountAndValues)
{
    // One change to a correct header: the piece to replace, its replacement, the result code
    // expected and a check of the fields. The check also runs when the code is not 0, because the
    // values read up to then stay in the settings.
    struct HeaderCase
    {
        const char* name;
        std::string from, to;
        int result;
        std::function<void(const CAcquisitionSettings&)> check;
    };
    // Two analog inputs and one digital input give the count of 3 that the cases below replace.
    CAcquisitionSettings base;
    base.m_ain_used = std::bitset<64>(0b11);
    base.m_din_used = std::bitset<4>(1);
    base.m_num_points = 77;
    const std::string header = HeaderOf(base);
    // A count that is missing or differs from the channels in use gives 25. Characters other than
    // 0 and 1 keep their place as zeros: "1x1" is read as 101, the value 5, which still has two
    // channels and so fits the count. An empty set keeps the preset 7, three channels, and 3 + 1
    // no longer equals 3, hence 25. Point counts of 0 or below and a speed without digits leave
    // the preset values alone. A keyword counts only at the start of its line.
    const std::vector<HeaderCase> cases = {
        {"as written", "NUM_CHANNELS \t3", "NUM_CHANNELS \t3", 0, [](auto& s) { EXPECT_EQ(s.m_num_points, 77); }},
        {"wrong count", "NUM_CHANNELS \t3", "NUM_CHANNELS \t4", 25, [](auto& s) { EXPECT_EQ(s.m_speed, 100.0); }},
        {"count 25", "NUM_CHANNELS \t3", "NUM_CHANNELS \t25", 25,
         [](auto& s) { EXPECT_EQ(s.m_ain_used.to_ullong(), 3u); }},
        {"no count", "NUM_CHANNELS \t3\n", "", 25, [](auto&) {}},
        {"points 0", "NUM_CH_POINTS \t77", "NUM_CH_POINTS \t0", 0, [](auto& s) { EXPECT_EQ(s.m_num_points, 5); }},
        {"points -1", "NUM_CH_POINTS \t77", "NUM_CH_POINTS \t-1", 0, [](auto& s) { EXPECT_EQ(s.m_num_points, 5); }},
        {"points 3e9", "NUM_CH_POINTS \t77", "NUM_CH_POINTS \t3000000000", 0,
         [](auto& s) { EXPECT_EQ(s.m_num_points, 3000000000LL); }},
        {"options 1", "ACQ_SETTINGS_OPTIONS: 0", "ACQ_SETTINGS_OPTIONS: 1", 0,
         [](auto& s) { EXPECT_TRUE(s.m_advanced_event_setup); }},
        {"options 2", "ACQ_SETTINGS_OPTIONS: 0", "ACQ_SETTINGS_OPTIONS: 2", 0,
         [](auto& s) { EXPECT_FALSE(s.m_advanced_event_setup); }},
        {"other characters", "ANALOG_CH_USED \t" + ZEROS_64.substr(2) + "11", "ANALOG_CH_USED \t1x1", 0,
         [](auto& s) { EXPECT_EQ(s.m_ain_used.to_ullong(), 5u); }},
        {"empty used set", "ANALOG_CH_USED \t" + ZEROS_64.substr(2) + "11", "ANALOG_CH_USED \t", 25,
         [](auto& s) { EXPECT_EQ(s.m_ain_used.to_ullong(), 7u); }},
        {"speed without digits", "SPEED \t100.0000000000000000", "SPEED \tfast", 0,
         [](auto& s) { EXPECT_EQ(s.m_speed, 250.0); }},
        {"keyword later in a line", "NUM_CHANNELS \t3", "X NUM_CHANNELS \t3", 25, [](auto&) {}},
        {"line ends CR LF", "\n", "\r\n", 0, [](auto& s) { EXPECT_EQ(s.m_num_points, 77); }},
    };
    for (const HeaderCase& c : cases) {
        CAcquisitionSettings s;
        // Presets that differ from the header's own 77 points, speed 100 and channel set 3, so
        // that each check can tell a kept value from one that was read.
        s.m_num_points = 5;
        s.m_speed = 250;
        s.m_ain_used = std::bitset<64>(7);
        std::string text = header;
        // Line ends have to be changed throughout the text, which the replacing helper cannot do
        // as it stops after the first.
        if (c.from == "\n") {
            // Moving on by two steps over the CR LF just written. A smaller step would find the
            // same LF again and never finish.
            for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
                text.replace(at, 1, "\r\n");
        } else {
            text = Replaced(text, c.from, c.to);
        }
        TextInput in(text);
        EXPECT_EQ(s.ReadAcquisitionHeader(in.stream), c.result) << c.name;
        c.check(s);
    }
}

TEST(AcquisitionSettingsText, DamagedSettingsTable)
{
    // There is no result code here: the reading helper expects 0, so each of these texts has to be
    // accepted, with the damage limited to the fields named in the check.
    struct DamageCase
    {
        const char* name;
        std::string from, to;
        std::function<void(const CAcquisitionSettings&, double, long, long)> check;
    };
    CAcquisitionSettings base = PopulatedSettings();
    // Small cursor values make the display line easy to replace, and differ from the -1 that
    // stands for a missing cursor.
    const std::string text = Written(base, 3.25, 11, 22);
    const std::string ain = Records(base.m_ain_calibration);
    const std::string one_record = zvotest::WrittenText(base.m_ain_calibration[0]);
    // Seventy records are more than the 64 analog inputs there can be.
    std::string seventy;
    for (int i = 0; i < 70; ++i)
        seventy += one_record;
    const std::vector<DamageCase> cases = {
        {"count 0 skips its records", "AIN_CH_CALIBRATION_BEGIN \t3", "AIN_CH_CALIBRATION_BEGIN \t0",
         [](auto& s, double, long, long) {
             // The records of the list are still in the text but are skipped as a whole, and the
             // lists and lines after them are read as usual.
             EXPECT_TRUE(s.m_ain_calibration.empty());
             EXPECT_EQ(s.m_dac_calibration.size(), 1u);
             EXPECT_EQ(s.m_user_name, "TRIGGER START_MODE");
         }},
        {"count 2 with 3 records", "AIN_CH_CALIBRATION_BEGIN \t3", "AIN_CH_CALIBRATION_BEGIN \t2",
         [](auto& s, double, long, long) { EXPECT_EQ(s.m_ain_calibration.size(), 3u); }},
        {"count 2^31", "AIN_CH_CALIBRATION_BEGIN \t3", "AIN_CH_CALIBRATION_BEGIN \t2147483648",
         [](auto& s, double, long, long) {
             // The count in the text does not limit or size the list: the records up to the end
             // line decide, as with the count of 2 above. The capacity check makes sure that a
             // huge count does not reserve memory for 2147483648 records.
             EXPECT_EQ(s.m_ain_calibration.size(), 3u);
             EXPECT_LE(s.m_ain_calibration.capacity(), 64u);
         }},
        {"count without digits", "AIN_CH_CALIBRATION_BEGIN \t3", "AIN_CH_CALIBRATION_BEGIN \tmany",
         [](auto& s, double, long, long) {
             // A count that is not a number acts like 0: the records are skipped and reading goes
             // on behind them.
             EXPECT_TRUE(s.m_ain_calibration.empty());
             EXPECT_EQ(s.m_audio_channel, 2);
         }},
        {"more records than inputs", "AIN_CH_CALIBRATION_BEGIN \t3\n" + ain,
         "AIN_CH_CALIBRATION_BEGIN \t70\n" + seventy,
         [](auto& s, double, long, long) {
             // Records beyond the 64th are dropped, and the reader still finds the end of the
             // list, as the next list shows.
             EXPECT_EQ(s.m_ain_calibration.size(), 64u);
             EXPECT_EQ(s.m_dac_calibration.size(), 1u);
         }},
        {"missing sweep values", "SWEEP_INFO \t7\t0.5000000000000000\t196615\t4", "SWEEP_INFO \t7\t0.5",
         [](auto& s, double, long, long) {
             // Values at the end of a line that is too short take their defaults, while those
             // present are kept.
             EXPECT_EQ(s.m_num_sweeps, 7);
             EXPECT_EQ(s.m_recording_group, 0u);
             EXPECT_EQ(s.m_save_file_every, 0);
         }},
        {"empty sweep count", "SWEEP_INFO \t7\t", "SWEEP_INFO \t\t",
         [](auto& s, double, long, long) {
             // An empty place between two tabs gives the default for that value alone, here 1
             // sweep. It still counts as a place, so the delay and the group behind it do not move
             // forward.
             EXPECT_EQ(s.m_num_sweeps, 1);
             EXPECT_EQ(s.m_sweep_delay, 0.5f);
             EXPECT_EQ(s.m_recording_group, 0x00030007u);
         }},
        {"missing start value", "\t-0.7500000000000000\t1099511627776", "\t-0.7500000000000000",
         [](auto& s, double, long, long) {
             // The low threshold is now the last value on the line and must still be read; only
             // the one after it falls back to its default of 1.
             EXPECT_EQ(s.m_trigger_low, -0.75f);
             EXPECT_EQ(s.m_start_stimulator, 1);
         }},
        {"no trigger values", "TRIGGER \t2\t100.0000000000000000", "TRIGGER \t",
         [](auto& s, double, long, long) {
             // With no values at all both fields show what default settings write, type 4 and time
             // 0.
             EXPECT_EQ(s.m_trigger_type, 4);
             EXPECT_EQ(s.m_trigger_time, 0.0f);
         }},
        {"missing cursors", "DSPL_TIME:\t3.2500000000000000\t11\t22", "DSPL_TIME:\t4",
         [](auto&, double t, long c1, long c2) {
             // The time is read from the short line, and the two cursors it lacks become -1, not
             // the 0 they were started with.
             EXPECT_EQ(t, 4.0);
             EXPECT_EQ(c1, -1);
             EXPECT_EQ(c2, -1);
         }},
        {"empty hardware name", "DEVICE_NAME_SN:\tUnit  B\tSN 42", "DEVICE_NAME_SN:\t\tA1",
         [](auto& s, double, long, long) {
             // The empty name keeps its place before the tab, so the serial number is not mistaken
             // for the name.
             EXPECT_EQ(s.m_hardware_name, "");
             EXPECT_EQ(s.m_hardware_serial, "A1");
         }},
        {"name only", "DEVICE_NAME_SN:\tUnit  B\tSN 42", "DEVICE_NAME_SN:\tU",
         [](auto& s, double, long, long) {
             EXPECT_EQ(s.m_hardware_name, "U");
             EXPECT_EQ(s.m_hardware_serial, "");
         }},
        {"value without digits", "AUDIO_CHANNEL:\t2", "AUDIO_CHANNEL:\tnone",
         [](auto& s, double, long, long) { EXPECT_EQ(s.m_audio_channel, -1); }},
        {"keyword inside a title", "ACQUISITION_MODE \t2\tSweep", "ACQUISITION_MODE \t2\tEND_ACQUISITION_SETTINGS",
         [](auto& s, double, long, long) {
             // The keyword has 24 characters, and the rest of the old title follows it. Taken as
             // the end of the table, it would stop the reading here and leave the user name, the
             // last value of the text, empty.
             EXPECT_EQ(s.m_sweep_title.Left(24), "END_ACQUISITION_SETTINGS");
             EXPECT_EQ(s.m_user_name, "TRIGGER START_MODE");
         }},
        {"unknown line", "AUDIO_CHANNEL:\t2\n", "AUDIO_CHANNEL:\t2\nNEW_THING:\t5\n",
         [](auto& s, double, long, long) { EXPECT_EQ(s.m_barometric_pressure, 755); }},
        {"text cut short",
         "START_BAROMETRIC_PRESSURE:\t755\nPC_USERNAME:\tTRIGGER START_MODE\nEND_ACQUISITION_SETTINGS \n",
         "START_BAROMETRIC_PRESSURE:\t755\n",
         [](auto& s, double, long, long) {
             // The end of the text closes the table just as the end line does: what was read is
             // kept, and the missing user name stays empty.
             EXPECT_EQ(s.m_barometric_pressure, 755);
             EXPECT_EQ(s.m_user_name, "");
         }},
    };
    for (const DamageCase& c : cases) {
        double t = 0;
        long c1 = 0, c2 = 0;
        // All cases share the one written text, and each works on a changed copy of it, so their
        // order does not matter.
        const CAcquisitionSettings s = Read(Replaced(text, c.from, c.to), &t, &c1, &c2);
        SCOPED_TRACE(c.name);
        c.check(s, t, c1, c2);
    }
}

TEST(AcquisitionSettingsText, BlockTextHasNoDisplayLine)
{
    CAcquisitionSettings s;
    const std::string text = Written(s);
    // With the default arguments the writer leaves the display line out, and the reader has to
    // cope without it.
    EXPECT_EQ(text.find("DSPL_TIME"), std::string::npos);
    double t = 0;
    long c1 = 0, c2 = 0;
    Read(text, &t, &c1, &c2);
    // The starting value was 0, so the reader itself sets the time to 10 and both cursors to -1
    // when the line is absent.
    EXPECT_EQ(t, 10.0);
    EXPECT_EQ(c1, -1);
    EXPECT_EQ(c2, -1);
}

TEST(AcquisitionSettingsText, StreamsNotInAGoodStateGive15)
{
    // A file in a folder that does not exist cannot be opened, which leaves the stream in a failed
    // state from the start.
    wxFFileOutputStream bad(wxT("/nonexistent-folder/acq_setting.txt"));
    // Makes sure the stream really is unusable before the result codes are judged.
    ASSERT_FALSE(bad.IsOk());
    CAcquisitionSettings s;
    // Both writers report 15 for such a stream, where a good one gives 0, so a caller has to look
    // at the result to know that nothing was saved.
    EXPECT_EQ(s.WriteAcquisitionHeader(bad), 15);
    EXPECT_EQ(s.WriteFile(bad, -1, -1, -1), 15);
}
