// The tracker's <REC ... /> records turned into samples and the live log, split and joined
// records, missing attributes, a closed log, numbers in a comma-decimal locale; the export
// rows cut at each new image and their lines.
#include "CGazePointData.h"
#include "ZvoTestSupport.h"
#include "ZvoToolCheck.h"

#include <wx/ffile.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zvotest::TempDir;

// One record in the tracker's attribute order.
wxString Record(double time, const char* user = "", const char* lpv = "1", const char* extra = "")
{
    // The pupils come out as products: LPD 25.0 by LPS 0.9 gives 22.5 on the left, RPD 20.0 by RPS
    // 1.0 gives 20 on the right, and an LPV of 0 turns the left one to 0. The user text goes in as
    // it is, so a caller that wants & or < in it has to pass the entities. The time is printed
    // with the C locale's decimal sign, so a test under a comma locale must spell its record out.
    return wxString::Format("<REC TIME=\"%.3f\" FPOGX=\"0.5\" FPOGY=\"0.25\" FPOGS=\"1.0\" FPOGD=\"0.2\" "
                            "FPOGID=\"7\" FPOGV=\"1\" BPOGX=\"0.4\" BPOGY=\"0.6\" BPOGV=\"1\" LPOGX=\"0.1\" "
                            "LPOGY=\"0.2\" LPOGV=\"1\" BKID=\"3\" USER=\"%s\" LPD=\"25.0\" LPS=\"0.9\" LPV=\"%s\" "
                            "RPD=\"20.0\" RPS=\"1.0\" RPV=\"1\"%s />\r\n",
                            time, user, lpv, extra);
}

// Gives a test its own directory, an open log in it and an empty record. The order of the fields
// matters: members are destroyed from the last to the first, so the log is closed before its
// directory object goes.
class GazeParse : public ::testing::Test
{
protected:
    GazeParse()
    {
        log.open(dir.File("gaze.log").ToStdString());
        // A stream starts with the global C++ locale, so the classic one is set before the first
        // write; the expected log lines need a point as decimal sign and no grouping of digits.
        log.imbue(std::locale::classic());
    }
    std::string LogText()
    {
        // Written characters can still sit in the stream's buffer, and without the flush the file
        // could be read short. The log stays open, so a test can go on parsing into it.
        log.flush();
        return zvotest::FileBytes(dir.File("gaze.log"));
    }

    TempDir dir;
    std::wofstream log;
    CGazePointData record;
};

TEST_F(GazeParse, RecordsBecomeSamplesInTextOrderWithTheirPupils)
{
    ASSERT_EQ(record.ParseEyeTrackingString(Record(1.5, "IMAGE:10:20:/pics/a.jpg") + Record(1.6, "", "0"), log), 0);
    EXPECT_TRUE(record.m_new_data);
    ASSERT_EQ(record.m_gaze_data.size(), 2u);
    // The reference into the vector holds as long as no sample is added to this record; the parse
    // further down fills another one.
    const CEyeTrackingData& d = record.m_gaze_data[0];
    EXPECT_FLOAT_EQ(d.m_time, 1.5f);
    EXPECT_FLOAT_EQ(d.m_fpog_y, 0.25f);
    EXPECT_FLOAT_EQ(d.m_fpog_id, 7.0f);
    EXPECT_FLOAT_EQ(d.m_bpog_y, 0.6f);
    EXPECT_EQ(d.m_user_data, "IMAGE:10:20:/pics/a.jpg");
    EXPECT_FLOAT_EQ(d.m_left_pupil, 22.5f);
    EXPECT_FLOAT_EQ(d.m_right_pupil, 20.0f);
    // Layout 2 leaves the eyes' own points and the blinks at 0.
    EXPECT_EQ(d.m_lpog_x, 0.0f);
    EXPECT_EQ(d.m_blink_id, 0.0f);
    // The second record has the same LPD and LPS as the first and differs in its LPV of 0, which
    // is what takes the pupil to 0.
    EXPECT_EQ(record.m_gaze_data[1].m_left_pupil, 0.0f);

    // Layout 1 takes them.
    CGazePointData first_layout;
    first_layout.m_data_version = 1;
    // The layout has to be set before parsing, as it decides which attributes are taken over into
    // a sample.
    first_layout.ParseEyeTrackingString(Record(2.0), log);
    ASSERT_EQ(first_layout.m_gaze_data.size(), 1u);
    EXPECT_FLOAT_EQ(first_layout.m_gaze_data[0].m_lpog_y, 0.2f);
    EXPECT_FLOAT_EQ(first_layout.m_gaze_data[0].m_blink_id, 3.0f);

    // The log's lines read back as the record's own text form.
    const std::string text = LogText();
    // The log holds three sample lines by now, two from record and one from first_layout, so the
    // line is searched for. Its points have five decimals and its pupils three, while the time and
    // the ids go without padding; the last field too is followed by a separator.
    EXPECT_NE(
        text.find("1.5^0.50000^0.25000^1.00000^0.20000^7^1^0.40000^0.60000^1^IMAGE:10:20:/pics/a.jpg^22.500^20.000^\n"),
        std::string::npos)
        << text;
}

