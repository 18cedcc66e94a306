// The EEG window's values between the cursors for montage channels whose electrodes were
// not all recorded: such a channel gives no value in any column and by any measure.
#include "MontageTestSupport.h"

#include "CEEGHeadValues.h"

#include "../display/DisplayChannelTestSupport.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zvotest::MontageRecording;

class EEGHeadValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zvodisplaytest::ResetSharedState();
        // FP1 and F7 recorded; T3 and O2 are electrodes without an input.
        m_recording.Add("FP1");
        m_recording.Add("F7");
        for (size_t k = 0; k < 2; ++k) {
            CDisplayChannel& channel = m_recording.displays[k];
            channel.ReserveDataSize(POINTS, 1);
            for (int i = 0; i < POINTS; ++i)
                channel.AddData(static_cast<float>(0.7 + (k + 1) * 0.02 * std::sin(2 * M_PI * 10 * i / SPEED)));
        }
        TestDisplayWindow().m_num_data_points = POINTS;
    }
    void TearDown() override { zvodisplaytest::ResetSharedState(); }

    static constexpr int POINTS = 600;
    static constexpr float SPEED = 200;
    MontageRecording m_recording;
};

TEST_F(EEGHeadValues, AnElectrodeNotRecordedGivesNoValue)
{
    std::vector<CMontageChannelData> channels = {
        {wxT("FP1"), wxT("F7")}, // both recorded
        {wxT("F7"), wxT("T3")},  // reference not recorded
        {wxT("O2"), wxT("FP1")}, // active not recorded
        {wxT("O2"), wxT("T3")},  // neither
        {wxT("F7"), wxT("Gnd")}, // against ground: the active electrode alone
    };
    for (CMontageChannelData& channel : channels)
        channel.UpdateEEGMontageChannels(&m_recording.displays);
    const bool shown[] = {true, false, false, false, true};
    for (int type : {CERPTopographicMapping::POWER, CERPTopographicMapping::MEAN_AMPLITUDE,
                     CERPTopographicMapping::MAX_MIN_AMPLITUDE, CERPTopographicMapping::CUSTOM_POWER}) {
        SCOPED_TRACE(type);
        CERPTopographicMapping mapping;
        mapping.m_display_type = type;
        const CEEGHeadValues run = CEEGHeadValues::Compute(channels, mapping, SPEED, 0, 400, POINTS);
        ASSERT_EQ(run.m_channels.size(), channels.size());
        for (size_t i = 0; i < channels.size(); ++i) {
            for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k) {
                SCOPED_TRACE(i);
                EXPECT_EQ(run.m_channels[i].shown[k], shown[i]) << k;
                if (!shown[i])
                    EXPECT_EQ(run.CellText(i, k), wxT("-"));
            }
        }
        // The grounded F7 is F7's own signal: larger than the FP1-F7 difference.
        if (type == CERPTopographicMapping::MAX_MIN_AMPLITUDE)
            EXPECT_GT(run.m_channels[4].value[0], run.m_channels[0].value[0]);
    }
}

} // namespace
