// The settings library manager, driven through its handlers as the frame's Manage Settings
// command drives it: the available list over a temporary library, the group edited by
// button and by drop, and the files it writes.
#include "CPlurimondConstants.h"
#include "CSettingGroup.h"
#include "CSettingManagerDlg.h"
#include "CSettingTreeItemData.h"
#include "DnDSettingText.h"
#include "../frame/FrameTestSupport.h"
#include "PlurimondApp.h"

#include "SettingGroupFixtures.h"
#include "ZvoReadOnlyFolder.h"
#include "ZvoTestPaths.h"

#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>
#include <wx/treelist.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChoice;
using zvotest::ExpectDriven;

// A settings file whose "info.txt" gives aim and difficulty.
wxString ManagerSettingsFile(const wxString& folder, const wxString& relative, const std::string& aim,
                             int difficulty = 3)
{
    // The relative path may name folders that do not exist yet, so the full chain is made before
    // the archive is written.
    const wxString path = folder + wxFILE_SEP_PATH + relative;
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The aim stands on lines of its own between its two keywords, and whatever blanks the caller
    // put around it go into the file unchanged. That is how "  Count the beats.  " can test the
    // trimming.
    const std::string info = "BEGIN_DOC_INFO \nAUTHOR^ t\nBEGIN_AIM\n" + aim + "\nEND_AIM\nBEGIN_NOTES\n\nEND_NOTES\n" +
                             "DIFFICULTY^ " + std::to_string(difficulty) + "\nEND_DOC_INFO \n";
    zvotest::WriteArchive(path, {{"info.txt", info}, {"acq_setting.txt", "x"}});
    return path;
}

// A library folder with every kind of entry the list meets, and a built-in folder.
struct ManagerLibrary
{
    // The folder must be declared first: members are initialised in the order of their
    // declaration, and the two paths below are made from it.
    zvotest::TempDir root;
    wxString lib = root.File("Lab Library");
    // The built-in folder gets a parent of its own, so that a test can give that parent, Support,
    // as a library folder that encloses it.
    wxString builtin = root.File("Support") + "/Settings";

    // Beside the listed files stand things the list must leave out: a folder with a dot in its
    // name, a file that is no archive, an archive without info.txt, other extensions, and folders
    // with no setting below them. AvailableLines shows what remains.
    ManagerLibrary()
    {
        ManagerSettingsFile(lib, "Heart.zvoset", "  Count the beats.  ", 2);
        ManagerSettingsFile(lib, "LUNG.ZVOSET", "", 5);
        ManagerSettingsFile(lib, "a.b.zvoset", "dots", 1);
        ManagerSettingsFile(lib, "Week1/Lab3_XY.zvoset", "variant", 4);
        ManagerSettingsFile(lib, "Week1/XY_Lab4.zvoset", "front", 4);
        ManagerSettingsFile(lib, "Week 1.2/Hidden.zvoset", "never", 1);
        zvotest::WriteTextFixture(lib, "Broken.zvoset", "not a zip archive");
        zvotest::WriteArchive(lib + "/NoInfo.zvoset", {{"acq_setting.txt", "x"}});
        zvotest::WriteTextFixture(lib, "notes.txt", "text");
        zvotest::WriteTextFixture(lib, "README", "no extension");
        wxFileName::Mkdir(lib + "/OnlyEmpty/Empty", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // A link back to the library itself: the walk enters each real folder once.
        EXPECT_EQ(symlink(lib.fn_str().data(), (lib + "/loop").fn_str().data()), 0);
        // The check above is an EXPECT because the ASSERT macros return from the function, which a
        // constructor does not allow.
        ManagerSettingsFile(builtin, "Builtin.zvoset", "built in", 3);
        ManagerSettingsFile(builtin, "Inner/Deep.zvoset", "deep", 3);
    }
};

// The dialog as the caller makes it; destroyed with the object.
struct ManagerDialog
{
    // The pointer is raw because a window is ended with Destroy and not with delete.
    CSettingManagerDlg* dlg;

    explicit ManagerDialog(const wxString& builtin)
        : dlg(new CSettingManagerDlg(wxGetApp().GetDocument(), wxGetApp().GetAppSupportFolder(), nullptr,
                                     ID_SETTING_MANAGER_DIALOG, "Settings Manager", wxDefaultPosition, wxSize(500, 400),
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
    {
        // The built-in folder is given before SetDialogParameters is called, since that call
        // already builds the available list and the folder has to be part of it.
        dlg->SetBuiltInFolder(builtin);
    }
    ~ManagerDialog() { dlg->Destroy(); }
    // A copy would hold the same dialog and call Destroy on it a second time.
    ManagerDialog(const ManagerDialog&) = delete;
    ManagerDialog& operator=(const ManagerDialog&) = delete;

    // The event goes straight to the dialog's handlers and is processed before this returns,
    // including the modal questions a handler asks. Hence wxTEST_DIALOG can wrap a single Click
    // and supply the answers.
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dlg->FindWindow(id));
        dlg->GetEventHandler()->ProcessEvent(click);
    }

    wxTreeListCtrl& Available() { return *dlg->GetAvailableTree(); }
    wxTreeCtrl& Group() { return *dlg->GetGroupTree(); }

    // The walk goes through the rows depth first and takes the first one whose name matches, so a
    // name used in two folders gives the upper row. The failure is added without returning,
    // because an ASSERT cannot be used in a function that returns a value.
    wxTreeListItem FindAvailable(const wxString& name)
    {
        for (wxTreeListItem item = Available().GetFirstItem(); item.IsOk(); item = Available().GetNextItem(item))
            if (Available().GetItemText(item, 0) == name)
                return item;
        ADD_FAILURE() << "no available item " << zvotest::Utf8(name);
        return wxTreeListItem();
    }
    void SelectAvailable(const wxString& name)
    {
        Available().Select(FindAvailable(name));
        // The handler is called by hand, so the test does not depend on the control reporting a
        // selection made by code. The event carries no item, which leaves the handler the
        // control's own selection to go by.
        wxTreeListEvent changed;
        dlg->OnAvailableSetSelChanged(changed);
    }

    // An invalid start item stands for the root. The search compares the full text of an item
    // before it looks below it, so "Heart" passes over the category "Heart work" and finds the
    // setting inside. An invalid result means no match.
    wxTreeItemId FindGroupItem(const wxString& text, wxTreeItemId from = wxTreeItemId())
    {
        if (!from.IsOk())
            from = Group().GetRootItem();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = Group().GetFirstChild(from, cookie); child.IsOk();
             child = Group().GetNextChild(from, cookie)) {
            if (Group().GetItemText(child) == text)
                return child;
            const wxTreeItemId below = FindGroupItem(text, child);
            if (below.IsOk())
                return below;
        }
        return wxTreeItemId();
    }
    void SelectGroupItem(const wxString& text)
    {
        const wxTreeItemId item = FindGroupItem(text);
        // The assertion leaves this helper alone; the calling test goes on with the selection it
        // had, marked as failed.
        ASSERT_TRUE(item.IsOk()) << zvotest::Utf8(text);
        Group().SelectItem(item);
    }
};

