/*
 * Compares the two text reports of a recording, the general one and the ERG one, with complete
 * expected texts, so order, spacing and line ends all count. Chart supplies a filled recording
 * that most tests share, and the others start from default settings to show which lines disappear.
 * General and Erg wrap the calls, which append to a string and take a total time that is computed
 * when negative. The last test checks that the reports follow the numeric locale while event
 * records do not.
 */
#include "CAcquisitionSettings.h"
#include "CEvent.h"
#include "ZvoTestSupport.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

namespace {

// A mode of -1 makes a raw channel print as "Off" without slope, offset or units. Otherwise the
// report shows the mode index plus 1, so mode 0 reads "Mode 1".
CChannelUnitsSettings Channel(const wxString& title, const wxString& units, int mode, double slope, double offset)
{
    CChannelUnitsSettings record;
    record.SetTitle(title);
    record.m_units = units;
    record.m_mode_index = mode;
    record.m_slope = slope;
    record.m_offset = offset;
    return record;
}

// A chart recording of 50000 points at 1000 samples/s with every kind of channel line.
CAcquisitionSettings Chart()
{
    CAcquisitionSettings s;
    s.m_hardware_name = wxT("Unit 4");
    s.m_hardware_serial = wxT("SN-17");
    s.m_user_name = wxT("student");
    // The last argument is milliseconds; the report pads it to three digits, 42 becoming "042".
    s.m_start_time = wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9, 42);
    s.m_speed = 1000;
    // 50000 points at 1000 per second make the 50 seconds that the reports compute when no total
    // time is given.
    s.m_num_points = 50000;
    // The channel counts in the report come from these bits and not from the lists. 0x5 has two
    // bits set and gives 2 inputs, although the second analog record is off and there is no third
    // one.
    s.m_ain_used = 0x5;
    s.m_dac_used = 0x1;
    s.m_din_used = 0x2;
    s.m_stop_mode = 1;
    s.m_stop_time = 60;
    s.m_barometric_pressure = 755;
    // The second record has an empty title, which the report shows as "Raw Ch".
    s.m_ain_calibration = {Channel(wxT("Pressure"), wxT("mmHg"), 0, 2.5, -1), Channel(wxT(""), wxT("V"), -1, 1, 0)};
    s.m_dac_calibration = {Channel(wxT("Stim"), wxT("mA"), 0, 1, 0)};
    // The "TTL" units do not appear in the report: a digital line that is on ends with an empty
    // units field.
    s.m_din_calibration[1] = Channel(wxT("Switch"), wxT("TTL"), 1, 1, 0);
    s.m_comp_calibration = {Channel(wxT("Rate"), wxT("bpm"), -1, 1, 0), Channel(wxT("Area"), wxT("V.s"), 2, 1, 0)};
    CCompChannelSettings rate;
    rate.m_title = wxT("P.Rate(Pressure)");
    // The source slots that are not set stay at -1 and are printed that way.
    rate.m_source_channels[0] = 0;
    // The definition prints parameter slots 1 to 4, which gives "0, 0, 60, 3". Slot 0 is not part
    // of the line.
    rate.m_parameters[3] = 60;
    rate.m_parameters[4] = 3;
    rate.m_extra_parameters = {1.5};
    // The definitions list is shorter than the list of computed channels, so the report has to
    // check its length before it describes a channel.
    s.m_comp_settings = {rate}; // the second computed channel has no definition
    return s;
}

// The expected text is cut where the two variants of the report differ: the total time line
// follows this part, and the definition may come between the computed channel lines.
const char* const CHART_HEAD = "Version : 4.343000\n"
                               "Hardware: Unit 4\n"
                               "Hardware Serial Number: SN-17\n"
                               "Username: student\n"
                               "2024-03-05    14:07:09     042\n"
                               "Acquisition Mode : Chart\n"
                               "Sampling Speed : 1000.000000\n"
                               "Number of Data Points Recorded per Channel: 50000\n"
                               "Number of Analog Input Channels : 2\n"
                               "Number of Analog Output Channels : 1\n"
                               "Number of Digital Input Channels : 1\n"
                               "Start Mode : User\n"
                               "Stop Mode : Timed\n"
                               "\tTime : 60.000000\n";

