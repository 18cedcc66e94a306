// The dialog that edits the user scripts, driven through its handlers, and the document's
// script editing that keeps the list only on OK.
#include "../document/DocumentUiRecorder.h"
#include "../frame/FrameTestSupport.h"
#include "CPlxDocument.h"
#include "CScriptingSetupDialog.h"
#include "ZvoDialogPicture.h"

#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;

// Every text is built from the one name with its own prefix, so "a" gives "/usr/bin/a" and "-p a",
// and a value that lands in the wrong field shows up. The default choice 1 and 5 points differ
// from the 0 and 1 of a newly made dialog, so a loaded entry can be told from the created state.
CScriptingInfo NamedScript(const char* text, int choice = 1, int points = 5)
{
    CScriptingInfo entry;
    entry.m_menu_text = wxString::FromUTF8(text);
    entry.m_program = wxT("/usr/bin/") + entry.m_menu_text;
    entry.m_parameters = wxT("-p ") + entry.m_menu_text;
    entry.m_export_choice = choice;
    entry.m_points_per_value = points;
    entry.m_export_file = wxT("/tmp/") + entry.m_menu_text + wxT(".txt");
    entry.m_reserved_path = wxT("/kept/") + entry.m_menu_text;
    return entry;
}

// Reduces the stored entries to their menu texts, so that one comparison checks both content and
// order. The other fields need checks of their own.
std::vector<wxString> ScriptTexts(const std::vector<CScriptingInfo>& entries)
{
    std::vector<wxString> texts;
    for (const CScriptingInfo& entry : entries)
        texts.push_back(entry.m_menu_text);
    return texts;
}

// Reads what the list box displays, whereas ScriptTexts reads what is stored. The dialog keeps the
// two separately, so a change has to reach both.
std::vector<wxString> ScriptRows(const wxListBox& list)
{
    std::vector<wxString> rows;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        rows.push_back(list.GetString(i));
    return rows;
}