TEST_F(GazeParse, ARecordCutAtTheEndOfATextIsCompletedByTheNext)
{
    const wxString whole = Record(3.25, "IMAGE:0:0:b") + Record(3.5);
    // The first BPOGY belongs to the first record, so the first piece ends behind that record's
    // BPOGX and holds no "/>" yet.
    const size_t cut = whole.find("BPOGY");
    record.ParseEyeTrackingString(whole.substr(0, cut), log);
    EXPECT_TRUE(record.m_gaze_data.empty());
    // This piece opens in the middle of the first record, without its "<REC", so two samples can
    // come out only if the parser kept the head from the call before.
    record.ParseEyeTrackingString(whole.substr(cut), log);
    ASSERT_EQ(record.m_gaze_data.size(), 2u);
    EXPECT_FLOAT_EQ(record.m_gaze_data[0].m_bpog_y, 0.6f);
    EXPECT_EQ(record.m_gaze_data[0].m_user_data, "IMAGE:0:0:b");
    EXPECT_FLOAT_EQ(record.m_gaze_data[1].m_time, 3.5f);

    // Texts without a record add nothing but still mark new data.
    record.m_new_data = false;
    record.ParseEyeTrackingString("<ACK ID=\"ENABLE_SEND_DATA\" STATE=\"1\" />", log);
    EXPECT_TRUE(record.m_new_data);
    EXPECT_EQ(record.m_gaze_data.size(), 2u);
}

// A cut record that the next text does not end before a new record begins is no sample,
// whether the new record follows at once or after more of the cut one's attributes.
TEST_F(GazeParse, ACutRecordFollowedByANewRecordIsDropped)
{
    // The 40 characters end inside the value of FPOGY, after its "0.2". TIME 7.000 is therefore in
    // the cut piece while USER is not, and the time is what would betray a sample mixed from both
    // records.
    const wxString cut = Record(7.0, "IMAGE:0:0:cut").substr(0, 40);
    for (const wxString& next : {Record(7.5), wxString(" FPOGX=\"0.1\" ") + Record(7.5)}) {
        SCOPED_TRACE(next.ToStdString());
        // The unfinished text is kept inside the object between calls, so a record used for both
        // rounds would carry one round's rest into the other.
        CGazePointData pieces;
        pieces.ParseEyeTrackingString(cut, log);
        pieces.ParseEyeTrackingString(next, log);
        ASSERT_EQ(pieces.m_gaze_data.size(), 1u);
        EXPECT_FLOAT_EQ(pieces.m_gaze_data[0].m_time, 7.5f);
        EXPECT_TRUE(pieces.m_gaze_data[0].m_user_data.empty());
    }
}

// Wherever a text is cut, inside "<REC", inside "/>" or between them, the two pieces
// give the same samples as the whole.
TEST_F(GazeParse, EveryCutOfATextGivesTheSameSamples)
{
    const wxString whole = Record(1.25, "IMAGE:0:0:a") + Record(1.5, "IMAGE:0:0:b");
    // The cut runs from 0 up to the length itself, so at both ends one of the two pieces is empty
    // and must change nothing.
    for (size_t cut = 0; cut <= whole.length(); ++cut) {
        SCOPED_TRACE(cut);
        CGazePointData pieces;
        pieces.ParseEyeTrackingString(whole.substr(0, cut), log);
        pieces.ParseEyeTrackingString(whole.substr(cut), log);
        ASSERT_EQ(pieces.m_gaze_data.size(), 2u);
        EXPECT_FLOAT_EQ(pieces.m_gaze_data[0].m_time, 1.25f);
        EXPECT_FLOAT_EQ(pieces.m_gaze_data[1].m_time, 1.5f);
        // RPD and RPS stand near the end of a record, so this value shows that the second record
        // was joined down to its last attributes.
        EXPECT_FLOAT_EQ(pieces.m_gaze_data[1].m_right_pupil, 20.0f);
        EXPECT_EQ(pieces.m_gaze_data[1].m_user_data, "IMAGE:0:0:b");
    }
    // Three pieces, the middle one all inside the second record's "<REC".
    const size_t second = whole.find("<REC", 1);
    CGazePointData three;
    // The pieces end in "<", hold "RE" and begin with "C TIME", so the kept rest has to grow over
    // two calls before the record's start can be recognised.
    three.ParseEyeTrackingString(whole.substr(0, second + 1), log);
    three.ParseEyeTrackingString(whole.substr(second + 1, 2), log);
    three.ParseEyeTrackingString(whole.substr(second + 3), log);
    ASSERT_EQ(three.m_gaze_data.size(), 2u);
    EXPECT_FLOAT_EQ(three.m_gaze_data[1].m_time, 1.5f);
}

