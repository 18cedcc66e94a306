// Stimuli shown while a scripted unit records: a picture is marked by its bare name once,
// when the image window shows it, and only while recording; other stimulus marks likewise.
#include "RecordingTestBench.h"

#include <wx/socket.h>

#include <memory>

namespace {

using namespace rectest;

class StimuliThreads : public RecordingTest
{
protected:
    std::vector<CMark> StimulusMarks()
    {
        std::vector<CMark> found;
        for (const CMark& mark : BlockMarks())
            if (mark.m_type == MARK_IMAGE || mark.m_type == MARK_COLOUR)
                found.push_back(mark);
        return found;
    }
};

TEST_F(StimuliThreads, APictureIsMarkedOnceWhenShownWhileRecording)
{
    ScriptedReader& reader = AddReader("a");
    Publish(0, 1, 1000);

    // Shown before the recording: displayed, not marked, the name stays pending.
    EXPECT_TRUE(module->ShowPictureStimulus("pictures/face.png", "/media/pictures/face.png"));
    EXPECT_EQ(module->TakeImageToDisplay(1, 2).GetPath(), "/media/pictures/face.png");
    EXPECT_EQ(module->GetPendingImageName(), "pictures/face.png");
    module->MarkStimulus("beep.wav", MARK_IMAGE);

    ASSERT_EQ(StartRecording(65, 1.0), 0);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    EXPECT_EQ(module->TakeImageToDisplay(3, 4).GetPath(), "/media/pictures/face.png");
    EXPECT_TRUE(module->GetPendingImageName().empty());
    EXPECT_EQ(module->TakeImageToDisplay(3, 4).GetPath(), "/media/pictures/face.png") << "shown again";
    module->MarkStimulus("red", MARK_COLOUR, "COLOR:red");
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));

    const std::vector<CMark> marks = StimulusMarks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].m_text, "face.png");
    EXPECT_EQ(marks[0].m_type, MARK_IMAGE);
    EXPECT_EQ(marks[1].m_text, "red");
    EXPECT_EQ(marks[1].m_type, MARK_COLOUR);
    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_TRUE(WorkerGone());
}

TEST_F(StimuliThreads, TheEyeTrackingRecordWhileRecordingIsTheRecordingBlocks)
{
    ScriptedReader& reader = AddReader("a");
    Publish(0, 1, 1000);
    ASSERT_EQ(StartRecording(65, 1.0), 0);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    COnlineBlock* block = LastBlock();
    block->m_file_time_offset = 2.0;
    P::m_display_start_time(*module).store(2.5);
    double t = -1;
    wxDateTime start;
    EXPECT_EQ(module->GetEyeTrackingDataVectorAtCursor(t, start, 1.0f), &block->m_gaze_data);
    EXPECT_NEAR(t, 1.5, 1e-9) << "display start + x less the block's place in the file";
    EXPECT_EQ(start, block->m_acq_settings.m_start_time);

    // The link to the eye tracker lives as long as the recording.
    P::m_eye_tracker_client(*module) = std::make_unique<wxSocketClient>();
    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_TRUE(WorkerGone());
    EXPECT_FALSE(P::m_eye_tracker_client(*module));
}

} // namespace