struct ScriptingSetupDialog : public ::testing::Test
{
    ScriptingSetupDialog()
        : dialog(std::make_unique<CScriptingSetupDialog>(nullptr, CScriptingSetupDialog::ID_SCRIPTING_SETUP_DIALOG,
                                                         wxT("Scripting Setup Dialog"), wxDefaultPosition,
                                                         wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
    {
    }
    // The window is ended by wxWidgets' own Destroy(), and release() gives up ownership first so
    // that it is not deleted twice.
    ~ScriptingSetupDialog() override { dialog.release()->Destroy(); }

    void Press(int id)
    {
        // ProcessWindowEvent runs the handler before it returns, so a test can check the result on
        // its next line. Any message box the handler opens appears inside this call, which is why
        // such presses are wrapped in wxTEST_DIALOG.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->ProcessWindowEvent(event);
    }
    void Pick(int row)
    {
        // Selecting a row from code sends no event, so the list event that loads the fields is
        // sent by hand afterwards.
        dialog->m_script_list->SetSelection(row);
        wxCommandEvent event(wxEVT_LISTBOX, CScriptingSetupDialog::ID_SCRIPT_LIST);
        event.SetInt(row);
        dialog->ProcessWindowEvent(event);
    }
    // The tests call this again for each check instead of holding on to the result, as Add, Delete
    // and the moves change the array.
    const std::vector<CScriptingInfo>& Entries() const { return dialog->GetScriptingArray(); }

    std::unique_ptr<CScriptingSetupDialog> dialog;
};

TEST_F(ScriptingSetupDialog, OpensOnTheFirstEntryOrInItsCreatedState)
{
    EXPECT_EQ(dialog->m_script_list->GetCount(), 0u);
    EXPECT_EQ(dialog->m_export_choice_combo->GetSelection(), 0);
    EXPECT_EQ(dialog->m_export_choice_combo->GetCount(), 5u);
    EXPECT_EQ(dialog->m_export_choice_combo->GetString(4), "Export Min Value of");
    EXPECT_EQ(dialog->m_points_spin->GetValue(), 1);
    EXPECT_EQ(dialog->m_points_spin->GetMax(), 100000);
    EXPECT_TRUE(dialog->m_menu_text_ctrl->GetValue().empty());

    // Only "a" departs from the helper's defaults, so the 2 and 7 read back below can come from no
    // other row.
    dialog->SetScriptingArray({NamedScript("a", 2, 7), NamedScript("b"), NamedScript("c")});
    EXPECT_EQ(ScriptRows(*dialog->m_script_list), (std::vector<wxString>{"a", "b", "c"}));
    EXPECT_EQ(dialog->m_script_list->GetSelection(), 0);
    EXPECT_EQ(dialog->m_menu_text_ctrl->GetValue(), "a");
    EXPECT_EQ(dialog->m_program_picker->GetPath(), "/usr/bin/a");
    EXPECT_EQ(dialog->m_parameters_ctrl->GetValue(), "-p a");
    EXPECT_EQ(dialog->m_export_choice_combo->GetSelection(), 2);
    EXPECT_EQ(dialog->m_points_spin->GetValue(), 7);
    EXPECT_EQ(dialog->m_export_file_picker->GetPath(), "/tmp/a.txt");
    Pick(2);
    EXPECT_EQ(dialog->m_menu_text_ctrl->GetValue(), "c");
}

TEST_F(ScriptingSetupDialog, NewAddAndUpdateWriteTheFields)
{
    dialog->SetScriptingArray({NamedScript("a"), NamedScript("b")});
    Press(CScriptingSetupDialog::ID_SCRIPT_ADD); // a copy of the loaded entry, without its kept path
    ASSERT_EQ(Entries().size(), 3u);
    EXPECT_EQ(Entries()[2].m_menu_text, "a");
    EXPECT_EQ(Entries()[2].m_program, "/usr/bin/a");
    EXPECT_TRUE(Entries()[2].m_reserved_path.empty());
    EXPECT_EQ(dialog->m_script_list->GetSelection(), 2);

    // New resets the fields but adds no entry and leaves row 2 selected. The Add that follows
    // therefore appends an empty entry with choice 0 and 1 point.
    Press(CScriptingSetupDialog::ID_SCRIPT_NEW);
    EXPECT_EQ(dialog->m_script_list->GetSelection(), 2) << "New keeps the selection";
    Press(CScriptingSetupDialog::ID_SCRIPT_ADD);
    ASSERT_EQ(Entries().size(), 4u);
    EXPECT_TRUE(Entries()[3].m_menu_text.empty());
    EXPECT_EQ(Entries()[3].m_export_choice, 0);
    EXPECT_EQ(Entries()[3].m_points_per_value, 1);

    // The row has to be picked before the fields are edited, because loading an entry overwrites
    // them.
    Pick(1);
    dialog->m_menu_text_ctrl->ChangeValue(wxT("b2"));
    dialog->m_export_choice_combo->SetSelection(4);
    dialog->m_points_spin->SetValue(10);
    Press(CScriptingSetupDialog::ID_SCRIPT_UPDATE);
    EXPECT_EQ(Entries()[1].m_menu_text, "b2");
    EXPECT_EQ(Entries()[1].m_export_choice, 4);
    EXPECT_EQ(Entries()[1].m_points_per_value, 10);
    EXPECT_EQ(Entries()[1].m_reserved_path, "/kept/b") << "the kept path survives an update";
    // The update relabels row 1 in place; rows 2 and 3 are the copy and the empty entry added
    // above.
    EXPECT_EQ(ScriptRows(*dialog->m_script_list), (std::vector<wxString>{"a", "b2", "a", ""}));
    EXPECT_EQ(dialog->m_script_list->GetSelection(), 1);
}

TEST_F(ScriptingSetupDialog, UpAndDownWriteTheFieldsThenMove)
{
    dialog->SetScriptingArray({NamedScript("a"), NamedScript("b"), NamedScript("c")});
    // The edit is only in the control so far. Up has to store it in the entry even though row 0
    // has nowhere to go.
    dialog->m_menu_text_ctrl->ChangeValue(wxT("a2"));
    Press(CScriptingSetupDialog::ID_SCRIPT_UP); // first row: written, not moved
    EXPECT_EQ(ScriptTexts(Entries()), (std::vector<wxString>{"a2", "b", "c"}));
    Press(CScriptingSetupDialog::ID_SCRIPT_DOWN);
    EXPECT_EQ(ScriptTexts(Entries()), (std::vector<wxString>{"b", "a2", "c"}));
    // The selection moves along with the entry, so pressing Down again would carry on with "a2"
    // and not with "b".
    EXPECT_EQ(dialog->m_script_list->GetSelection(), 1);
    Pick(2);
    Press(CScriptingSetupDialog::ID_SCRIPT_UP);
    EXPECT_EQ(ScriptTexts(Entries()), (std::vector<wxString>{"b", "c", "a2"}));
    // The whole entry changes places, including the path it keeps, and not just the text shown in
    // the list.
    EXPECT_EQ(Entries()[1].m_reserved_path, "/kept/c");
    Pick(2);
    Press(CScriptingSetupDialog::ID_SCRIPT_DOWN); // last row stays
    EXPECT_EQ(ScriptTexts(Entries()), (std::vector<wxString>{"b", "c", "a2"}));
    // Refilling the list box leaves no row selected. Down and Up then have no entry to write or
    // move, and the order must stay as it was.
    dialog->UpdateScriptListBox();
    EXPECT_EQ(dialog->m_script_list->GetSelection(), wxNOT_FOUND);
    Press(CScriptingSetupDialog::ID_SCRIPT_DOWN);
    Press(CScriptingSetupDialog::ID_SCRIPT_UP);
    EXPECT_EQ(ScriptTexts(Entries()), (std::vector<wxString>{"b", "c", "a2"}));
}

TEST_F(ScriptingSetupDialog, DeleteAsksAndOnlyYesDeletes)
{
    dialog->SetScriptingArray({NamedScript("a"), NamedScript("b")});
    for (int answer : {wxNO, wxCANCEL}) {
        // The record is new for each answer, so exactly one message means that this press asked
        // exactly once.
        DialogRecord boxes;
        wxTEST_DIALOG(Press(CScriptingSetupDialog::ID_SCRIPT_DELETE), ExpectBox(&boxes, answer));
        EXPECT_EQ(Entries().size(), 2u);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "Are you sure you want to delete a?");
        EXPECT_EQ(boxes.captions[0], "Delete Script");
    }
    wxTEST_DIALOG(Press(CScriptingSetupDialog::ID_SCRIPT_DELETE), ExpectBox(nullptr, wxYES));
    // "b" moves up into the freed row 0, is selected there and is loaded into the fields.
    EXPECT_EQ(ScriptTexts(Entries()), (std::vector<wxString>{"b"}));
    EXPECT_EQ(dialog->m_script_list->GetSelection(), 0);
    EXPECT_EQ(dialog->m_menu_text_ctrl->GetValue(), "b");
    wxTEST_DIALOG(Press(CScriptingSetupDialog::ID_SCRIPT_DELETE), ExpectBox(nullptr, wxYES));
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(dialog->m_script_list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog->m_menu_text_ctrl->GetValue(), "b") << "the fields keep the deleted entry";
    // This press has no expected box around it, since no question may appear. Update must not turn
    // the "b" still in the fields into an entry either, because no row is selected.
    Press(CScriptingSetupDialog::ID_SCRIPT_DELETE); // nothing selected: no question
    Press(CScriptingSetupDialog::ID_SCRIPT_UPDATE);
    EXPECT_TRUE(Entries().empty());
}

// An entry lives on one line of the preferences file with "^" after each field: text
// holding either is refused with a message, and the list stays as it was.
TEST_F(ScriptingSetupDialog, TextTheStoredLineCannotKeepIsRefused)
{
    dialog->SetScriptingArray({NamedScript("a"), NamedScript("b")});
    struct Case
    {
        const char* field;
        const wchar_t* text;
    };
    // The cases cover the four text fields and all three refused characters: "^", the line feed
    // and the carriage return.
    for (const Case& c : {Case{"menu", L"x^y"}, Case{"menu", L"two\nlines"}, Case{"program", L"/bin/a^b"},
                          Case{"parameters", L"-a\r-b"}, Case{"export", L"/tmp/a^.txt"}}) {
        SCOPED_TRACE(std::string(c.field) + " " + wxString(c.text).ToStdString());
        // Loading row 0 again clears the bad text of the case before. Without it, that text would
        // still be in its field and could cause the message in place of the text under test.
        dialog->SelectScript(0);
        const wxString field(c.text);
        if (std::string(c.field) == "menu")
            dialog->m_menu_text_ctrl->ChangeValue(field);
        else if (std::string(c.field) == "program")
            dialog->m_program_picker->SetPath(field);
        else if (std::string(c.field) == "parameters")
            dialog->m_parameters_ctrl->ChangeValue(field);
        else
            dialog->m_export_file_picker->SetPath(field);
        // A refused press leaves the fields alone, so the same bad text serves all three buttons.
        // Down belongs here because it writes the fields before it moves: when the write is
        // refused, the move must not happen.
        for (int id : {CScriptingSetupDialog::ID_SCRIPT_ADD, CScriptingSetupDialog::ID_SCRIPT_UPDATE,
                       CScriptingSetupDialog::ID_SCRIPT_DOWN}) {
            DialogRecord boxes;
            wxTEST_DIALOG(Press(id), ExpectBox(&boxes, wxOK));
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], "A script entry cannot hold the character ^ or a line break.");
            EXPECT_EQ(ScriptTexts(Entries()), (std::vector<wxString>{"a", "b"}));
            // ScriptTexts sees only the menu texts, so the program and parameters are checked
            // separately for a value that slipped in.
            EXPECT_EQ(Entries()[0].m_program, "/usr/bin/a");
            EXPECT_EQ(Entries()[0].m_parameters, "-p a");
            EXPECT_EQ(dialog->m_script_list->GetSelection(), 0);
        }
    }
    // Other text, blanks and punctuation included, is taken as typed.
    dialog->SelectScript(0);
    dialog->m_parameters_ctrl->ChangeValue(wxT("-o \"out file\" --x=1;2"));
    Press(CScriptingSetupDialog::ID_SCRIPT_UPDATE);
    EXPECT_EQ(Entries()[0].m_parameters, "-o \"out file\" --x=1;2");
}

