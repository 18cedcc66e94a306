// Text files of numbers become blocks: the split of lines into fields, the start row and
// column, the speed conversion on the tick grid, the blocks a jump in time starts, and new
// channels appended to the last block.
#include "../datamodule/DataModuleTestPeer.h"
#include "../datamodule/RecordedBlocks.h"
#include "../display/DisplayChannelTestSupport.h"

#include "CTextImportParameters.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

class TextImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zvodisplaytest::ResetSharedState();
        module = std::make_unique<CDataModule>();
        zvotest::UseUserFolder(*module, dir.File(wxT("user")));
    }
    void TearDown() override
    {
        module.reset();
        zvodisplaytest::ResetSharedState();
    }
    // The module's settings: `inputs` analog inputs in use at the block speed.
    void Inputs(size_t inputs, double speed)
    {
        zvotest::RecordedSettings(module->GetAcquisitionSettings(), speed, 0, inputs);
        module->OnAcquisitionSettingsChanged(false);
    }
    CTextImportParameters Record(const std::string& text, int channels, const char* delimiters)
    {
        const wxString path = dir.File(wxT("in.txt"));
        wxFFile file(path, "wb");
        file.Write(text.data(), text.size());
        file.Close();
        CTextImportParameters p;
        p.m_file_name = path;
        p.m_num_import_channels = channels;
        p.m_delimiters = wxString::FromUTF8(delimiters);
        p.m_titles.assign(static_cast<size_t>(channels), wxString());
        p.m_units.assign(static_cast<size_t>(channels), wxT("Volts"));
        return p;
    }
    std::list<std::unique_ptr<COnlineBlock>>& Blocks() { return P::m_block_list(*module); }
    std::vector<std::vector<float>> Channels(const COnlineBlock& block)
    {
        std::vector<std::vector<float>> all;
        for (const CDataChannel* channel : block.m_all_channels)
            all.push_back(zvotest::Samples(*channel));
        return all;
    }

    zvotest::TempDir dir;
    std::unique_ptr<CDataModule> module;
};

