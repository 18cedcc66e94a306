// The program's save choosers, one row each, answered through the chooser's test hook with
// the names a user types while the chooser shows one folder: a full path of another folder, a
// relative name, a name under "~", a name without extension and a name with another offered
// format's extension. The file written is the one meant, the window that asked is the one
// the user worked in, the chooser asks before replacing a file, and a field that shows the
// chosen file names it.
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"

#include "CDocPropDlg.h"
#include "CFileChooser.h"
#include "CFindDialog.h"
#include "CJournalPanel.h"
#include "CManageMediaFiles.h"
#include "CMarksDialog.h"
#include "CMultiPointCalDlg.h"
#include "COnlineSetupLists.h"
#include "CRRIntervalExportDialog.h"
#include "CPlxDocument.h"
#include "MainFrameIds.h"
#include "PlurimondApp.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Extension = CFileChooser::Extension;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChoice;

// Delivers a button press without mouse or event loop. ProcessWindowEvent runs the handler before
// it returns, so a chooser opened by the handler has been answered when Click returns.
void Click(wxWindow& window, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    // The event names the button as its source when the window has a child with that id, and the
    // window itself otherwise, so a handler that reads the event object does not get null.
    click.SetEventObject(window.FindWindow(id) ? window.FindWindow(id) : &window);
    window.ProcessWindowEvent(click);
}

// One chooser of the program: how a bare name is completed, the extension of the filter the
// test selects (the first) and another offered one (empty when it offers one format), and
// the command that asks, which returns the window that asked and the text of a field that
// shows the chosen file (empty when none does).
struct ChooserRow
{
    const char* who;
    const char* extension;
    const char* other_extension;
    Extension bare_name;
    // Runs once for each name typed, so it must be repeatable. The returned pointer is compared
    // with the recorded asker after the call, which means the window has to outlive the command:
    // the fixture or the holder frame keeps it.
    std::function<wxWindow*(wxString& shown_text)> command;
    // The command only remembers the file: nothing is written.
    bool remembers_only = false;
};

// Each test gets a fresh set of folders, a chooser hook that records who asked, and slots for the
// dialogs the rows open. The environment is declared first, so it is built before the dialogs and
// destroyed after them.
class ChoosersTakeWhatWasTyped : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder the chooser shows lies under the working directory and the other one under
        // the home folder. A file put in the wrong place therefore cannot be mistaken for the one
        // meant, and the second folder can be reached both by its full path and through "~".
        shown = environment.Cwd() + wxT("/docs");
        elsewhere = environment.Home() + wxT("/elsewhere");
        wxMkdir(shown);
        // The relative name "sub/b" needs this folder to exist before a command writes into it.
        wxMkdir(shown + wxT("/sub"));
        wxMkdir(elsewhere);
        // The window is recorded before the scripted answer is taken. The script is looked up in
        // the environment at each call, so a test may replace the whole script object between
        // commands and the hook uses the new one.
        CFileChooser::SetAnswerer([this](wxWindow* parent, const CFileChooser::Request& request) {
            askers.push_back(parent);
            return environment.chooser.Next(request);
        });
        holder = new wxFrame(nullptr, wxID_ANY, wxT("Choosers"));
    }
    void TearDown() override
    {
        // Destroying the frame also destroys its children, among them the journal panels made by
        // the rows. The toolkit defers the deletion of a top-level window, so the frame may still
        // exist when this call returns.
        holder->Destroy();
        zvotest::Settle();
    }
    std::vector<ChooserRow> Rows();

    zvotest::AppEnvironment environment;
    // Parents passed to the chooser, in order of the calls. Tests clear it before a command and
    // then expect exactly one entry.
    std::vector<wxWindow*> askers;
    wxFrame* holder = nullptr;
    wxString shown;
    wxString elsewhere;
    // The dialogs are members so that the pointer a command returns stays valid while the test
    // compares it. Storing a new dialog deletes the one from the run before; the two AutoFind rows
    // share one slot.
    std::unique_ptr<CMarksDialog> marks;
    std::unique_ptr<CFindDialog> find;
    std::unique_ptr<CDocPropDlg> properties;
    std::unique_ptr<CMultiPointCalDlg> calibration;
    std::unique_ptr<CManageMediaFiles> media;
    std::unique_ptr<CRRIntervalExportDialog> rr;
    zvotest::MemoryBlocksDocument memory{{{200, 2000}}};
    CCompChannelSettings definition;
    wxString returned;
};

