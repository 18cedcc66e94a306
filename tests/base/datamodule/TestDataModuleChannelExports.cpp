// The analysis modules' exports of the data module over blocks in memory: segments around marks,
// RR intervals of a heart-rate channel, stimulus-response files and the eye-tracking
// files, with the questions and messages they give and the failures they report.
#include "CDataModule.h"
#include "MemoryRecording.h"
#include "ZvoErrorCodes.h"
#include "ZvoPromptRecorder.h"
#include "ZvoTestFiles.h"
#include "ZvoTestSupport.h"
#include "ZvoToolCheck.h"

#include "CEyeTrackingExport.h"
#include "CZvoQuestionHook.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Reply = CZvoQuestionHook::Reply;

using zvotest::Mark;
using zvotest::Recording;

std::vector<double> Ramp(int n)
{
    std::vector<double> samples;
    for (int i = 0; i < n; ++i)
        samples.push_back(i);
    return samples;
}

std::string FileText(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string text;
    if (file.IsOpened()) {
        text.resize(static_cast<size_t>(file.Length()));
        file.Read(&text[0], text.size());
    }
    return text;
}

// "time," then the values of the ramp from..to-1 in the "%f" form, each with its comma,
// after `zeros` fields "0,".
std::string SegmentLine(const char* time, int zeros, int from, int to)
{
    std::string line = std::string(time) + ",";
    for (int i = 0; i < zeros; ++i)
        line += "0,";
    for (int i = from; i < to; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "%f,", static_cast<double>(i));
        line += value;
    }
    return line + "\n";
}

// Answers every question of the engine with `reply` and counts them.
class QuestionAnswers
{
public:
    explicit QuestionAnswers(Reply reply)
    {
        CZvoQuestionHook::Set([this, reply](const wxString& title, const wxString& text, bool with_cancel) {
            asked.push_back(title + wxT("|") + text + (with_cancel ? wxT("|cancel") : wxT("")));
            return reply;
        });
    }
    ~QuestionAnswers() { CZvoQuestionHook::Set(nullptr); }
    std::vector<wxString> asked;
};

bool Said(const zvotest::PromptRecorder& prompts, const wxString& text)
{
    for (const auto& box : prompts.asked) {
        if (box.kind == 'b' && box.text == text)
            return true;
    }
    return false;
}

// ---- Segments.

