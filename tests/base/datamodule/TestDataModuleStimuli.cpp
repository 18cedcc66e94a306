// Stimuli found again in a recording: the picture or colour at the media cursor, the media
// folder's file a mark names, the stimulus at a file time; the kind of a stimulus file.
#include "DataModuleTestPeer.h"
#include "TimelineFixture.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <iterator>

namespace {

using P = CDataModuleTestPeer;
using timeline::TimelineTest;

void WriteStimulusFixture(const wxString& path)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(wxT("x"));
}

MarkValueTime StimulusMarkAt(double time, MARK_TYPE type, const wxString& text)
{
    MarkValueTime mark;
    mark.m_time = time;
    mark.m_type = type;
    mark.m_text = text;
    return mark;
}

TEST(DataModuleStimuli, KindByExtensionInAnyCase)
{
    using K = CDataModule::StimulusKind;
    const struct
    {
        const char* path;
        K kind;
    } cases[] = {
        {"/m/beep.wav", K::SOUND}, {"/m/BEEP.WAV", K::SOUND},     {"clip.mp4", K::MEDIA},   {"clip.AVI", K::MEDIA},
        {"song.Mp3", K::MEDIA},    {"old.wmv", K::MEDIA},         {"face.png", K::PICTURE}, {"face.JPG", K::PICTURE},
        {"noext", K::PICTURE},     {"wav.dir/x.bmp", K::PICTURE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDataModule::StimulusKindOf(c.path), c.kind) << c.path;
}

class DataModuleStimuliAtCursor : public TimelineTest
{
};

// A picture at 1 s and a colour at 2 s of a file of three blocks (10 s, 5 s, 20 s), a
// second picture at 12 s in the second block; the list is not in time order.
TEST_F(DataModuleStimuliAtCursor, LastStimulusMarkBeforeTheMiddleOfTheDisplay)
{
    Build(timeline::ThreeBlocks());
    std::vector<MarkValueTime>& marks = P::m_mark_time_vector(*module);
    marks = {StimulusMarkAt(12.0, MARK_IMAGE, "second.png"), StimulusMarkAt(1.0, MARK_IMAGE, "first.png"),
             StimulusMarkAt(1.2, MARK_ORDINARY, "note"), StimulusMarkAt(2.0, MARK_COLOUR, "red")};
    const struct
    {
        double middle;
        MARK_TYPE kind;
        const char* text;
    } cases[] = {
        {0.5, MARK_ORDINARY, ""},  {1.0, MARK_ORDINARY, ""},         {1.5, MARK_IMAGE, "first.png"},
        {2.5, MARK_COLOUR, "red"}, {13.0, MARK_IMAGE, "second.png"}, {34.0, MARK_IMAGE, "second.png"},
    };
    for (const auto& c : cases) {
        ShowWindow(c.middle - 0.5, 1.0);
        module->GetDisplayWindow().m_media_cursor_location = 0.1f;
        wxString text = wxT("stale");
        EXPECT_EQ(module->StimulusMarkAtMediaCursor(text), c.kind) << c.middle;
        EXPECT_EQ(text, c.text) << c.middle;
        EXPECT_FLOAT_EQ(module->GetDisplayWindow().m_media_cursor_location, 0.5f);
    }
    marks.clear();
    wxString text;
    EXPECT_EQ(module->StimulusMarkAtMediaCursor(text), MARK_ORDINARY) << "a file without marks";
}

// The stimulus of each block, by the block's own samples: block 0 at 100/s, block 1 at
// 1000/s; a file time past the last block finds nothing.
TEST_F(DataModuleStimuliAtCursor, StimulusAtAFileTimeIsFoundInTheBlockThatHoldsIt)
{
    Build(timeline::ThreeBlocks());
    auto& blocks = P::m_block_list(*module);
    COnlineBlock& first = *blocks.front();
    COnlineBlock& second = **std::next(blocks.begin());
    first.m_marks.emplace_back("face.png", 0, 100, -1, true, MARK_IMAGE);    // 1 s
    first.m_marks.emplace_back("green", 0, 300, -1, true, MARK_COLOUR);      // 3 s
    second.m_marks.emplace_back("house.png", 1, 2000, -1, true, MARK_IMAGE); // 12 s
    const struct
    {
        double t;
        bool found;
        bool image;
        const char* text;
    } cases[] = {
        {0.5, false, false, ""},  {2.0, true, true, "face.png"},   {5.0, true, false, "green"},
        {11.0, false, false, ""}, {13.0, true, true, "house.png"}, {16.0, false, false, ""},
        {40.0, false, false, ""},
    };
    for (const auto& c : cases) {
        wxString text;
        bool image = false;
        EXPECT_EQ(module->StimulusAtFileTime(c.t, text, image), c.found) << c.t;
        EXPECT_EQ(text, c.text) << c.t;
        if (c.found)
            EXPECT_EQ(image, c.image) << c.t;
    }
    // A negative time is the middle of the display.
    ShowWindow(1.5, 1.0);
    wxString text;
    bool image = false;
    EXPECT_TRUE(module->StimulusAtFileTime(-1, text, image));
    EXPECT_EQ(text, "face.png");
}

TEST(DataModuleStimuli, MarkTextsFindFilesOnlyInsideTheMediaFolder)
{
    zvotest::TempDir temp;
    CDataModule module;
    P::m_user_folder(module) = temp.File("user");
    const wxString media = module.GetMediaFolder();
    ASSERT_TRUE(wxFileName::Mkdir(media, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    WriteStimulusFixture(media + "/face.png");
    WriteStimulusFixture(media + "/tree.jpeg");
    ASSERT_TRUE(wxMkdir(media + "/house.dir"));
    // A file beside the media folder, which a "../" text would reach.
    WriteStimulusFixture(temp.File("user/cur_file/secret.png"));
    const struct
    {
        const char* text;
        wxString found;
    } cases[] = {
        {"face.png", media + "/face.png"},
        {"tree", media + "/tree.jpeg"}, // the bare name, listed with its extension
        {"../secret.png", wxString()},
        {"../../cur_file/Media/face.png", media + "/face.png"},
        {"/elsewhere/face.png", media + "/face.png"},
        {"house", wxString()}, // a folder is no picture
        {"..", wxString()},
        {"", wxString()},
        {"missing.png", wxString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(module.FindMediaFolderFile(c.text), c.found) << c.text;

    P::m_user_folder(module) = temp.File("nobody");
    EXPECT_EQ(module.FindMediaFolderFile("face.png"), wxString()) << "no media folder";
}

} // namespace