// The document keeps what its user interface answers: a test's, which opens no dialog.
TEST(PlxDocumentScripts, TheListTheUserInterfaceAnswersReplacesTheScripts)
{
    CPlxDocument doc;
    auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
    // The reference is taken before the pointer is moved into the document. The recorder itself
    // stays where it is, so the reference holds for as long as the document keeps it.
    zvotest::DocumentUiRecorder& ui = *recorder;
    doc.SetUi(std::move(recorder));
    std::vector<CScriptingInfo>& scripts = doc.DataModule().GetScriptingEntries();
    scripts = {NamedScript("a"), NamedScript("b")};
    // The answers are used in order: the empty one stands for a cancel, the second brings a new
    // list.
    ui.script_answers = {{}, {NamedScript("c")}};
    doc.ManageScripts(); // cancelled
    EXPECT_EQ(ScriptTexts(scripts), (std::vector<wxString>{"a", "b"}));
    doc.ManageScripts();
    EXPECT_EQ(ScriptTexts(scripts), (std::vector<wxString>{"c"}));
    ASSERT_EQ(ui.scripts_shown.size(), 2u);
    EXPECT_EQ(ScriptTexts(ui.scripts_shown[0]), (std::vector<wxString>{"a", "b"}));
    // The user interface is given complete entries, the kept path included, and not only what the
    // list displays.
    EXPECT_EQ(ui.scripts_shown[0][0].m_reserved_path, "/kept/a");
}

