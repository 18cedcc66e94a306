// Audit lines and the block list's derived state: sorting, names, times and video records.
#include "DataModuleTestPeer.h"

#include "PlurimondDefines.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace {

using P = CDataModuleTestPeer;

// Every test runs on a new module whose file folder is a temporary directory, which is where the
// audit file appears. The audit tests write lines through the module and compare the raw bytes,
// split by Lines, with what was passed in or with the module's own reader. The block tests fill
// the block list directly and call the update that derives order, names, times and video records
// from it.
class DataModuleAudit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = std::make_unique<CDataModule>();
        // The audit path follows from this folder, so it must be set before the first line is
        // written.
        P::m_current_file_folder(*module) = dir.Path();
        module->GetAcquisitionSettings().m_user_name = "Ada Lab";
    }
    // Reads the file without the module's reader, so that a fault shared by writer and reader
    // cannot hide itself.
    std::vector<wxArrayString> Lines()
    {
        std::vector<wxArrayString> lines;
        const std::string bytes = zvotest::FileBytes(dir.File(AUDIT_FILE));
        const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        wxStringTokenizer rows(text, "\n", wxTOKEN_RET_EMPTY);
        while (rows.HasMoreTokens()) {
            const wxString row = rows.GetNextToken();
            // Skips the empty piece after the final line end. The split below passes '\0' as
            // escape character, which turns escaping off, so a backslash in a text would come
            // through as it is.
            if (!row.empty())
                lines.push_back(wxSplit(row, wxChar(0x1D), '\0'));
        }
        return lines;
    }

    zvotest::TempDir dir;
    std::unique_ptr<CDataModule> module;
};

TEST_F(DataModuleAudit, LinesHoldUserTimeCategoryAndText)
{
    // The two times enclose both writes, because the clock may move on to another second between
    // them.
    const std::time_t before = std::time(nullptr);
    EXPECT_TRUE(module->WriteAuditData(0, "Recording Started: Chartmode"));
    // The percent sign would be taken for a conversion if the text were ever used as a format
    // string; here it must arrive literally.
    EXPECT_TRUE(module->WriteAuditData(3, "Added Mark: 100% done"));
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(module->GetAuditFilename(), dir.File(AUDIT_FILE));
    const std::vector<wxArrayString> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const wxArrayString& fields : lines) {
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[0], "Ada Lab");
        // The C library's own text of the time, which is locale-independent in its names.
        std::tm local{};
        bool matched = false;
        // Accepts each second from before to after, so a write on the edge of a second does not
        // fail the test.
        for (std::time_t t = before; t <= after; ++t) {
            localtime_r(&t, &local);
            char text[32];
            std::strftime(text, sizeof(text), "%a %b %e %H:%M:%S %Y", &local);
            matched = matched || fields[1] == text;
        }
        EXPECT_TRUE(matched) << fields[1];
        // The day is padded with a blank to two places, so the length is the same on every date:
        // 3+1+3+1+2+1+8+1+4 = 24.
        EXPECT_EQ(fields[1].length(), 24u);
    }
    EXPECT_EQ(lines[0][2], "File");
    EXPECT_EQ(lines[0][3], "Recording Started: Chartmode");
    EXPECT_EQ(lines[1][2], "Mark");
    EXPECT_EQ(lines[1][3], "Added Mark: 100% done");
}

// A text can neither end its line nor add a field: line ends become 0x1C, 0x1D a blank.
TEST_F(DataModuleAudit, FreeTextStaysInItsField)
{
    // Left alone, the 0x1D in the name would split the user field in two and give five fields
    // instead of four.
    module->GetAcquisitionSettings().m_user_name = wxString("Ada") + wxChar(0x1D) + "Lab";
    // Holds all three kinds of line end. The pair \r\n must become one 0x1C, not two, which the
    // expected text below shows between "two" and "three".
    const wxString text = wxString("one\ntwo\r\nthree") + wxChar(0x1D) + "four\rfive";
    EXPECT_TRUE(module->WriteAuditData(1, text));
    const std::vector<wxArrayString> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 4u);
    EXPECT_EQ(lines[0][0], "Ada Lab");
    const wxString sep(wxChar(0x1C));
    EXPECT_EQ(lines[0][3], "one" + sep + "two" + sep + "three four" + sep + "five");
}

