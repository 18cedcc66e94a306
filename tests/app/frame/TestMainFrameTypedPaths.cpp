// The frame's file commands with names typed as a user types them while the chooser shows
// one folder: a full path of another folder, "~" and an extension of another offered format.
// The file read or written is the one typed, and the status line and the trace name it.
#include "../../base/io/EDFFixture.h"
#include "../../wx/richtextodt/OdtTestSupport.h"
#include "../document/DataFileDocument.h"
#include "../document/DocumentUiRecorder.h"
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"

#include "CExportParametersDlg.h"
#include "CJournalPanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CWxDocumentUi.h"
#include "MainFrameIds.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statusbr.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using namespace zvotest;

class MainFrameTypedPaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zvotest::UseTheEnvironmentsUnits(document());
        document().SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
        document().SetProgressSink(nullptr);
        frame = folder.frame;
        shown = environment.Cwd() + wxT("/docs");
        elsewhere = environment.Home() + wxT("/elsewhere");
        wxMkdir(shown);
        wxMkdir(elsewhere);
    }
    void TearDown() override { document().SetUi(std::make_unique<CWxDocumentUi>()); }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }
    CDataModule& module() { return document().DataModule(); }
    // A document with recorded blocks and a journal, not yet saved.
    void FillDocument()
    {
        zvotest::FillDocument(document(), environment.UserFolder());
        frame->OpenFile(wxString());
        frame->GetJournalPanel()->m_editor->SetValue(wxT("Lab notes of the run."));
        module().UpdateTotalRecordingTime();
        module().GetDisplaySettings().m_data_separator = 1;
        module().SetChangedFlag(1);
    }
    // The command with the chooser showing `shown` and the name typed; every box answered
    // by `button`, the export parameters dialog by OK.
    void Typed(int id, const wxString& typed, int filter, int button = wxNO)
    {
        environment.chooser.Answer(shown, typed, filter);
        wxCommandEvent event(wxEVT_MENU, id);
        wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, button).Optional(),
                      ExpectDriven<CExportParametersDlg>([](CExportParametersDlg&) { return wxID_OK; }).Optional(),
                      ExpectBox(&boxes, button).Optional(), ExpectBox(&boxes, wxOK).Optional());
    }
    wxString Status() { return frame->GetStatusBar()->GetStatusText(0); }

    AppEnvironment environment;
    TraceFile trace{environment.Cwd() + wxT("/trace.log")};
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    DialogRecord boxes;
    CMainFrame* frame = nullptr;
    wxString shown;
    wxString elsewhere;
};

// Save As, Open and the journal's Save As with a full path typed for another folder: the
// file lands there, the title, status line and next chooser follow it.
TEST_F(MainFrameTypedPaths, SaveAsOpenAndJournalSaveAsWriteAndReadTheFolderTyped)
{
    zvotest::RegisterOdtHandler();
    FillDocument();
    const wxString run = elsewhere + wxT("/run.zvodata");
    // Save of the untitled document asks as Save As does.
    Typed(wxID_SAVE, elsewhere + wxT("/run"), 0, wxOK);
    ASSERT_TRUE(wxFileExists(run));
    EXPECT_FALSE(wxFileExists(shown + wxT("/run.zvodata")));
    EXPECT_EQ(frame->GetFileName(), run);
    EXPECT_EQ(Status(), wxT("Saved File: ") + run);

    // The journal's own formats, chosen by the extension typed under the data-file filter.
    Typed(wxID_SAVEAS, wxT("~/elsewhere/notes.html"), 0, wxOK);
    const wxString page = elsewhere + wxT("/notes.html");
    ASSERT_TRUE(wxFileExists(page));
    EXPECT_NE(zvotest::FileBytes(page).find("Lab notes of the run."), std::string::npos);
    Typed(wxID_SAVEAS, elsewhere + wxT("/notes.odt"), 0, wxOK);
    EXPECT_TRUE(zvotest::PackagePasses(elsewhere + wxT("/notes.odt"), zvotest::PACKAGE_ENTRIES));
    EXPECT_EQ(frame->GetFileName(), run);

    // Open of a file typed with its folder, while the chooser showed another.
    wxCommandEvent fresh(wxEVT_MENU, wxID_NEW);
    wxTEST_DIALOG(frame->ProcessWindowEvent(fresh), ExpectBox(&boxes, wxNO).Optional());
    ASSERT_NE(frame->GetFileName(), run);
    environment.chooser.requests.clear();
    Typed(wxID_OPEN, run, 0);
    EXPECT_EQ(frame->GetFileName(), run);
    EXPECT_EQ(Status(), wxT("Loaded File: run.zvodata"));
    EXPECT_EQ(frame->GetJournalPanel()->m_editor->GetValue(), wxT("Lab notes of the run."));
    // The next chooser starts in the folder of the file opened.
    Typed(wxID_OPEN, wxString(), 0);
    ASSERT_EQ(environment.chooser.requests.size(), 2u);
    EXPECT_EQ(environment.chooser.requests[1].folder, elsewhere);
}