TEST(SegmentExport, WindowsAroundMarksAsOneLineEach)
{
    struct Case
    {
        const char* name;
        std::vector<Mark> marks;
        const char* start_prefix;
        const char* skip_prefix;
        double start, duration;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // 0.2 s into the block, starting 0.5 s before: 30 positions before the block.
        {"padded", {{20, "Stim"}}, "Stim", "", 0.5, 1.0, SegmentLine("2024-03-01 10:00:00.200", 30, 0, 70)},
        // Past the end of the 200 samples: shorter, no zeros after.
        {"short", {{180, "Stim"}}, "Stim", "", 0, 0.5, SegmentLine("2024-03-01 10:00:01.800", 0, 180, 200)},
        // A skip mark at l, one past the last sample written, still leaves it out ...
        {"skip at l", {{20, "Stim"}, {70, "Art"}}, "Stim", "Art", 0.5, 1.0, ""},
        // ... one past l does not.
        {"skip after l",
         {{20, "Stim"}, {71, "Art"}},
         "Stim",
         "Art",
         0.5,
         1.0,
         SegmentLine("2024-03-01 10:00:00.200", 30, 0, 70)},
        // Empty prefixes: every mark opens a segment and none is left out.
        {"empty prefixes",
         {{10, "a"}, {50, "Art"}},
         "",
         "",
         0,
         0.1,
         SegmentLine("2024-03-01 10:00:00.100", 0, 10, 20) + SegmentLine("2024-03-01 10:00:00.500", 0, 50, 60)},
        // Other marks open nothing; a negative start begins after the mark.
        {"after the mark",
         {{10, "Rest"}, {40, "Stim 2"}},
         "Stim",
         "",
         -0.05,
         0.05,
         SegmentLine("2024-03-01 10:00:00.400", 0, 45, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zvotest::TempDir dir;
        Recording recording(100);
        recording.Add(Ramp(200), c.marks);
        QuestionAnswers answers(Reply::No);
        zvotest::PromptRecorder prompts;
        CSegmentExportData settings;
        settings.m_start_mark = wxString::FromUTF8(c.start_prefix);
        settings.m_skip_mark = wxString::FromUTF8(c.skip_prefix);
        settings.m_start = c.start;
        settings.m_duration = c.duration;
        wxString path = dir.File(wxT("seg.csv"));
        EXPECT_EQ(recording.module.ExportEEGSegments(path, settings), 0);
        EXPECT_EQ(FileText(path), c.expected);
        EXPECT_TRUE(Said(prompts, wxT("Exported Segment Data to file.")));
        EXPECT_EQ(recording.module.GetSegmentExportData().m_skip_mark, settings.m_skip_mark);
        EXPECT_DOUBLE_EQ(recording.module.GetSegmentExportData().m_duration, c.duration);
    }
}

TEST(SegmentExport, TwoBlocksInOrderAndTheAppendQuestion)
{
    Recording recording(100);
    recording.Add(Ramp(100), {{10, "Stim"}});
    recording.Add(Ramp(100), {{30, "Stim"}});
    CSegmentExportData settings;
    settings.m_start_mark = wxT("Stim");
    settings.m_duration = 0.05;
    const std::string lines =
        SegmentLine("2024-03-01 10:00:00.100", 0, 10, 15) + SegmentLine("2024-03-01 10:01:00.300", 0, 30, 35);
    struct Case
    {
        Reply reply;
        std::string expected;
        bool said;
    };
    for (const Case& c :
         {Case{Reply::Yes, "old\n" + lines, true}, Case{Reply::No, lines, true}, Case{Reply::Cancel, "old\n", false}}) {
        zvotest::TempDir dir;
        wxString path = dir.File(wxT("seg.csv"));
        ASSERT_TRUE(zvotest::WriteFileBytes(path, "old\n"));
        QuestionAnswers answers(c.reply);
        zvotest::PromptRecorder prompts;
        EXPECT_EQ(recording.module.ExportEEGSegments(path, settings), 0);
        EXPECT_EQ(FileText(path), c.expected);
        EXPECT_EQ(Said(prompts, wxT("Exported Segment Data to file.")), c.said);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0], "Append File|Press Yes to append to the existing file.\n Press No to overwrite "
                                    "the existing file.|cancel");
    }
    // Yes for a file that is not there yet creates it.
    zvotest::TempDir dir;
    wxString path = dir.File(wxT("new.csv"));
    QuestionAnswers answers(Reply::Yes);
    EXPECT_EQ(recording.module.ExportEEGSegments(path, settings), 0);
    EXPECT_EQ(FileText(path), lines);
}

// A channel that no block has: 41, no success, and a replaced file is not left empty.
TEST(SegmentExport, AChannelNoBlockHasIsReportedWithoutSuccess)
{
    Recording recording(100);
    recording.Add(Ramp(100), {{10, "Stim"}});
    CSegmentExportData settings;
    settings.m_channel = 5;
    settings.m_duration = 0.05;
    zvotest::TempDir dir;
    wxString path = dir.File(wxT("seg.csv"));
    QuestionAnswers answers(Reply::No);
    zvotest::PromptRecorder prompts;
    EXPECT_EQ(recording.module.ExportEEGSegments(path, settings), CODE_INVALID_CHANNEL);
    EXPECT_FALSE(Said(prompts, wxT("Exported Segment Data to file.")));
    EXPECT_FALSE(wxFileExists(path));
    // Appended to, the file keeps what it held.
    ASSERT_TRUE(zvotest::WriteFileBytes(path, "old\n"));
    QuestionAnswers append(Reply::Yes);
    EXPECT_EQ(recording.module.ExportEEGSegments(path, settings), CODE_INVALID_CHANNEL);
    EXPECT_EQ(FileText(path), "old\n");
}

// ---- RR intervals of a heart-rate channel.

// One interval per beat of the rate; no rate, a negative one or a gap gives no beat, and a
// rate so high that the step is below one sample still moves on by one.
TEST(RRIntervalExport, OneIntervalPerBeatOfTheRate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        double speed;
        std::vector<double> rates;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // The samples 0, 800 and 1600.
        {"steady", 1000, std::vector<double>(2000, 75.0), "0.800000\n0.800000\n0.800000\n"},
        {"no step",
         10,
         {0, -60, nan, inf, 6000000, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60},
         "0.000010\n1.000000\n1.000000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording recording(c.speed);
        recording.Add(c.rates);
        zvotest::TempDir dir;
        wxString path = dir.File(wxT("rr.csv"));
        EXPECT_EQ(recording.module.ExportRRIntervals(0, 0, 0, path, 0), 0);
        EXPECT_EQ(FileText(path), c.expected);
    }
}