TEST_F(TextImport, LinesBecomeSampleRowsByTheRecord)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* delimiters;
        int row;
        int column;
        int channels;
        float file_speed;
        float block_speed;
        wchar_t decimal;
        std::vector<std::vector<float>> samples;
        int64_t points;
    };
    const std::string tabbed = "Time\tA\tB\n0\t1.5\t2\n0.01\t3\t4\n";
    const Case cases[] = {
        {"tab, from the second column", tabbed, "\t", 1, 1, 2, 100, 100, L'.', {{1.5f, 3}, {2, 4}}, 2},
        {"the time column too", tabbed, "\t", 1, 0, 3, 100, 100, L'.', {{0, 0.01f}, {1.5f, 3}, {2, 4}}, 2},
        // Two commas give an empty field (0); a comma at the end gives none, so the third
        // channel falls short and the point count is the shortest channel's.
        {"comma", "1,,3\n,5\n1,2,,\n", ",", 0, 0, 3, 10, 10, L'.', {{1, 0, 1}, {0, 5, 2}, {3}}, 1},
        {"runs of blanks", "  1   2 \n7 8\n", " ", 0, 0, 2, 10, 10, L'.', {{1, 7}, {2, 8}}, 2},
        {"blank and tab together", "1  2\t\t3\n", " \t", 0, 0, 3, 10, 10, L'.', {{1}, {2}, {3}}, 1},
        {"decimal comma", "1,5;-2,25e1;x\n3.5;12ab\n", ";", 0, 0, 3, 10, 10, L',', {{1.5f, 3}, {-22.5f, 12}, {0}}, 1},
        {"comma both delimiter and decimal", "1,5\n", ",", 0, 0, 2, 10, 10, L',', {{1}, {5}}, 1},
        // A faster file is thinned: every second line at half the speed, no filter.
        {"half speed", "1\n2\n3\n4\n5\n6\n", " ", 0, 0, 1, 2, 1, L'.', {{2, 4, 6}}, 3},
        {"fewer lines than the start row", "1\n2\n", " ", 5, 0, 1, 10, 10, L'.', {{}}, 0},
        {"no final line feed, carriage returns", "h\r\n1\r\n2\r3", " ", 1, 0, 1, 10, 10, L'.', {{1, 2, 3}}, 3},
        // Only the fields of the columns are split off; empty ones up to the line's end still
        // count as its end, and an empty one before more text still reads 0.
        {"empty fields to the end past the columns", "1,,,\n3,,4\n", ",", 0, 0, 2, 10, 10, L'.', {{1, 3}, {0}}, 1},
        {"an empty column before more text", "1,,x\n", ",", 0, 0, 2, 10, 10, L'.', {{1}, {0}}, 1},
        {"many fields past the columns", "1 2 3 4 5 6 7 8 9\n", " ", 0, 1, 2, 10, 10, L'.', {{2}, {3}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Inputs(static_cast<size_t>(c.channels), c.block_speed);
        CTextImportParameters p = Record(c.text, c.channels, c.delimiters);
        p.m_start_row = c.row;
        p.m_start_column = c.column;
        p.m_file_speed = c.file_speed;
        p.m_block_speed = c.block_speed;
        p.m_decimal_char = c.decimal;
        ASSERT_EQ(module->ImportFile(p), 0);
        ASSERT_EQ(Blocks().size(), 1u);
        const COnlineBlock& block = *Blocks().back();
        EXPECT_EQ(Channels(block), c.samples);
        EXPECT_EQ(block.m_acq_settings.m_num_points, c.points);
        EXPECT_EQ(block.m_block_folder, zvotest::BlockFolder(*module, 0));
        for (const wxChar* name : {wxT("/marks.txt"), wxT("/blk_setting.txt")})
            EXPECT_TRUE(wxFileExists(block.m_block_folder + name)) << name;
        EXPECT_TRUE(wxFileExists(CDataChannel::GetBufferFileName(block.m_block_folder, 0)));
        TearDown();
    }
}

TEST_F(TextImport, ASlowerFileIsHeldAndSmoothedToTheBlockSpeed)
{
    // Three lines per five samples: 90 lines give 150 rows, less the slots before the first
    // line. A step from 1 to 5 comes through the filter with values between the two, where
    // a held value alone would jump; both levels are reached away from the step.
    Inputs(1, 5);
    std::string text;
    for (int i = 0; i < 90; ++i)
        text += i < 45 ? "1\n" : "5\n";
    CTextImportParameters p = Record(text, 1, " ");
    p.m_start_row = 0;
    p.m_start_column = 0;
    p.m_file_speed = 3;
    p.m_block_speed = 5;
    ASSERT_EQ(module->ImportFile(p), 0);
    const std::vector<float> samples = zvotest::Samples(*Blocks().back()->m_all_channels[0]);
    EXPECT_GE(samples.size(), 147u);
    EXPECT_LE(samples.size(), 150u);
    EXPECT_NEAR(samples[60], 1.0f, 0.2f);
    EXPECT_NEAR(samples.back(), 5.0f, 0.2f);
    const size_t between = static_cast<size_t>(
        std::count_if(samples.begin(), samples.end(), [](float v) { return v > 1.5f && v < 4.5f; }));
    EXPECT_GE(between, 2u);
}

TEST_F(TextImport, AJumpInTimeStartsTheNextBlock)
{
    Inputs(1, 100);
    CTextImportParameters p = Record("t,v\n0,1\n0.01,2\n0.02,3\n5.00,4\n5.01,5\n\n", 1, ",");
    p.m_start_row = 1;
    p.m_start_column = 1;
    p.m_file_speed = 100;
    p.m_block_speed = 100;
    p.m_discontinuous = 1;
    const wxDateTime before = wxDateTime::UNow();
    ASSERT_EQ(module->ImportFile(p), 0);
    ASSERT_EQ(Blocks().size(), 2u);
    const COnlineBlock& first = *Blocks().front();
    const COnlineBlock& second = *Blocks().back();
    EXPECT_EQ(Channels(first), (std::vector<std::vector<float>>{{1, 2, 3}}));
    EXPECT_EQ(Channels(second), (std::vector<std::vector<float>>{{4, 5}}));
    EXPECT_EQ(first.m_acq_settings.m_num_points, 3);
    EXPECT_EQ(second.m_acq_settings.m_num_points, 2);
    EXPECT_GE(first.m_acq_settings.m_start_time, before.Subtract(wxTimeSpan::Seconds(1)));
    // The whole seconds of the gap (4.98) and the first block's length (0.03 s).
    EXPECT_EQ((second.m_acq_settings.m_start_time - first.m_acq_settings.m_start_time).GetSeconds(), 5);
    EXPECT_EQ(second.m_block_folder, zvotest::BlockFolder(*module, 1));
}

TEST_F(TextImport, ChannelsAreAppendedToTheLastBlockAndPaddedToItsLength)
{
    // A block of two recorded inputs at 1000 samples per second among four; the file's two
    // columns at 100 lines per second become inputs 2 and 3, each line held for ten samples.
    CAcquisitionSettings& s = module->GetAcquisitionSettings();
    zvotest::RecordedSettings(s, 1000, 0, 4);
    for (size_t i = 0; i < 4; ++i)
        s.m_ain_calibration[i].m_mode_index = i < 2 ? 0 : -1;
    module->OnAcquisitionSettingsChanged(false);
    ASSERT_EQ(s.m_ain_used.count(), 2u);
    auto block = std::make_unique<COnlineBlock>();
    zvotest::RecordedSettings(block->m_acq_settings, 1000, 40, 4);
    block->m_acq_settings.m_ain_used = s.m_ain_used;
    block->m_block_folder = zvotest::BlockFolder(*module, 0);
    wxFileName::Mkdir(block->m_block_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    block->SetupDataChannels();
    ASSERT_EQ(block->m_all_channels.size(), 2u);
    for (size_t c = 0; c < 2; ++c) {
        for (int64_t i = 0; i < 40; ++i)
            block->m_all_channels[c]->AppendToOfflineDisplayData(zvotest::RecordedRaw(0, c, i));
    }
    Blocks().push_back(std::move(block));

    CTextImportParameters p = Record("a b\n1 10\n2 20\n3 30\n", 2, " ");
    p.m_import_mode = CTextImportParameters::APPEND_CHANNELS;
    p.m_first_channel = 2;
    p.m_start_row = 1;
    p.m_start_column = 0;
    p.m_file_speed = 100;
    p.m_titles = {"Flow", "Volume"};
    p.m_units = {"l/s", "l"};
    ASSERT_EQ(module->ImportFile(p), 0);
    ASSERT_EQ(Blocks().size(), 1u);
    const COnlineBlock& b = *Blocks().back();
    ASSERT_EQ(b.m_all_channels.size(), 4u);
    EXPECT_EQ(b.m_acq_settings.m_num_points, 40);
    for (size_t c = 0; c < 2; ++c) {
        const std::vector<float> kept = zvotest::Samples(*b.m_all_channels[c]);
        ASSERT_EQ(kept.size(), 40u);
        EXPECT_EQ(kept[17], static_cast<float>(zvotest::RecordedRaw(0, c, 17)));
    }
    const std::vector<float> flow = zvotest::Samples(*b.m_all_channels[2]);
    ASSERT_EQ(flow.size(), 40u);
    EXPECT_EQ(flow[0], 1);
    EXPECT_EQ(flow[9], 1);
    EXPECT_EQ(flow[10], 2);
    EXPECT_EQ(flow[29], 3);
    EXPECT_EQ(flow[30], 0);
    EXPECT_EQ(zvotest::Samples(*b.m_all_channels[3])[15], 20);
    EXPECT_EQ(b.m_acq_settings.m_ain_calibration[2].GetTitle(), wxT("Flow"));
    EXPECT_EQ(b.m_acq_settings.m_ain_calibration[3].m_units, wxT("l"));
    EXPECT_TRUE(wxFileExists(CDataChannel::GetBufferFileName(b.m_block_folder, 3)));
}

TEST_F(TextImport, FailuresGiveTheirCodes)
{
    Inputs(1, 10);
    CTextImportParameters p = Record("1\n", 1, " ");
    p.m_import_mode = CTextImportParameters::APPEND_CHANNELS;
    EXPECT_EQ(module->ImportFile(p), CODE_NO_DATA);
    EXPECT_TRUE(Blocks().empty());

    // A block folder under a plain file cannot be made.
    p.m_import_mode = CTextImportParameters::APPEND_DATA;
    const wxString file = dir.File(wxT("plain"));
    wxFFile(file, "wb").Write(wxT("x"));
    P::m_current_file_folder(*module) = file;
    EXPECT_EQ(module->ImportFile(p), ERROR_CREATING_ONLINE_FOLDER);
    // A file that fails on the way leaves none of its blocks.
    EXPECT_TRUE(Blocks().empty());

    // A file that cannot be read gives one empty block.
    zvotest::UseUserFolder(*module, dir.File(wxT("user")));
    Blocks().clear();
    p.m_file_name = dir.File(wxT("missing.txt"));
    EXPECT_EQ(module->ImportFile(p), 0);
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Blocks().back()->m_acq_settings.m_num_points, 0);
}

} // namespace