// The available list as "name difficulty" lines, children indented and sorted by name,
// since a folder lists its entries in the order the file system gives them.
void DescribeAvailable(wxTreeListCtrl& tree, wxTreeListItem item, const std::string& indent,
                       std::vector<std::string>& lines)
{
    // The children are gathered before anything is printed, so that sorting can move a row without
    // parting it from the rows below it. The sort is stable and compares names alone, so two rows
    // of one name keep the order of the list. Bytes are compared, which puts capitals first:
    // "Week1" comes before "a.b".
    std::vector<std::pair<std::string, wxTreeListItem>> children;
    for (wxTreeListItem child = tree.GetFirstChild(item); child.IsOk(); child = tree.GetNextSibling(child))
        children.emplace_back(zvotest::Utf8(tree.GetItemText(child, 0)), child);
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& one, const auto& two) { return one.first < two.first; });
    for (const auto& child : children) {
        // Folders have an empty difficulty column, so their lines end with the name and no
        // trailing blank.
        const std::string difficulty = zvotest::Utf8(tree.GetItemText(child.second, 1));
        lines.push_back(indent + child.first + (difficulty.empty() ? "" : " " + difficulty));
        DescribeAvailable(tree, child.second, indent + "  ", lines);
    }
}

std::vector<std::string> AvailableLines(ManagerDialog& manager)
{
    std::vector<std::string> lines;
    // The walk starts at the invisible root, which gets no line; the library folders are therefore
    // the lines without indent.
    DescribeAvailable(manager.Available(), manager.Available().GetRootItem(), "", lines);
    return lines;
}

// The group tree as "text [category|file]" lines, children indented.
void DescribeGroupTree(wxTreeCtrl& tree, wxTreeItemId item, const std::string& indent, std::vector<std::string>& lines)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie)) {
        // The record is printed as well as the label because the two can differ: a top-level
        // setting is labelled by name but filed under a category such as zzzzzroot0.
        const auto* data = dynamic_cast<const CSettingTreeItemData*>(tree.GetItemData(child));
        std::string line = indent + zvotest::Utf8(tree.GetItemText(child));
        if (data)
            line += " [" + zvotest::Utf8(data->m_category + "|" + wxFileName(data->m_path).GetFullName()) + "]";
        lines.push_back(line);
        DescribeGroupTree(tree, child, indent + "  ", lines);
    }
}

std::vector<std::string> GroupTreeLines(ManagerDialog& manager)
{
    std::vector<std::string> lines;
    DescribeGroupTree(manager.Group(), manager.Group().GetRootItem(), "", lines);
    return lines;
}

// The group's entries as "category:file" in order.
std::vector<std::string> GroupEntryLines(const CSettingGroup& group)
{
    std::vector<std::string> lines;
    for (const CSettingMapInfo& entry : group.GetSettings())
        lines.push_back(zvotest::Utf8(entry.m_category + ":" + wxFileName(entry.m_path).GetFullName()));
    return lines;
}

// What a tree rebuilt from the group shows, to compare with the tree edited item by item.
std::vector<std::string> RebuiltTreeLines(ManagerDialog& manager)
{
    // The tree is built from a copy, because SetupGroupTree changes the root index of the group it
    // runs on, and the dialog's own group must stay as the handlers left it.
    CSettingGroup copy = manager.dlg->GetGroup();
    auto* tree = new wxTreeCtrl(manager.dlg, wxID_ANY);
    copy.SetupGroupTree(tree);
    std::vector<std::string> lines;
    DescribeGroupTree(*tree, tree->GetRootItem(), "", lines);
    // The helper tree is a child of the dialog, so it is removed at once and not left there until
    // the dialog ends.
    tree->Destroy();
    return lines;
}

// Fills the dialog as the caller does, answering no question.
void SetManagerParameters(ManagerDialog& manager, const wxArrayString& folders, const wxString& group = wxString(),
                          const wxString& suffix = wxString())
{
    // This one call builds the available list and loads the group. With the defaults there is no
    // group file and no device suffix.
    manager.dlg->SetDialogParameters(folders, group, suffix);
}

// The native file chooser takes a preset path only once it has read the folder, so the
// answer waits for the chooser to show the path. The bound is generous: on a loaded machine
// the chooser's folder read can take seconds, and the wait ends as soon as the path shows.
constexpr long CHOOSER_WAIT_MS = 30000;
ExpectDriven<wxFileDialog> ChooseFile(const wxString& path, int answer = wxID_OK)
{
    // Path and answer are captured by value, since the function runs when the chooser opens, after
    // ChooseFile has returned.
    return ExpectDriven<wxFileDialog>([path, answer](wxFileDialog& chooser) {
        chooser.SetPath(path);
        const wxStopWatch waited;
        // The yield lets the toolkit deliver the folder it is reading, and the short sleep keeps
        // the loop from using a full processor. When the bound runs out the answer is given all
        // the same, and the checks in the test then show what was chosen.
        while (chooser.GetPath() != path && waited.Time() < CHOOSER_WAIT_MS) {
            wxYield();
            wxMilliSleep(5);
        }
        return answer;
    });
}

// True once the native folder chooser names a folder: accepting it before then would hand
// the toolkit an empty selection, which it cannot take. The chooser's own query is looked up
// in the running toolkit, since the tests build without its headers.
bool ChooserNamesAFolder(wxDirDialog& chooser)
{
    using NameQuery = char* (*)(void*);
    using Release = void (*)(void*);
    // Both addresses are looked up once and kept. If either name is not in the running process,
    // the answer is true, so the caller accepts without waiting for the chooser to name a folder.
    static const auto name_of = reinterpret_cast<NameQuery>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename"));
    static const auto release = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!name_of || !release)
        return true;
    // The query hands over a newly allocated string, or null when nothing is selected yet. The
    // string belongs to the caller and goes back through the toolkit's own g_free, which takes
    // null as well.
    char* name = name_of(chooser.GetHandle());
    release(name);
    return name != nullptr;
}

