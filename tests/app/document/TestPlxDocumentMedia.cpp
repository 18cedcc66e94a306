// The media and macro-sheet folders listed for the macro editor, the stimulator settings
// folder, the open file's bare name and the Experiment menu.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "CMacroObject.h"
#include "CPlxDocument.h"
#include "CDocumentMenus.h"
#include "MainFrameIds.h"
#include "PlurimondDefines.h"
#include "ZvoLogCapture.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::vector<wxString> SortedNames(const wxArrayString& names)
{
    std::vector<wxString> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void TouchMediaTestFile(const wxString& path)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(wxT("x"));
}

struct PlxDocumentMedia : public ::testing::Test
{
    PlxDocumentMedia()
    {
        CDataModuleTestPeer::m_user_folder(doc.DataModule()) = temp.Path();
        doc.SetUserFolder(temp.Path());
    }
    wxString Below(const wxString& folder) const
    {
        return temp.Path() + wxFILE_SEP_PATH + CURRENT_TEMP_FILE_FOLDER + wxFILE_SEP_PATH + folder;
    }

    zvotest::TempDir temp;
    CPlxDocument doc;
};

TEST_F(PlxDocumentMedia, ListsHoldTheFoldersFilesOnceEach)
{
    const wxString media = Below(MEDIA);
    const wxString sheets = Below(MACROFILE);
    ASSERT_TRUE(wxFileName::Mkdir(media + wxFILE_SEP_PATH + wxT("sub"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(sheets, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (const char* name : {"face.png", "tone.wav", "clip one.mp4", ".hidden"})
        TouchMediaTestFile(media + wxFILE_SEP_PATH + name);
    for (const char* name : {"a.csv", "b.zvostim", "c.txt", "d.csv.bak"})
        TouchMediaTestFile(sheets + wxFILE_SEP_PATH + name);

    for (int round = 0; round < 2; ++round) {
        doc.GetlistofMediaFiles();
        EXPECT_EQ(SortedNames(doc.DataModule().GetMacroFileNames().m_media_name_vector),
                  (std::vector<wxString>{"clip one.mp4", "face.png", "tone.wav"}))
            << round;
        EXPECT_EQ(SortedNames(doc.DataModule().GetMacroFileNames().m_sheet_name_vector),
                  (std::vector<wxString>{"a.csv"}))
            << round;
        EXPECT_EQ(SortedNames(doc.DataModule().GetMacroFileNames().m_stim_filename_vector),
                  (std::vector<wxString>{"b.zvostim"}))
            << round;
    }

    doc.DeleteMediaDirectory();
    EXPECT_FALSE(wxDirExists(media));
    doc.DeleteMediaDirectory();
    ASSERT_TRUE(wxFileName::Rmdir(sheets, wxPATH_RMDIR_RECURSIVE));
    doc.GetlistofMediaFiles();
    EXPECT_TRUE(doc.DataModule().GetMacroFileNames().m_media_name_vector.empty());
    EXPECT_TRUE(doc.DataModule().GetMacroFileNames().m_sheet_name_vector.empty());
    EXPECT_TRUE(doc.DataModule().GetMacroFileNames().m_stim_filename_vector.empty());
}

// Two documents over two user folders each list their own folders' files: listing one
// leaves the other's lists as they were.
TEST_F(PlxDocumentMedia, EachDocumentListsItsOwnFolders)
{
    const wxString other_user = temp.File(wxT("other"));
    CPlxDocument other;
    CDataModuleTestPeer::m_user_folder(other.DataModule()) = other_user;
    other.SetUserFolder(other_user);
    const wxString other_sheets = other_user + wxFILE_SEP_PATH + CURRENT_TEMP_FILE_FOLDER + wxFILE_SEP_PATH + MACROFILE;
    ASSERT_TRUE(wxFileName::Mkdir(Below(MACROFILE), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(other_sheets, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    TouchMediaTestFile(Below(MACROFILE) + wxFILE_SEP_PATH + wxT("mine.csv"));
    TouchMediaTestFile(other_sheets + wxFILE_SEP_PATH + wxT("theirs.csv"));
    TouchMediaTestFile(other_sheets + wxFILE_SEP_PATH + wxT("theirs.zvostim"));

    doc.GetlistofMediaFiles();
    other.GetlistofMediaFiles();
    const CMacroFileNames& mine = doc.DataModule().GetMacroFileNames();
    const CMacroFileNames& theirs = other.DataModule().GetMacroFileNames();
    EXPECT_EQ(SortedNames(mine.m_sheet_name_vector), (std::vector<wxString>{"mine.csv"}));
    EXPECT_TRUE(mine.m_stim_filename_vector.empty());
    EXPECT_EQ(SortedNames(theirs.m_sheet_name_vector), (std::vector<wxString>{"theirs.csv"}));
    EXPECT_EQ(SortedNames(theirs.m_stim_filename_vector), (std::vector<wxString>{"theirs.zvostim"}));
}

TEST_F(PlxDocumentMedia, StimulatorFolderIsMadeOrTheUserFolderStandsIn)
{
    const wxString folder = temp.File(wxT("stim_settings"));
    zvotest::LogCapture log;
    EXPECT_EQ(doc.GetStimSettingsFolder(), folder);
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_EQ(doc.GetStimSettingsFolder(), folder) << "an existing folder is used as it is";
    EXPECT_TRUE(log.entries.empty());

    // A user folder that is a plain file cannot hold the folder.
    const wxString blocked = temp.File(wxT("plain file"));
    TouchMediaTestFile(blocked);
    doc.SetUserFolder(blocked);
    EXPECT_EQ(doc.GetStimSettingsFolder(), blocked);
    const std::vector<wxString> logged = log.Texts(wxLOG_Message);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0],
              wxT("Error: Creating Application Folder in user home directory\n") + blocked + wxT("/stim_settings"));
}

TEST_F(PlxDocumentMedia, FileNameOnlyDropsFolderAndExtension)
{
    const std::vector<std::pair<wxString, wxString>> cases = {
        {wxT("/data/lab one/run 3.zvodata"), wxT("run 3")},
        {wxT("/data/run.v2.zvodata"), wxT("run.v2")},
        {wxT("plain"), wxT("plain")},
        {wxString(), wxString()},
    };
    for (const auto& [path, name] : cases) {
        doc.SetFileName(path);
        EXPECT_EQ(doc.GetFileNameOnly(), name) << path;
        EXPECT_EQ(doc.GetFileName(), path);
    }
}

TEST_F(PlxDocumentMedia, ExperimentMenuHoldsItsFiveEntries)
{
    std::unique_ptr<wxMenu> menu(CDocumentMenus::ExperimentMenu());
    const std::vector<std::pair<int, wxString>> expected = {{ID_EXPT_INTRO, wxT("Introduction")},
                                                            {ID_EXPT_BACKGROUND, wxT("Background")},
                                                            {ID_EXPT_SETUP, wxT("Setup")},
                                                            {ID_EXPT_LAB, wxT("Lab")},
                                                            {ID_EXPT_APPENDIX, wxT("Appendix")}};
    ASSERT_EQ(menu->GetMenuItemCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetId(), expected[i].first);
        EXPECT_EQ(item->GetItemLabel(), expected[i].second);
        EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        EXPECT_TRUE(item->GetHelp().empty());
    }
    EXPECT_EQ(expected[0].first, 12977);
    EXPECT_EQ(expected[4].first, 12981);
}

} // namespace