// What the module writes its trail reads back field for field, a line end in a text
// included; the trail is read again only after a line was written.
TEST_F(DataModuleAudit, WrittenLinesReadBackFieldForField)
{
    // A plain path, a character outside ASCII and a text with a line end. The degree sign's
    // literal is broken before the C because C is a hexadecimal digit and would otherwise be read
    // as part of the escape \xb0.
    const wxString texts[] = {wxT("Load File: /lab/a.zvodata"),
                              wxString::FromUTF8("Added Mark: 37 \xc2\xb0"
                                                 "C"),
                              wxT("Added Mark: one\ntwo")};
    // The loop variable refers to the array element itself, so comparing addresses finds the first
    // text: it gets category 0, the others 3.
    for (const wxString& text : texts)
        ASSERT_TRUE(module->WriteAuditData(&text == &texts[0] ? 0 : 3, text));
    // Must be read before the file is removed further down.
    const std::vector<wxArrayString> lines = Lines();
    CAuditData* trail = module->GetAuditTrail();
    ASSERT_EQ(trail->m_items.size(), 3u);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CAuditDataItem& item = trail->m_items[k];
        EXPECT_EQ(item.m_user_name, lines[k][0]);
        EXPECT_EQ(item.m_time_text, lines[k][1]);
        EXPECT_EQ(item.m_category, k == 0 ? "File" : "Mark");
        EXPECT_EQ(item.m_message, lines[k][3]);
    }
    EXPECT_EQ(trail->m_items[2].m_message, wxString(wxT("Added Mark: one")) + wxChar(0x1C) + wxT("two"));
    // With the file gone, the three items can only come from what the module already holds. The
    // next write starts a new file and makes the trail be read again, which leaves the one new
    // item.
    wxRemoveFile(dir.File(AUDIT_FILE));
    EXPECT_EQ(module->GetAuditTrail()->m_items.size(), 3u);
    ASSERT_TRUE(module->WriteAuditData(3, wxT("Added Mark: x")));
    EXPECT_EQ(module->GetAuditTrail()->m_items.size(), 1u);
}

TEST_F(DataModuleAudit, LinesThatCannotBeWrittenAreDropped)
{
    // Categories outside the known range are refused on both sides, before the file is even
    // created.
    EXPECT_FALSE(module->WriteAuditData(5, "x"));
    EXPECT_FALSE(module->WriteAuditData(-1, "x"));
    EXPECT_FALSE(wxFileName::FileExists(dir.File(AUDIT_FILE)));
    // With neither a folder nor a stored name there is no path to derive, so the name stays empty
    // and the write fails.
    P::m_current_file_folder(*module) = "";
    P::m_audit_filename(*module) = "";
    EXPECT_FALSE(module->WriteAuditData(0, "x"));
    EXPECT_TRUE(module->GetAuditFilename().empty());
    // The folder has a name but does not exist; the write reports failure.
    P::m_current_file_folder(*module) = dir.File("missing");
    EXPECT_FALSE(module->WriteAuditData(0, "x"));
}

// ---- The block list.

std::unique_ptr<COnlineBlock> StoredBlock(int index, double speed, int64_t points, const wxString& folder = "")
{
    // The index sets the block number, the upper half of the recording group and the second of the
    // start time, so blocks with different indices differ in all three. It must stay below 60 to
    // be a valid second.
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = index;
    block->m_acq_settings.m_speed = speed;
    block->m_acq_settings.m_num_points = points;
    block->m_acq_settings.m_recording_group = static_cast<uint32_t>((index << 16) | 1);
    block->m_acq_settings.m_start_time = wxDateTime(1, wxDateTime::Jan, 2024, 10, 0, index);
    block->m_block_folder = folder;
    return block;
}