// The native folder chooser tells its folder once accepted.
ExpectDriven<wxDirDialog> ChooseFolder(const wxString& path)
{
    return ExpectDriven<wxDirDialog>([path](wxDirDialog& chooser) {
        chooser.SetPath(path);
        const wxStopWatch waited;
        // GetPath does not show the new folder until the choice has been accepted, so accepting is
        // part of the wait: each round lets the toolkit work, asks whether a folder is named, and
        // accepts if so. The loop ends once GetPath gives the wanted path.
        while (chooser.GetPath() != path && waited.Time() < CHOOSER_WAIT_MS) {
            wxYield();
            wxMilliSleep(5);
            if (ChooserNamesAFolder(chooser))
                chooser.GTKOnAccept();
        }
        // Without this check a chooser that timed out would show up later as a wrong library list,
        // far from its cause.
        EXPECT_EQ(chooser.GetPath(), path) << "the folder chooser never took the folder";
        return static_cast<int>(wxID_OK);
    });
}

// Answers a text entry with text and keeps the proposal it made.
ExpectDriven<wxTextEntryDialog> EnterCategory(std::vector<wxString>* proposals, const wxString& text)
{
    return ExpectDriven<wxTextEntryDialog>([proposals, text](wxTextEntryDialog& entry) {
        // The proposal is noted before the answer is chosen, so cancelled questions are recorded
        // too. An empty text stands for Cancel, which means this helper cannot enter an empty
        // category. The vector is reached by pointer and must outlive the dialog call.
        proposals->push_back(entry.GetValue());
        if (text.empty())
            return static_cast<int>(wxID_CANCEL);
        entry.SetValue(text);
        return static_cast<int>(wxID_OK);
    });
}

TEST(SettingManagerDlg, TheAvailableListShowsEveryReadableSettingsFileOnce)
{
    ManagerLibrary library;
    ManagerDialog manager(library.builtin);
    SetManagerParameters(manager, wxArrayString(1, &library.lib));
    // The eleven rows are what remains of both folders. Week 1.2, Broken, NoInfo and OnlyEmpty are
    // gone, the link back brings no second Lab Library, and Settings is there although the caller
    // did not name it. LUNG loses its capital extension, and a.b keeps the dot in its name.
    const std::vector<std::string> expected = {"Lab Library",   "  Heart 2",     "  LUNG 5",  "  Week1",
                                               "    Lab3_XY 4", "    XY_Lab4 4", "  a.b 1",   "Settings",
                                               "  Builtin 3",   "  Inner",       "    Deep 3"};
    EXPECT_EQ(AvailableLines(manager), expected);
    // The dialog is shown and its events are handled first, so that the rebuilds below meet a list
    // that is really on the screen.
    manager.dlg->Show();
    wxYield();
    // A rebuild keeps the two columns and the same rows.
    manager.dlg->UpdateAvailableSettings();
    // Rebuilding twice would double the columns or the rows if the old ones were not cleared.
    manager.dlg->UpdateAvailableSettings();
    EXPECT_EQ(AvailableLines(manager), expected);
    // Asserted before columns 0 and 1 are fetched below.
    ASSERT_EQ(manager.Available().GetColumnCount(), 2u);
    EXPECT_EQ(manager.Available().GetDataView()->GetColumn(0)->GetTitle(), "Name");
    EXPECT_EQ(manager.Available().GetDataView()->GetColumn(1)->GetTitle(), "Difficulty");
    EXPECT_EQ(manager.Available().GetDataView()->GetColumn(0)->GetWidth(), 160);

    // The aim of the selection, trimmed; a folder or an empty aim has none.
    const std::vector<std::pair<wxString, wxString>> aims = {
        {"Heart", "Count the beats."}, {"Week1", "No Info available"}, {"LUNG", "No Info available"}};
    // Heart comes first, so its aim is in the field when Week1 is selected and has to be replaced.
    // LUNG is a readable file with an empty aim and gets the same text as a folder.
    for (const auto& aim : aims) {
        manager.SelectAvailable(aim.first);
        EXPECT_EQ(manager.dlg->GetAimText()->GetValue(), aim.second) << zvotest::Utf8(aim.first);
    }
    // Clearing the selection must also end in the fallback text and not in the aim of the row
    // selected before.
    manager.Available().UnselectAll();
    wxTreeListEvent none;
    manager.dlg->OnAvailableSetSelChanged(none);
    EXPECT_EQ(manager.dlg->GetAimText()->GetValue(), "No Info available");
}

TEST(SettingManagerDlg, LibraryFoldersDecideWhatIsListedAndMissingOnesAreAskedAbout)
{
    ManagerLibrary library;
    // This is the folder Support, one level above the built-in Settings folder.
    const wxString support = wxFileName(library.builtin).GetPath();
    struct Row
    {
        const char* name;
        std::vector<wxString> folders;
        // The answers go to the missing folders in their order. A row has either none or two of
        // them, because the call below uses exactly two.
        std::vector<int> answers;
        std::vector<std::string> top;
        std::vector<wxString> kept;
    };
    const wxString gone1 = library.root.File("gone1");
    const wxString gone2 = library.root.File("gone2");
    // What is listed and what is kept can differ. In the last row gone1 is answered Yes and leaves
    // the folders, while gone2 is answered No and stays in them without being listed. The empty
    // entry is likewise kept but not shown, and the built-in folder is shown but does not join the
    // kept ones.
    const std::vector<Row> rows = {
        {"no folder lists the built-in one", {}, {}, {"Settings"}, {}},
        {"the built-in folder itself is listed once", {library.builtin}, {}, {"Settings"}, {library.builtin}},
        {"a folder enclosing the built-in one covers it", {support}, {}, {"Support"}, {support}},
        {"a folder named twice is listed twice",
         {library.lib, library.lib},
         {},
         {"Lab Library", "Lab Library", "Settings"},
         {library.lib, library.lib}},
        {"an empty entry is skipped",
         {wxString(), library.lib},
         {},
         {"Lab Library", "Settings"},
         {wxString(), library.lib}},
        {"missing folders answered Yes, then No",
         {gone1, library.lib, gone2},
         {wxYES, wxNO},
         {"Lab Library", "Settings"},
         {library.lib, gone2}},
    };
    for (const Row& row : rows) {
        // A new dialog for every row keeps the folders of one case out of the next.
        ManagerDialog manager(library.builtin);
        wxArrayString folders;
        for (const wxString& folder : row.folders)
            folders.Add(folder);
        DialogRecord boxes;
        // Rows without answers run outside wxTEST_DIALOG, since that macro expects the dialogs it
        // is given to appear.
        if (row.answers.empty())
            SetManagerParameters(manager, folders);
        else
            wxTEST_DIALOG(SetManagerParameters(manager, folders), ExpectBox(&boxes, row.answers[0]),
                          ExpectBox(&boxes, row.answers[1]));
        std::vector<std::string> top;
        // Only the first level is read, and unsorted, so the order of the folders is checked too,
        // with the built-in one last.
        for (wxTreeListItem item = manager.Available().GetFirstChild(manager.Available().GetRootItem()); item.IsOk();
             item = manager.Available().GetNextSibling(item))
            top.push_back(zvotest::Utf8(manager.Available().GetItemText(item, 0)));
        EXPECT_EQ(top, row.top) << row.name;
        wxArrayString kept;
        wxString group;
        manager.dlg->GetDialogParameters(kept, group);
        EXPECT_EQ(std::vector<wxString>(kept.begin(), kept.end()), row.kept) << row.name;
        if (!row.answers.empty()) {
            ASSERT_EQ(boxes.messages.size(), 2u);
            EXPECT_EQ(boxes.messages[0], "Invalid path:" + gone1 + "\n Would you like to Remove it from the list");
            EXPECT_EQ(boxes.messages[1], "Invalid path:" + gone2 + "\n Would you like to Remove it from the list");
            EXPECT_EQ(boxes.captions[0], "Invalid Path Message");
        }
    }
}

