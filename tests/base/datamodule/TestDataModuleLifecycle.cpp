// Construction, copies and destruction of the data module, with the preferences file it
// leaves behind.
#include "DataModuleTestPeer.h"
#include "NewsRecorder.h"

#include "CSafeFileSave.h"
#include "PlurimondDefines.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using P = CDataModuleTestPeer;

using zvotest::FolderEntries;

// A module that holds what a copy must not take: blocks, macros, events, a moved display
// window and user montages.
void FillWithContent(CDataModule& module)
{
    // Default blocks are enough, since the tests look only at how many there are.
    P::m_block_list(module).push_back(std::make_unique<COnlineBlock>());
    P::m_block_list(module).push_back(std::make_unique<COnlineBlock>());
    P::m_macros(module).resize(2);
    P::m_events(module).resize(1);
    P::m_display_start_time(module) = 30;
    module.GetEEGMontageData().emplace_back();
    module.GetPresetMarksVector().Add("Drug");
    // Without a user folder the module's destructor writes no preferences file.
    P::m_user_folder(module) = "";
}

// Expects the state of a new module: nothing recorded, and the built-in lists at their own sizes.
// The montage that FillWithContent adds would raise the first of these counts by one.
void ExpectNewFileState(CDataModule& module)
{
    EXPECT_TRUE(P::m_block_list(module).empty());
    EXPECT_TRUE(P::m_macros(module).empty());
    EXPECT_TRUE(P::m_events(module).empty());
    EXPECT_EQ(P::m_display_start_time(module), 0.0);
    EXPECT_EQ(module.GetEEGMontageData().size(), 23u);
    EXPECT_EQ(P::m_metabolic_protocols(module).size(), 19u);
    EXPECT_EQ(P::m_output_states(module).size(), 1013u);
    EXPECT_TRUE(module.GetPresetMarksVector().IsEmpty());
    // Its own online list, not the source's.
    EXPECT_EQ(module.GetAcquisitionSettings().m_online_calc_list, &P::m_online_calc_list(module));
    // Both pointers must lead into this same module. Copied member by member they would still
    // point into the source, and would dangle once it had gone.
    EXPECT_EQ(P::m_online_calc_list(module).front(), &module.GetOnlineData(1));
}

// Each module is a session of its own: made without a listener, it tells only the one
// installed on it, and another module's end leaves it whole.
TEST(DataModuleLifecycle, ConstructionMakesAModuleOfItsOwn)
{
    auto first = std::make_unique<CDataModule>();
    EXPECT_EQ(first->GetListener(), nullptr);
    zvotest::NewsRecorder first_news;
    first->SetListener(&first_news);
    EXPECT_EQ(P::m_current_settings_list(*first), "Complete Settings/QOLTv6Complete.zvogrp");
    EXPECT_EQ(P::m_thread(*first), nullptr);
    EXPECT_TRUE(P::m_user_folder(*first).empty());
    // The values differ from one another within each group of four, so a shifted entry would show.
    const float erp[8] = {100, 200, 300, 400, 200, 300, 400, 500};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(P::m_erp_topo_values(*first)[k], erp[k]);
    EXPECT_EQ(P::m_metabolic_graph_setup(*first).m_time_max, 1800);
    EXPECT_EQ(P::m_metabolic_graph_setup(*first).m_graph_width, 500);
    EXPECT_TRUE(P::m_metabolic_graph_setup(*first).m_yaxes.empty());
    EXPECT_FALSE(P::m_display_colour(*first).IsOk());
    EXPECT_FALSE(P::m_image_bitmap(*first).IsOk());

    auto second = std::make_unique<CDataModule>();
    EXPECT_EQ(second->GetListener(), nullptr);
    EXPECT_EQ(first->GetListener(), &first_news);
    // A module that goes takes nothing of the first with it.
    second.reset();
    // Reset clears the module's content, but the listener stays installed.
    first->Reset();
    EXPECT_EQ(first->GetListener(), &first_news);
    wxThreadEvent news(wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED);
    // ProcessEvent handles the event before it returns, so the recorder can be checked on the next
    // line.
    first->ProcessEvent(news);
    EXPECT_EQ(first_news.Names(), std::vector<std::string>{"DisplayDataChanged"});
}

