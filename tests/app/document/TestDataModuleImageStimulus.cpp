// The picture and sound stimuli of macros: sounds played or the bell rung, media handed on,
// pictures decoded or refused without another program; pictures found again at the media
// cursor and at a file time, scaled to the image window.
#include "CDataModule.h"
#include "CStimulusPresenter.h"
#include "CStimulusSound.h"
#include "MemoryBlocksDocument.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

namespace {

using P = CDataModuleTestPeer;

// Saves a PNG of one flat colour that the picture decoder can really read. The ASSERT inside
// leaves just this helper, so a failed save is reported but the calling test runs on.
void WritePictureStimulus(const wxString& path, int width, int height)
{
    // Without a PNG handler SaveFile fails, and wxWidgets starts with BMP alone. The check keeps a
    // second call from adding a second handler; wxImage owns the one added and deletes it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 10, 200, 30);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
}

// Writes the bytes up to the terminating zero, so content with a zero inside would be cut short.
// Binary mode keeps "\n" as one byte on each platform.
void WriteBytesStimulus(const wxString& path, const char* bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(bytes, strlen(bytes));
}

// Replaces the sound player and the bell with hooks that record, so a test can count what would
// have been heard on a machine without sound. The hooks capture this fixture, which is why they
// are installed in SetUp and taken out again in TearDown.
class DataModuleImageStimulus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CStimulusSound::Hooks hooks;
        // The path is noted before the result is given, so an attempt that fails through
        // sound_works counts in `played` too.
        hooks.play = [this](const wxString& path) {
            played.push_back(path);
            return sound_works;
        };
        hooks.bell = [this] { ++bells; };
        CStimulusSound::Install(hooks);
    }
    // The installed hooks point into this object, so they have to go before it is destroyed.
    void TearDown() override { CStimulusSound::Uninstall(); }

    zvotest::TempDir temp;
    std::vector<wxString> played;
    bool sound_works = true;
    int bells = 0;
};

TEST_F(DataModuleImageStimulus, EachKindOfStimulusFileIsShownItsWay)
{
    const wxString folder = temp.File("stimuli");
    ASSERT_TRUE(wxMkdir(folder));
    WritePictureStimulus(folder + "/face.png", 40, 30);
    // The capitals in the two media names check that a kind is recognised whatever the case of its
    // extension. The content is a mere filler, as the hook stands in for the player.
    WriteBytesStimulus(folder + "/beep.WAV", "RIFF");
    WriteBytesStimulus(folder + "/clip.MP4", "....");
    // Not a picture of any format: never handed to the system's default program.
    WriteBytesStimulus(folder + "/broken.png", "#!/bin/sh\necho run\n");
    CDataModule module;
    // Emptied first so that a bare name can be found in the test's own folder alone.
    P::m_media_search_paths(module).Clear();
    module.AddMediaSearchPath(folder);

    wxString name = "beep.WAV";
    EXPECT_FALSE(CStimulusPresenter::ShowImage(module, name)) << "a sound is played, not shown";
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], folder + "/beep.WAV");
    EXPECT_EQ(bells, 0);
    // The same sound again, now reported as not played: `played` grows to 2 and the bell rings
    // once. Both counts carry on to the end of the test.
    sound_works = false;
    EXPECT_FALSE(CStimulusPresenter::ShowImage(module, name));
    EXPECT_EQ(bells, 1) << "a sound that cannot play rings the bell";

    name = "clip.MP4";
    EXPECT_TRUE(CStimulusPresenter::ShowImage(module, name));
    EXPECT_EQ(module.GetMediaFile(), folder + "/clip.MP4");

    name = "face.png";
    EXPECT_TRUE(CStimulusPresenter::ShowImage(module, name));
    EXPECT_EQ(module.GetPendingImageName(), "face.png");
    EXPECT_EQ(module.GetCurrentImage().GetPath(), folder + "/face.png");
    // Not recording: shown again and again, still pending.
    EXPECT_EQ(CStimulusPresenter::ImageToDisplay(module, wxPoint(5, 6)).GetPath(), folder + "/face.png");
    EXPECT_EQ(module.GetPendingImageName(), "face.png");

    name = "broken.png";
    // The file has a picture's name but cannot be decoded, which rings the bell a second time.
    EXPECT_FALSE(CStimulusPresenter::ShowImage(module, name));
    EXPECT_EQ(bells, 2);
    EXPECT_EQ(module.GetCurrentImage().GetPath(), folder + "/face.png") << "the last picture stays";

    name = "missing.png";
    EXPECT_FALSE(CStimulusPresenter::ShowImage(module, name));
    EXPECT_EQ(bells, 2) << "a missing file gives false and nothing else";
    EXPECT_EQ(played.size(), 2u);
}