TEST(SettingManagerDlg, FoldersAreAddedToAndRemovedFromTheLibrary)
{
    ManagerLibrary library;
    // This built-in folder does not exist. It adds no row and raises no question, so the list
    // starts empty.
    ManagerDialog manager(library.root.File("none"));
    SetManagerParameters(manager, wxArrayString());
    EXPECT_TRUE(AvailableLines(manager).empty());
    const wxString week = library.lib + "/Week1";
    wxTEST_DIALOG(manager.Click(ID_SETMAN_ADD_FOLDER), ChooseFolder(week));
    EXPECT_EQ(AvailableLines(manager), (std::vector<std::string>{"Week1", "  Lab3_XY 4", "  XY_Lab4 4"}));
    wxTEST_DIALOG(manager.Click(ID_SETMAN_ADD_FOLDER), ChooseFolder(library.lib));
    // A folder named with a closing separator shows its own name.
    manager.dlg->AddPathToTree(manager.Available().GetRootItem(), week + "/");
    const std::vector<std::string> listed = AvailableLines(manager);
    // The two matches are the row added by button and the one from AddPathToTree. The Week1 inside
    // Lab Library is printed with an indent, as "  Week1", and does not count.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Week1"), 2);
    DialogRecord choices;
    // Choice 0 is Week1, the folder added first, so Lab Library is the one that remains. The
    // folder given to AddPathToTree went into the tree alone and is not among the kept folders.
    wxTEST_DIALOG(manager.Click(ID_SETMAN_REMOVE_FOLDER), ExpectChoice(&choices, 0));
    EXPECT_EQ(choices.captions, std::vector<wxString>{"Settings Library Manager Dialog"});
    wxArrayString kept;
    wxString group;
    manager.dlg->GetDialogParameters(kept, group);
    EXPECT_EQ(std::vector<wxString>(kept.begin(), kept.end()), std::vector<wxString>{library.lib});
    EXPECT_EQ(AvailableLines(manager).front(), "Lab Library");
    // Cancel removes nothing and still rebuilds.
    wxTEST_DIALOG(manager.Click(ID_SETMAN_REMOVE_FOLDER), ExpectChoice(&choices, -1));
    manager.dlg->GetDialogParameters(kept, group);
    // The array is the one filled before, so a size of 1 also shows that GetDialogParameters
    // replaces its contents and does not append to them.
    EXPECT_EQ(kept.size(), 1u);
}

