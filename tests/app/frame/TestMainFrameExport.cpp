// The Export command on a real document: the final name from the filter, the parameters
// dialog, the route by format, the replace question for a changed name and the outcome
// shown; the written text read back by python3's csv.
#include "../document/DataFileDocument.h"
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

#include "CAxisPanel.h"
#include "CExportParameters.h"
#include "CExportParametersDlg.h"
#include "CFFTWindow.h"
#include "CXYwinChart.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CWxDocumentUi.h"
#include "CScopeWindow.h"
#include "MainFrameIds.h"
#include "ZvoTestPaths.h"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;

long CheckExportedText(const wxString& path, const wxString& separator, const wxString& titles, int rows)
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/exported_text_check.py");
    const wxString row_text = wxString::Format("%d", rows);
    std::vector<const wchar_t*> argv = {L"/usr/bin/python3", script.wc_str(),   path.wc_str(), separator.wc_str(),
                                        titles.wc_str(),     row_text.wc_str(), nullptr};
    return wxExecute(const_cast<wchar_t**>(argv.data()), wxEXEC_SYNC);
}

class MainFrameExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document().SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
        frame = folder.frame;
        zvotest::FillDocument(document(), environment.UserFolder());
        frame->OpenFile(wxString());
        document().DataModule().UpdateTotalRecordingTime();
        document().DataModule().GetDisplaySettings().m_data_separator = 1;
    }
    void TearDown() override { document().SetUi(std::make_unique<CWxDocumentUi>()); }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }
    void Export()
    {
        wxCommandEvent event(wxEVT_MENU, ID_EXPORT);
        // The replace question comes before the dialog, an error box after it.
        wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, replace_answer).Optional(),
                      ExpectDriven<CExportParametersDlg>([this](CExportParametersDlg& dialog) {
                          ++dialogs;
                          per_block_shown = dialog.m_separate_files_check->IsShown();
                          per_block_ticked = dialog.m_separate_files_check->GetValue();
                          titles_shown = dialog.m_titles_check->IsShown();
                          hidden_titles_ticked = dialog.GetParameters().m_include_titles;
                          shown_value_type = dialog.m_value_type_combo->GetValue();
                          dialog.m_points_spin->SetValue(points);
                          return static_cast<int>(dialog_answer);
                      }).Optional(),
                      ExpectBox(&boxes, replace_answer).Optional());
    }
    bool Logged(const wxString& text) const
    {
        const std::vector<wxString>& m = environment.log->messages;
        return std::find(m.begin(), m.end(), text) != m.end();
    }

    AppEnvironment environment;
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    CMainFrame* frame = nullptr;
    DialogRecord boxes;
    int dialogs = 0;
    bool per_block_shown = false;
    bool per_block_ticked = true;
    bool titles_shown = false;
    bool hidden_titles_ticked = false;
    wxString shown_value_type;
    int points = 1;
    int dialog_answer = wxID_OK;
    int replace_answer = wxYES;
};