// Each record in a list gets a line, used or not, numbered from 1 within its own list. Computed
// channels do not use the "Off" form: a mode of -1 reads "Mode 0".
const char* const CHART_CHANNELS = "Analog Channel: 1 : Pressure :Mode 1 : slope = 2.5, offset = -1 : mmHg \n"
                                   "Analog Channel: 2 : Raw Ch :Off \n"
                                   "Stimulator Channel: 1 : Stim :Mode 1 : slope = 1, offset = 0 : mA \n"
                                   "Digital Input Channel: 1 : Dig. Input :Off \n"
                                   "Digital Input Channel: 2 : Switch :Mode 2 : slope = 1, offset = 0 :  \n"
                                   "Digital Input Channel: 3 : Dig. Input :Off \n"
                                   "Digital Input Channel: 4 : Dig. Input :Off \n"
                                   "Computed Channel: 1 : Rate :Mode 0 : slope = 1, offset = 0 : bpm \n";

// It belongs directly below the line of its channel, before the next computed channel.
const char* const RATE_DEFINITION = "    FUNCTION: P.Rate(Pressure): A:\n"
                                    "    Data From Channels: 0, -1, -1, -1 \n"
                                    "    PARAMETERS: 0, 0, 60, 3 \n"
                                    "    EXTRA_PARAM: 1.5,\n";

const char* const AREA_LINE = "Computed Channel: 2 : Area :Mode 3 : slope = 1, offset = 0 : V.s \n";

wxString General(const CAcquisitionSettings& s, double total_time)
{
    // The text starts non-empty, so a report that replaced its argument instead of appending would
    // fail.
    wxString text = wxT("before\n");
    s.GetGeneralProperties(text, total_time);
    return text;
}

wxString Erg(const CAcquisitionSettings& s, double total_time)
{
    wxString text;
    s.GetERGProperties(text, total_time);
    return text;
}

} // namespace

TEST(AcquisitionSettingsReports, GeneralReportOfAChartRecording)
{
    const CAcquisitionSettings s = Chart();
    // The wxString at the front is needed because two plain character pointers cannot be added. A
    // total time of -1 leads to 50000 / 1000 = 50 sec here.
    const wxString tail = wxString("Total Recorded Time: 50 sec\nBarometric Pressure: 755 mmHg\n") + CHART_CHANNELS;
    // A negative total time is computed and describes the definitions that exist.
    EXPECT_EQ(General(s, -1), wxString("before\n") + CHART_HEAD + tail + RATE_DEFINITION + AREA_LINE);
    // A given total time is shown as it is, without definitions.
    const wxString given = wxString("before\n") + CHART_HEAD +
                           "Total Recorded Time: 12.5 sec\nBarometric Pressure: 755 mmHg\n" + CHART_CHANNELS +
                           AREA_LINE;
    // The given 12.5 wins over the 50 seconds that the points would yield. The same argument thus
    // picks both the time shown and the level of detail.
    EXPECT_EQ(General(s, 12.5), given);
}

