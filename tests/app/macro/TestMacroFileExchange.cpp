// The macro editor's exchange with the disk, worked through its buttons in a real
// preferences dialog: macro files exported and imported (the exported bytes read by
// python3), and spreadsheets and stimulator settings files copied into the document's
// macro-sheet folder and deleted from it.
#include "MacroEditorFixture.h"

#include "CMacroObject.h"
#include "CPlurimondConstants.h"
#include "CSafeFileSave.h"
#include "ZvoErrorCodes.h"
#include "ZvoToolCheck.h"

#include <wx/choicdlg.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/mstream.h>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using zvotest::ExpectTextEntry;
using zvotest::FileBytes;
using zvotest::MacroStep;
using zvotest::NamedMacro;
using Names = std::vector<wxString>;

// The macro as the outside checker prints it.
wxArrayString Described(const CMacroSequence& macro)
{
    // One line for the name and one for each step. The text must match the checker's output
    // character for character, so a change of format here needs the same change in the script.
    wxArrayString lines;
    lines.Add(wxT("name ") + macro.m_name);
    for (const CMacroObject& step : macro.m_operations) {
        // The mark text is appended after formatting, so a percent sign in it is not taken for a
        // format.
        wxString line = wxString::Format(wxT("step %d %d "), step.m_kind, step.m_add_mark) + step.m_mark_text;
        wxString ints, floats, strings;
        for (int32_t value : step.m_int_params)
            ints += wxString(ints.empty() ? wxT("") : wxT(" ")) + wxString::Format(wxT("%d"), value);
        // Nine significant digits are enough to tell any two floats apart, so a value changed by
        // the file would show.
        for (float value : step.m_float_params)
            floats += wxString(floats.empty() ? wxT("") : wxT(" ")) +
                      wxString::Format(wxT("%.9g"), static_cast<double>(value));
        for (wxString text : step.m_string_params) {
            // A line feed is written as backslash and n so that a step stays on one line. The loop
            // variable is a copy, so the macro itself is not changed.
            text.Replace(wxT("\n"), wxT("\\n"));
            // The brackets make empty strings visible: the strings a, black and an empty one are
            // printed as [a] [black] [].
            strings += wxString(strings.empty() ? wxT("") : wxT(" ")) + wxT("[") + text + wxT("]");
        }
        line += wxT(" | ints ") + ints + wxT(" | floats ") + floats + wxT(" | strings ") + strings;
        lines.Add(line);
    }
    return lines;
}

// The entries a multiple-choice dialog offers.
Names Entries(wxMultiChoiceDialog& dialog)
{
    Names entries;
    for (wxWindow* child : dialog.GetChildren()) {
        // The dialog has no public access to its list, so the list is looked for among the
        // children. A check list box is derived from wxListBox and passes the cast as well.
        if (auto* list = wxDynamicCast(child, wxListBox)) {
            for (unsigned k = 0; k < list->GetCount(); ++k)
                entries.push_back(list->GetString(k));
        }
    }
    return entries;
}

std::string WrittenBytes(const CMacroSequence& macro)
{
    // These bytes serve two ways: as the expected content of an exported file, and as a means to
    // compare macros or to build files for import.
    wxMemoryOutputStream out;
    macro.WriteFile(out);
    return zvotest::BytesOf(out);
}

// A step of each kind of content: line feeds in texts, a trailing empty string, a mark.
CMacroSequence Protocol()
{
    // Each call builds the macro afresh, so a test can call again for an unchanged original to
    // compare with.
    CMacroObject message = MacroStep(CMacroObject::KIND_MESSAGE, {1, 1}, {}, {wxT("first line\nsecond line")});
    message.m_add_mark = 1;
    message.m_mark_text = wxT("shown");
    return NamedMacro(wxT("Protocol"),
                      {MacroStep(CMacroObject::KIND_WAIT, {1, 3}, {0.1f, 2.5f}), message,
                       MacroStep(CMacroObject::KIND_TEXT, {0, 1, 20, 45}, {}, {wxT("a"), wxT("black"), wxT("")}),
                       MacroStep(CMacroObject::KIND_LOOP, {0, 3}), MacroStep(CMacroObject::KIND_LOOP, {1, 0})});
}

// Tests prepare the file chooser's answer first, then click a button of the page, and collect
// message boxes in boxes. The chooser keeps its requests, so a test can also check what it was
// asked.
class MacroFileExchangeTest : public zvotest::MacroEditorTest
{
protected:
    wxString SheetFolder() { return Module().GetMacroSheetFolder(); }
    void AnswerWith(const wxString& path)
    {
        // The chooser takes folder and name apart. This only prepares the answer, so it has to
        // come before the click that opens the chooser.
        const wxFileName file(path);
        environment.chooser.Answer(file.GetPath(), file.GetFullName());
    }
};