// Builds the table without opening anything; the work happens when a command is called. The
// lambdas hold the fixture pointer, so the rows must not outlive the test. The completion rule in
// a row is an expectation: with "txt" selected, a typed "d" is expected as "d.txt" under APPEND or
// REPLACE and as "d" under KEEP.
std::vector<ChooserRow> ChoosersTakeWhatWasTyped::Rows()
{
    CPlxDocument* document = wxGetApp().GetDocument();
    return {
        {"journal redirect", "txt", "csv", Extension::APPEND,
         [this, document](wxString& text) {
             // The panel belongs to the holder frame, not to a smart pointer. Every run adds
             // another one, and all go with the frame in TearDown.
             auto* panel = new CJournalPanel(holder, 11193, document, wxGetApp().GetStyleSheet(), nullptr);
             panel->m_editor->SetValue(wxT("Rest, then exercise."));
             wxCommandEvent click(wxEVT_BUTTON);
             // The handler is called directly, with an event that carries no id or source, so this
             // row checks the handler and not its binding to the button.
             panel->OnExportFileButtonClick(click);
             text = panel->m_redirect_file_text->GetValue();
             return panel;
         }},
        {"journal table export", "txt", "csv", Extension::APPEND,
         [this, document](wxString&) {
             auto* panel = new CJournalPanel(holder, 11194, document, wxGetApp().GetStyleSheet(), nullptr);
             panel->LoadJournalTableFile(wxString());
             wxCommandEvent command(wxEVT_MENU);
             panel->ExportTable(command);
             return panel;
         }},
        {"marks export", "txt", "csv", Extension::REPLACE,
         [this](wxString&) {
             marks = std::make_unique<CMarksDialog>(nullptr, 10000, wxT("Marks Dialog"), wxDefaultPosition,
                                                    wxSize(800, 600), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
             MarkValueTime mark;
             mark.m_time = 1;
             mark.m_text = wxT("b");
             mark.m_channel = -1;
             mark.m_display_length = 1;
             // Agrees with the mark's other time: the start passed below is 10:00:00, the mark is
             // at 1, and its time of day is 10:00:01.
             mark.m_time_of_day = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 1, 0);
             marks->UpdateDialogWithMarks({mark}, {}, wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0),
                                          wxArrayString(), wxT("/data/run.zvodata"));
             DialogRecord boxes;
             // The expectations are met in the order the modal dialogs appear: first the choice,
             // then the message box. A missing or different dialog fails the test.
             wxTEST_DIALOG(Click(*marks, marks->m_export_button->GetId()), ExpectChoice(&boxes, 1),
                           ExpectBox(&boxes, wxOK));
             return marks.get();
         }},
        {"document properties export", "txt", "", Extension::APPEND,
         [this, document](wxString&) {
             properties = std::make_unique<CDocPropDlg>(document, nullptr, ID_DOC_PROP_DIALOG,
                                                        wxT("Document Properties"), wxDefaultPosition, wxSize(600, 500),
                                                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
             Click(*properties, ID_DOC_EXPORT_BUTTON);
             return properties.get();
         }},
        {"multi-point calibration export", "txt", "png", Extension::REPLACE,
         [this](wxString&) {
             calibration = std::make_unique<CMultiPointCalDlg>(nullptr);
             calibration->SetDialogParameters(&definition, nullptr);
             calibration->Show();
             DialogRecord boxes;
             // Optional means that the row passes with or without a message box after the export;
             // a box that does appear is answered with OK.
             wxTEST_DIALOG(Click(*calibration, CMultiPointCalDlg::ID_MPCAL_EXPORT_BUTTON),
                           ExpectBox(&boxes, wxOK).Optional());
             return calibration.get();
         }},
        {"media names", "csv", "", Extension::APPEND,
         [this, document](wxString&) {
             media = std::make_unique<CManageMediaFiles>(nullptr, document);
             DialogRecord boxes;
             wxTEST_DIALOG(Click(*media, CManageMediaFiles::ID_SAVE_NAMES), ExpectBox(&boxes, wxOK).Optional());
             return media.get();
         }},
        {"RR interval export", "csv", "", Extension::KEEP,
         [this](wxString&) {
             // This row exports from the fixture's in-memory document instead of the
             // application's, and the range is shown before the dialog receives the document.
             memory.Show(0, 10);
             rr = std::make_unique<CRRIntervalExportDialog>(nullptr, CRRIntervalExportDialog::DIALOG_ID,
                                                            wxT("RR Interval Export Dialog"));
             rr->SetDialogParameters(&memory.doc);
             rr->ExportData();
             return rr.get();
         }},
        {"AutoFind redirect", "txt", "csv", Extension::KEEP,
         [this, document](wxString& text) {
             find = std::make_unique<CFindDialog>(nullptr, document, 10000, wxT("Find Dialog"));
             wxCommandEvent click(wxEVT_BUTTON);
             find->OnExportFileButtonClick(click);
             text = find->m_export_file_text->GetValue();
             return find.get();
         },
         true},
        {"AutoFind settings", "zvofind", "", Extension::REPLACE,
         [this, document](wxString&) {
             find = std::make_unique<CFindDialog>(nullptr, document, 10000, wxT("Find Dialog"));
             wxCommandEvent click(wxEVT_BUTTON);
             find->OnSaveClick(click);
             return find.get();
         }},
        {"online list export", "csv", "", Extension::APPEND,
         [this](wxString& text) {
             // No dialog is made here: the function returns the chosen path itself, which stands
             // in for the field, and the holder frame passed as parent is the window expected to
             // have asked.
             text = COnlineSetupLists::ChooseExportFile(holder, wxT("List"));
             return holder;
         },
         true},
    };
}

