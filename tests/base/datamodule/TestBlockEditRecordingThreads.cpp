// A recording after a block was deleted: the new block gets a working folder of its own and
// the kept blocks' files stay as they were.
#include "RecordingTestBench.h"
#include "RecordedBlocks.h"

#include "CDataChannel.h"
#include "ZvoPromptRecorder.h"

#include <wx/defs.h>

namespace {

using namespace rectest;

// Records three blocks of 100, 200 and 300 points through a scripted reader, deletes the first,
// then records a fourth of 50 points. The folder name, buffer file bytes and point count of the
// last kept block are compared with what they were before the deletion.
class BlockEditRecordingThreads : public RecordingTest
{
};

TEST_F(BlockEditRecordingThreads, ARecordingAfterADeletedBlockKeepsTheOtherBlocksFiles)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(StartRecording(), 0);
        ASSERT_TRUE(Feed(reader, {100 * (k + 1), -1, "", 0}));
        ASSERT_EQ(module->Stop(true), 0);
        app.ProcessPendingEvents();
    }
    ASSERT_EQ(P::m_block_list(*module).size(), 3u);
    const wxString last_folder = LastBlock()->m_block_folder;
    EXPECT_EQ(last_folder, CurrentFile("blk2"));
    const wxString last_file = CDataChannel::GetBufferFileName(last_folder, 0);
    const std::string last_bytes = zvotest::FileBytes(last_file);
    ASSERT_FALSE(last_bytes.empty());

    zvotest::PromptRecorder prompts;
    prompts.box_answers = {wxYES};
    ASSERT_EQ(module->DeleteSweep(0), 0);
    ASSERT_EQ(P::m_block_list(*module).size(), 2u);

    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(reader, {50, -1, "", 0}));
    ASSERT_EQ(module->Stop(true), 0);
    app.ProcessPendingEvents();
    ASSERT_EQ(P::m_block_list(*module).size(), 3u);
    // Two blocks are left at this point, so a name taken from the list size would be blk2 again
    // and collide with the kept block's folder.
    EXPECT_EQ(LastBlock()->m_block_folder, CurrentFile("blk3"));
    EXPECT_EQ(LastBlock()->m_acq_settings.m_num_points, 50);
    EXPECT_EQ(zvotest::FileBytes(last_file), last_bytes);
    // The 200-point block is now first, so the second element is the one recorded with 300 points.
    auto kept = std::next(P::m_block_list(*module).begin());
    EXPECT_EQ((*kept)->m_block_folder, last_folder);
    EXPECT_EQ((*kept)->m_acq_settings.m_num_points, 300);
}

} // namespace