TEST(AcquisitionSettingsReports, GeneralReportOfAScopeRecordingWithATriggerStart)
{
    CAcquisitionSettings s;
    // An acquisition mode above 0 adds the sweep and recording group lines, which a plain chart
    // recording does not have.
    s.m_acquisition_mode = 2;
    s.m_num_sweeps = 10;
    s.m_sweep_delay = 0.5f;
    // The report splits this into group 3 and index 2, the high and low 16 bits.
    s.m_recording_group = (3u << 16) | 2u;
    s.m_save_file_every = 4;
    // A start mode above 0 adds the trigger lines below it.
    s.m_start_mode = 3;
    s.m_trigger_channel = 2;
    s.m_trigger_high = 1.5f;
    s.m_trigger_low = -0.5f;
    s.m_trigger_time = 100;
    // The constructor marks five analog inputs as used; without this the report would count 5.
    s.m_ain_used.reset();
    // The constructor also creates four digital records, each of which would add an "Off" line.
    s.m_din_calibration.clear();
    // The start time is not set and the barometric pressure is still -1, so neither has a line.
    // With no points recorded the computed total is 0 sec.
    EXPECT_EQ(General(s, -1), "before\n"
                              "Version : 4.343000\n"
                              "Hardware: \n"
                              "Hardware Serial Number: \n"
                              "Username: \n"
                              "Acquisition Mode : Scope:Multiple\n"
                              "\tNumber of Sweeps : : 10\n"
                              "\tDelay Between Sweeps: : 0.500000\n"
                              "\tRecording Group : 3\n"
                              "\tIndex within Recording Group : 2\n"
                              "\tSave File Every : 4 blocks\n"
                              "Sampling Speed : 100.000000\n"
                              "Number of Analog Input Channels : 0\n"
                              "Number of Analog Output Channels : 0\n"
                              "Number of Digital Input Channels : 0\n"
                              "Start Mode : Channel\n"
                              "\tTrigger Channel : 2\n"
                              "\tHigh Value : 1.500000\n"
                              "\tLow Value : -0.500000\n"
                              "\tTime : 100.000000\n"
                              "Stop Mode : User\n"
                              "Total Recorded Time: 0 sec\n");
}

TEST(AcquisitionSettingsReports, ModesThatNameNoEntryShowTheirNumber)
{
    struct Case
    {
        int acquisition, start, stop;
        const char* acquisition_line;
        const char* start_line;
        const char* stop_line;
    };
    // The last row holds named modes. The others lie just past the names, further out or below
    // zero, where the number itself is printed and no name may be looked up.
    const Case cases[] = {
        {7, 5, 2, "Acquisition Mode : 7\n", "Start Mode : 5\n", "Stop Mode : 2\n"},
        {-1, -2, -3, "Acquisition Mode : -1\n", "Start Mode : -2\n", "Stop Mode : -3\n"},
        {4, 4, 1, "Acquisition Mode : Chart:Multiple\n", "Start Mode : Dig Input\n", "Stop Mode : Timed\n"},
    };
    for (const Case& c : cases) {
        CAcquisitionSettings s;
        s.m_acquisition_mode = c.acquisition;
        s.m_start_mode = c.start;
        s.m_stop_mode = c.stop;
        // Both reports must describe the modes alike, so each row is checked against the two of
        // them.
        for (const wxString& report : {General(s, 1), Erg(s, 1)}) {
            EXPECT_TRUE(report.Contains(c.acquisition_line)) << report;
            EXPECT_TRUE(report.Contains(c.start_line)) << report;
            EXPECT_TRUE(report.Contains(c.stop_line)) << report;
            // The sign of the mode decides about the extra lines, not whether it has a name: 7 is
            // unnamed and still lists its sweeps, -1 does not.
            EXPECT_EQ(report.Contains("Number of Sweeps"), c.acquisition > 0) << report;
            EXPECT_EQ(report.Contains("Trigger Channel"), c.start > 0) << report;
        }
    }
}