TEST(RRIntervalExport, ThreeBlocksFollowEachOtherInOneFile)
{
    Recording recording(10);
    recording.Add(std::vector<double>(25, 60.0));  // 1 s: samples 0, 10, 20
    recording.Add(std::vector<double>(10, 120.0)); // 0.5 s: samples 0, 5
    recording.Add(std::vector<double>(5, 30.0));   // 2 s: sample 0
    zvotest::TempDir dir;
    wxString path = dir.File(wxT("rr.csv"));
    ASSERT_TRUE(zvotest::WriteFileBytes(path, "older content\n"));
    EXPECT_EQ(recording.module.ExportRRIntervals(0, 0, 0, path, 0), 0);
    EXPECT_EQ(FileText(path), "1.000000\n1.000000\n1.000000\n0.500000\n0.500000\n2.000000\n");
    // A channel the blocks lack writes nothing.
    EXPECT_EQ(recording.module.ExportRRIntervals(0, 0, 7, path, 0), 0);
    EXPECT_EQ(FileText(path), "");
}

// ---- Failures of the files themselves.

TEST(ChannelExports, FilesThatCannotBeWrittenGiveFifteenAndNoSuccess)
{
    Recording recording(100);
    recording.Add(Ramp(3000), {{10, "Stim"}, {1000, "Stim"}, {2000, "Stim"}});
    zvotest::TempDir dir;
    CSegmentExportData segments;
    segments.m_start_mark = wxT("Stim");
    segments.m_duration = 9;
    CStimRespMeasurementSettings stimuli;
    stimuli.m_stimuli.resize(1);
    stimuli.m_stimuli[0].m_name = wxT("tone");
    stimuli.m_stimuli[0].m_mark_mask = wxT("Stim");
    stimuli.m_responses.resize(1);
    stimuli.m_responses[0].m_stop_time = 0.5;
    for (const wxString& target : {dir.File(wxT("no/such/folder/x.csv")), wxString(wxT("/dev/full"))}) {
        SCOPED_TRACE(target.ToStdString());
        QuestionAnswers answers(Reply::No);
        zvotest::PromptRecorder prompts;
        wxString path = target;
        EXPECT_EQ(recording.module.ExportEEGSegments(path, segments), ERROR_OPENING_FOR_WRITING);
        // The ramp read as a heart rate: 60 / i seconds from the first beat on.
        EXPECT_EQ(recording.module.ExportRRIntervals(0, 0, 0, path, 0), ERROR_OPENING_FOR_WRITING);
        EXPECT_TRUE(prompts.asked.empty()) << "no success said";
    }
    EXPECT_TRUE(wxFileName::Exists(wxT("/dev/full"))) << "a device named as the target stays";

    // One stimulus file that cannot be opened: 15 and its path; the others are written.
    stimuli.m_stimuli.resize(2);
    stimuli.m_stimuli[1].m_name = wxT("light");
    stimuli.m_stimuli[1].m_mark_mask = wxT("Stim");
    ASSERT_TRUE(wxMkdir(dir.File(wxT("run_tone.csv"))));
    zvotest::PromptRecorder prompts;
    EXPECT_EQ(recording.module.ExportStimResponseData(dir.Path(), wxT("run"), stimuli), ERROR_OPENING_FOR_WRITING);
    EXPECT_EQ(recording.module.GetUnwrittenExportFiles(), std::vector<wxString>{dir.File(wxT("run_tone.csv"))});
    EXPECT_TRUE(wxFileExists(dir.File(wxT("run_light.csv"))));
    EXPECT_TRUE(prompts.asked.empty()) << "no success said";
}

// ---- Stimulus response: files, header, repositioning and the windows' edges.