TEST(SettingManagerDlg, EditingKeepsTheGroupAndTheTreeInStepAndTheSavedGroupLoadsBack)
{
    ManagerLibrary library;
    ManagerDialog manager(library.builtin);
    // Without the device check box Lab3_XY goes into the group under its own file name.
    manager.dlg->GetDeviceCheck()->SetValue(false);
    SetManagerParameters(manager, wxArrayString(1, &library.lib));
    EXPECT_FALSE(manager.dlg->IsModified());

    // Two categories, one cancelled proposal between them.
    std::vector<wxString> proposals;
    wxTEST_DIALOG(manager.Click(ID_SETMAN_ADD_CATEGORY), EnterCategory(&proposals, "Heart work"));
    wxTEST_DIALOG(manager.Click(ID_SETMAN_ADD_CATEGORY), EnterCategory(&proposals, ""));
    wxTEST_DIALOG(manager.Click(ID_SETMAN_ADD_CATEGORY), EnterCategory(&proposals, "Lungs"));
    // The number goes up with each question and not with each category made: the cancelled one
    // used up Category2.
    EXPECT_EQ(proposals, (std::vector<wxString>{"Category1", "Category2", "Category3"}));
    EXPECT_FALSE(manager.dlg->IsModified());
    // An empty category lives in the tree alone. The group is a list of settings, so it has no
    // place for a category until a setting is put into it, and the dialog does not count as
    // modified.
    EXPECT_TRUE(manager.dlg->GetGroup().GetSettings().empty());

    struct Step
    {
        const char* name;
        const char* available;
        const char* group_item; // selected in the group tree first; empty: nothing selected
    };
    // The order of the steps matters. When Lab3_XY is added, the group holds a.b, Heart and LUNG,
    // and Lungs is still empty. The new entry must go to index 2, between Heart and LUNG; appended
    // at the end it would no longer match the tree.
    const std::vector<Step> steps = {
        {"into the first category", "Heart", "Heart work"},
        {"before a setting of it", "a.b", "Heart"},
        {"at the top level", "LUNG", ""},
        {"into the last category", "Lab3_XY", "Lungs"},
        {"a second top-level setting", "XY_Lab4", ""},
    };
    for (const Step& step : steps) {
        manager.SelectAvailable(step.available);
        // With nothing selected the setting goes to the top level, where it gets the next
        // zzzzzroot category: 0 for LUNG, 1 for XY_Lab4.
        if (*step.group_item)
            manager.SelectGroupItem(step.group_item);
        else
            manager.Group().Unselect();
        manager.Click(ID_SETMAN_ADD_SETTING);
        EXPECT_TRUE(manager.dlg->IsModified()) << step.name;
    }
    // The two categories show "[|]" because an item made by the button starts with an empty
    // record, although the settings below it already carry the category's name.
    const std::vector<std::string> tree = {"Heart work [|]",
                                           "  a.b [Heart work|a.b.zvoset]",
                                           "  Heart [Heart work|Heart.zvoset]",
                                           "Lungs [|]",
                                           "  Lab3_XY [Lungs|Lab3_XY.zvoset]",
                                           "LUNG [zzzzzroot0|LUNG.ZVOSET]",
                                           "XY_Lab4 [zzzzzroot1|XY_Lab4.zvoset]"};
    EXPECT_EQ(GroupTreeLines(manager), tree);
    // The entry given to the category item "Lungs" stands where the tree shows it.
    EXPECT_EQ(GroupEntryLines(manager.dlg->GetGroup()),
              (std::vector<std::string>{"Heart work:a.b.zvoset", "Heart work:Heart.zvoset", "Lungs:Lab3_XY.zvoset",
                                        "zzzzzroot0:LUNG.ZVOSET", "zzzzzroot1:XY_Lab4.zvoset"}));

    // Moves: inside a category the two items change places; at the top level whole blocks.
    manager.SelectGroupItem("Heart");
    manager.Click(ID_SETMAN_UP);
    // The selection follows the moved item, so a second click would move the same setting again.
    EXPECT_EQ(manager.Group().GetItemText(manager.Group().GetSelection()), "Heart");
    manager.SelectGroupItem("Lungs");
    manager.Click(ID_SETMAN_UP);
    // A tree built by SetupGroupTree gives its category items their names as records. That the
    // trees agree shows the moves have filled in the empty records as well as changed the order.
    EXPECT_EQ(GroupTreeLines(manager), RebuiltTreeLines(manager));
    // Moving Lungs up carries its one setting past both settings of Heart work, so the group
    // changes by whole blocks while the tree changes by one item.
    EXPECT_EQ(GroupEntryLines(manager.dlg->GetGroup()),
              (std::vector<std::string>{"Lungs:Lab3_XY.zvoset", "Heart work:Heart.zvoset", "Heart work:a.b.zvoset",
                                        "zzzzzroot0:LUNG.ZVOSET", "zzzzzroot1:XY_Lab4.zvoset"}));
    // Up on the first of a category and Down on the last item do nothing.
    manager.SelectGroupItem("Heart");
    manager.Click(ID_SETMAN_UP);
    manager.SelectGroupItem("XY_Lab4");
    manager.Click(ID_SETMAN_DOWN);
    // A Down with nowhere to go must also leave the selection where it was.
    EXPECT_EQ(manager.Group().GetItemText(manager.Group().GetSelection()), "XY_Lab4");

    // "  X  " on a setting and on a category.
    for (const char* removed : {"a.b", "LUNG", "Lungs"}) {
        manager.SelectGroupItem(removed);
        manager.Click(ID_SETMAN_REMOVE_SETTING);
    }
    // Removing Lungs takes Lab3_XY along with it. XY_Lab4 keeps zzzzzroot1 although zzzzzroot0
    // left with LUNG: a removal does not renumber the top-level entries.
    EXPECT_EQ(GroupTreeLines(manager),
              (std::vector<std::string>{"Heart work [Heart work|]", "  Heart [Heart work|Heart.zvoset]",
                                        "XY_Lab4 [zzzzzroot1|XY_Lab4.zvoset]"}));
    EXPECT_EQ(GroupEntryLines(manager.dlg->GetGroup()),
              (std::vector<std::string>{"Heart work:Heart.zvoset", "zzzzzroot1:XY_Lab4.zvoset"}));

    // "&Save" writes the group; the dialog's group file stays the one it was given.
    const wxString saved = library.root.File("groups/mine.txt");
    wxFileName::Mkdir(library.root.File("groups"), wxS_DIR_DEFAULT, 0);
    // The chosen name ends in .txt, and the file is written as mine.zvogrp instead.
    wxTEST_DIALOG(manager.Click(ID_SETMAN_SAVE_GROUP), ChooseFile(saved));
    EXPECT_FALSE(manager.dlg->IsModified());
    const wxString written = library.root.File("groups/mine.zvogrp");
    // Paths are written relative to the folder of the group file, hence the step up from groups.
    // Saving renumbers the top-level entries from 0, so XY_Lab4 goes out as zzzzzroot0.
    EXPECT_EQ(zvotest::FileBytes(written), "BEGIN_SETTING_GROUP:\nHeart work^../Lab Library/Heart.zvoset^\n"
                                           "zzzzzroot0^../Lab Library/Week1/XY_Lab4.zvoset^\nEND_SETTING_GROUP:\n");
    EXPECT_EQ(manager.dlg->GetGroupFile(), "");
    // The top-level item follows the group's new numbering, so it still moves.
    manager.SelectGroupItem("XY_Lab4");
    manager.Click(ID_SETMAN_UP);
    // XY_Lab4 moves above the whole block of Heart work. Its zzzzzroot0 shows that saving
    // renumbered the group in the dialog too. If the tree item still held zzzzzroot1, it would
    // match no entry and could not be moved.
    EXPECT_EQ(GroupEntryLines(manager.dlg->GetGroup()),
              (std::vector<std::string>{"zzzzzroot0:XY_Lab4.zvoset", "Heart work:Heart.zvoset"}));
    EXPECT_TRUE(manager.dlg->IsModified());

    CSettingGroup reread;
    ASSERT_EQ(reread.LoadFile(written, wxString()), 0);
    // The file was written before the last move, so it still has Heart first.
    EXPECT_EQ(GroupEntryLines(reread),
              (std::vector<std::string>{"Heart work:Heart.zvoset", "zzzzzroot0:XY_Lab4.zvoset"}));

    // The outside reading of both files.
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/setting_manager_check.py");
    wxArrayString output;
    wxArrayString errors;
    // The paths are quoted because they may contain blanks. The call waits for the script and
    // returns its exit code, or -1 if it could not be started; what the script printed goes into
    // the failure message.
    const long code = wxExecute(wxT("/usr/bin/python3 \"") + script + wxT("\" group \"") + written + wxT("\""), output,
                                errors, wxEXEC_SYNC);
    EXPECT_EQ(code, 0) << zvotest::Utf8(wxJoin(output, '\n') + wxJoin(errors, '\n'));
}