TEST_F(MainFrameExport, FilterTypedNameAndAnswersDecideWhatIsWrittenWhere)
{
    struct Case
    {
        const char* typed;
        int filter;
        const char* existing; // a file of the final name before the command
        int replace;          // answer to the replace question
        int dialog;           // answer to the parameters dialog
        const char* written;  // final name, empty when nothing is written
        int dialogs;
        bool exported;     // "Data Exported." logged
        const char* error; // text of the error box, or null
    };
    const Case cases[] = {
        {"trial.csv", 3, nullptr, wxYES, wxID_OK, "trial.txt", 1, true, nullptr},
        {"sheet", 2, nullptr, wxYES, wxID_OK, "sheet.xls", 1, true, nullptr},
        {"again.csv", 3, "again.txt", wxNO, wxID_OK, "", 0, false, nullptr},
        {"over.csv", 3, "over.txt", wxYES, wxID_OK, "over.txt", 1, true, nullptr},
        {"later.txt", 3, nullptr, wxYES, wxID_CANCEL, "", 1, false, nullptr},
        {"rec", 7, nullptr, wxYES, wxID_OK, "rec1.edf", 0, true, nullptr},
        {"part", 6, nullptr, wxYES, wxID_OK, "part.zvodata", 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const wxString folder_path = environment.Cwd() + wxString::Format("/f%d", c.filter) + c.typed;
        wxMkdir(folder_path);
        if (c.existing) {
            wxFFile old(folder_path + wxT("/") + c.existing, "wb");
            old.Write(wxT("old"));
        }
        environment.log->messages.clear();
        boxes = DialogRecord();
        dialogs = 0;
        replace_answer = c.replace;
        dialog_answer = c.dialog;
        environment.chooser.Answer(folder_path, c.typed, c.filter);
        Export();
        const CMainFrame::FileChooserRequest& asked = environment.chooser.requests.back();
        EXPECT_EQ(asked.message, "Choose a file to export all data");
        EXPECT_EQ(asked.file_name, "ExportedData");
        EXPECT_EQ(asked.filter_index, 3);
        EXPECT_EQ(asked.style, long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(Logged(wxT("Data Exported.")), c.exported);
        if (*c.written) {
            const wxString path = folder_path + wxT("/") + c.written;
            ASSERT_TRUE(wxFileExists(path));
            EXPECT_GT(wxFileName(path).GetSize().ToULong(), 3u);
        }
        if (c.existing && c.replace == wxNO)
            EXPECT_EQ(wxFileName(folder_path + wxT("/") + c.existing).GetSize().ToULong(), 3u);
        const bool error_shown = std::any_of(boxes.messages.begin(), boxes.messages.end(),
                                             [&](const wxString& m) { return c.error && m.Contains(c.error); });
        EXPECT_EQ(error_shown, c.error != nullptr);
    }
}

TEST_F(MainFrameExport, TextOfTheWholeRecordingReadsBackWithCsv)
{
    points = 4;
    environment.chooser.Answer(environment.Cwd(), wxT("all.txt"), 3);
    Export();
    EXPECT_TRUE(per_block_shown);
    EXPECT_TRUE(titles_shown);
    ASSERT_TRUE(Logged(wxT("Data Exported.")));
    // The view shows channel 2 only: block 0 (3000 samples) writes zeros for it, block 1
    // (700 samples) its values; every fourth sample makes a line.
    const wxString title = wxT("Time|") + document().DataModule().FindDsplChannelByMappedIndex(2)->GetTitle();
    EXPECT_EQ(CheckExportedText(environment.Cwd() + wxT("/all.txt"), wxT("tab"), title, 750 + 175), 0);
}

bool ErrorShown(const DialogRecord& boxes, const char* text)
{
    return std::any_of(boxes.messages.begin(), boxes.messages.end(),
                       [&](const wxString& m) { return m.Contains(text); });
}

// The first bytes of a file.
std::string FileStart(const wxString& path, size_t n)
{
    wxFFile file(path, "rb");
    std::string bytes(n, '\0');
    if (!file.IsOpened() || file.Read(&bytes[0], n) != n)
        return std::string();
    return bytes;
}

TEST_F(MainFrameExport, PictureOfTheShownWindowIsWrittenOrItsFailureShown)
{
    frame->Show();
    zvotest::Settle();
    struct Case
    {
        const char* typed;
        int filter;
        int window_mode;
        bool folder_exists;
        const char* written;   // final name, or empty
        const char* signature; // the format's first bytes
        const char* error;     // text of the error box, or null
    };
    const Case cases[] = {
        {"trial", 5, 0, true, "trial.png", "\x89PNG\r\n\x1a\n", nullptr},
        // An offered format's extension typed decides the picture's kind; another is replaced.
        {"shot.png", 4, 0, true, "shot.png", "\x89PNG\r\n\x1a\n", nullptr},
        {"shot.bmp", 4, 0, true, "shot.jpg", "\xff\xd8\xff", nullptr},
        // The analysis and scope windows give pictures of themselves.
        {"analysis", 5, 1, true, "analysis.png", "\x89PNG\r\n\x1a\n", nullptr},
        {"scope", 5, 2, true, "scope.png", "\x89PNG\r\n\x1a\n", nullptr},
        {"lost", 5, 0, false, "", nullptr, "Opening File for Writing"},
        {"fourier", 5, 4, true, "fourier.png", "\x89PNG\r\n\x1a\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const wxString folder_path = environment.Cwd() + wxT("/pictures_") + c.typed;
        if (c.folder_exists)
            wxMkdir(folder_path);
        CMainFrameTestPeer::SetWindowMode(*frame, c.window_mode);
        environment.log->messages.clear();
        boxes = DialogRecord();
        dialogs = 0;
        environment.chooser.Answer(folder_path, c.typed, c.filter);
        Export();
        CMainFrameTestPeer::SetWindowMode(*frame, 0);
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(Logged(wxT("Data Exported.")), c.error == nullptr);
        EXPECT_EQ(c.error != nullptr && ErrorShown(boxes, c.error), c.error != nullptr);
        if (*c.written) {
            const wxString path = folder_path + wxT("/") + c.written;
            const std::string signature(c.signature);
            EXPECT_EQ(FileStart(path, signature.size()), signature);
            wxImage image;
            wxLogNull quiet;
            EXPECT_TRUE(image.LoadFile(path));
            EXPECT_GT(image.GetWidth(), 0);
        } else if (c.folder_exists) {
            wxArrayString left;
            EXPECT_EQ(wxDir::GetAllFiles(folder_path, &left), 0u);
        }
    }
}

TEST_F(MainFrameExport, TextIntoAMissingFolderShowsTheWritingErrorAndNoSuccess)
{
    environment.chooser.Answer(environment.Cwd() + wxT("/no/such/folder"), wxT("gone.txt"), 3);
    Export();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(ErrorShown(boxes, "Opening File for Writing"));
    EXPECT_FALSE(Logged(wxT("Data Exported.")));
}

TEST_F(MainFrameExport, ParametersDialogStartsFromTheCommandsValuesWhateverTheWindow)
{
    // Main recording window: every box is shown, one file per block starts clear and the
    // value type shows "Value at", not the dialog's own first choice.
    environment.chooser.Answer(environment.Cwd(), wxT("start.txt"), 3);
    Export();
    EXPECT_TRUE(per_block_shown);
    EXPECT_FALSE(per_block_ticked);
    EXPECT_EQ(shown_value_type, "Value at");

    // Excel text: the include boxes, not the one-file-per-block box.
    environment.chooser.Answer(environment.Cwd(), wxT("sheet"), 2);
    Export();
    EXPECT_TRUE(titles_shown);
    EXPECT_FALSE(per_block_shown);

    // The analysis window's visible data: the one-file-per-block box is offered there too.
    CMainFrameTestPeer::SetWindowMode(*frame, 1);
    environment.chooser.Answer(environment.Cwd(), wxT("visible.txt"), 3);
    Export();
    EXPECT_TRUE(per_block_shown);
    EXPECT_TRUE(titles_shown);
    EXPECT_EQ(environment.chooser.requests.back().message, "Choose a file to Export only visible data");

    // The scope window: no one-file-per-block box; the window exports its selected sweeps
    // and reports the finished export once.
    CMainFrameTestPeer::SetWindowMode(*frame, 2);
    frame->GetScopeWindow()->ActivateWindow();
    environment.chooser.Answer(environment.Cwd(), wxT("scope.txt"), 3);
    environment.log->messages.clear();
    dialogs = 0;
    Export();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(per_block_shown);
    EXPECT_FALSE(ErrorShown(boxes, "not built yet"));
    EXPECT_EQ(std::count(environment.log->messages.begin(), environment.log->messages.end(), wxT("Data Exported.")), 1);
    EXPECT_EQ(environment.chooser.requests.back().message, "Choose a file to Export only visible data");

    // The Fourier window: no parameters dialog at all; it writes its spectrum itself.
    CMainFrameTestPeer::SetWindowMode(*frame, 0);
    // The spectrum at the default resolution may want more data than the display holds.
    wxCommandEvent fourier(wxEVT_MENU, ID_FFT_WINDOW_CLICK);
    wxTEST_DIALOG(frame->ProcessWindowEvent(fourier), ExpectBox(nullptr, wxOK).Optional());
    ASSERT_EQ(frame->GetWindowMode(), 4);
    environment.chooser.Answer(environment.Cwd(), wxT("fft.txt"), 3);
    dialogs = 0;
    boxes = DialogRecord();
    environment.log->messages.clear();
    Export();
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(Logged(wxT("Data Exported.")));
    EXPECT_TRUE(wxFileExists(environment.Cwd() + wxT("/fft.txt")));
    // A file that cannot be written is reported, not passed over.
    environment.chooser.Answer(environment.Cwd() + wxT("/gone"), wxT("fft.txt"), 3);
    environment.log->messages.clear();
    Export();
    CMainFrameTestPeer::SetWindowMode(*frame, 0);
    EXPECT_TRUE(ErrorShown(boxes, "Opening File for Writing"));
    EXPECT_FALSE(Logged(wxT("Data Exported.")));
}

TEST_F(MainFrameExport, AutoScalingAllChannelsRelabelsTheFourierWindowsTrace)
{
    // The spectrum at the default resolution may want more data than the display holds.
    wxCommandEvent fourier(wxEVT_MENU, ID_FFT_WINDOW_CLICK);
    wxTEST_DIALOG(frame->ProcessWindowEvent(fourier), ExpectBox(nullptr, wxOK).Optional());
    ASSERT_EQ(frame->GetWindowMode(), 4);
    CFFTWindow* window = frame->GetFFTWindow();
    CDisplayChannel* channel = window->m_xy_chart->GetDsplChannel();
    ASSERT_NE(channel, nullptr);
    channel->SetScale(1000.0, 900.0);
    wxCommandEvent autoscale(wxEVT_MENU, ID_AUTOSCALE_ALL);
    frame->ProcessWindowEvent(autoscale);
    CMainFrameTestPeer::SetWindowMode(*frame, 0);
    EXPECT_LT(channel->GetYMax(), 1000.0);
    EXPECT_DOUBLE_EQ(window->m_xy_chart->m_y_axis->m_max, channel->GetYMax());
    EXPECT_DOUBLE_EQ(window->m_xy_chart->m_y_axis->m_min, channel->GetYMin());
}

// Copy outside the journal puts the Fourier window's own picture on the clipboard, and the
// frame's screen picture is that window's too.
TEST_F(MainFrameExport, CopyInTheFourierWindowTakesItsPicture)
{
    frame->Show();
    zvotest::Settle();
    wxCommandEvent fourier(wxEVT_MENU, ID_FFT_WINDOW_CLICK);
    wxTEST_DIALOG(frame->ProcessWindowEvent(fourier), ExpectBox(nullptr, wxOK).Optional());
    ASSERT_EQ(frame->GetWindowMode(), 4);
    zvotest::Settle();
    CFFTWindow* window = frame->GetFFTWindow();
    const wxBitmap own = window->GetScreenBitmap();
    ASSERT_TRUE(own.IsOk());
    EXPECT_EQ(frame->GetScreenBitmap().GetSize(), own.GetSize());
    {
        wxClipboardLocker locker;
        ASSERT_FALSE(!locker);
        wxTheClipboard->Clear();
    }
    window->SetFocus();
    ASSERT_NE(frame->FindFocus(), nullptr);
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    frame->ProcessWindowEvent(copy);
    CMainFrameTestPeer::SetWindowMode(*frame, 0);
    wxClipboardLocker locker;
    ASSERT_FALSE(!locker);
    wxBitmapDataObject picture;
    ASSERT_TRUE(wxTheClipboard->GetData(picture));
    EXPECT_EQ(picture.GetBitmap().GetSize(), own.GetSize());
    frame->Hide();
}

TEST_F(MainFrameExport, MatFileAndDadispExportsOfferNoColumnChoices)
{
    environment.chooser.Answer(environment.Cwd(), wxT("m"), 0);
    Export();
    EXPECT_FALSE(titles_shown);
    EXPECT_FALSE(per_block_shown);
    EXPECT_TRUE(hidden_titles_ticked) << "a hidden box keeps its preset and is read back";
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(Logged(wxT("Data Exported.")));
    EXPECT_TRUE(wxFileExists(environment.Cwd() + wxT("/m.mat")));
}

bool IsWholeZipArchive(const wxString& path)
{
    const std::vector<const wchar_t*> argv = {
        L"/usr/bin/python3", L"-c",
        L"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); sys.exit(z.testzip() is not None)", path.wc_str(),
        nullptr};
    return wxExecute(const_cast<wchar_t**>(argv.data()), wxEXEC_SYNC) == 0;
}

TEST_F(MainFrameExport, PartsOfAMultipleChartRecordingAreNumberedDataFiles)
{
    const wxString base = environment.Cwd() + wxT("/rec.zvodata");
    CMainFrameTestPeer::SetFileNames(*frame, base, wxString());
    CMainFrameTestPeer::StartMultipleChart(*frame, base);
    frame->SaveMultipleChartFile(2);
    EXPECT_TRUE(IsWholeZipArchive(base));
    EXPECT_EQ(frame->GetFileName(), environment.Cwd() + wxT("/rec_1.zvodata"));
    // The next part starts in a new empty document.
    EXPECT_TRUE(CDataModuleTestPeer::m_block_list(document().DataModule()).empty());
    frame->SaveMultipleChartFile(1);
    EXPECT_TRUE(IsWholeZipArchive(environment.Cwd() + wxT("/rec_1.zvodata")));
    EXPECT_EQ(frame->GetFileName(), environment.Cwd() + wxT("/rec_2.zvodata"));
}

TEST_F(MainFrameExport, APartThatCannotBeSavedStaysTheOpenDocument)
{
    const wxString base = environment.Cwd() + wxT("/gone/rec.zvodata");
    CMainFrameTestPeer::SetFileNames(*frame, base, wxString());
    CMainFrameTestPeer::StartMultipleChart(*frame, base);
    frame->SaveMultipleChartFile(2);
    EXPECT_EQ(frame->GetFileName(), base);
    EXPECT_EQ(CDataModuleTestPeer::m_block_list(document().DataModule()).size(), 2u);
    const std::vector<wxString>& m = environment.log->messages;
    EXPECT_TRUE(std::any_of(m.begin(), m.end(), [&](const wxString& t) { return t.StartsWith(base + wxT(" Error")); }));

    // The next part goes into the same document; once the folder is there the part is saved
    // whole under the same name and the counter moves on.
    frame->SaveMultipleChartFile(1);
    EXPECT_EQ(frame->GetFileName(), base);
    ASSERT_TRUE(wxMkdir(environment.Cwd() + wxT("/gone")));
    frame->SaveMultipleChartFile(1);
    EXPECT_TRUE(IsWholeZipArchive(base));
    EXPECT_EQ(frame->GetFileName(), environment.Cwd() + wxT("/gone/rec_1.zvodata"));
    EXPECT_TRUE(CDataModuleTestPeer::m_block_list(document().DataModule()).empty());
}

} // namespace

namespace {

// A user program of the Scripting menu: writes its working folder and its arguments, one a
// line, to report-<first argument>.txt beside itself, whole or not at all.
class ScriptStub
{
public:
    explicit ScriptStub(const wxString& folder) : m_folder(folder), m_path(folder + wxT("/stub script.sh"))
    {
        wxFFile file(m_path, "w");
        file.Write(wxT("#!/bin/sh\nreport=\"") + m_folder +
                   wxT("/report-$1.txt\"\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"$report.part\"\n"
                       "mv \"$report.part\" \"$report\"\n"));
        file.Close();
        chmod(m_path.utf8_str(), 0755);
    }
    const wxString& Path() const { return m_path; }
    wxString Report(const wxString& run) const { return m_folder + wxT("/report-") + run + wxT(".txt"); }
    // The lines of the run's report, once the program wrote it (empty after half a minute
    // without one: a program that never ran).
    std::vector<wxString> WaitForReport(const wxString& run) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!wxFileExists(Report(run)) && std::chrono::steady_clock::now() < end)
            wxMilliSleep(10);
        std::vector<wxString> lines;
        wxTextFile text;
        if (!text.Open(Report(run)))
            return lines;
        for (size_t i = 0; i < text.GetLineCount(); ++i)
            lines.push_back(text[i]);
        return lines;
    }

private:
    wxString m_folder;
    wxString m_path;
};

CScriptingInfo ScriptEntry(const wxString& program, const wxString& run, int choice, int points,
                           const wxString& export_file)
{
    CScriptingInfo entry;
    entry.m_menu_text = run;
    entry.m_program = program;
    entry.m_parameters = run + wxT(" --plot");
    entry.m_export_choice = choice;
    entry.m_points_per_value = points;
    entry.m_export_file = export_file;
    return entry;
}

class MainFrameScripts : public MainFrameExport
{
protected:
    void SetUp() override
    {
        MainFrameExport::SetUp();
        saved = document().DataModule().GetScriptingEntries();
        scripts = environment.Cwd() + wxT("/my scripts");
        wxMkdir(scripts);
    }
    void TearDown() override
    {
        document().DataModule().GetScriptingEntries() = saved;
        MainFrameExport::TearDown();
    }
    void Run(int entry)
    {
        wxCommandEvent event(wxEVT_MENU, ID_SCRIPT_FIRST + entry);
        wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, wxOK).Optional());
    }

    std::vector<CScriptingInfo> saved;
    wxString scripts;
};

