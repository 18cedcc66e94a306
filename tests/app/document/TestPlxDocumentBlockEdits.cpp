// Edited blocks saved and opened again: the file holds what the edited document showed.
#include "CPlxDocument.h"

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "DataFileDocument.h"
#include "ZvoPromptRecorder.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

// What a user sees of a block: its name, speed, samples of every channel and marks.
struct ShownBlock
{
    wxString name;
    double speed;
    int64_t points;
    std::vector<std::vector<float>> samples;
    std::vector<std::pair<wxString, long>> marks;
    bool operator==(const ShownBlock& o) const
    {
        return name == o.name && speed == o.speed && points == o.points && samples == o.samples && marks == o.marks;
    }
};

std::vector<ShownBlock> ShownBlocks(CDataModule& module)
{
    std::vector<ShownBlock> shown;
    size_t k = 0;
    for (const auto& block : P::m_block_list(module)) {
        ShownBlock s{module.GetBlockNameVector()[k++],
                     block->m_acq_settings.m_speed,
                     block->m_acq_settings.m_num_points,
                     {},
                     {}};
        for (const CDataChannel* channel : block->m_all_channels)
            s.samples.push_back(zvotest::Samples(*channel));
        for (const CMark& mark : block->m_marks) {
            // Marks beyond a cut block's end are kept but not shown.
            if (mark.m_sample_index < block->m_acq_settings.m_num_points)
                s.marks.emplace_back(mark.m_text, static_cast<long>(mark.m_sample_index));
        }
        shown.push_back(s);
    }
    return shown;
}

std::vector<std::set<int32_t>> GroupsOf(CDataModule& module)
{
    std::vector<std::set<int32_t>> groups;
    for (const CSweepGroup& group : module.GetSweepGroupVector())
        groups.push_back(group.m_sweeps);
    return groups;
}

TEST(PlxDocumentBlockEdits, AnEditedFileSavedAndOpenedAgainHoldsWhatWasShown)
{
    zvotest::TempDir dir;
    zvotest::TestDocument saved(dir.File("saved"));
    CDataModule& dm = saved.Module();
    zvotest::AddRecordedBlock(dm, 0, 100, 1000, 2, {100, 900});
    zvotest::AddRecordedBlock(dm, 1, 200, 1000, 2, {100, 900});
    zvotest::AddRecordedBlock(dm, 2, 50, 500, 2, {20});
    zvotest::RecordedSettings(dm.GetAcquisitionSettings(), 200, 0, 2);
    dm.UpdateBlockList();
    dm.OnAcquisitionSettingsChanged(false);
    saved.doc.OnAcquisitionSettingsChanged();
    CSweepGroup group;
    group.m_name = wxT("Group1");
    group.m_sweeps = {0, 1, 2};
    dm.SetSweepGroupVector({group});

    zvotest::PromptRecorder prompts;
    const auto cursors = [&](double t1, double t2) {
        saved.doc.SetDisplayStart(0);
        ASSERT_EQ(saved.doc.SetDisplayTime(25), 0);
        saved.doc.GetDisplayWindow().m_num_cursors = 2;
        saved.doc.GetDisplayWindow().m_cursor1_point_index = std::lround(t1 * saved.doc.DisplaySpeed());
        saved.doc.GetDisplayWindow().m_cursor2_point_index = std::lround(t2 * saved.doc.DisplaySpeed());
    };
    // Delete 1 s to 3 s of the second block, then lower the first block to 50/s and give
    // the last a title.
    cursors(11, 13);
    prompts.choice_answers = {5};
    EXPECT_EQ(dm.EditBlock(), 0);
    cursors(2, 4);
    prompts.box_answers = {wxNO};
    prompts.choice_answers = {5};
    EXPECT_EQ(dm.DownSampleBlock(), 0);
    cursors(22, 23);
    prompts.choice_answers = {0};
    prompts.text_answers = {wxT("Recovery")};
    EXPECT_EQ(dm.EditBlock(), 0);
    saved.doc.OnAcquisitionSettingsChanged();

    const std::vector<ShownBlock> shown = ShownBlocks(dm);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].speed, 50);
    EXPECT_EQ(shown[1].points, 200);
    EXPECT_EQ(shown[2].points, 400);
    EXPECT_EQ(shown[3].name, "Recovery");
    EXPECT_NE(dm.GetChangedFlags() & 1, 0);

    const wxString path = dir.File("edited.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    zvotest::TestDocument loaded(dir.File("loaded"));
    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(path, mismatch, true, false), 0);
    EXPECT_FALSE(mismatch);
    EXPECT_TRUE(ShownBlocks(loaded.Module()) == shown);
    EXPECT_EQ(GroupsOf(loaded.Module()), (std::vector<std::set<int32_t>>{{0, 1, 2, 3}}));
    EXPECT_DOUBLE_EQ(loaded.Module().GetTotalRecordedTime(), dm.GetTotalRecordedTime());
    const std::string audit = zvotest::FileBytes(loaded.Module().GetAuditFilename());
    for (const char* line : {"Delete data between cursors in Block2", "Downsample Block1 to 50"})
        EXPECT_NE(audit.find(line), std::string::npos) << line;
}

} // namespace