TEST(SettingManagerDlg, TheSaveQuestionComesOnlyWithUnsavedChanges)
{
    ManagerLibrary library;
    zvotest::WriteTextFixture(library.root.Path(), "lab.zvogrp",
                              "BEGIN_SETTING_GROUP:\nCardio^Lab Library/Heart.zvoset^\nEND_SETTING_GROUP:\n");
    const wxString group = library.root.File("lab.zvogrp");
    ManagerDialog manager(library.builtin);
    // Loading a group through the parameters leaves the dialog unmodified, so the click on New
    // that follows runs without any answer prepared.
    SetManagerParameters(manager, wxArrayString(1, &library.lib), group);
    EXPECT_EQ(GroupTreeLines(manager), (std::vector<std::string>{"Cardio [Cardio|]", "  Heart [Cardio|Heart.zvoset]"}));
    EXPECT_EQ(manager.dlg->GetGroupFile(), group);

    // Unchanged: New asks nothing.
    manager.Click(ID_SETMAN_NEW_GROUP);
    EXPECT_EQ(GroupTreeLines(manager), std::vector<std::string>{});
    EXPECT_EQ(manager.dlg->GetGroupFile(), "");
    // A change, New answered No: still modified, so Load asks again; Yes saves.
    manager.SelectAvailable("Heart");
    manager.Click(ID_SETMAN_ADD_SETTING);
    DialogRecord boxes;
    wxTEST_DIALOG(manager.Click(ID_SETMAN_NEW_GROUP), ExpectBox(&boxes, wxNO));
    // New with the answer No has to leave the modified mark, or Load would not ask in the next
    // step.
    EXPECT_TRUE(manager.dlg->IsModified());
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Do you want to save the current Group?"});
    EXPECT_EQ(boxes.captions, std::vector<wxString>{"Save Current Group"});
    const wxString other = library.root.File("other.zvogrp");
    // Three dialogs come in this order: the question, the chooser for saving to other, and the
    // chooser for the group to load. A different order would hand an answer to the wrong dialog.
    wxTEST_DIALOG(manager.Click(ID_SETMAN_LOAD_GROUP), ExpectBox(&boxes, wxYES), ChooseFile(other), ChooseFile(group));
    EXPECT_TRUE(wxFileName::FileExists(other));
    EXPECT_FALSE(manager.dlg->IsModified());
    // The name kept is that of the loaded group, not of the file just saved.
    EXPECT_EQ(manager.dlg->GetGroupFile(), group);
    // A chosen file that is no group is ignored; a group that cannot be loaded empties the tree.
    wxTEST_DIALOG(manager.Click(ID_SETMAN_LOAD_GROUP), ChooseFile(library.lib + "/notes.txt"));
    EXPECT_EQ(manager.dlg->GetGroupFile(), group);
    // This file does not exist. Unlike the ignored choice above, a failed load clears both the
    // group's file name and its tree.
    manager.dlg->LoadGroup(library.root.File("no.zvogrp"));
    EXPECT_EQ(manager.dlg->GetGroupFile(), "");
    EXPECT_EQ(GroupTreeLines(manager), std::vector<std::string>{});

    // OK asks while modified, also when the chooser of Yes is cancelled, and ends with OK.
    manager.SelectAvailable("Heart");
    manager.Click(ID_SETMAN_ADD_SETTING);
    // The dialog is shown first, so that IsShown turning false below proves OK has closed it.
    manager.dlg->Show();
    wxTEST_DIALOG(manager.Click(wxID_OK), ExpectBox(&boxes, wxYES), ChooseFile(wxString(), wxID_CANCEL));
    EXPECT_TRUE(manager.dlg->IsModified());
    EXPECT_FALSE(manager.dlg->IsShown());
}

TEST(SettingManagerDlg, DropPointsChooseTheTarget)
{
    ManagerLibrary library;
    zvotest::WriteTextFixture(library.root.Path(), "lab.zvogrp",
                              "BEGIN_SETTING_GROUP:\nCardio^Lab Library/Heart.zvoset^\nCardio^Lab Library/a.b.zvoset^\n"
                              "zzzzzroot0^Lab Library/LUNG.ZVOSET^\nEND_SETTING_GROUP:\n");
    struct Row
    {
        const char* name;
        // The item gives the starting point, and place then says how far the drop lies from its
        // label.
        const char* item;     // the item the point is taken from; empty: the last item
        const char* place;    // "label", "button", "beside", "below", "outside"
        const char* selected; // selected before the drop; empty: nothing
        std::vector<std::string> tree;
    };
    // The first three rows show that an item under the point wins over the selection: LUNG is
    // selected, yet the drop on Cardio's expander goes into Cardio. Beside a label and outside the
    // tree the selection decides. In the empty space below, the drop goes to the top level even
    // with Heart selected.
    const std::vector<Row> rows = {
        {"on a category's label",
         "Cardio",
         "label",
         "",
         {"Cardio [Cardio|]", "  Heart [Cardio|Heart.zvoset]", "  a.b [Cardio|a.b.zvoset]",
          "  Deep [Cardio|Deep.zvoset]", "LUNG [zzzzzroot0|LUNG.ZVOSET]"}},
        {"on a category's expander",
         "Cardio",
         "button",
         "LUNG",
         {"Cardio [Cardio|]", "  Heart [Cardio|Heart.zvoset]", "  a.b [Cardio|a.b.zvoset]",
          "  Deep [Cardio|Deep.zvoset]", "LUNG [zzzzzroot0|LUNG.ZVOSET]"}},
        {"on a setting's label goes before it",
         "a.b",
         "label",
         "",
         {"Cardio [Cardio|]", "  Heart [Cardio|Heart.zvoset]", "  Deep [Cardio|Deep.zvoset]",
          "  a.b [Cardio|a.b.zvoset]", "LUNG [zzzzzroot0|LUNG.ZVOSET]"}},
        {"beside a label keeps the selection",
         "Cardio",
         "beside",
         "Heart",
         {"Cardio [Cardio|]", "  Deep [Cardio|Deep.zvoset]", "  Heart [Cardio|Heart.zvoset]",
          "  a.b [Cardio|a.b.zvoset]", "LUNG [zzzzzroot0|LUNG.ZVOSET]"}},
        {"below the last item is the top level",
         "",
         "below",
         "Heart",
         {"Cardio [Cardio|]", "  Heart [Cardio|Heart.zvoset]", "  a.b [Cardio|a.b.zvoset]",
          "LUNG [zzzzzroot0|LUNG.ZVOSET]", "Deep [zzzzzroot1|Deep.zvoset]"}},
        {"outside with a top-level setting selected",
         "",
         "outside",
         "LUNG",
         {"Cardio [Cardio|]", "  Heart [Cardio|Heart.zvoset]", "  a.b [Cardio|a.b.zvoset]",
          "LUNG [zzzzzroot0|LUNG.ZVOSET]", "Deep [zzzzzroot1|Deep.zvoset]"}},
    };
    for (const Row& row : rows) {
        // Every row loads the group anew, so one drop does not change the starting tree of the
        // next.
        ManagerDialog manager(library.builtin);
        SetManagerParameters(manager, wxArrayString(1, &library.lib), library.root.File("lab.zvogrp"));
        manager.dlg->Show();
        // The positions below come from the control's own layout. An item inside a closed category
        // has no rectangle, so the tree is opened and its events are handled before anything is
        // measured.
        manager.Group().ExpandAll();
        manager.Group().Update();
        wxYield();
        manager.SelectAvailable("Deep");
        if (*row.selected)
            manager.SelectGroupItem(row.selected);
        else
            manager.Group().Unselect();
        wxTreeItemId item = *row.item ? manager.FindGroupItem(row.item) : manager.FindGroupItem("LUNG");
        // The rectangle covers the text alone, without the expander, so a point left or right of
        // it is truly off the label.
        wxRect label;
        ASSERT_TRUE(manager.Group().GetBoundingRect(item, label, true)) << row.name;
        const std::string place = row.place;
        // The middle of the label serves as it is for "label", and the other places move one
        // coordinate or both.
        wxPoint point(label.x + label.width / 2, label.y + label.height / 2);
        if (place == "button") {
            // The width of the expander depends on the theme, so it is searched for: x goes from
            // the left edge towards the label until the hit test names this item and its button.
            // If x reaches the label, nothing was found and the assertion stops the test.
            int flags = 0;
            for (point.x = 0; point.x < label.x; ++point.x)
                if (manager.Group().HitTest(point, flags) == item && (flags & wxTREE_HITTEST_ONITEMBUTTON))
                    break;
            ASSERT_LT(point.x, label.x) << "no expander found";
        } else if (place == "beside") {
            // Ten pixels past the text is still in the item's row. The check on the width makes
            // sure the point has not left the control, which would be the "outside" case.
            point.x = label.GetRight() + 10;
            ASSERT_LT(point.x, manager.Group().GetClientSize().x);
        } else if (place == "below") {
            // The bottom edge plus one label height lies well past the last row; the point must
            // still be inside the control to count as empty space.
            point.y = label.GetBottom() + label.height;
            ASSERT_LT(point.y, manager.Group().GetClientSize().y);
        } else if (place == "outside") {
            point = wxPoint(-1, -1);
        }
        EXPECT_EQ(manager.dlg->AddSettingsToGroup(point), 11u) << row.name;
        EXPECT_EQ(GroupTreeLines(manager), row.tree) << row.name;
        // The drop edits tree and group separately. Rebuilding a tree from the group shows whether
        // both put the setting in the same place.
        EXPECT_EQ(GroupTreeLines(manager), RebuiltTreeLines(manager)) << row.name;
        EXPECT_TRUE(manager.dlg->IsModified()) << row.name;
        // Destroying a top-level window is finished later by the toolkit, so the dialog is hidden
        // before the next row shows its own.
        manager.dlg->Hide();
    }
}