TEST_F(GazeParse, AMissingAttributeIsZeroNotTheNextRecordsValue)
{
    // This record ends after USER. The search for FPOGY or LPD must stop at its "/>", or it would
    // find the 0.25 and the 25.0 of the record behind it. The entities in USER are turned back
    // into their characters.
    const wxString lacking = "<REC TIME=\"1.0\" FPOGX=\"0.3\" USER=\"a&amp;b &lt;c&gt; &quot;d&quot;\" />";
    record.ParseEyeTrackingString(lacking + Record(2.0), log);
    ASSERT_EQ(record.m_gaze_data.size(), 2u);
    const CEyeTrackingData& d = record.m_gaze_data[0];
    EXPECT_FLOAT_EQ(d.m_fpog_x, 0.3f);
    EXPECT_EQ(d.m_fpog_y, 0.0f);
    EXPECT_EQ(d.m_left_pupil, 0.0f);
    EXPECT_EQ(d.m_user_data, "a&b <c> \"d\"");
    EXPECT_FLOAT_EQ(record.m_gaze_data[1].m_fpog_y, 0.25f);
}

TEST_F(GazeParse, AClosedLogKeepsEverySample)
{
    // The stream was never opened, so whatever is written to it fails; the samples must not depend
    // on that.
    std::wofstream closed;
    record.ParseEyeTrackingString(Record(1.0) + Record(1.1), closed);
    EXPECT_EQ(record.m_gaze_data.size(), 2u);
    EXPECT_TRUE(record.m_new_data);
}

TEST_F(GazeParse, NumbersAreReadWithAPointWhateverTheLocaleAndMustBeFinite)
{
    // The locale has to be in force before the parse, as a C number reader would then take the
    // comma for the decimal sign and read "0,5" as 0.5. On a machine without this locale the test
    // ends as skipped.
    zvotest::ScopedNumericLocale locale("de_DE.utf8");
    if (!locale.IsOk())
        GTEST_SKIP() << "de_DE.utf8 is not installed";
    // "nan" and "inf" are spellings that C's number reading accepts, and 1e400 lies beyond the
    // largest double, about 1.8e308; all three have to become 0. An exponent is read, so 2.5e1 by
    // a scale of 1 makes a pupil of 25.
    record.ParseEyeTrackingString("<REC TIME=\"4.75\" FPOGX=\"0,5\" FPOGY=\"nan\" FPOGS=\"inf\" FPOGD=\"1e400\" "
                                  "BPOGX=\"-0.125\" LPD=\"2.5e1\" LPS=\"1\" LPV=\"1\" />",
                                  log);
    ASSERT_EQ(record.m_gaze_data.size(), 1u);
    const CEyeTrackingData& d = record.m_gaze_data[0];
    EXPECT_FLOAT_EQ(d.m_time, 4.75f);
    EXPECT_FLOAT_EQ(d.m_fpog_x, 0.0f); // "0,5": the number ends at the comma
    EXPECT_EQ(d.m_fpog_y, 0.0f);
    EXPECT_EQ(d.m_fpog_start, 0.0f);
    EXPECT_EQ(d.m_fpog_duration, 0.0f);
    EXPECT_FLOAT_EQ(d.m_bpog_x, -0.125f);
    EXPECT_FLOAT_EQ(d.m_left_pupil, 25.0f);
    // The log keeps its point because its stream has a locale of its own.
    EXPECT_NE(LogText().find("4.75^"), std::string::npos);
}

