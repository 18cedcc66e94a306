// The span on screen saved as a data file of its own, and opened again.
#include "DataFileDocument.h"

#include "CBufferFileStream.h"
#include "CSafeFileSave.h"
#include "CToolkitZipOutput.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using Document = zvotest::TestDocument;

// The document of the data-file tests: block 0 holds 3 s at 1000/s (two channels, marks at
// 10, 400 and 2500), block 1 2.8 s at 250/s (three channels).
struct PlxDocumentSelection : public ::testing::Test
{
    PlxDocumentSelection() { zvotest::FillDocument(saved.doc, dir.File("saved")); }
    wxString Path(const char* name) const { return dir.File(name); }
    // Saves the span and opens the file in a fresh document.
    void SaveAndOpen(double start, double time, const char* name = "span.zvodata")
    {
        saved.doc.SetDisplayStart(start);
        saved.doc.SetDisplayTimeValue(time);
        ASSERT_EQ(saved.doc.SaveSelection(path = Path(name)), 0);
        bool mismatch = true;
        ASSERT_EQ(loaded.doc.LoadFile(path, mismatch, true, false), 0);
        EXPECT_FALSE(mismatch);
    }
    COnlineBlock& Saved(size_t k) { return *std::next(P::m_block_list(saved.Module()).begin(), long(k))->get(); }
    COnlineBlock& Loaded(size_t k) { return *std::next(P::m_block_list(loaded.Module()).begin(), long(k))->get(); }
    size_t LoadedBlocks() { return P::m_block_list(loaded.Module()).size(); }

    zvotest::TempDir dir;
    Document saved{dir.File("saved")};
    Document loaded{dir.File("loaded")};
    wxString path;
};

std::vector<float> SampleSpan(const CDataChannel& channel, size_t first, size_t count)
{
    const std::vector<float> all = zvotest::Samples(channel);
    return std::vector<float>(all.begin() + long(first), all.begin() + long(first + count));
}

std::vector<std::pair<wxString, long>> MarkList(const CBlock& block)
{
    std::vector<std::pair<wxString, long>> marks;
    for (const CMark& mark : block.m_marks)
        marks.emplace_back(mark.m_text, static_cast<long>(mark.m_sample_index));
    return marks;
}

} // namespace

// A span inside the second half of block 0: one folder blk0 with the span's samples, the
// start moved by 1.5 s, marks counted from the span's first sample (an earlier one is
// left out, a later one in the block kept), shown from time 0.
TEST_F(PlxDocumentSelection, ASpanInsideOneBlock)
{
    const int flags = saved.Module().GetChangedFlags();
    SaveAndOpen(1.5, 1.0);
    ASSERT_EQ(LoadedBlocks(), 1u);
    COnlineBlock& block = Loaded(0);
    EXPECT_EQ(block.m_acq_settings.m_num_points, 1000);
    EXPECT_EQ(block.m_acq_settings.m_speed, 1000);
    EXPECT_EQ(block.m_acq_settings.m_start_time, Saved(0).m_acq_settings.m_start_time + wxTimeSpan::Milliseconds(1500));
    ASSERT_EQ(block.m_all_channels.size(), 2u);
    for (size_t c = 0; c < 2; ++c)
        EXPECT_EQ(zvotest::Samples(*block.m_all_channels[c]), SampleSpan(*Saved(0).m_all_channels[c], 1500, 1000));
    EXPECT_EQ(MarkList(block), (std::vector<std::pair<wxString, long>>{{"m2500", 1000}}));
    EXPECT_EQ(loaded.doc.DisplayStart(), 0);

    // The open document is as it was, and the file is in its history.
    EXPECT_EQ(saved.Module().GetChangedFlags(), flags);
    EXPECT_EQ(Saved(0).m_acq_settings.m_num_points, 3000);
    EXPECT_EQ(MarkList(Saved(0)).size(), 3u);
    EXPECT_EQ(P::m_file_history(saved.Module()).front(), path);
    EXPECT_EQ(saved.ui->busy_depth, 0);

    const zvotest::Archive archive = zvotest::ReadArchive(path);
    EXPECT_EQ(archive.comment, wxString::Format("%u", archive.CrcSum()));
    EXPECT_EQ(archive.Find("import.txt"), nullptr);
    EXPECT_NE(archive.Find("out_seq.txt"), nullptr);
    const zvotest::ArchiveEntry* views = archive.Find("Views.txt");
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->bytes.find("VOLTMETER_PANEL_SIZE"), std::string::npos);
    EXPECT_NE(archive.Find("blk0//CH000.dat"), nullptr);
    EXPECT_EQ(archive.Find("blk1//blk_setting.txt"), nullptr);
}

// From 0.5 s before the end of block 0 for 2 s: block 0's last 500 samples, then block 1's
// first 1.5 s.
TEST_F(PlxDocumentSelection, ASpanAcrossBlocks)
{
    SaveAndOpen(2.5, 2.0);
    ASSERT_EQ(LoadedBlocks(), 2u);
    EXPECT_EQ(Loaded(0).m_acq_settings.m_num_points, 500);
    EXPECT_EQ(Loaded(1).m_acq_settings.m_num_points, 375);
    EXPECT_EQ(Loaded(1).m_acq_settings.m_start_time, Saved(1).m_acq_settings.m_start_time);
    EXPECT_EQ(zvotest::Samples(*Loaded(0).m_all_channels[1]), SampleSpan(*Saved(0).m_all_channels[1], 2500, 500));
    ASSERT_EQ(Loaded(1).m_all_channels.size(), 3u);
    EXPECT_EQ(zvotest::Samples(*Loaded(1).m_all_channels[2]), SampleSpan(*Saved(1).m_all_channels[2], 0, 375));
    EXPECT_EQ(MarkList(Loaded(0)), (std::vector<std::pair<wxString, long>>{{"m2500", 0}}));
}