TEST(SettingManagerDlg, TheDropTargetAndTheSelectionDecideWhatIsAdded)
{
    ManagerLibrary library;
    ManagerDialog manager(library.builtin);
    // The suffix "XY" is what makes Lab3_XY a variant in the rows below.
    SetManagerParameters(manager, wxArrayString(1, &library.lib), wxString(), "XY");
    // Nothing selected: nothing added, nothing changed.
    DnDSettingText* target = dynamic_cast<DnDSettingText*>(manager.Group().GetDropTarget());
    ASSERT_NE(target, nullptr);
    // The text dropped plays no part: this call and the later ones with an empty text act on what
    // is selected in the available list. The point -1, -1 lies outside the tree.
    EXPECT_TRUE(target->OnDropText(-1, -1, "whatever"));
    EXPECT_FALSE(manager.dlg->IsModified());
    // A folder: nothing added, but counted as a change.
    manager.SelectAvailable("Week1");
    EXPECT_TRUE(target->OnDropText(-1, -1, wxString()));
    EXPECT_TRUE(manager.dlg->IsModified());
    EXPECT_TRUE(manager.dlg->GetGroup().GetSettings().empty());

    // The device-specific check box: a variant goes in as its plain file, other names as they are.
    struct Row
    {
        const char* available;
        bool device;
        const char* group_file;
    };
    // Checked, the box cuts the "_XY" at the end of Lab3_XY, so the group gets Lab3.zvoset, which
    // does not exist in the library. XY_Lab4 has the letters in front and stays whole, and Heart
    // has no suffix to cut.
    const std::vector<Row> rows = {
        {"Lab3_XY", true, "Lab3.zvoset"},
        {"XY_Lab4", true, "XY_Lab4.zvoset"},
        {"Lab3_XY", false, "Lab3_XY.zvoset"},
        {"Heart", true, "Heart.zvoset"},
    };
    for (const Row& row : rows) {
        manager.dlg->GetDeviceCheck()->SetValue(row.device);
        manager.SelectAvailable(row.available);
        // With nothing selected the new entry goes to the end of the top level, which is why the
        // checks below can look at the last entry and the last child.
        manager.Group().Unselect();
        target->OnDropText(-1, -1, wxString());
        const CSettingMapInfo& last = manager.dlg->GetGroup().GetSettings().back();
        EXPECT_EQ(wxFileName(last.m_path).GetFullName(), row.group_file) << row.available;
        const wxTreeItemId item = manager.Group().GetLastChild(manager.Group().GetRootItem());
        const auto* data = dynamic_cast<const CSettingTreeItemData*>(manager.Group().GetItemData(item));
        ASSERT_NE(data, nullptr);
        // The change of name reaches the group alone. The tree item keeps the label and the path
        // of the file that was selected, so for the first row it says Lab3_XY while the group says
        // Lab3.
        EXPECT_EQ(manager.Group().GetItemText(item), row.available);
        EXPECT_EQ(wxFileName(data->m_path).GetName(), row.available);
    }
}