TEST_F(GazeParse, TheLogHeadAndItsSamplesReadBackAsARecord)
{
    record.m_eyetracker_name = "GP3";
    record.m_screen_width = 1920;
    // The head takes its values from the record at the time of this call, so they are set first,
    // and it has to stand in the log before the samples.
    record.WriteHeader(log);
    record.ParseEyeTrackingString(Record(5.0, "COLOR:red") + Record(5.5), log);
    const std::string text = LogText();
    EXPECT_EQ(text.find("BEGIN_GAZEPOINT_SETTINGS \n"), 0u);
    // The log's head writes the plain number 3, where WriteFile writes 3 with sixteen decimals;
    // the reader takes both.
    EXPECT_NE(text.find("USEREYETRACKERSETTING_GAZE_DURATION^3^\n"), std::string::npos);
    EXPECT_EQ(text.find("HEATMAP_MAX"), std::string::npos);
    wxMemoryInputStream in(text.data(), text.size());
    CGazePointData back;
    back.ReadFile(in, nullptr);
    EXPECT_EQ(back.m_eyetracker_name, "GP3");
    EXPECT_EQ(back.m_screen_width, 1920.0f);
    ASSERT_EQ(back.m_gaze_data.size(), 2u);
    EXPECT_EQ(back.m_gaze_data[0].m_user_data, "COLOR:red");
    // The log holds the finished product 22.5 and no scale, so nothing is multiplied again on
    // reading.
    EXPECT_FLOAT_EQ(back.m_gaze_data[1].m_left_pupil, 22.5f);
}

TEST(EyeTrackingExport, RowsAreCutAtEachNewImage)
{
    CGazePointData record;
    // A row is closed when an image with another name begins. The empty text, the repeated "a" and
    // the colour close nothing, "b" closes the row of "a", and "c" closes that of "b". Nothing
    // follows "c", so it has no row: two rows from six samples.
    for (const char* user : {"IMAGE:0:0:a", "", "IMAGE:0:0:a", "COLOR:blue", "IMAGE:0:0:b", "IMAGE:0:0:c"}) {
        CEyeTrackingData d;
        d.m_user_data = user;
        record.m_gaze_data.push_back(d);
    }
    record.CreateEyeTrackingExportVector();
    ASSERT_EQ(record.m_export_vector.size(), 2u);
    EXPECT_EQ(record.m_export_vector[0].m_image_name, "a");
    EXPECT_EQ(record.m_export_vector[1].m_image_name, "b");
    EXPECT_EQ(record.m_export_vector[0].m_start_index, -1);

    // What is left is "a", an empty text and "a", with no change of image. An empty result also
    // shows that the two rows of the first call were cleared.
    record.m_gaze_data.resize(3);
    record.CreateEyeTrackingExportVector();
    EXPECT_TRUE(record.m_export_vector.empty());
}

TEST(EyeTrackingExport, HeaderAndRowsAreTheExportsLines)
{
    wxMemoryOutputStream out;
    ASSERT_TRUE(CEyeTrackingExport::WriteHeader(out));
    CEyeTrackingExport row;
    // A row without a name is written as No-Image, and its start and stop of -1 are divided by the
    // second argument: -1 / 1000 gives -0.0010. In the same way 1500 and 2750 become 1.5000 and
    // 2.7500 below.
    ASSERT_TRUE(row.WriteData(out, 1000.0));
    row.m_image_name = "/pics/a.jpg";
    row.m_start_index = 1500;
    row.m_stop_index = 2750;
    // Index 2 is the third area, so 0.250 turns up under "Time to AOI3"; the untouched areas keep
    // -1.000.
    row.m_time_to_aoi[2] = 0.25f;
    row.m_channel_values = {1.5f};
    ASSERT_TRUE(row.WriteData(out, 1000.0));
    // CopyTo fills a buffer that must already have its full length.
    std::string text(out.GetSize(), '\0');
    out.CopyTo(text.data(), text.size());
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Eyetracking Data Export from Plurimond");
    std::getline(lines, line);
    EXPECT_EQ(line, "Image,Start Time, Stop Time, Gaze Distance, Max Fixation Duration, Max Velocity, Mean "
                    "Velocity,Xpos,YPos,Mean Left Pupil Diameter,Max Left Pupil Diameter,Mean Right Pupil "
                    "Diameter,Max Right Pupil Diameter,Time to AOI1,Time in AOI1,Time to AOI2,Time in AOI2,Time to "
                    "AOI3,Time in AOI3,Time to AOI4,Time in AOI4,");
    std::getline(lines, line);
    EXPECT_EQ(line, "No-Image,-0.0010,-0.0010,0.0,0.000,0.000,0.000,0.000,0.000,0.0,0.0,0.0,0.0,-1.000,0.000,-1.000,"
                    "0.000,-1.000,0.000,-1.000,0.000,");
    std::getline(lines, line);
    EXPECT_EQ(line, "/pics/a.jpg,1.5000,2.7500,0.0,0.000,0.000,0.000,0.000,0.000,0.0,0.0,0.0,0.0,-1.000,0.000,-1.000,"
                    "0.000,0.250,0.000,-1.000,0.000,1.500,");

    // Two channel columns close the header, each with a comma and a blank.
    wxMemoryOutputStream more;
    CEyeTrackingExport::WriteHeader(more, {{"A", 0, 0, 0, 0}, {"B", 1, 0, 0, 0}});
    std::string header(more.GetSize(), '\0');
    more.CopyTo(header.data(), header.size());
    EXPECT_NE(header.find("Time in AOI4,A, B, \n"), std::string::npos) << header;
}