TEST(DataModuleLifecycle, CopiesAreFreshDefaultModules)
{
    auto source = std::make_unique<CDataModule>();
    FillWithContent(*source);

    auto copy = std::make_unique<CDataModule>(*source);
    ExpectNewFileState(*copy);
    // A copy-constructed module has no settings list name, whereas the assigned one below ends
    // with the default name.
    EXPECT_TRUE(P::m_current_settings_list(*copy).empty());
    // Nothing of the source was touched.
    EXPECT_EQ(P::m_block_list(*source).size(), 2u);
    EXPECT_EQ(P::m_macros(*source).size(), 2u);

    // The target has content of its own, so the assignment has to clear it as well as leave out
    // what the source holds.
    auto target = std::make_unique<CDataModule>();
    FillWithContent(*target);
    *target = *source;
    ExpectNewFileState(*target);
    EXPECT_EQ(P::m_thread(*target), nullptr);
    EXPECT_EQ(P::m_current_settings_list(*target), "Complete Settings/QOLTv6Complete.zvogrp");
    EXPECT_EQ(P::m_block_list(*source).size(), 2u);

    // Assigning a module to itself must change nothing. Treated like any other assignment it would
    // clear the very blocks and macros it was given.
    CDataModule& same = *source;
    *source = same;
    EXPECT_EQ(P::m_block_list(*source).size(), 2u);
    EXPECT_EQ(P::m_macros(*source).size(), 2u);
    EXPECT_EQ(P::m_display_start_time(*source), 30.0);
}

TEST(DataModuleLifecycle, DestructionWritesThePreferencesIntoTheUserFolder)
{
    zvotest::TempDir dir;
    std::string expected;
    {
        // The preferences are written when this block ends, so the expected bytes are collected
        // while the module is still alive.
        CDataModule module;
        P::m_user_folder(module) = dir.Path();
        P::m_display_settings(module).m_data_precision = 6;
        P::m_user_name(module) = "Ann";
        // The display-settings record, then the path values.
        wxMemoryOutputStream record;
        // The order of the two records has to match the file, in which the display settings come
        // first.
        P::m_display_settings(module).WriteFile(record);
        module.SavePaths(record);
        expected = zvotest::BytesOf(record);
    }
    // The preferences file is the only entry, so no temporary file has been left beside it.
    EXPECT_EQ(FolderEntries(dir.Path()), wxArrayString(1, &CONFIG_FILE));
    const std::string written = zvotest::FileBytes(dir.File(CONFIG_FILE));
    // A reverse search from position 0 can match only at the very start, so this asks whether the
    // file begins with that text.
    EXPECT_EQ(written.rfind("BEGIN_DISPLAY_SETTINGS", 0), 0u);
    EXPECT_EQ(written, expected);
    EXPECT_NE(written.find("DATA_PRECISION: 6"), std::string::npos);
    // The path values follow directly on the end line of the display settings, with nothing
    // between the two records.
    EXPECT_NE(written.find("END_DISPLAY_SETTINGS\nBEGIN_PATH_VALUES\n"), std::string::npos);
    EXPECT_NE(written.find("\nUSERNAME^Ann\n"), std::string::npos);
}

TEST(DataModuleLifecycle, NoFolderMeansNoPreferencesFile)
{
    zvotest::TempDir dir;
    // An empty folder joined with a separator would lead to the root folder, and a bare file name
    // to the working folder. Both places are watched.
    const wxString root_file = wxFileName::GetPathSeparator() + CONFIG_FILE;
    // A file that was there before the test says nothing about it, so its place is then not
    // checked.
    const bool root_file_existed = wxFileName::FileExists(root_file);
    const wxString working_file = wxFileName::GetCwd() + wxFileName::GetPathSeparator() + CONFIG_FILE;
    const bool working_file_existed = wxFileName::FileExists(working_file);
    {
        CDataModule missing;
        // A folder that is set but does not exist must not be created just to hold the
        // preferences.
        P::m_user_folder(missing) = dir.File("not-there");
        CDataModule unset;
    }
    EXPECT_TRUE(FolderEntries(dir.Path()).IsEmpty());
    if (!root_file_existed) {
        EXPECT_FALSE(wxFileName::FileExists(root_file));
    }
    if (!working_file_existed) {
        EXPECT_FALSE(wxFileName::FileExists(working_file));
    }
}

TEST(DataModuleLifecycle, AFailedWriteKeepsTheOldPreferences)
{
    zvotest::TempDir dir;
    const wxString path = dir.File(CONFIG_FILE);
    // DATA_PRECISION is 4 here, and the comparison of all the bytes at the end shows that the file
    // was not even partly rewritten.
    const std::string old_bytes = "BEGIN_DISPLAY_SETTINGS\nDATA_PRECISION: 4\nEND_DISPLAY_SETTINGS\n";
    {
        // The inner block closes the file, so its bytes are on disk before the module tries to
        // write.
        wxFFile old(path, "wb");
        old.Write(old_bytes.data(), old_bytes.size());
    }
    // The temporary file cannot be made: a folder has its name.
    ASSERT_TRUE(wxFileName::Mkdir(CSafeFileSave::TemporaryPath(path)));
    {
        CDataModule module;
        P::m_user_folder(module) = dir.Path();
    }
    EXPECT_EQ(zvotest::FileBytes(path), old_bytes);
    // The folder in the way stays too: a failed save does not clear away what it finds under the
    // temporary name.
    EXPECT_TRUE(wxFileName::DirExists(CSafeFileSave::TemporaryPath(path)));
}

} // namespace
