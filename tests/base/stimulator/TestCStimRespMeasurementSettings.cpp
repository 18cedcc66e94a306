// The stimulus-response measurement settings record.
#include "CStimRespMeasurementSettings.h"

#include "CIMUSettings.h"
#include "ZvoCrampedOutput.h"
#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Written(const CStimRespMeasurementSettings& settings)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(settings.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

int Load(CStimRespMeasurementSettings& settings, const std::string& text)
{
    zvotest::TextInput in(text);
    return settings.LoadFile(in.stream);
}

TEST(StimRespMeasurementSettings, AnEmptySetIsTwoLines)
{
    CStimRespMeasurementSettings settings;
    settings.m_marker_channel = 4;
    settings.m_marker_threshold = 0.5;
    EXPECT_EQ(Written(settings), "BEGIN_StimRespMeasurementSettings:\x1D"
                                 "4\x1D"
                                 "0.5000000000000000\x1D"
                                 "0.0000000000000000\x1D\n"
                                 "END_StimRespMeasurementSettings:\n");
}

TEST(StimRespMeasurementSettings, StimuliAndResponsesMakeTheRoundTrip)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        SCOPED_TRACE(locale);
        CStimRespMeasurementSettings settings;
        settings.m_marker_channel = -1;
        settings.m_marker_threshold = 0.5;
        settings.m_max_offset = 0.125;
        settings.m_stimuli.resize(2);
        settings.m_stimuli[0].m_name = "";
        settings.m_stimuli[0].m_mark_mask = "Tone*";
        settings.m_stimuli[1].m_correct_response_channel = 130;
        settings.m_responses.resize(1);
        settings.m_responses[0].m_name = "Latency";
        settings.m_responses[0].m_channel = 2;
        settings.m_responses[0].m_measurement = 5;
        settings.m_responses[0].m_threshold = -0.25;
        settings.m_responses[0].m_start_time = 0.5;
        settings.m_responses[0].m_stop_time = 2;
        const std::string text = Written(settings);
        EXPECT_NE(text.find("STIM_VECTOR_StimResponse:\x1D-1\x1D\x1DTone*\x1D\n"), std::string::npos);
        EXPECT_NE(text.find("RESPONSE_VECTOR_StimResponse:\x1D"
                            "2\x1D"
                            "5\x1D-0.2500000000000000\x1D"
                            "0.5000000000000000\x1D"
                            "2.0000000000000000\x1DLatency\x1D\n"),
                  std::string::npos);

        CStimRespMeasurementSettings back;
        back.m_stimuli.resize(3);
        EXPECT_EQ(Load(back, text + text), 0) << "the first end line ends the reading";
        EXPECT_EQ(Written(back), text);
        EXPECT_EQ(Load(back, text), 0);
        EXPECT_EQ(back.m_stimuli.size(), 2u) << "reading twice does not add up";
        EXPECT_EQ(back.m_stimuli[0].m_name, "");
        EXPECT_EQ(back.m_stimuli[0].m_correct_response_channel, -1);
    });
}

TEST(StimRespMeasurementSettings, ShortAndMissingRecords)
{
    CStimRespMeasurementSettings settings;
    settings.m_marker_channel = 7;
    settings.m_max_offset = 0.25;
    settings.m_stimuli.resize(1);
    EXPECT_EQ(Load(settings, "noise\nRESPONSE_VECTOR_StimResponse:\x1D"
                             "3\n"
                             "STIM_VECTOR_StimResponse:\x1Dx\n"
                             "END_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS\n"
                             "RESPONSE_VECTOR_StimResponse:\x1D"
                             "4\n"),
              0);
    ASSERT_EQ(settings.m_responses.size(), 1u) << "the topography end line ends the reading";
    EXPECT_EQ(settings.m_responses[0].m_channel, 3);
    EXPECT_EQ(settings.m_responses[0].m_measurement, 0);
    EXPECT_EQ(settings.m_responses[0].m_name, "");
    EXPECT_EQ(settings.m_responses[0].m_stop_time, 10.0) << "a missing decimal field keeps the default";
    ASSERT_EQ(settings.m_stimuli.size(), 1u);
    EXPECT_EQ(settings.m_stimuli[0].m_correct_response_channel, 0);
    EXPECT_EQ(settings.m_stimuli[0].m_mark_mask, "");
    EXPECT_EQ(settings.m_marker_channel, 7) << "no begin line, no new marker values";
    EXPECT_EQ(settings.m_max_offset, 0.25);

    EXPECT_EQ(Load(settings, ""), 0);
    EXPECT_TRUE(settings.m_stimuli.empty());
    EXPECT_TRUE(settings.m_responses.empty());
}

