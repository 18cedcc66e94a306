// The IMU settings record.
#include "CIMUSettings.h"

#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include "wxCLocaleTextInputStream.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Written(const CIMUSettings& settings)
{
    // EXPECT_EQ is needed here: the ASSERT forms return without a value, so they do not compile in
    // a function that returns a string.
    wxMemoryOutputStream out;
    EXPECT_EQ(settings.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

void Load(CIMUSettings& settings, const std::string& text)
{
    zvotest::TextInput in(text);
    EXPECT_EQ(settings.LoadFile(in.stream), 0);
}

// Copies the fixed slot array into a vector, so that one EXPECT_EQ compares all the slots and
// prints them when they differ.
std::vector<int32_t> Slots(const IMU_Setup& imu)
{
    return std::vector<int32_t>(imu.m_channel_index, imu.m_channel_index + IMU_Setup::NUM_CHANNELS);
}

TEST(IMUSettings, OneIMUWithItsAccelerationsIsThreeLinesAndComesBack)
{
    CIMUSettings settings;
    settings.m_max_acceleration = 4;
    settings.m_imu_vector.resize(1);
    for (int slot = 0; slot < 3; ++slot)
        settings.m_imu_vector[0].m_channel_index[slot] = slot;
    // The points are measured data and not settings: two are present here, yet nothing of them
    // appears in the text, and the loaded IMU has none.
    settings.m_imu_vector[0].m_points.resize(2);
    const std::string text = Written(settings);
    // The literals are split after \x1D because a hex escape takes in every hex digit that
    // follows: "\x1D4" would be one character. Before "-1" no split is needed. The six slots left
    // alone are written as -1, so a vector line has nine fields.
    EXPECT_EQ(text, "BEGIN_IMU_Settings:\x1D"
                    "4\x1D\n"
                    "IMU_Settings_VECTOR:\x1D"
                    "0\x1D"
                    "1\x1D"
                    "2\x1D-1\x1D-1\x1D-1\x1D-1\x1D-1\x1D-1\x1D\n"
                    "END_IMU_Settings:\n");
    CIMUSettings back;
    Load(back, text);
    EXPECT_EQ(back.m_max_acceleration, 4);
    ASSERT_EQ(back.m_imu_vector.size(), 1u);
    EXPECT_EQ(Slots(back.m_imu_vector[0]), (std::vector<int32_t>{0, 1, 2, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(back.m_imu_vector[0].m_points.empty());

    // Without an IMU there is no vector line at all, just the begin line with the acceleration and
    // the end line.
    CIMUSettings none;
    none.m_max_acceleration = 9;
    EXPECT_EQ(Written(none), "BEGIN_IMU_Settings:\x1D"
                             "9\x1D\nEND_IMU_Settings:\n");
}

TEST(IMUSettings, ShortLongAndMissingRecords)
{
    CIMUSettings settings;
    settings.m_max_acceleration = 6;
    settings.m_imu_vector.resize(3);
    // Loading drops the three IMUs even though no record is found, while the acceleration keeps
    // its 6 because only a begin line replaces it.
    Load(settings, "no record here\n");
    EXPECT_TRUE(settings.m_imu_vector.empty());
    EXPECT_EQ(settings.m_max_acceleration, 6);

    // The first vector line is short, so slots 3 to 8 stay -1. The second has twelve fields, of
    // which the first nine are kept. In the third, the empty field and the "x" read as -1 without
    // shifting the 3 out of slot 2. The second begin line replaces the acceleration but keeps the
    // IMUs read before it, and the vector line after the end line is not read.
    Load(settings, "BEGIN_IMU_Settings:\x1D"
                   "2\x1D\n"
                   "IMU_Settings_VECTOR:\x1D"
                   "5\x1D"
                   "6\x1D"
                   "7\n"
                   "IMU_Settings_VECTOR:\x1D"
                   "1\x1D"
                   "2\x1D"
                   "3\x1D"
                   "4\x1D"
                   "5\x1D"
                   "6\x1D"
                   "7\x1D"
                   "8\x1D"
                   "9\x1D"
                   "10\x1D"
                   "11\x1D"
                   "12\x1D\n"
                   "IMU_Settings_VECTOR:\x1D\x1Dx\x1D"
                   "3\n"
                   "BEGIN_IMU_Settings:\x1D"
                   "12\x1D\n"
                   "END_IMU_Settings:\n"
                   "IMU_Settings_VECTOR:\x1D"
                   "1\n");
    EXPECT_EQ(settings.m_max_acceleration, 12) << "the later begin line wins";
    ASSERT_EQ(settings.m_imu_vector.size(), 3u) << "the end line ends the reading";
    EXPECT_EQ(Slots(settings.m_imu_vector[0]), (std::vector<int32_t>{5, 6, 7, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Slots(settings.m_imu_vector[1]), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Slots(settings.m_imu_vector[2]), (std::vector<int32_t>{-1, -1, 3, -1, -1, -1, -1, -1, -1}));
}

// The orientation display divides by the maximum acceleration: a record from outside is held
// to the dialog's 1 to 100, so 0 never divides by zero and a negative value never mirrors.
TEST(IMUSettings, MaximumAccelerationFromAFileIsHeldToOneToAHundred)
{
    // Values below 1 become 1 and values above 100 become 100; both limits themselves pass
    // unchanged, as does 37 between them.
    const struct
    {
        const char* field;
        int32_t expected;
    } cases[] = {{"0", 1}, {"-4", 1}, {"1", 1}, {"37", 37}, {"100", 100}, {"101", 100}, {"2147483647", 100}};
    for (const auto& c : cases) {
        CIMUSettings settings;
        Load(settings, std::string("BEGIN_IMU_Settings:\x1D") + c.field + "\x1D\nEND_IMU_Settings:\n");
        EXPECT_EQ(settings.m_max_acceleration, c.expected) << c.field;
    }
}

// An older "Views.txt" has no IMU record: the reader stops at the piece's "END_FILE" and
// leaves what follows it to the next reader.
TEST(IMUSettings, APieceWithoutTheRecordStopsAtItsEndLine)
{
    zvotest::TextInput in("END_StimRespMeasurementSettings:\r\nEND_FILE\r\nNEXT_PIECE\r\n");
    CIMUSettings settings;
    settings.m_max_acceleration = 5;
    settings.m_imu_vector.resize(2);
    EXPECT_EQ(settings.LoadFile(in.stream), 0);
    EXPECT_TRUE(settings.m_imu_vector.empty());
    EXPECT_EQ(settings.m_max_acceleration, 5);
    // This second text stream starts at the byte where LoadFile left the shared stream. If the
    // loader read ahead past the "END_FILE" line, "NEXT_PIECE" would be lost or cut here.
    wxCLocaleTextInputStream rest(in.stream, wxT(" \t"), wxConvUTF8);
    EXPECT_EQ(rest.ReadLine(), wxT("NEXT_PIECE"));

    // CR LF record lines read as LF ones.
    zvotest::TextInput crlf("BEGIN_IMU_Settings:\x1D"
                            "3\x1D\r\nIMU_Settings_VECTOR:\x1D"
                            "4\x1D\r\nEND_IMU_Settings:\r\nEND_FILE\r\n");
    // The same object is loaded again, so the 3 replaces the kept 5, and a CR left on a line would
    // show up in the fields or keywords.
    EXPECT_EQ(settings.LoadFile(crlf.stream), 0);
    EXPECT_EQ(settings.m_max_acceleration, 3);
    ASSERT_EQ(settings.m_imu_vector.size(), 1u);
    EXPECT_EQ(Slots(settings.m_imu_vector[0]), (std::vector<int32_t>{4, -1, -1, -1, -1, -1, -1, -1, -1}));
}

} // namespace