// An entry that exports: the shown data go to its file with titles and time, reduced as the
// entry says, and its program starts in the file's folder with its parameters and the
// file; an entry without export starts its program alone.
TEST_F(MainFrameScripts, AnEntryExportsThenStartsItsProgramInTheExportFolder)
{
    ScriptStub stub(scripts);
    const wxString target = scripts + wxT("/run.txt");
    document().DataModule().GetScriptingEntries() = {
        ScriptEntry(stub.Path(), wxT("mean"), 2, 4, target),
        ScriptEntry(stub.Path(), wxT("alone"), 0, 1, wxString()),
    };
    Run(0);
    EXPECT_TRUE(boxes.messages.empty());
    const wxString title = wxT("Time|") + document().DataModule().FindDsplChannelByMappedIndex(2)->GetTitle();
    EXPECT_EQ(CheckExportedText(target, wxT("tab"), title, 750 + 175), 0);
    EXPECT_EQ(stub.WaitForReport(wxT("mean")),
              (std::vector<wxString>{scripts, wxT("[mean]"), wxT("[--plot]"), wxT("[") + target + wxT("]")}));

    Run(1);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(stub.WaitForReport(wxT("alone")),
              (std::vector<wxString>{environment.Cwd(), wxT("[alone]"), wxT("[--plot]")}));
}