// The report lines of the export: the same text under any locale, numbers with a point.
TEST(StimRespMeasurementSettings, ReportLinesOfStimuliAndResponses)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        SCOPED_TRACE(locale);
        CStimParameters stimulus;
        stimulus.m_name = "Tone";
        stimulus.m_mark_mask = "T?ne*";
        wxString title = "Button";
        EXPECT_EQ(stimulus.GetStimulusString(title), "Tone, Match Mark:T?ne*, Correct Response Channel:Button\n");

        struct Case
        {
            int kind;
            const char* line;
        };
        const Case cases[] = {
            {0, "Response: Peak,Channel: ECG,Measurement: Mean ,Selection Start :0.5 sec,Selection Stop :2.25 sec\n"},
            {1, "Response: Peak,Channel: ECG,Measurement: Max ,Selection Start :0.5 sec,Selection Stop :2.25 sec\n"},
            {2, "Response: Peak,Channel: ECG,Measurement: Min ,Selection Start :0.5 sec,Selection Stop :2.25 sec\n"},
            {3, "Response: Peak,Channel: ECG,Measurement: Time to Max ,Selection Start :0.5 sec,"
                "Selection Stop :2.25 sec\n"},
            {4, "Response: Peak,Channel: ECG,Measurement: Time to Min ,Selection Start :0.5 sec,"
                "Selection Stop :2.25 sec\n"},
            {5, "Response: Peak,Channel: ECG,Measurement: Response Time ,Threshold :-0.125,"
                "Selection Start :0.5 sec,Selection Stop :2.25 sec\n"},
            {6, "Response: Peak,Channel: ECG,Measurement: Correct Response Time ,Threshold :-0.125,"
                "Selection Start :0.5 sec,Selection Stop :2.25 sec\n"},
            {7, "Response: Peak,Channel: ECG,Measurement: Selection Start :0.5 sec,Selection Stop :2.25 sec\n"},
            {-1, "Response: Peak,Channel: ECG,Measurement: Selection Start :0.5 sec,Selection Stop :2.25 sec\n"},
        };
        for (const Case& c : cases) {
            CStimRespMeasurement response;
            response.m_name = "Peak";
            response.m_measurement = c.kind;
            response.m_threshold = -0.125;
            response.m_start_time = 0.5;
            response.m_stop_time = 2.25;
            wxString channel = "ECG";
            EXPECT_EQ(response.GetResponseString(channel), c.line) << c.kind;
        }
        CStimRespMeasurement defaults;
        wxString channel = "A1";
        EXPECT_EQ(defaults.GetResponseString(channel),
                  "Response: Response,Channel: A1,Measurement: Mean ,Selection Start :0 sec,Selection Stop :10 sec\n");
    });
}