TEST_F(PlxDocumentSelection, TheWholeFile)
{
    SaveAndOpen(0, 100);
    ASSERT_EQ(LoadedBlocks(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Loaded(k).m_acq_settings.m_num_points, Saved(k).m_acq_settings.m_num_points);
        for (size_t c = 0; c < Saved(k).m_all_channels.size(); ++c)
            EXPECT_EQ(zvotest::Samples(*Loaded(k).m_all_channels[c]), zvotest::Samples(*Saved(k).m_all_channels[c]));
        EXPECT_EQ(MarkList(Loaded(k)), MarkList(Saved(k)));
    }
}

// A folder with channel files is cut from them (a text data file beside them may be stale);
// one without them from its text data file, with its point count line rewritten.
TEST_F(PlxDocumentSelection, TextDataIsCutOnlyWithoutChannelFiles)
{
    const std::string header = "HEADER line\nNUM_CH_POINTS 3000\nCHANNELS 1\nEND_HEADER\n";
    std::string rows;
    for (int i = 0; i < 3000; ++i)
        rows += std::to_string(i) + "\t" + std::to_string(2 * i) + "\n";
    zvotest::WriteBytes(zvotest::BlockFolder(saved.Module(), 0) + "/data.txt", header + rows);
    saved.doc.SetDisplayStart(1.0);
    saved.doc.SetDisplayTimeValue(0.003);
    ASSERT_EQ(saved.doc.SaveSelection(path = Path("both.zvodata")), 0);
    zvotest::Archive archive = zvotest::ReadArchive(path);
    EXPECT_EQ(archive.Find("blk0//data.txt"), nullptr);
    const zvotest::ArchiveEntry* channel = archive.Find("blk0//CH001.dat");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->bytes.size(), CBufferFileStream::HEADER_BYTES + 3 * CBufferFileStream::VALUE_BYTES);

    for (const char* name : {"CH000.dat", "CH001.dat"})
        wxRemoveFile(zvotest::BlockFolder(saved.Module(), 0) + "/" + name);
    ASSERT_EQ(saved.doc.SaveSelection(path = Path("text.zvodata")), 0);
    archive = zvotest::ReadArchive(path);
    const zvotest::ArchiveEntry* text = archive.Find("blk0//data.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->bytes,
              "HEADER line\nNUM_CH_POINTS  3\nCHANNELS 1\nEND_HEADER\n1000\t2000\n1001\t2002\n1002\t2004\n");
}

// A failed save leaves the old file byte for byte and adds no history entry.
TEST_F(PlxDocumentSelection, FailuresKeepTheOldFile)
{
    const wxString target = Path("old.zvodata");
    zvotest::WriteBytes(target, "old bytes");
    const size_t history = P::m_file_history(saved.Module()).size();
    // A channel file too short for its header cannot be read.
    zvotest::WriteBytes(zvotest::BlockFolder(saved.Module(), 0) + "/CH001.dat", "short");
    saved.doc.SetDisplayStart(0);
    saved.doc.SetDisplayTimeValue(1);
    wxString name = target;
    EXPECT_EQ(saved.doc.SaveSelection(name), ERROR_OPENING_FOR_READING);
    EXPECT_EQ(zvotest::FileBytes(target), "old bytes");
    wxString unwritable = Path("missing/folder.zvodata");
    EXPECT_EQ(saved.doc.SaveSelection(unwritable), ERROR_OPENING_FOR_WRITING);
    EXPECT_FALSE(wxFileExists(unwritable));
    EXPECT_EQ(P::m_file_history(saved.Module()).size(), history);
    EXPECT_FALSE(wxFileExists(CSafeFileSave::TemporaryPath(target)));
    EXPECT_EQ(saved.ui->busy_depth, 0);
}

// The data module's walk with a negative time writes every block.
TEST_F(PlxDocumentSelection, ANegativeTimeIsTheWholeFile)
{
    wxMemoryOutputStream out;
    unsigned int sum = 0;
    {
        wxZipOutputStream zip(out, -1, wxConvUTF8);
        CToolkitZipOutput entries(zip);
        EXPECT_EQ(saved.Module().SaveSelectionBlockData(entries, sum, 4, -1), 0);
        EXPECT_EQ(saved.Module().SaveSelectionBlockData(entries, sum, 1, 0), 0);
        zip.Close();
    }
    const std::string bytes = zvotest::BytesOf(out);
    for (const char* name : {"blk0//blk_setting.txt", "blk1//blk_setting.txt", "blk1//CH002.dat"})
        EXPECT_NE(bytes.find(name), std::string::npos) << name;
    EXPECT_EQ(bytes.find("blk2/"), std::string::npos);
    EXPECT_NE(sum, 0u);
}