TEST(AcquisitionSettingsReports, ErgReportWithFilterAndPulseLines)
{
    CAcquisitionSettings s = Chart();
    s.m_start_time = wxDateTime(); // unset: no line
    CChannelMode mode(10, -10, 2.5f, 32767, -10, -32768, 1, wxT("mV"), wxT("ERG 2.5 mV"), 0);
    // The high-pass value is stored in thousandths of a hertz and the low-pass value in whole
    // hertz: 50 prints as 0.05 Hz and 300 as 300 Hz.
    mode.m_hp_filter = 50; // 0.05 Hz
    mode.m_lp_filter = 300;
    // With a channel mode at the record's mode index 0, the ERG report prints that mode's name in
    // place of "Mode 1" and adds the filter line.
    s.m_ain_calibration[0].m_channel_modes = {mode};
    // This record has mode index 3 but no channel modes. Its line shows an empty name and no
    // filter line follows, so the index must be checked against the list.
    s.m_ain_calibration.push_back(Channel(wxT("Beyond"), wxT("uV"), 3, 1, 0));
    CDacChannelSettings pulse;
    pulse.m_protocol = CDacChannelSettings::PROTOCOL_PULSE;
    pulse.m_delay = 0.1f;
    pulse.m_amplitude = 5;
    pulse.m_on_time = 0.001f;
    pulse.m_num_pulses = 3;
    CDacChannelSettings off;
    // Only the output with the pulse protocol gets a line; the one before it is passed over
    // without a trace.
    s.m_dac_settings = {off, pulse};
    // The ERG report is the shorter one: it leaves out the user name, the number of points, the
    // channel counts, the pressure and all stimulator, digital and computed channel lines.
    // Single-precision values such as 0.1 print in short form, without the digits that widening to
    // double would bring out.
    EXPECT_EQ(Erg(s, -1), "Version : 4.343000\n"
                          "Hardware: Unit 4\n"
                          "Hardware Serial Number: SN-17\n"
                          "Acquisition Mode : Chart\n"
                          "Sampling Speed : 1000.000000\n"
                          "Start Mode : User\n"
                          "Stop Mode : Timed\n"
                          "\tTime : 60.000000\n"
                          "Total Recorded Time: 50 sec\n"
                          "Analog Channel: 1 : Pressure :ERG 2.5 mV : slope = 2.5, offset = -1 : mmHg \n"
                          "High Pass Filter = 0.05 Hz, Low Pass Filter = 300 Hz, Range = 2.5 mV\n"
                          "Analog Channel: 2 : Raw Ch :Off \n"
                          "Analog Channel: 3 : Beyond : : slope = 1, offset = 0 : uV \n"
                          "Stimulator Protocol: Pulse : Delay = 0.1\t Amplitude = 5 \tPulse Width = 0.001 \tNum of "
                          "Pulses =3\n");
    // A set start time has its line after the serial number.
    s.m_start_time = wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9, 42);
    EXPECT_TRUE(Erg(s, 1).Contains("SN-17\n2024-03-05    14:07:09     042\nAcquisition Mode"));
}

// The reports follow the user's locale; the records written beside them do not.
TEST(AcquisitionSettingsReports, ReportsFollowTheLocaleRecordsDoNot)
{
    // The locale has to stay in force until the end of the test, because the record written last
    // must be produced under it too.
    zvotest::ScopedNumericLocale locale("de_DE.UTF-8");
    // Without the locale the numbers would keep their decimal points and the checks below would
    // fail for a reason unrelated to the reports.
    if (!locale.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const CAcquisitionSettings s = Chart();
    const wxString report = General(s, 12.5);
    EXPECT_TRUE(report.Contains("Version : 4,343000\n")) << report;
    EXPECT_TRUE(report.Contains("Sampling Speed : 1000,000000\n")) << report;
    EXPECT_TRUE(report.Contains("Total Recorded Time: 12,5 sec\n")) << report;
    // The decimal comma also reaches the slope, next to the comma that separates it from the
    // offset. The text is meant for reading and cannot simply be split at commas.
    EXPECT_TRUE(report.Contains("slope = 2,5, offset = -1 : mmHg")) << report;

    wxMemoryOutputStream out;
    // This stream writes numbers with a point whatever the current locale is. Record fields are
    // separated by commas, so a decimal comma would break 2.5 into two fields.
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    CEvent(100, 0, CEvent::TYPE_IN_WINDOW, 2.5, 0.5, true, 50).WriteEvent(text);
    // The commas around each number are part of the search, so the whole field must match, with a
    // point and 16 decimals.
    EXPECT_NE(zvotest::BytesOf(out).find(",2.5000000000000000,0.5000000000000000,"), std::string::npos);
}