// A separator or a line end in a name or mask would split the record: each is written as
// a blank, and the record reads back whole.
TEST(StimRespMeasurementSettings, SeparatorsAndLineEndsInTextsBecomeBlanks)
{
    CStimRespMeasurementSettings settings;
    settings.m_stimuli.resize(1);
    settings.m_stimuli[0].m_name = "Tone\x1D"
                                   "A\r\nB";
    settings.m_stimuli[0].m_mark_mask = "x\ny\rz";
    settings.m_responses.resize(1);
    settings.m_responses[0].m_name = "Lat\x1D"
                                     "ency\n";
    settings.m_responses[0].m_stop_time = 3;
    const std::string text = Written(settings);
    EXPECT_NE(text.find("STIM_VECTOR_StimResponse:\x1D-1\x1DTone A  B\x1Dx y z\x1D\n"), std::string::npos);
    EXPECT_NE(text.find("\x1DLat ency \x1D\n"), std::string::npos);
    CStimRespMeasurementSettings back;
    ASSERT_EQ(Load(back, text), 0);
    ASSERT_EQ(back.m_stimuli.size(), 1u);
    EXPECT_EQ(back.m_stimuli[0].m_name, "Tone A  B");
    EXPECT_EQ(back.m_stimuli[0].m_mark_mask, "x y z");
    ASSERT_EQ(back.m_responses.size(), 1u);
    EXPECT_EQ(back.m_responses[0].m_stop_time, 3);
    EXPECT_EQ(Written(back), text);
}

// In the views entry the IMU settings and the end line follow the record: an entry written
// without the record still gives them to their reader.
TEST(StimRespMeasurementSettings, WithoutTheRecordTheNextRecordsAreLeftToTheirReader)
{
    CIMUSettings imu;
    imu.m_max_acceleration = 8;
    imu.m_imu_vector.resize(2);
    wxMemoryOutputStream imu_out;
    imu.WriteFile(imu_out);
    const std::string imu_text = zvotest::BytesOf(imu_out);
    // The IMU record stands before the piece's end line; after that line it belongs to
    // what follows the piece, and the IMU reader stops there.
    const struct
    {
        std::string rest;
        int32_t max_acceleration;
        size_t imus;
    } cases[] = {{imu_text + "END_FILE\n", 8, 2u}, {std::string("END_FILE\n") + imu_text, 1, 0u}};
    for (const auto& c : cases) {
        CStimRespMeasurementSettings settings;
        settings.m_stimuli.resize(2);
        zvotest::TextInput in("NUM_ONLINE_BP_STRUCT_8 junk\n" + c.rest);
        EXPECT_EQ(settings.LoadFile(in.stream), 0);
        EXPECT_TRUE(settings.m_stimuli.empty());
        CIMUSettings read;
        read.LoadFile(in.stream);
        EXPECT_EQ(read.m_max_acceleration, c.max_acceleration);
        EXPECT_EQ(read.m_imu_vector.size(), c.imus);
    }
    // A stimulus named after the later records is still a stimulus.
    CStimRespMeasurementSettings named;
    named.m_stimuli.resize(1);
    named.m_stimuli[0].m_name = "END_FILE BEGIN_IMU_Settings";
    CStimRespMeasurementSettings back;
    ASSERT_EQ(Load(back, Written(named) + imu_text), 0);
    ASSERT_EQ(back.m_stimuli.size(), 1u);
    EXPECT_EQ(back.m_stimuli[0].m_name, "END_FILE BEGIN_IMU_Settings");
}

TEST(StimRespMeasurementSettings, StreamsThatFailGiveTheirCodes)
{
    CStimRespMeasurementSettings settings;
    settings.m_stimuli.resize(3);
    const std::string whole = Written(settings);
    for (size_t room : {size_t{0}, size_t{10}, whole.size() - 1}) {
        zvotest::CrampedOutput full(room);
        EXPECT_EQ(settings.WriteFile(full), 28) << room;
    }
    zvotest::CrampedOutput enough(whole.size());
    EXPECT_EQ(settings.WriteFile(enough), 0);

    // A stream that cannot be read leaves the record as it was.
    zvotest::FailingInput broken(whole, 0);
    char byte = 0;
    broken.Read(&byte, 1);
    ASSERT_FALSE(broken.IsOk());
    EXPECT_EQ(settings.LoadFile(broken), 29);
    EXPECT_EQ(settings.m_stimuli.size(), 3u);
}

} // namespace