TEST(PlxDocumentScripts, ManageScriptsKeepsTheEditedListOnlyOnOk)
{
    CPlxDocument doc;
    std::vector<CScriptingInfo>& scripts = doc.DataModule().GetScriptingEntries();
    scripts = {NamedScript("a"), NamedScript("b")};
    // Cancel has to come first: it leaves "a" and "b" in place, so the check of the rows inside
    // the dialog holds in both passes. After OK the list has a third entry.
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        // The lambda works on the dialog in place of a user, and the value it returns becomes the
        // dialog's result. That result alone decides whether the added "c" is kept, since both
        // passes make the same edit.
        wxTEST_DIALOG(doc.ManageScripts(), ExpectDriven<CScriptingSetupDialog>([answer](CScriptingSetupDialog& d) {
                          EXPECT_EQ(d.GetTitle(), "Scripting Setup Dialog");
                          EXPECT_EQ(d.GetId(), 10000);
                          EXPECT_TRUE(d.HasFlag(wxRESIZE_BORDER));
                          EXPECT_EQ(ScriptRows(*d.m_script_list), (std::vector<wxString>{"a", "b"}));
                          d.m_menu_text_ctrl->ChangeValue(wxT("c"));
                          wxCommandEvent add(wxEVT_BUTTON, CScriptingSetupDialog::ID_SCRIPT_ADD);
                          d.ProcessWindowEvent(add);
                          return answer;
                      }));
        // Only the cancelled pass is checked here; the result of OK is checked after the loop.
        if (answer == wxID_CANCEL)
            EXPECT_EQ(ScriptTexts(scripts), (std::vector<wxString>{"a", "b"}));
    }
    EXPECT_EQ(ScriptTexts(scripts), (std::vector<wxString>{"a", "b", "c"}));
    // The kept path has to survive the whole way from the document into the dialog and back.
    EXPECT_EQ(scripts[0].m_reserved_path, "/kept/a");
}

} // namespace

namespace {

TEST_F(ScriptingSetupDialog, ScreenshotOfTheDialog)
{
    // Without the variable the test is skipped and no picture is written, so ordinary runs need no
    // folder.
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    dialog->SetScriptingArray({NamedScript("Plot in Octave", 2, 10), NamedScript("Spreadsheet")});
    zvotest::SaveDialogPicture(*dialog, wxString(folder) + "/scriptingsetup.png");
}

} // namespace