// Runs every row with four typed names, or five when it offers a second format. Each run starts
// with an empty record and a new script, then checks who asked, how, which file appeared and what
// the field shows.
TEST_F(ChoosersTakeWhatWasTyped, EveryChooserWritesTheFileMeant)
{
    struct Typed
    {
        const char* what;
        wxString typed;
        wxString meant_without_extension;
        bool bare;
        bool other;
    };
    for (const ChooserRow& row : Rows()) {
        const wxString ext = wxString::FromUTF8(row.extension);
        const wxString other = wxString::FromUTF8(row.other_extension);
        // For a "txt" row, "sub/b.txt" must end up under the shown folder's "sub", and
        // "~/elsewhere/c.txt" in the folder under home. Each name has its own letter, so one case
        // cannot pass on the file of another.
        std::vector<Typed> typed = {
            {"full path elsewhere", elsewhere + wxT("/a.") + ext, elsewhere + wxT("/a"), false, false},
            {"relative", wxT("sub/b.") + ext, shown + wxT("/sub/b"), false, false},
            {"under ~", wxT("~/elsewhere/c.") + ext, elsewhere + wxT("/c"), false, false},
            {"no extension", elsewhere + wxT("/d"), elsewhere + wxT("/d"), true, false},
        };
        if (!other.empty())
            typed.push_back({"another format", elsewhere + wxT("/e.") + other, elsewhere + wxT("/e"), false, true});
        for (const Typed& t : typed) {
            SCOPED_TRACE(std::string(row.who) + ", " + t.what);
            // With "txt" selected and "csv" also offered, "d" is expected as "d.txt" while "e.csv"
            // keeps its own extension, although the first filter is selected.
            wxString meant = t.meant_without_extension + wxT(".") + (t.other ? other : ext);
            if (t.bare && row.bare_name == Extension::KEEP)
                meant = t.meant_without_extension;
            askers.clear();
            // A new script drops earlier requests, so the count checked below covers this command
            // alone.
            environment.chooser = zvotest::FileChooserScript();
            environment.chooser.Answer(shown, t.typed, 0);
            wxString text;
            wxWindow* asker = row.command(text);
            // Must hold before the first entry is read. A failure here ends the whole test, so the
            // remaining rows do not run.
            ASSERT_EQ(askers.size(), 1u);
            EXPECT_EQ(askers[0], asker);
            // Every one of these choosers asks before a file is replaced.
            ASSERT_EQ(environment.chooser.requests.size(), 1u);
            EXPECT_TRUE(environment.chooser.requests[0].style & wxFD_SAVE);
            EXPECT_TRUE(environment.chooser.requests[0].style & wxFD_OVERWRITE_PROMPT);
            if (!row.remembers_only) {
                EXPECT_TRUE(wxFileExists(meant)) << meant;
                const wxString name = wxFileName(t.typed).GetFullName();
                // The bare file name must not turn up directly in the shown folder. This also
                // catches "sub/b.txt" written as "b.txt" with its sub-folder lost.
                EXPECT_FALSE(wxFileExists(shown + wxT("/") + name)) << name;
                // Several rows share an extension and so expect the same path, such as "a.txt". A
                // file left behind would let the next row pass without writing anything.
                wxRemoveFile(meant);
            }
            // Rows without a field leave the text empty and skip this. For a command that only
            // remembers the file the text is the sole evidence, so it is compared even when empty.
            if (!text.empty() || row.remembers_only)
                EXPECT_EQ(text, meant);
        }
    }
}