// A failed export is shown and its program is not started, so that it never takes a missing
// or an older file for new data; an id past the list starts nothing. The entry run after
// them shows that programs do start.
TEST_F(MainFrameScripts, AFailedExportOrAnUnknownEntryStartsNoProgram)
{
    ScriptStub stub(scripts);
    document().DataModule().GetScriptingEntries() = {
        ScriptEntry(stub.Path(), wxT("failed"), 1, 1, scripts + wxT("/no/such/folder/run.txt")),
        ScriptEntry(stub.Path(), wxT("after"), 0, 1, wxString()),
    };
    Run(0);
    EXPECT_TRUE(ErrorShown(boxes, "Opening File for Writing"));
    boxes = DialogRecord();
    Run(2);
    Run(ID_SCRIPT_LAST - ID_SCRIPT_FIRST);
    EXPECT_TRUE(boxes.messages.empty());
    Run(1);
    EXPECT_FALSE(stub.WaitForReport(wxT("after")).empty());
    EXPECT_FALSE(wxFileExists(stub.Report(wxT("failed"))));
}

bool SameBytes(const wxString& a, const wxString& b)
{
    wxFFile first(a, "rb");
    wxFFile second(b, "rb");
    wxString one;
    wxString two;
    return first.IsOpened() && second.IsOpened() && first.ReadAll(&one) && second.ReadAll(&two) && !one.empty() &&
           one == two;
}

