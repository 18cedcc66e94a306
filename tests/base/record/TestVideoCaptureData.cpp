// The video record of a block: its text byte for byte, damaged and missing fields, lines
// after the end, and the offset that moves both derived positions.
#include "CVideoCaptureData.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <string>

namespace {

std::string WrittenVideoRecord(const CVideoCaptureData& record)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(record.WriteFile(out), 0);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

CVideoCaptureData ReadVideoRecord(const std::string& text)
{
    wxMemoryInputStream in(text.data(), text.size());
    CVideoCaptureData record;
    record.m_time_offset = 9;
    EXPECT_EQ(record.ReadFile(in), 0);
    return record;
}

TEST(VideoCaptureData, TheTextByteForByte)
{
    CVideoCaptureData record;
    EXPECT_EQ(WrittenVideoRecord(record),
              "BEGIN_VIDEOCAPTURE_DATA_SETTINGS\nVIDEOCAPTURE_TIME_OFFSET^0.0000000000000000^\n"
              "END_VIDEOCAPTURE_DATA_SETTINGS \n");
    record.m_start_time = wxDateTime(4, wxDateTime::Mar, 2026, 9, 5, 7, 7);
    record.m_time_offset = -1.5f;
    EXPECT_EQ(WrittenVideoRecord(record),
              "BEGIN_VIDEOCAPTURE_DATA_SETTINGS\nSTARTTIME^2026-03-04^09:05:07^007\n"
              "VIDEOCAPTURE_TIME_OFFSET^-1.5000000000000000^\nEND_VIDEOCAPTURE_DATA_SETTINGS \n");
    const CVideoCaptureData back = ReadVideoRecord(WrittenVideoRecord(record));
    EXPECT_EQ(back.m_start_time, record.m_start_time);
    EXPECT_EQ(back.m_start_time.GetMillisecond(), 7);
    EXPECT_FLOAT_EQ(back.m_time_offset, -1.5f);
}

TEST(VideoCaptureData, DamagedAndMissingFields)
{
    struct Case
    {
        const char* what;
        const char* text;
        bool start_set;
        int milliseconds;
        float offset;
    } cases[] = {
        {"no start line", "BEGIN_VIDEOCAPTURE_DATA_SETTINGS\nVIDEOCAPTURE_TIME_OFFSET^0.25^\n", false, 0, 0.25f},
        {"no milliseconds", "STARTTIME^2026-03-04^09:05:07\n", true, 0, 9},
        {"milliseconds not a number", "STARTTIME^2026-03-04^09:05:07^abc\n", true, 0, 9},
        {"a day that does not exist", "STARTTIME^2026-02-30^09:05:07^5\n", false, 0, 9},
        {"an offset that is not a number", "VIDEOCAPTURE_TIME_OFFSET^soon^\n", false, 0, 0},
        {"an offset that is no finite number", "VIDEOCAPTURE_TIME_OFFSET^nan^\n", false, 0, 0},
        {"lines after the end are not read",
         "VIDEOCAPTURE_TIME_OFFSET^2^\nEND_VIDEOCAPTURE_DATA_SETTINGS \nVIDEOCAPTURE_TIME_OFFSET^3^\n", false, 0, 2},
        {"empty", "", false, 0, 9},
    };
    for (const Case& c : cases) {
        const CVideoCaptureData r = ReadVideoRecord(c.text);
        EXPECT_EQ(r.m_start_time.IsValid(), c.start_set) << c.what;
        if (c.start_set) {
            EXPECT_EQ(r.m_start_time.GetMillisecond(), c.milliseconds) << c.what;
            EXPECT_EQ(r.m_start_time.GetHour(), 9) << c.what;
        }
        EXPECT_FLOAT_EQ(r.m_time_offset, c.offset) << c.what;
    }
}

TEST(VideoCaptureData, TheOffsetMovesBothPositionsByItsChange)
{
    CVideoCaptureData r;
    r.m_video_start_in_block = 1.0f;
    r.m_video_start_in_file = 11.0f;
    EXPECT_EQ(r.SetTimeOffset(2.0f), 0);
    EXPECT_EQ(r.SetTimeOffset(0.5f), 0);
    EXPECT_FLOAT_EQ(r.m_time_offset, 0.5f);
    EXPECT_FLOAT_EQ(r.m_video_start_in_block, 1.5f);
    EXPECT_FLOAT_EQ(r.m_video_start_in_file, 11.5f);
}

} // namespace