TEST(StimResponseExport, OneFilePerStimulusWithItsHeaderOncePerOpenedFile)
{
    Recording recording(100);
    recording.Add(Ramp(100), {{10, "Tone 1"}, {20, "Light"}, {30, "Tone 2", MARK_IMAGE}});
    recording.Add(Ramp(100), {{40, "Tone 3"}});
    CStimRespMeasurementSettings settings;
    settings.m_stimuli.resize(3);
    settings.m_stimuli[0].m_name = wxT("Tone");
    settings.m_stimuli[0].m_mark_mask = wxT("Tone*");
    settings.m_stimuli[1].m_name = wxT("../up/Light:1");
    settings.m_stimuli[1].m_mark_mask = wxT("Light");
    settings.m_stimuli[2].m_name = wxT("None");
    settings.m_stimuli[2].m_mark_mask = wxT("nothing");
    settings.m_responses.resize(1);
    settings.m_responses[0].m_name = wxT("Mean");
    settings.m_responses[0].m_stop_time = 0.05;
    zvotest::TempDir dir;
    zvotest::PromptRecorder prompts;
    EXPECT_EQ(recording.module.ExportStimResponseData(dir.Path(), wxT("run"), settings), 0);
    EXPECT_TRUE(Said(prompts, wxT("Exported Stimulus Response Data to file.")));
    EXPECT_EQ(recording.module.GetStimRespSettings().m_stimuli.size(), 3u);

    const std::string tone = FileText(dir.File(wxT("run_Tone.csv")));
    const std::string header_end = "Time,Mark,Stim Offset(ms),Mean,\n";
    ASSERT_NE(tone.find(header_end), std::string::npos);
    const std::string rows = tone.substr(tone.find(header_end) + header_end.size());
    // The image mark never counts; no repositioning: the offset is "-" for a search of 0
    // samples; the mean of 5 samples of the ramp from the mark on.
    EXPECT_EQ(rows, "2024-03-01 10:00:00.100,Tone 1,-,12,\n2024-03-01 10:01:00.400,Tone 3,-,42,\n");
    // The name stays inside the folder.
    EXPECT_TRUE(wxFileExists(dir.File(wxT("run_.._up_Light_1.csv"))));
    EXPECT_FALSE(wxDirExists(dir.File(wxT("run_.."))));
    // No match: the header alone.
    const std::string none = FileText(dir.File(wxT("run_None.csv")));
    EXPECT_EQ(none.substr(none.size() - header_end.size()), header_end);

    // Appending writes the header again after the old content; Cancel stops at once.
    QuestionAnswers append(Reply::Yes);
    EXPECT_EQ(recording.module.ExportStimResponseData(dir.Path(), wxT("run"), settings), 0);
    const std::string twice = FileText(dir.File(wxT("run_Tone.csv")));
    EXPECT_EQ(twice, tone + tone);
    QuestionAnswers cancel(Reply::Cancel);
    zvotest::PromptRecorder quiet;
    EXPECT_EQ(recording.module.ExportStimResponseData(dir.Path(), wxT("run"), settings), 0);
    EXPECT_EQ(FileText(dir.File(wxT("run_Tone.csv"))), twice);
    EXPECT_TRUE(quiet.asked.empty());
}

