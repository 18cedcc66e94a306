// A new file: the data module empties its current-file folder and its blocks, restores the
// default tables and tells the windows; never while a recording uses them.
#include "RecordedBlocks.h"
#include "ZvoTestSupport.h"
#include "RecordingTestBench.h"

#include "PlurimondDefines.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

namespace {

using namespace rectest;

using zvotest::SEP;

class DataModuleNewFileThreads : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        zvotest::UseUserFolder(*module, dir.File("user"));
        zvotest::AddRecordedBlock(*module, 0, 100, 50, 1, {10});
        module->UpdateBlockList();
        module->SetChangedFlag(1 | 4);
        WriteBytes(User(JOURNAL_FILE));
        WriteBytes(Working(wxT("audit.txt")));
    }

    wxString User(const wxString& name) const { return dir.File("user") + SEP + name; }
    wxString Working(const wxString& name) const { return P::m_current_file_folder(*module) + SEP + name; }
    static void WriteBytes(const wxString& path) { wxFFile(path, "w").Write(wxString(wxT("x"))); }
};

TEST_F(DataModuleNewFileThreads, ANewFileStartsFromAnEmptyWorkingFolder)
{
    module->GetDisplaySettings().m_last_used_hardware = wxT("kept");
    EXPECT_EQ(module->OnNewFile(), 0);
    EXPECT_TRUE(P::m_block_list(*module).empty());
    EXPECT_EQ(module->GetChangedFlags() & 4, 0);
    EXPECT_EQ(module->GetTotalRecordedTime(), 0.0);
    EXPECT_FALSE(module->IsFileChanged());
    EXPECT_TRUE(wxDirExists(P::m_current_file_folder(*module)));
    EXPECT_FALSE(wxDirExists(zvotest::BlockFolder(*module, 0)));
    EXPECT_FALSE(wxFileExists(Working(wxT("audit.txt"))));
    EXPECT_FALSE(wxFileExists(User(JOURNAL_FILE)));
    app.ProcessPendingEvents();
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_ACQ_SETTING_CHANGED), 1) << "the windows rebuild from the settings";
}

// A failure to make the folder again is passed on, and nothing is reset.
TEST_F(DataModuleNewFileThreads, WithoutAUserFolderNothingIsReset)
{
    P::m_user_folder(*module).clear();
    EXPECT_EQ(module->OnNewFile(), 44);
    EXPECT_EQ(P::m_block_list(*module).size(), 1u);
    app.ProcessPendingEvents();
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_ACQ_SETTING_CHANGED), 0);
}

// The reset would free the blocks and requests the worker uses: a running recording is
// refused with "Error: Recording should be stopped" and keeps everything.
TEST_F(DataModuleNewFileThreads, ARunningRecordingIsNotReset)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(reader, {20, -1, "", 0}));
    const size_t blocks = P::m_block_list(*module).size();
    const int flags = module->GetChangedFlags();
    EXPECT_EQ(module->OnNewFile(), 47);
    EXPECT_EQ(P::m_block_list(*module).size(), blocks);
    EXPECT_EQ(module->GetChangedFlags(), flags);
    EXPECT_TRUE(wxDirExists(zvotest::BlockFolder(*module, 0)));
    EXPECT_TRUE(wxFileExists(User(JOURNAL_FILE)));
    ASSERT_TRUE(Feed(reader, {20, -1, "", 0})) << "the recording goes on";
    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_EQ(module->OnNewFile(), 0) << "once stopped, the new file is made";
    EXPECT_TRUE(P::m_block_list(*module).empty());
}

} // namespace