// A stream that is in error from the start.
class BrokenOutput : public wxOutputStream
{
public:
    // The error is set before anything is written, so the code under test has to ask for the
    // stream's state first.
    BrokenOutput() { m_lasterror = wxSTREAM_WRITE_ERROR; }
    size_t written = 0;

protected:
    // Claims success and counts the bytes, so a write that is tried in spite of the error shows up
    // in written.
    size_t OnSysWrite(const void*, size_t size) override
    {
        written += size;
        return size;
    }
};

TEST(EyeTrackingExport, AStreamInErrorGetsNothing)
{
    BrokenOutput broken;
    EXPECT_FALSE(CEyeTrackingExport::WriteHeader(broken));
    EXPECT_FALSE(CEyeTrackingExport().WriteData(broken, 100.0));
    EXPECT_EQ(broken.written, 0u);
}

} // namespace

// The tracker's records as a script writes them, fed in uneven pieces; the export rows and
// the live log as python's csv reads them.
TEST(EyeTrackingExport, TrackerRecordsToExportAndLogReadByCsv)
{
    TempDir dir;
    const wxString records = dir.File("records.txt");
    // Starts at a value other than 0, so a run that leaves it unset is not taken for a success.
    long code = -1;
    wxArrayString said =
        zvotest::RunToolCheck(wxT("gaze_fixture.py"), std::vector<wxString>{wxT("records"), records}, code);
    ASSERT_EQ(code, 0) << wxJoin(said, '\n');
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0].ToStdString(), "records 32 images a.jpg|b&c.jpg|a.jpg|d.jpg");
    wxString text;
    ASSERT_TRUE(wxFFile(records).ReadAll(&text, wxConvUTF8));

    const wxString log_path = dir.File("gaze.log");
    CGazePointData record;
    {
        // The block ends the stream's life, which flushes and closes the log before the script
        // opens it.
        std::wofstream log(log_path.ToStdString());
        log.imbue(std::locale::classic());
        record.WriteHeader(log);
        // Pieces of 7, 61, 163 and 409 characters in turn cut records anywhere.
        const size_t sizes[] = {7, 61, 163, 409};
        // The step uses k before k is raised, so it equals the length of the piece just parsed:
        // the pieces start at 0, 7, 68, 231, 640 and so on, with no gap or overlap. Mid shortens
        // the last one to what is left.
        for (size_t at = 0, k = 0; at < text.length(); at += sizes[k % 4], ++k)
            record.ParseEyeTrackingString(text.Mid(at, sizes[k % 4]), log);
    }
    // The script's last line below fits this count: 32 samples have 31 steps between them, and 0.5
    // + 31/60 = 1.01667.
    ASSERT_EQ(record.m_gaze_data.size(), 32u);

    record.CreateEyeTrackingExportVector();
    const wxString export_path = dir.File("export.csv");
    {
        // This block likewise closes the export before the script reads it.
        wxFileOutputStream out(export_path);
        ASSERT_TRUE(CEyeTrackingExport::WriteHeader(out));
        // Without channel values a row has 21 values, and each is followed by a comma, so a csv
        // reader sees 22 fields, the last one empty.
        for (const CEyeTrackingExport& row : record.m_export_vector)
            ASSERT_TRUE(row.WriteData(out, 60.0));
    }
    said =
        zvotest::RunToolCheck(wxT("gaze_fixture.py"), std::vector<wxString>{wxT("check"), export_path, log_path}, code);
    ASSERT_EQ(code, 0) << wxJoin(said, '\n');
    ASSERT_EQ(said.size(), 2u) << wxJoin(said, '\n');
    // One row per image shown, the repeated one twice; the last image's row is not cut yet.
    EXPECT_EQ(said[0].ToStdString(), "rows 3 images /stimuli/a.jpg|/stimuli/b&c.jpg|/stimuli/a.jpg fields 22");
    // Every sample logged; the fourth has its left pupil marked invalid.
    EXPECT_EQ(said[1].ToStdString(), "samples 32 first 0.5 last 1.01667 pupils 0.000|20.000 users 3");
}