// ---- Macro files.

TEST_F(MacroFileExchangeTest, ExportWritesTheCurrentMacroAsTheRecordReadersRead)
{
    CMacroSetupDialog& page = Open({NamedMacro(wxT("other"), {MacroStep(0, {1})}), Protocol()});
    // The macro to export is the second one, so an export that always took the first would be
    // noticed.
    ASSERT_TRUE(ChooseMacro(1));
    const wxString path = folder.File(wxT("protocol.zvomacro"));
    AnswerWith(path);
    wxTEST_DIALOG(Click(page.m_export_button), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, Names{wxT("Macro File Exported")});
    EXPECT_EQ(boxes.captions, Names{wxT("Message")});
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    const CMainFrame::FileChooserRequest& request = environment.chooser.requests[0];
    EXPECT_EQ(request.message, "Choose a file");
    // The chooser is offered the macro's own name, without an extension.
    EXPECT_EQ(request.file_name, "Protocol");
    EXPECT_EQ(request.wildcard, "Zarvo Macro (*.zvomacro)|*.zvomacro");
    EXPECT_TRUE(request.style & wxFD_SAVE);
    EXPECT_TRUE(request.style & wxFD_OVERWRITE_PROMPT);
    // The file holds just what the macro writes of itself, with nothing before or after it.
    EXPECT_EQ(FileBytes(path), WrittenBytes(page.m_macros[1]));

    // Starts as a failure, so a check that never ran is not taken for a success.
    long code = -1;
    const wxArrayString read = zvotest::RunToolCheck(wxT("macro_file_check.py"), path, code);
    EXPECT_EQ(code, 0) << read[0];
    // The bytes were compared with the program's own writer above. This compares the content as
    // read by separate code, which would show a mistake the writer makes every time.
    EXPECT_EQ(zvotest::Names(read), zvotest::Names(Described(page.m_macros[1])));
}

TEST_F(MacroFileExchangeTest, ExportWithoutACurrentMacroOrCancelledWritesNothing)
{
    CMacroSetupDialog& page = Open({});
    wxCommandEvent click;
    // The handler is called directly, so its own test for a current macro is reached whatever the
    // state of the button.
    page.OnMacroExportButtonClick(click);
    EXPECT_TRUE(environment.chooser.requests.empty());
    Open({Protocol()});
    environment.chooser.Cancel();
    ASSERT_TRUE(Click(Page().m_export_button));
    // The chooser was opened once, by the cancelled export, so the call without a macro did not
    // get that far.
    EXPECT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_TRUE(boxes.messages.empty());
}

// A file that cannot be written in full is reported, and the file it would replace stays.
TEST_F(MacroFileExchangeTest, AnExportThatCannotBeWrittenKeepsTheOldFile)
{
    CMacroSetupDialog& page = Open({Protocol()});
    const wxString path = folder.File(wxT("kept.zvomacro"));
    // The content need not be a macro; it only has to be recognised afterwards.
    WriteTestFile(path, "older macro");
    // A folder where the new text would go first: no one may write there, root included.
    wxMkdir(CSafeFileSave::TemporaryPath(path));
    AnswerWith(path);
    wxTEST_DIALOG(Click(page.m_export_button), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, Names{CPlurimondConstants::GetError(ERROR_OPENING_FOR_WRITING) + path});
    EXPECT_EQ(boxes.captions, Names{wxT("Error Dialog")});
    // The new text goes to the temporary path first and that step fails, so the old file has not
    // been touched.
    EXPECT_EQ(FileBytes(path), "older macro");
}