// Adds a document with recorded stimulus marks and a media folder below the temporary folder, so
// that pictures can be looked up from a place in the recording.
class DataModuleImageAtCursor : public DataModuleImageStimulus
{
protected:
    // One block of 10 s at 100/s; the stimulus marks go into it and the mark list.
    void SetUp() override
    {
        DataModuleImageStimulus::SetUp();
        CDataModule& dm = world.doc.DataModule();
        // Set before GetMediaFolder is asked, since the media folder lies below the user folder.
        P::m_user_folder(dm) = temp.File("user");
        media = dm.GetMediaFolder();
        ASSERT_TRUE(wxFileName::Mkdir(media, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        WritePictureStimulus(media + "/wide.png", 400, 200);
        // A real picture exactly where "../outside.png" leads from the media folder. The lookup at
        // 3.5 s therefore cannot come back empty merely because the file is missing.
        WritePictureStimulus(temp.File("user/cur_file/outside.png"), 10, 10);
        COnlineBlock& block = *P::m_block_list(dm).front();
        block.m_marks.emplace_back("wide", 0, 100, -1, true, MARK_IMAGE);           // 1 s: the bare name
        block.m_marks.emplace_back("red", 0, 200, -1, true, MARK_COLOUR);           // 2 s
        block.m_marks.emplace_back("../outside.png", 0, 300, -1, true, MARK_IMAGE); // 3 s
        block.m_marks.emplace_back("wide.png", 0, 400, -1, true, MARK_IMAGE);       // 4 s
        block.m_marks.emplace_back("rgb(1, 2, 3)", 0, 500, -1, true, MARK_COLOUR);  // 5 s
        // The marks were put straight into the block, so the module's mark list has to be brought
        // up to date; the returned list is not needed.
        dm.GetMarkTimeVector(true);
    }
    // A window of 1 s around `middle`.
    CZvoImageFile AtMiddle(double middle, wxRect area = wxRect(0, 0, 100, 80))
    {
        // For middle = 1.5 the window runs from 1.0 to 2.0 s, so the mark at 1 s is the latest one
        // and the mark at 2 s is not reached yet.
        world.Show(middle - 0.5, 1.0);
        return CStimulusPresenter::OfflineImageAtMediaCursor(world.doc.DataModule(), area);
    }

    // 1000 points at 100/s make 10 s. As a member of the derived class it is destroyed before the
    // base's temporary folder, so the document goes while its files still exist.
    zvotest::MemoryBlocksDocument world{{{100, 1000}}};
    wxString media;
};

TEST_F(DataModuleImageAtCursor, PicturesOfTheMarksAreFoundInsideTheMediaFolder)
{
    // The mark says just "wide", so the extension comes from the folder's listing. The 400 by 200
    // picture is expected with the area's own size, 100 by 80.
    const CZvoImageFile wide = AtMiddle(1.5);
    EXPECT_EQ(wide, CZvoImageFile(media + "/wide.png", 100, 80)) << "found by the listing, scaled to the area";
    EXPECT_FALSE(AtMiddle(2.5).IsOk()) << "a colour mark shows no picture";
    EXPECT_FALSE(AtMiddle(3.5).IsOk()) << "a ../ text stays inside the media folder";
    // The area's corner (3, 4) plays no part in the result; its size, 50 by 60, does.
    EXPECT_EQ(AtMiddle(4.5, wxRect(3, 4, 50, 60)), CZvoImageFile(media + "/wide.png", 50, 60));
    EXPECT_FALSE(AtMiddle(0.5).IsOk()) << "before the first mark";
    // The same lookup succeeded just before, so an answer remembered from then would fail the next
    // check.
    ASSERT_TRUE(wxRemoveFile(media + "/wide.png"));
    EXPECT_FALSE(AtMiddle(4.5).IsOk()) << "the file has gone";
}

TEST_F(DataModuleImageAtCursor, StimulusAtAFileTimeBecomesThePictureOrTheColour)
{
    CDataModule& dm = world.doc.DataModule();
    dm.AddMediaSearchPath(media);
    // A name left pending, to show that taking a stimulus from the file clears it.
    P::m_image_name(dm) = "pending.png";
    bool image = false;
    // The stimulus in force is the last one at or before the time asked: 4.5 s gives the mark at 4
    // s, 2.5 s the one at 2 s.
    EXPECT_TRUE(CStimulusPresenter::ImageDisplayedAtFileTime(dm, 4.5, image));
    EXPECT_TRUE(image);
    EXPECT_EQ(dm.GetCurrentImage().GetPath(), media + "/wide.png");
    EXPECT_TRUE(dm.GetPendingImageName().empty());

    EXPECT_TRUE(CStimulusPresenter::ImageDisplayedAtFileTime(dm, 2.5, image));
    // The flag was true from the picture before, so the call has to write false itself for a
    // colour.
    EXPECT_FALSE(image);
    EXPECT_EQ(dm.GetDisplayColour(), CZvoColour(255, 0, 0));
    EXPECT_TRUE(CStimulusPresenter::ImageDisplayedAtFileTime(dm, 5.5, image));
    // The mark's text "rgb(1, 2, 3)" is read back into its three values, while "red" above is
    // found by name.
    EXPECT_EQ(dm.GetDisplayColour(), CZvoColour(1, 2, 3));

    EXPECT_FALSE(CStimulusPresenter::ImageDisplayedAtFileTime(dm, 0.5, image)) << "before the first stimulus";
    // The block ends at 1000 / 100 = 10 s, so 11 s has no stimulus although marks precede it.
    EXPECT_FALSE(CStimulusPresenter::ImageDisplayedAtFileTime(dm, 11.0, image)) << "past the last block";
}

} // namespace