// Import Settings of a file typed under "~" while the chooser showed another folder: that
// file is read (a damaged one is reported; a file that is not there would be passed over
// without a word), and the next chooser starts in its folder.
TEST_F(MainFrameTypedPaths, ImportSettingsReadsTheFileTyped)
{
    {
        wxFFile bad(elsewhere + wxT("/bad.zvoset"), "wb");
        bad.Write(wxT("not a settings archive"));
    }
    environment.log->messages.clear();
    Typed(ID_IMPORT_SETTINGS, wxT("~/elsewhere/bad.zvoset"), 0, wxOK);
    wxLog::FlushActive();
    ASSERT_EQ(environment.log->messages.size(), 1u);
    EXPECT_EQ(environment.log->messages[0], CPlurimondConstants::GetError(16).Trim());
    environment.chooser.requests.clear();
    Typed(ID_IMPORT_SETTINGS, wxString(), 0);
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(environment.chooser.requests[0].folder, elsewhere);
}

// Import of an EDF file typed with its folder and with "~".
TEST_F(MainFrameTypedPaths, ImportReadsTheFileTyped)
{
    const wxString edf = elsewhere + wxT("/onlyx.edf");
    ASSERT_TRUE(zvotest::WriteEDFFixture(edf, {{"EEG", "uV", 100}}, 3));
    for (const wxString& typed : {edf, wxString(wxT("~/elsewhere/onlyx.edf"))}) {
        SCOPED_TRACE(typed);
        wxRemoveFile(elsewhere + wxT("/onlyx.zvodata"));
        environment.log->messages.clear();
        Typed(ID_IMPORT, typed, 0, wxYES);
        for (const wxString& message : environment.log->messages)
            EXPECT_FALSE(message.Contains(wxT("Error"))) << message;
        EXPECT_EQ(frame->GetFileName(), elsewhere + wxT("/onlyx.zvodata"));
        ASSERT_EQ(P::m_block_list(module()).size(), 1u);
        EXPECT_EQ(P::m_block_list(module()).back()->m_acq_settings.m_num_points, 300);
        EXPECT_EQ(Status(), "File Imported");
    }
}

// Export in each format to a full path of another folder: the file written is the one
// typed (numbered per block where the format writes one file per block), the typed
// extension of an offered format picks the format whatever the filter, and the trace names
// the files written.
TEST_F(MainFrameTypedPaths, ExportWritesEachFormatWhereTypedAndTheTraceNamesIt)
{
    FillDocument();
    frame->Show();
    zvotest::Settle();
    struct Case
    {
        const char* typed;
        int filter;
        std::vector<const char*> written;
        std::string signature; // the first bytes of the first file written; empty: any
    };
    const std::vector<Case> cases = {
        {"m.mat", 3, {"m.mat"}, ""},
        {"d.dat", 3, {"d1.dat", "d2.dat"}, ""},
        {"x", 2, {"x.xls"}, ""},
        {"t.txt", 0, {"t.txt"}, ""},
        {"j.jpg", 3, {"j.jpg"}, "\xff\xd8\xff"},
        {"p", 5, {"p.png"}, "\x89PNG"},
        {"s.zvodata", 3, {"s.zvodata"}, "PK"},
        {"e.edf", 3, {"e1.edf", "e2.edf"}, "0       "},
        {"trial.csv", 3, {"trial.txt"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Typed(ID_EXPORT, elsewhere + wxT("/") + c.typed, c.filter);
        for (const char* name : c.written) {
            const wxString path = elsewhere + wxT("/") + name;
            ASSERT_TRUE(wxFileExists(path)) << name;
            EXPECT_FALSE(wxFileExists(shown + wxT("/") + name));
            if (c.signature.size() && name == c.written[0])
                EXPECT_EQ(zvotest::FileBytes(path).substr(0, c.signature.size()), c.signature);
        }
        for (const char* name : c.written)
            EXPECT_TRUE(trace.Holds("Data Exported." + std::string((elsewhere + wxT("/") + name).utf8_str()))) << name;
    }
}

// The toolkit's own chooser of the Export command opens with the name and the filter
// agreeing: the Text filter and a text file's name.
TEST_F(MainFrameTypedPaths, TheExportChooserOpensWithNameAndFilterAgreeing)
{
    environment.UseToolkitChooser();
    wxString name;
    int filter = -1;
    wxCommandEvent event(wxEVT_MENU, ID_EXPORT);
    wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectDriven<wxFileDialog>([&](wxFileDialog& chooser) {
                      name = chooser.GetFilename();
                      filter = chooser.GetFilterIndex();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(name, "ExportedData.txt");
    EXPECT_EQ(filter, 3);
}

} // namespace