TEST_F(MacroFileExchangeTest, AnExportedMacroComesBackAsAFurtherMacroUnderTheConfirmedName)
{
    CMacroSetupDialog& page = Open({Protocol()});
    const wxString path = folder.File(wxT("protocol.zvomacro"));
    AnswerWith(path);
    wxTEST_DIALOG(Click(page.m_export_button), ExpectBox(nullptr, wxOK));
    struct Case
    {
        // A null answer cancels the name dialog. The macro is imported all the same, with an empty
        // name.
        const char* answer;
        const char* name;
    };
    // Confirmed, confirmed again (two macros may share a name), cancelled (no name).
    for (const Case& c : {Case{"Protocol", "Protocol"}, Case{"Protocol", "Protocol"}, Case{nullptr, ""}}) {
        AnswerWith(path);
        std::vector<wxString> seen;
        wxTEST_DIALOG(Click(page.m_import_button), ExpectTextEntry(c.answer, &seen));
        // The dialog's title comes first, then the name it proposes, which was read from the file.
        EXPECT_EQ(seen, (Names{wxT("Macro Name"), wxT("Protocol")}));
        ASSERT_EQ(page.m_macros.back().m_name, wxString::FromUTF8(c.name));
        // Each import is appended and becomes the current macro, so the index here is 1, then 2,
        // then 3, and the list has to follow.
        EXPECT_EQ(page.m_editor.m_current_macro, static_cast<int>(page.m_macros.size()) - 1);
        EXPECT_EQ(page.m_macro_combo->GetSelection(), page.m_editor.m_current_macro);
    }
    ASSERT_EQ(page.m_macros.size(), 4u);
    EXPECT_EQ(MacroNames(), (std::vector<std::string>{"Protocol", "Protocol", "Protocol", ""}));
    const CMacroSequence& original = Protocol();
    for (size_t k = 1; k < 4; ++k) {
        CMacroSequence imported = page.m_macros[k];
        // The names may differ, as the last one is empty, so they are made equal on a copy and the
        // bytes then compare the steps alone.
        imported.m_name = original.m_name;
        EXPECT_EQ(WrittenBytes(imported), WrittenBytes(original)) << k;
    }
    // Line feeds inside a text and an empty string at the end are the contents a line-based file
    // could most easily lose.
    EXPECT_EQ(page.m_macros[1].m_operations[1].m_string_params, Names{wxT("first line\nsecond line")});
    EXPECT_EQ(page.m_macros[1].m_operations[2].m_string_params, (Names{wxT("a"), wxT("black"), wxT("")}));
    EXPECT_EQ(StepLines().size(), 5u);
    // Request 0 was the export, so request 1 is the first import.
    const CMainFrame::FileChooserRequest& request = environment.chooser.requests[1];
    EXPECT_EQ(request.file_name, "Import Plurimond Macro");
    EXPECT_TRUE(request.style & wxFD_FILE_MUST_EXIST);
}