TEST_F(DataModuleAudit, BlockListIsSortedAndItsListsRebuilt)
{
    auto& blocks = P::m_block_list(*module);
    // Pushed in the order 3, 1, 2 with lengths of 3 s, 1 s and 0.5 s, so neither the order nor the
    // start of the last block is right until the list is sorted.
    blocks.push_back(StoredBlock(3, 1000, 3000));
    blocks.push_back(StoredBlock(1, 2000, 2000));
    blocks.push_back(StoredBlock(2, 500, 250));
    EXPECT_EQ(module->UpdateBlockList(), 0);
    std::vector<int> order;
    for (const auto& block : blocks)
        order.push_back(block->m_block_number);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // Sorted, the lengths are 1, 0.5 and 3 s: 4.5 s in total, the last block starts at 1.5 s, and
    // the longest takes 3 s.
    EXPECT_DOUBLE_EQ(P::m_total_recorded_time(*module).load(), 4.5);
    EXPECT_DOUBLE_EQ(P::m_last_block_start(*module), 1.5);
    EXPECT_DOUBLE_EQ(P::m_max_block_time(*module), 3.0);
    EXPECT_EQ(module->GetBlockNameVector().size(), 3u);
    // Matches the two halves of the block's recording group, (1 << 16) | 1.
    EXPECT_EQ(module->GetBlockNameVector()[0], "1:1");
    EXPECT_FLOAT_EQ(P::m_max_block_speed(*module), 2000.0f);
    // The file starts with its first block after sorting, which is the one pushed second, and the
    // module's own settings take the same time.
    EXPECT_EQ(P::m_file_start_time(*module), blocks.front()->m_acq_settings.m_start_time);
    EXPECT_EQ(module->GetAcquisitionSettings().m_start_time, blocks.front()->m_acq_settings.m_start_time);
}

// Each block's video record is placed on the file's time axis; a block without its video
// gets no path and starts its video with the block.
TEST_F(DataModuleAudit, VideoRecordsFollowTheBlocks)
{
    const wxString with_video = dir.File("blk1");
    wxFileName::Mkdir(with_video);
    // The temporary file object closes at the end of this statement, so the file is on disk before
    // the module looks for it. Its content is no real video; the test needs just its presence.
    wxFFile(with_video + wxFILE_SEP_PATH + VIDEOCAPTURE_FILE, "w").Write("mp4");
    auto& blocks = P::m_block_list(*module);
    // This block's folder is named but never created, so no video can be found in it. The second
    // block has a video but no points, which checks that an empty block keeps its place on the
    // time axis.
    blocks.push_back(StoredBlock(0, 1000, 1500, dir.File("blk0")));
    blocks.push_back(StoredBlock(1, 1000, 0, with_video));
    blocks.front()->m_video_data.m_time_offset = 0.5f;
    blocks.back()->m_video_data.m_time_offset = 0.25f;
    // The video starts 2 s after its block; the stored offset is added on top of that.
    blocks.back()->m_video_data.m_start_time = blocks.back()->m_acq_settings.m_start_time + wxTimeSpan::Seconds(2);
    module->OnFileRawDataChanged();
    const std::vector<CVideoCaptureData*>& records = module->GetVideoCaptureDataforFile();
    ASSERT_EQ(records.size(), 2u);
    // The list points into the blocks, so an offset set through it stays with its block.
    EXPECT_EQ(records[1], &blocks.back()->m_video_data);
    EXPECT_TRUE(records[0]->m_video_file.empty());
    // Having no video, the record takes the block's own start time, which leaves only the offset
    // of 0.5 s as its start in the block.
    EXPECT_EQ(records[0]->m_start_time, blocks.front()->m_acq_settings.m_start_time);
    EXPECT_FLOAT_EQ(records[0]->m_video_start_in_block, 0.5f);
    EXPECT_EQ(records[1]->m_video_file, with_video + wxFILE_SEP_PATH + VIDEOCAPTURE_FILE);
    // 2 s from the start times plus the offset of 0.25 s. The block itself starts at 1.5 s in the
    // file, hence 3.75 s on the next line.
    EXPECT_FLOAT_EQ(records[1]->m_video_start_in_block, 2.25f);
    EXPECT_FLOAT_EQ(records[1]->m_video_start_in_file, 3.75f);
    // 1500 points at 1000/s are 1.5 s and the empty block adds nothing, so the total and the start
    // of the last block are equal.
    EXPECT_DOUBLE_EQ(P::m_total_recorded_time(*module).load(), 1.5);
    EXPECT_DOUBLE_EQ(P::m_last_block_start(*module), 1.5);
}

} // namespace
