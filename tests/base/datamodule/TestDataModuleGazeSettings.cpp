// The viewing settings of eye-tracker records are their document's: the blocks a data module
// makes share its settings, and another document's blocks answer to their own.
#include "DataModuleTestPeer.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using P = CDataModuleTestPeer;

// A block as recording, import and the data file reader make one: from the module's template.
std::unique_ptr<COnlineBlock> NewBlock(CDataModule& module)
{
    return std::make_unique<COnlineBlock>(P::m_online_block_template(module));
}

void ReadGazeEntry(CGazePointData& record, const std::string& text)
{
    wxMemoryInputStream in(text.data(), text.size());
    record.ReadFile(in, nullptr);
}

TEST(DataModuleGazeSettings, EachDocumentsBlocksAnswerToTheirOwnDocumentsSettings)
{
    auto first = std::make_unique<CDataModule>();
    auto second = std::make_unique<CDataModule>();
    const std::unique_ptr<COnlineBlock> first_block = NewBlock(*first);
    const std::unique_ptr<COnlineBlock> first_later = NewBlock(*first);
    const std::unique_ptr<COnlineBlock> second_block = NewBlock(*second);
    for (COnlineBlock* block : {first_block.get(), first_later.get(), second_block.get()})
        EXPECT_FALSE(block->m_gaze_data.HaveGazePointSettingsChanged());

    // Reading one block's gaze entry sets its document's settings, for all its blocks.
    ReadGazeEntry(first_block->m_gaze_data, "USEREYETRACKERSETTING_TIME_OFFSET^1.5^\n"
                                            "USEREYETRACKERSETTING_AOI^2^10^20^30^40^\nEND_GAZEPOINT_SETTINGS \n");
    EXPECT_FLOAT_EQ(first->GetEyeTrackingSettings().m_time_offset, 1.5f);
    EXPECT_EQ(&first_later->m_gaze_data.UserSettings(), &first->GetEyeTrackingSettings());
    EXPECT_TRUE(first_later->m_gaze_data.HaveGazePointSettingsChanged());
    EXPECT_FLOAT_EQ(second->GetEyeTrackingSettings().m_time_offset, 0.0f);
    EXPECT_EQ(second->GetEyeTrackingSettings().m_aoi[0].m_kind, 0);
    EXPECT_EQ(&second_block->m_gaze_data.UserSettings(), &second->GetEyeTrackingSettings());
    EXPECT_FALSE(second_block->m_gaze_data.HaveGazePointSettingsChanged());

    // A new document brings its own defaults back; the other keeps what it read.
    second->GetEyeTrackingSettings().m_time_offset = 0.25f;
    first->Reset();
    EXPECT_FLOAT_EQ(first->GetEyeTrackingSettings().m_time_offset, 0.0f);
    EXPECT_TRUE(first_block->m_gaze_data.HaveGazePointSettingsChanged());
    EXPECT_FLOAT_EQ(second->GetEyeTrackingSettings().m_time_offset, 0.25f);
    EXPECT_FALSE(second_block->m_gaze_data.HaveGazePointSettingsChanged());
    // A block made after the reset still answers to its document.
    const std::unique_ptr<COnlineBlock> after_reset = NewBlock(*first);
    EXPECT_EQ(&after_reset->m_gaze_data.UserSettings(), &first->GetEyeTrackingSettings());
}

} // namespace
