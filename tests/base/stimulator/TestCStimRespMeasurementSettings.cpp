// The stimulus-response measurement settings record.
#include "CStimRespMeasurementSettings.h"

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

} // namespace