// The stimulus moves to where the marker channel first reaches its level within the
// allowed offset, in milliseconds; a window that ends with the last sample is whole, one
// past it or before the block gives "-".
TEST(StimResponseExport, RepositioningAndTheWindowsEdges)
{
    Recording recording(100);
    // The marker channel is the ramp itself: level 25 is reached 15 samples after a mark
    // at 10, so 150 ms; 60 ms allowed finds nothing from a mark at 10 with level 25.
    recording.Add(Ramp(100), {{10, "S"}, {90, "S"}});
    CStimRespMeasurementSettings settings;
    settings.m_stimuli.resize(1);
    settings.m_stimuli[0].m_name = wxT("s");
    settings.m_stimuli[0].m_mark_mask = wxT("S");
    settings.m_marker_channel = 0;
    settings.m_marker_threshold = 25;
    settings.m_max_offset = 200; // ms: 20 samples
    settings.m_responses.resize(3);
    // From the moved stimulus: samples pos .. pos + 9 (time to max 90 ms).
    settings.m_responses[0].m_name = wxT("t");
    settings.m_responses[0].m_measurement = 3;
    settings.m_responses[0].m_stop_time = 0.1;
    // Up to b = pos + 10 and, for the mark at 90, b = 100 = the number of samples.
    settings.m_responses[1].m_name = wxT("max");
    settings.m_responses[1].m_measurement = 1;
    settings.m_responses[1].m_stop_time = 0.1;
    // Starts before the block for every stimulus.
    settings.m_responses[2].m_name = wxT("before");
    settings.m_responses[2].m_start_time = -1;
    settings.m_responses[2].m_stop_time = 0;
    zvotest::TempDir dir;
    EXPECT_EQ(recording.module.ExportStimResponseData(dir.Path(), wxT("r"), settings), 0);
    const std::string text = FileText(dir.File(wxT("r_s.csv")));
    const std::string header_end = "Time,Mark,Stim Offset(ms),t,max,before,\n";
    ASSERT_NE(text.find(header_end), std::string::npos);
    // Mark at 10 moves to 25 (150 ms); the mark at 90 is above the level at once (0 ms).
    EXPECT_EQ(text.substr(text.find(header_end) + header_end.size()),
              "2024-03-01 10:00:00.250,S,150,90,34,-,\n2024-03-01 10:00:00.900,S,0,90,99,-,\n");

    // Too short a search: the stimulus stays and the offset is "-".
    settings.m_max_offset = 100;
    settings.m_responses.resize(1);
    wxString file = dir.File(wxT("r_s.csv"));
    wxRemoveFile(file);
    EXPECT_EQ(recording.module.ExportStimResponseData(dir.Path(), wxT("r"), settings), 0);
    const std::string short_search = FileText(file);
    EXPECT_NE(short_search.find("2024-03-01 10:00:00.100,S,-,90,\n"), std::string::npos) << short_search;
}

// Mark texts with commas, quotes and line breaks stay one field of one line.
TEST(StimResponseExport, AMarkTextIsOneField)
{
    Recording recording(100);
    recording.Add(Ramp(100), {{10, "Tone, \"loud\"\nright"}});
    CStimRespMeasurementSettings settings;
    settings.m_stimuli.resize(1);
    settings.m_stimuli[0].m_name = wxT("t");
    settings.m_stimuli[0].m_mark_mask = wxT("Tone*");
    zvotest::TempDir dir;
    EXPECT_EQ(recording.module.ExportStimResponseData(dir.Path(), wxT("m"), settings), 0);
    const std::string text = FileText(dir.File(wxT("m_t.csv")));
    EXPECT_NE(text.find("\n2024-03-01 10:00:00.100,\"Tone, \"\"loud\"\" right\",-,\n"), std::string::npos) << text;
}

// ---- Eye tracking.

// A block's gaze record showing the images in turn, each for `per_image` samples.
void ShowImages(COnlineBlock& block, const std::vector<const char*>& images, int per_image)
{
    for (const char* image : images) {
        for (int k = 0; k < per_image; ++k) {
            CEyeTrackingData sample;
            sample.m_time = static_cast<float>(block.m_gaze_data.m_gaze_data.size()) / 60.0f;
            sample.m_user_data = wxString::FromUTF8("IMAGE:1920:1080:") + wxString::FromUTF8(image);
            block.m_gaze_data.m_gaze_data.push_back(sample);
        }
    }
}

const wxString EYE_TRACKING_DONE = wxT("Exported EyeTracking Data to file.");