// Open choosers read the file typed with its folder or under "~", while the chooser showed
// another folder: AutoFind settings written elsewhere are read back.
TEST_F(ChoosersTakeWhatWasTyped, OpenChoosersReadTheFileTyped)
{
    CPlxDocument* document = wxGetApp().GetDocument();
    find = std::make_unique<CFindDialog>(nullptr, document, 10000, wxT("Find Dialog"));
    // The settings remember where the hits go: the mark of the file read back.
    environment.chooser.Answer(shown, wxT("marker.txt"), 0);
    // Answers are used in the order queued: the first goes to the export file button, this one to
    // Save. The typed "hits" has no extension and is written as "hits.zvofind".
    environment.chooser.Answer(shown, elsewhere + wxT("/hits"), 0);
    wxCommandEvent click(wxEVT_BUTTON);
    // The export file has to be chosen before the settings are saved, or the marker would not be
    // in them.
    find->OnExportFileButtonClick(click);
    find->OnSaveClick(click);
    ASSERT_TRUE(wxFileExists(elsewhere + wxT("/hits.zvofind")));
    // Both spellings name the same file, once by full path and once through the home folder.
    for (const wxString& typed : {elsewhere + wxT("/hits.zvofind"), wxString(wxT("~/elsewhere/hits.zvofind"))}) {
        SCOPED_TRACE(typed);
        // A new dialog has not seen the marker, so the name checked at the end must come from the
        // file opened.
        find = std::make_unique<CFindDialog>(nullptr, document, 10000, wxT("Find Dialog"));
        // Removes the entries left by the export and save choosers, or by the previous pass.
        askers.clear();
        environment.chooser.Answer(shown, typed, 0);
        find->OnOpenClick(click);
        ASSERT_EQ(askers.size(), 1u);
        EXPECT_EQ(askers[0], find.get());
        // The marker was typed as a bare name, yet the restored field holds its full path in the
        // folder shown at that time.
        EXPECT_EQ(find->m_export_file_text->GetValue(), shown + wxT("/marker.txt"));
    }
}

} // namespace