// In the scope and Fourier windows an entry exports what the window itself exports: the
// selected sweeps, one numbered text file each, resp. the spectrum in one file; the program
// then gets those files. A format the window cannot write is shown with its code and starts
// nothing.
TEST_F(MainFrameScripts, ScopeAndFourierWindowsExportTheirOwnDataForAnEntry)
{
    ScriptStub stub(scripts);
    document().DataModule().GetScriptingEntries() = {
        ScriptEntry(stub.Path(), wxT("scope"), 1, 1, scripts + wxT("/sweeps.txt")),
        ScriptEntry(stub.Path(), wxT("scopecsv"), 1, 1, scripts + wxT("/sweeps.csv")),
        ScriptEntry(stub.Path(), wxT("fourier"), 1, 1, scripts + wxT("/spectrum.txt")),
        ScriptEntry(stub.Path(), wxT("fouriercsv"), 1, 1, scripts + wxT("/spectrum.csv")),
    };

    CMainFrameTestPeer::SetWindowMode(*frame, 2);
    frame->GetScopeWindow()->ActivateWindow();
    environment.log->messages.clear();
    Run(0);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(Logged(wxT("Data Exported.")));
    // The same export made by the window itself, with the entry's parameters.
    CExportParameters params;
    params.m_include_titles = true;
    params.m_include_time = true;
    params.m_include_time_of_day = false;
    params.m_value_type = 0;
    params.m_points_per_value = 1;
    wxString reference = environment.Cwd() + wxT("/reference.txt");
    int files = 0;
    ASSERT_EQ(frame->GetScopeWindow()->Export(reference, files, params), 0);
    ASSERT_GT(files, 0);
    for (int i = 1; i <= files; ++i)
        EXPECT_TRUE(SameBytes(scripts + wxString::Format(wxT("/sweeps%d.txt"), i),
                              environment.Cwd() + wxString::Format(wxT("/reference%d.txt"), i)))
            << i;
    // The program gets the files the sweeps went to.
    std::vector<wxString> expected = {scripts, wxT("[scope]"), wxT("[--plot]")};
    for (int i = 1; i <= files; ++i)
        expected.push_back(wxString::Format(wxT("[sweeps%d.txt]"), i));
    EXPECT_EQ(stub.WaitForReport(wxT("scope")), expected);

    boxes = DialogRecord();
    Run(1);
    EXPECT_TRUE(ErrorShown(boxes, "No export format for this file extension"));
    CMainFrameTestPeer::SetWindowMode(*frame, 0);

    // The spectrum at the default resolution may want more data than the display holds.
    wxCommandEvent fourier(wxEVT_MENU, ID_FFT_WINDOW_CLICK);
    wxTEST_DIALOG(frame->ProcessWindowEvent(fourier), ExpectBox(nullptr, wxOK).Optional());
    ASSERT_EQ(frame->GetWindowMode(), 4);
    boxes = DialogRecord();
    Run(2);
    EXPECT_TRUE(boxes.messages.empty());
    wxString spectrum = environment.Cwd() + wxT("/spectrum.txt");
    ASSERT_EQ(frame->GetFFTWindow()->Export(spectrum), 0);
    EXPECT_TRUE(SameBytes(scripts + wxT("/spectrum.txt"), spectrum));
    EXPECT_EQ(stub.WaitForReport(wxT("fourier")),
              (std::vector<wxString>{scripts, wxT("[fourier]"), wxT("[--plot]"),
                                     wxT("[") + scripts + wxT("/spectrum.txt]")}));

    Run(3);
    CMainFrameTestPeer::SetWindowMode(*frame, 0);
    EXPECT_TRUE(ErrorShown(boxes, "Opening File for Writing"));
    EXPECT_FALSE(wxFileExists(scripts + wxT("/spectrum.csv")));
    // The failed entries never started their programs; the others' reports show that
    // programs do start.
    EXPECT_FALSE(wxFileExists(stub.Report(wxT("scopecsv"))));
    EXPECT_FALSE(wxFileExists(stub.Report(wxT("fouriercsv"))));
}

} // namespace