TEST(SettingManagerDlg, FilesThatCannotBeWrittenAreReportedInTheProgramsWords)
{
    ManagerLibrary library;
    ManagerDialog manager(library.builtin);
    SetManagerParameters(manager, wxArrayString(1, &library.lib));
    // Adding a setting makes the dialog modified, so that the checks below can show that a failed
    // save leaves it so.
    manager.SelectAvailable("Heart");
    manager.Click(ID_SETMAN_ADD_SETTING);
    const wxString locked = library.root.File("locked");
    wxFileName::Mkdir(locked, wxS_DIR_DEFAULT, 0);
    std::string why_not;
    // Where the folder cannot be made read-only the test skips and gives the reason. The guard is
    // declared after the library, so it ends before the temporary folder is removed.
    auto read_only = zvotest::ReadOnlyFolder::Make(locked, why_not);
    if (!read_only)
        GTEST_SKIP() << why_not;

    // A choice without a file name writes nothing, in the working folder neither.
    {
        // The working folder is moved into the temporary one, because an empty name with the
        // extension added would be a relative path, ".zvogrp", and the file would land there.
        zvotest::ScopedWorkingFolder here(library.root.Path());
        wxTEST_DIALOG(manager.Click(ID_SETMAN_SAVE_GROUP), ChooseFile(wxString()));
        wxTEST_DIALOG(manager.Click(ID_SETMAN_SAVE_SETTING), ChooseFile(wxString()));
        EXPECT_FALSE(wxFileName::FileExists(library.root.File(".zvogrp")));
        EXPECT_FALSE(wxFileName::FileExists(library.root.File(".zvoset")));
        EXPECT_TRUE(manager.dlg->IsModified());
    }
    DialogRecord boxes;
    // The chooser accepts the name and the failure comes with the writing, so one message box
    // follows it. The dialog stays modified, as the group is still unsaved.
    wxTEST_DIALOG(manager.Click(ID_SETMAN_SAVE_GROUP), ChooseFile(locked + "/g.zvogrp"), ExpectBox(&boxes, wxOK));
    EXPECT_TRUE(manager.dlg->IsModified());
    wxTEST_DIALOG(manager.Click(ID_SETMAN_SAVE_SETTING), ChooseFile(locked + "/s.zvoset"), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 2u);
    // The box shows the program's own error text without the blanks at its end, so the expected
    // text is trimmed in the same way.
    EXPECT_EQ(boxes.messages[0], CPlurimondConstants::GetError(51).Trim());
    EXPECT_EQ(boxes.messages[1], CPlurimondConstants::GetError(15).Trim());
    EXPECT_FALSE(wxFileName::FileExists(locked + "/g.zvogrp"));
    EXPECT_FALSE(wxFileName::FileExists(locked + "/s.zvoset"));
}

TEST(SettingManagerDlg, SaveCurrentSettingsWritesASettingsFileThatIsListed)
{
    ManagerLibrary library;
    ManagerDialog manager(library.builtin);
    SetManagerParameters(manager, wxArrayString(1, &library.lib));
    // The extension typed is replaced and not added to: mine.txt becomes mine.zvoset.
    wxTEST_DIALOG(manager.Click(ID_SETMAN_SAVE_SETTING), ChooseFile(library.lib + "/mine.txt"));
    const wxString written = library.lib + "/mine.zvoset";
    ASSERT_TRUE(wxFileName::FileExists(written));
    EXPECT_FALSE(wxFileName::FileExists(library.lib + "/mine.txt"));
    // No rebuild is asked for here, so the row can only be there because saving renewed the list.
    EXPECT_TRUE(manager.FindAvailable("mine").IsOk());
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/setting_manager_check.py");
    wxArrayString output;
    wxArrayString errors;
    const long code = wxExecute(wxT("/usr/bin/python3 \"") + script + wxT("\" settings \"") + written + wxT("\""),
                                output, errors, wxEXEC_SYNC);
    EXPECT_EQ(code, 0) << zvotest::Utf8(wxJoin(output, '\n') + wxJoin(errors, '\n'));
}

// A setting saved where the library does not reach, also with no library folder at all as
// on a first run, is listed all the same: its folder joins the library, once.
TEST(SettingManagerDlg, ASettingSavedOutsideTheLibraryIsListed)
{
    struct Case
    {
        const char* what;
        bool library_folder;
        const char* below_root; // where the setting is saved
        size_t folders_after;
    };
    // A folder joins when no library folder reaches it. Lab Library/Heart is already covered by
    // the one above it, so the count stays 1; elsewhere is not, so it makes 2 beside a library and
    // 1 without one.
    const Case cases[] = {
        {"into a library folder", true, "Lab Library", 1},
        {"below a library folder", true, "Lab Library/Heart", 1},
        {"beside the library", true, "elsewhere", 2},
        {"without a library", false, "elsewhere", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerLibrary library;
        ManagerDialog manager(library.builtin);
        const wxArrayString folders = c.library_folder ? wxArrayString(1, &library.lib) : wxArrayString();
        SetManagerParameters(manager, folders);
        const wxString folder = library.root.File(c.below_root);
        // The third and fourth cases, and the folder Heart in the second, do not exist yet.
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // Saving a second time to the same place shows that the folder is not added again: for the
        // case beside the library the count would otherwise be 3.
        for (int again = 0; again < 2; ++again)
            wxTEST_DIALOG(manager.Click(ID_SETMAN_SAVE_SETTING), ChooseFile(folder + "/first steps.zvoset"));
        EXPECT_TRUE(manager.FindAvailable("first steps").IsOk());
        wxArrayString kept;
        wxString group;
        manager.dlg->GetDialogParameters(kept, group);
        EXPECT_EQ(kept.size(), c.folders_after);
    }
}

// One rebuild of the list over 500 settings files in 25 folders, for the closing figures;
// nothing is asserted about the time.
TEST(SettingManagerDlg, ARebuildOverFiveHundredFilesIsMeasured)
{
    zvotest::TempDir big;
    const std::string info = "BEGIN_DOC_INFO \nAUTHOR^ bench\nBEGIN_AIM\nCount the beats of the heart at rest.\n"
                             "END_AIM\nBEGIN_NOTES\nnotes\nEND_NOTES\nDIFFICULTY^ 3\nEND_DOC_INFO \n";
    const std::string settings_text(20000, 'x');
    // The 25 folders hold 20 files apiece, 500 in all, with a settings text of 20000 characters so
    // that the archives are not mere stubs.
    for (int f = 0; f < 25; ++f) {
        wxFileName::Mkdir(big.Path() + wxString::Format("/Category %02d", f), wxS_DIR_DEFAULT, 0);
        for (int s = 0; s < 20; ++s)
            zvotest::WriteArchive(big.Path() + wxString::Format("/Category %02d/Setting%02d.zvoset", f, s),
                                  {{"info.txt", info}, {"acq_setting.txt", settings_text}});
    }
    ManagerDialog manager(big.File("none"));
    // The list is built once here, before the watch starts, so the time taken below is that of a
    // rebuild over a filled list.
    SetManagerParameters(manager, wxArrayString(1, &big.Path()));
    wxStopWatch watch;
    manager.dlg->UpdateAvailableSettings();
    // The time is read before the rows are counted, so walking the list is not part of it.
    const long taken = watch.Time();
    // One row for the library folder, 25 for the categories and 500 for the settings make 526. The
    // missing built-in folder adds none.
    EXPECT_EQ(AvailableLines(manager).size(), 1u + 25u + 500u);
    RecordProperty("rebuild_ms", static_cast<int>(taken));
    std::printf("one rebuild of the available list over 500 settings files: %ld ms\n", taken);
}

} // namespace