// Three blocks give gaze1.csv to gaze3.csv, one per block in order, each holding its own
// block's rows as python's csv reads them; the success is said once.
TEST(EyeTrackingExport, OneFilePerBlockWithItsRowsReadByCsv)
{
    EXPECT_EQ(CDataModule::EyeTrackingExportNames(wxT("/data/gaze.csv"), 1), std::vector<wxString>{"/data/gaze.csv"});
    EXPECT_EQ(CDataModule::EyeTrackingExportNames(wxT("/data/gaze.csv"), 3),
              (std::vector<wxString>{"/data/gaze1.csv", "/data/gaze2.csv", "/data/gaze3.csv"}));
    Recording recording(100);
    ShowImages(recording.Add(Ramp(10)), {"a.jpg", "b,c.jpg", "d.jpg"}, 3);
    ShowImages(recording.Add(Ramp(10)), {"e.jpg"}, 4); // one image: no row is cut
    ShowImages(recording.Add(Ramp(10)), {"f.jpg", "f.jpg", "g \"q\".jpg", "h.jpg"}, 2);
    zvotest::TempDir dir;
    zvotest::PromptRecorder prompts;
    wxString path = dir.File(wxT("gaze.csv"));
    ASSERT_EQ(recording.module.ExportEyeTrackingData(path), 0);
    EXPECT_TRUE(recording.module.GetUnwrittenExportFiles().empty());
    EXPECT_FALSE(wxFileExists(path)) << "several blocks write only the numbered files";
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(Said(prompts, EYE_TRACKING_DONE));

    long code = -1;
    const wxArrayString said = zvotest::RunToolCheck(
        wxT("gaze_fixture.py"),
        std::vector<wxString>{wxT("exports"), dir.File(wxT("gaze1.csv")), dir.File(wxT("gaze2.csv")),
                              dir.File(wxT("gaze3.csv"))},
        code);
    ASSERT_EQ(code, 0) << wxJoin(said, '\n');
    ASSERT_EQ(said.size(), 3u) << wxJoin(said, '\n');
    // The rows carry the reset measures: a start index of -1 at 100 samples per second.
    // A name holding a comma or quote marks stays one field.
    EXPECT_EQ(said[0].ToStdString(), "gaze1.csv rows 2 images a.jpg|b,c.jpg fields 22 start -0.0100");
    EXPECT_EQ(said[1].ToStdString(), "gaze2.csv rows 0 images  fields 22 start -");
    EXPECT_EQ(said[2].ToStdString(), "gaze3.csv rows 2 images f.jpg|g \"q\".jpg fields 22 start -0.0100");

    // One block writes the chosen name itself, replacing what it held.
    Recording single(100);
    ShowImages(single.Add(Ramp(10)), {"a.jpg", "b.jpg"}, 2);
    ASSERT_TRUE(zvotest::WriteFileBytes(path, "old text that must go\n"));
    ASSERT_EQ(single.module.ExportEyeTrackingData(path), 0);
    // The block without rows wrote the header lines alone.
    const std::string header = FileText(dir.File(wxT("gaze2.csv")));
    EXPECT_EQ(header.rfind("Eyetracking Data Export from Plurimond\nImage,Start Time,", 0), 0u) << header;
    EXPECT_EQ(FileText(path), header +
                                  "a.jpg,-0.0100,-0.0100,0.0,0.000,0.000,0.000,0.000,0.000,0.0,0.0,0.0,0.0,-1.000,0.000,"
                                  "-1.000,0.000,-1.000,0.000,-1.000,0.000,\n");
}

// A file that cannot be written gives 15 and its path, says no success and leaves no
// half-written file; the other blocks' files are written all the same.
TEST(EyeTrackingExport, UnwritableFilesAreNamedAndNoSuccessIsSaid)
{
    Recording one(100);
    ShowImages(one.Add(Ramp(10)), {"a.jpg", "b.jpg"}, 2);
    zvotest::TempDir dir;
    for (const wxString& target : {dir.File(wxT("no/such/folder/gaze.csv")), wxString(wxT("/dev/full"))}) {
        SCOPED_TRACE(target.ToStdString());
        zvotest::PromptRecorder prompts;
        wxString path = target;
        EXPECT_EQ(one.module.ExportEyeTrackingData(path), ERROR_OPENING_FOR_WRITING);
        EXPECT_EQ(one.module.GetUnwrittenExportFiles(), std::vector<wxString>{target});
        EXPECT_TRUE(prompts.asked.empty()) << "no success said";
    }
    EXPECT_TRUE(wxFileName::Exists(wxT("/dev/full"))) << "a device named as the target stays";

    Recording three(100);
    for (int b = 0; b < 3; ++b)
        ShowImages(three.Add(Ramp(10)), {"a.jpg", "b.jpg"}, 2);
    ASSERT_TRUE(wxMkdir(dir.File(wxT("gaze2.csv"))));
    zvotest::PromptRecorder prompts;
    wxString path = dir.File(wxT("gaze.csv"));
    EXPECT_EQ(three.module.ExportEyeTrackingData(path), ERROR_OPENING_FOR_WRITING);
    EXPECT_EQ(three.module.GetUnwrittenExportFiles(), std::vector<wxString>{dir.File(wxT("gaze2.csv"))});
    EXPECT_TRUE(wxFileExists(dir.File(wxT("gaze1.csv"))));
    EXPECT_TRUE(wxFileExists(dir.File(wxT("gaze3.csv"))));
    EXPECT_TRUE(prompts.asked.empty()) << "no success said";
}

} // namespace
