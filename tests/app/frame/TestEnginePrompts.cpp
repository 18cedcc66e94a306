// The engine's questions reach the toolkit's dialogs once the application installed its
// hooks; the document's offset and display-time dialogs answer Cancel until they are built.
#include "FrameTestSupport.h"

#include "CWxDocumentUi.h"
#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"
#include "CZvoUiHook.h"

#include <wx/textdlg.h>

#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChoice;
using zvotest::ExpectDriven;

// The application's hooks for the lifetime of the object; afterwards no one is asked.
class InstalledEngineHooks
{
public:
    InstalledEngineHooks() { PlurimondApp::InstallEngineHooks(); }
    ~InstalledEngineHooks()
    {
        CZvoPromptHook::Uninstall();
        CZvoMessageHook::Uninstall();
        CZvoUiHook::Uninstall();
    }
    InstalledEngineHooks(const InstalledEngineHooks&) = delete;
    InstalledEngineHooks& operator=(const InstalledEngineHooks&) = delete;
};

} // namespace

TEST(EnginePrompts, TextEntriesChoicesAndQuestionsAreTheToolkitsDialogs)
{
    InstalledEngineHooks hooks;
    wxString title = wxT("Sweep 3");
    wxString shown_caption;
    wxString shown_value;
    wxTEST_DIALOG(
        EXPECT_TRUE(CZvoPromptHook::GetTextEntry(wxT("Please enter the new title"), wxT("Edit Sweep Title"), title)),
        ExpectDriven<wxTextEntryDialog>([&](wxTextEntryDialog& dialog) {
            shown_caption = dialog.GetTitle();
            shown_value = dialog.GetValue();
            dialog.SetValue(wxT("Tetanus"));
            return wxID_OK;
        }));
    EXPECT_EQ(shown_caption, wxT("Edit Sweep Title"));
    EXPECT_EQ(shown_value, wxT("Sweep 3"));
    EXPECT_EQ(title, wxT("Tetanus"));
    wxTEST_DIALOG(
        EXPECT_FALSE(CZvoPromptHook::GetTextEntry(wxT("Please enter the new title"), wxT("Edit Sweep Title"), title)),
        ExpectDriven<wxTextEntryDialog>([](wxTextEntryDialog& dialog) {
            dialog.SetValue(wxT("gone"));
            return wxID_CANCEL;
        }));
    EXPECT_EQ(title, wxT("Tetanus"));

    wxArrayString speeds;
    speeds.Add(wxT("100"));
    speeds.Add(wxT("200"));
    DialogRecord record;
    wxTEST_DIALOG(
        EXPECT_EQ(
            CZvoPromptHook::GetSingleChoice(wxT("Choose the new Sampling Speed"), wxT("DownSample Block"), speeds), 1),
        ExpectChoice(&record, 1));
    wxTEST_DIALOG(
        EXPECT_EQ(
            CZvoPromptHook::GetSingleChoice(wxT("Choose the new Sampling Speed"), wxT("DownSample Block"), speeds), -1),
        ExpectChoice(&record, -1));
    EXPECT_EQ(record.captions, (std::vector<wxString>{wxT("DownSample Block"), wxT("DownSample Block")}));

    wxTEST_DIALOG(EXPECT_EQ(CZvoMessageHook::ShowMessage(wxT("Are you sure you want to delete 2?"), wxT("Delete Sweep"),
                                                         wxYES_NO | wxCANCEL | wxICON_QUESTION),
                            wxYES),
                  ExpectBox(&record, wxYES));
    EXPECT_EQ(record.messages.back(), wxT("Are you sure you want to delete 2?"));
}

TEST(EnginePrompts, WithoutTheApplicationsHooksEveryQuestionIsCancelled)
{
    {
        InstalledEngineHooks hooks;
    }
    wxString title = wxT("kept");
    EXPECT_FALSE(CZvoPromptHook::GetTextEntry(wxT("Please enter the new title"), wxT("Edit Sweep Title"), title));
    EXPECT_EQ(title, wxT("kept"));
    wxArrayString one;
    one.Add(wxT("100"));
    EXPECT_EQ(CZvoPromptHook::GetSingleChoice(wxT("Choose"), wxT("DownSample Block"), one), -1);
}

// The offset dialog and the display-time editor say they are not built yet and cancel, so
// that nothing changes.
TEST(EnginePrompts, TheDocumentsUnbuiltDialogsReportAndCancel)
{
    zvotest::CNotBuiltReportShownReset();
    CWxDocumentUi ui;
    DialogRecord record;
    double value = 4.5;
    bool next_block = false;
    int choice = -1;
    wxTEST_DIALOG(EXPECT_FALSE(ui.AskOffset(2.5, value, next_block, choice)), ExpectBox(&record, wxOK));
    std::vector<double> times{1, 10};
    wxTEST_DIALOG(EXPECT_FALSE(ui.EditDisplayTimes(times)), ExpectBox(&record, wxOK));
    EXPECT_EQ(record.messages, (std::vector<wxString>{wxT("Apply Offset to Data is not built yet."),
                                                      wxT("DisplayTime Setup Dialog is not built yet.")}));
    EXPECT_EQ(record.captions, (std::vector<wxString>{wxT("Warning Dialog"), wxT("Warning Dialog")}));
    EXPECT_EQ(value, 4.5);
    EXPECT_EQ(choice, -1);
    EXPECT_EQ(times, (std::vector<double>{1, 10}));
}