TEST_F(MacroFileExchangeTest, OnlyTheFirstMacroOfAFileIsImportedAndOnlyWithSteps)
{
    CMacroSetupDialog& page = Open({NamedMacro(wxT("kept"))});
    const std::string with_steps = WrittenBytes(Protocol());
    const std::string without_steps = WrittenBytes(NamedMacro(wxT("empty")));
    struct Case
    {
        const char* name;
        std::string bytes;
        // The number of macros on the page after the case, not the number added. The page is
        // shared by all cases, so their order matters: moving the last one forward would raise the
        // numbers of those after it.
        size_t macros_after;
    };
    // The first case has a complete macro as its second, and still nothing is imported: the first
    // macro alone decides. The last case shows that text before the macro does no harm.
    const std::vector<Case> cases = {
        {"first without steps", without_steps + with_steps, 1},
        {"no macro block", "some text\nBEGIN_MACRO_OBJECT_SETTINGS:\n", 1},
        {"empty file", "", 1},
        {"text before and a second macro", "a line before\n" + with_steps + without_steps, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = Outside(wxT("in.zvomacro"), c.bytes);
        AnswerWith(path);
        // The name is asked for only when the file gives a macro. In the other cases no dialog is
        // expected at all.
        if (c.macros_after > page.m_macros.size()) {
            wxTEST_DIALOG(Click(page.m_import_button), ExpectTextEntry("read"));
        } else {
            EXPECT_TRUE(Click(page.m_import_button));
        }
        EXPECT_EQ(page.m_macros.size(), c.macros_after);
    }
    // Five steps show that the first macro of the last file was taken, since the second has none.
    EXPECT_EQ(page.m_macros.back().m_operations.size(), Protocol().m_operations.size());
    // A file that cannot be read adds nothing either.
    environment.chooser.Answer(folder.File(wxT("missing")), wxT("none.zvomacro"));
    EXPECT_TRUE(Click(page.m_import_button));
    EXPECT_EQ(page.m_macros.size(), 2u);
}

// ---- The macro-sheet folder.

TEST_F(MacroFileExchangeTest, ASpreadsheetIsCopiedWithItsExtensionInLowerCase)
{
    CMacroSetupDialog& page = Open({Protocol()});
    EXPECT_FALSE(page.m_delete_sheet_button->IsEnabled());
    // Only the extension is changed to lower case; the name keeps its capital, so Scores.CSV
    // becomes Scores.csv.
    AnswerWith(Outside(wxT("Scores.CSV"), "1;2\n"));
    wxTEST_DIALOG(Click(page.m_import_sheet_button), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, Names{wxT("Imported file are now available under Spreadsheet.")});
    EXPECT_EQ(FileBytes(SheetFolder() + wxT("/Scores.csv")), "1;2\n");
    // The document's list of files must follow the copy at once, as the delete button depends on
    // it.
    EXPECT_EQ(zvotest::Names(Module().GetMacroFileNames().m_sheet_name_vector), Names{wxT("Scores.csv")});
    EXPECT_TRUE(page.m_delete_sheet_button->IsEnabled());
    const CMainFrame::FileChooserRequest& request = environment.chooser.requests[0];
    EXPECT_EQ(request.message, "Import Macro Sheet file");
    EXPECT_EQ(request.wildcard, "*.csv");
    EXPECT_FALSE(request.style & wxFD_MULTIPLE);

    // The same name again, from anywhere: the notice, the copy, the closing message once.
    boxes = DialogRecord();
    wxMkdir(folder.File(wxT("elsewhere")));
    // This source already ends in .csv while the first ended in .CSV. They collide because it is
    // the name in the sheet folder that counts.
    const wxString again = folder.File(wxT("elsewhere/Scores.csv"));
    WriteTestFile(again, "3;4\n");
    AnswerWith(again);
    wxTEST_DIALOG(Click(page.m_import_sheet_button), ExpectBox(&boxes, wxOK), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, (Names{wxT("Replacing existing file with new version"),
                                     wxT("Imported file are now available under Spreadsheet.")}));
    EXPECT_EQ(FileBytes(SheetFolder() + wxT("/Scores.csv")), "3;4\n");
}

TEST_F(MacroFileExchangeTest, AFailedCopyIsReportedAndNotCounted)
{
    CMacroSetupDialog& page = Open({Protocol()});
    wxMkdir(SheetFolder());
    // A folder under the target's name makes the copy fail whoever runs the test.
    wxMkdir(SheetFolder() + wxT("/blocked.csv"));
    AnswerWith(Outside(wxT("blocked.csv"), "x"));
    // A single box is expected: with no file copied there is no closing message after the error.
    wxTEST_DIALOG(Click(page.m_import_sheet_button), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, Names{wxT("Error!: Unable to copy the file: blocked.csv")});
    // The folder of that name is no spreadsheet: none is listed.
    EXPECT_FALSE(page.m_delete_sheet_button->IsEnabled());
}

TEST_F(MacroFileExchangeTest, ACancelledImportStillSetsTheDeleteButtonFromTheList)
{
    CMacroSetupDialog& page = Open({Protocol()});
    wxMkdir(SheetFolder());
    // The file is put there after the page was opened without spreadsheets, and the document lists
    // its files again, so the button no longer agrees with the list until the import handler runs.
    WriteTestFile(SheetFolder() + wxT("/later.csv"), "x");
    doc->GetlistofMediaFiles();
    environment.chooser.Cancel();
    ASSERT_TRUE(Click(page.m_import_sheet_button));
    EXPECT_TRUE(page.m_delete_sheet_button->IsEnabled());
}

TEST_F(MacroFileExchangeTest, StimulatorFilesCopyWithoutAClosingMessage)
{
    CMacroSetupDialog& page = Open({Protocol()});
    EXPECT_FALSE(page.m_delete_stim_button->IsEnabled());
    AnswerWith(Outside(wxT("Ramp.ZVOSTIM"), "stim"));
    // Clicked without any expected dialog, because this import reports nothing on success, unlike
    // that of spreadsheets.
    EXPECT_TRUE(Click(page.m_import_stim_button));
    EXPECT_EQ(FileBytes(SheetFolder() + wxT("/Ramp.zvostim")), "stim");
    EXPECT_EQ(zvotest::Names(Module().GetMacroFileNames().m_stim_filename_vector), Names{wxT("Ramp.zvostim")});
    EXPECT_TRUE(page.m_delete_stim_button->IsEnabled());
    EXPECT_EQ(environment.chooser.requests[0].message, "Import Stimulator Settings file");
    EXPECT_EQ(environment.chooser.requests[0].wildcard, "*.zvostim");
}

// Spreadsheets and stimulator files share the folder; each deletion offers only its own.
TEST_F(MacroFileExchangeTest, DeletionOffersItsOwnKindAndDeletesTheChosenFiles)
{
    // The files are there before the page opens, so both delete buttons can be used from the
    // start.
    wxMkdir(SheetFolder());
    for (const wxString name : {wxT("a.csv"), wxT("b.csv"), wxT("c.csv"), wxT("a.zvostim")})
        WriteTestFile(SheetFolder() + wxT("/") + name, "x");
    CMacroSetupDialog& page = Open({Protocol()});
    Names offered;
    wxString caption;
    wxTEST_DIALOG(Click(page.m_delete_sheet_button),
                  ExpectDriven<wxMultiChoiceDialog>([&](wxMultiChoiceDialog& dialog) {
                      caption = dialog.GetTitle();
                      offered = Entries(dialog);
                      // Nothing may be ticked beforehand, or a quick OK would delete files nobody
                      // chose.
                      EXPECT_TRUE(dialog.GetSelections().empty());
                      wxArrayInt chosen;
                      // The first and the last are chosen and the middle one is left. If positions
                      // were looked up again after a.csv had gone, position 2 would no longer be
                      // c.csv.
                      chosen.Add(2);
                      chosen.Add(0);
                      dialog.SetSelections(chosen);
                      // The callback ends the dialog without its OK button, so the list's
                      // selection is carried into the dialog's result by hand.
                      dialog.TransferDataFromWindow();
                      return wxID_OK;
                  }));
    EXPECT_EQ(caption, "Delete Macro Files");
    EXPECT_EQ(offered, (Names{wxT("a.csv"), wxT("b.csv"), wxT("c.csv")}));
    EXPECT_FALSE(wxFileExists(SheetFolder() + wxT("/a.csv")));
    EXPECT_TRUE(wxFileExists(SheetFolder() + wxT("/b.csv")));
    EXPECT_FALSE(wxFileExists(SheetFolder() + wxT("/c.csv")));
    // The stimulator file shares the name a with a deleted spreadsheet and must stay.
    EXPECT_TRUE(wxFileExists(SheetFolder() + wxT("/a.zvostim")));
    EXPECT_EQ(zvotest::Names(Module().GetMacroFileNames().m_sheet_name_vector), Names{wxT("b.csv")});

    // Cancel deletes nothing; the stimulator deletion lists the stimulator file alone.
    wxTEST_DIALOG(Click(page.m_delete_stim_button), ExpectDriven<wxMultiChoiceDialog>([&](wxMultiChoiceDialog& dialog) {
                      offered = Entries(dialog);
                      wxArrayInt all;
                      // The file is selected on purpose, so that only the cancel keeps it.
                      all.Add(0);
                      dialog.SetSelections(all);
                      dialog.TransferDataFromWindow();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(offered, Names{wxT("a.zvostim")});
    EXPECT_TRUE(wxFileExists(SheetFolder() + wxT("/a.zvostim")));
    EXPECT_TRUE(wxFileExists(SheetFolder() + wxT("/b.csv")));
    // Deleting the last spreadsheet leaves the button as it was.
    wxTEST_DIALOG(Click(page.m_delete_sheet_button),
                  ExpectDriven<wxMultiChoiceDialog>([&](wxMultiChoiceDialog& dialog) {
                      wxArrayInt all;
                      // Only b.csv is left, so position 0 is now that file.
                      all.Add(0);
                      dialog.SetSelections(all);
                      dialog.TransferDataFromWindow();
                      return wxID_OK;
                  }));
    EXPECT_FALSE(wxFileExists(SheetFolder() + wxT("/b.csv")));
    EXPECT_TRUE(page.m_delete_sheet_button->IsEnabled());
}

// The copied files travel with the document: a settings file saved afterwards holds them.
TEST_F(MacroFileExchangeTest, ASavedFileHoldsTheImportedSpreadsheet)
{
    CMacroSetupDialog& page = Open({Protocol()});
    AnswerWith(Outside(wxT("Trial.CSV"), "1;2\n"));
    wxTEST_DIALOG(Click(page.m_import_sheet_button), ExpectBox(nullptr, wxOK));
    const wxString saved = folder.File(wxT("with-sheet.zvoset"));
    // The checker below needs the file, so a save that fails ends the test here.
    ASSERT_EQ(doc->SaveFile(saved, true, true), 0);
    // Kept in a variable of its own because the argument array holds a pointer into its text until
    // the command has run.
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/saved_data_file_check.py");
    // The last argument is the entry to look for: the file under its lower-case name, inside
    // MacroFile. The null pointer ends the list.
    const wchar_t* argv[] = {L"/usr/bin/python3", script.wc_str(), saved.wc_str(), L"MacroFile/Trial.csv", nullptr};
    // A synchronous run returns the exit code of the script, so 0 means it was satisfied, and a
    // command that could not start gives another value.
    EXPECT_EQ(wxExecute(const_cast<wchar_t**>(argv), wxEXEC_SYNC), 0);
}

} // namespace
