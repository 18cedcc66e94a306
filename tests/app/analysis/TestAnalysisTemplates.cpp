// The template buttons, the algorithm page and Sync of the analysis dialog base, driven
// through the buttons' command events with the file dialogs, message boxes and the page
// dialog answered by test hooks.
#include "AnalysisDialogFixture.h"
#include "ZvoRecordText.h"

#include "CHtmlDialog.h"
#include "CPlurimondConstants.h"
#include "CResultsTimeText.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoErrorCodes.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>

#include <fstream>
#include <string>

namespace {

using zvotest::AnalysisModuleProbe;
using Base = CCalculationsDialogBase;

constexpr int TEMPLATE_BP_TYPE = 1;
constexpr int TEMPLATE_ECG_TYPE = 2;
constexpr size_t TIME_OF_DAY_BIT = COfflineCalcData::NUM_COLUMN_BITS - 1;
const char* const TYPE_MISMATCH_TEXT = "Error Loading Analysis Template file: \n\t Analysis types do not match.\n";

void WriteTemplateBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.ToStdString(), std::ios::binary);
    out << bytes;
}

// A record of the type with every kind of content, the time of day in bit 255 as asked.
COfflineCalcData TemplateRecord(int type, bool time_of_day)
{
    COfflineCalcData record;
    record.m_analysis_type = type;
    record.m_column_mask.reset();
    for (size_t bit : {0, 1, 3, 4, 9, 200})
        record.m_column_mask.set(bit);
    record.m_column_mask.set(TIME_OF_DAY_BIT, time_of_day);
    record.m_channels = {3, -1};
    record.m_parameters = {0.5, 2.25};
    record.m_text_parameters.Add(wxT("R wave"));
    record.m_sweep_selection = {true, false, true};
    return record;
}

class AnalysisTemplatesTest : public zvotest::AnalysisDialogFixture
{
protected:
    AnalysisModuleProbe* OpenWithBaseButtons(int type)
    {
        AnalysisModuleProbe* dialog = Open(type);
        dialog->base_buttons = true;
        return dialog;
    }
    void Press(wxDialog* dialog, int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        dialog->ProcessWindowEvent(press);
    }
    wxString Path(const wxString& name) const { return environment.Cwd() + wxT("/") + name; }
};

// Save: the controls go into the record first, the file dialog offers the data name, and
// the file holds the record's text block and nothing else.
TEST_F(AnalysisTemplatesTest, SavedFileHoldsTheRecordAfterTheControls)
{
    AnalysisModuleProbe* dialog = OpenWithBaseButtons(TEMPLATE_ECG_TYPE);
    dialog->m_calc_data = TemplateRecord(TEMPLATE_ECG_TYPE, true);
    dialog->m_data_name = wxT("ECG Data");
    dialog->saved_value = 7.125;
    const wxString path = Path(wxT("ecg set-up.zvoatf"));
    zvotest::ChooserSeen seen;
    wxTEST_DIALOG(Press(dialog, Base::ID_SAVE_TEMPLATE), zvotest::ExpectChooserOn(path, seen));
    EXPECT_EQ(seen.message, "Choose a file");
    EXPECT_EQ(seen.wildcard, "Zarvo Analysis Template file (*.zvoatf)|*.zvoatf");
    EXPECT_EQ(seen.file_name, "ECG Data.zvoatf"); // the name shown with the filter's extension
    EXPECT_EQ(seen.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(dialog->Count("SaveParameterData"), 1);
    EXPECT_EQ(dialog->m_calc_data.m_parameters, std::vector<double>{7.125});
    EXPECT_EQ(zvotest::FileBytes(path), zvotest::WrittenText(dialog->m_calc_data));
    EXPECT_FALSE(wxFileExists(path + wxT(".tmp")));

    // Cancel writes nothing; the record keeps what the controls gave it.
    dialog->saved_value = 9.0;
    wxTEST_DIALOG(Press(dialog, Base::ID_SAVE_TEMPLATE),
                  wxExpectModal<wxFileDialog>(Path(wxT("unused.zvoatf")), wxID_CANCEL));
    EXPECT_EQ(dialog->Count("SaveParameterData"), 2);
    EXPECT_EQ(dialog->m_calc_data.m_parameters, std::vector<double>{9.0});
    EXPECT_EQ(zvotest::FileBytes(path).find("9.0000000000000000"), std::string::npos);
}

// Save and Load with names typed while the chooser showed another folder: a bare name under
// "~" is saved as a template file there, and a full path typed brings that file back.
TEST_F(AnalysisTemplatesTest, TemplatesGoToAndComeFromTheFileTyped)
{
    const wxString shown = environment.Cwd() + wxT("/docs");
    const wxString elsewhere = environment.Home() + wxT("/elsewhere");
    wxMkdir(shown);
    wxMkdir(elsewhere);
    CMainFrame::SetFileChooser(
        [this](wxWindow*, const CMainFrame::FileChooserRequest& request) { return environment.chooser.Next(request); });
    AnalysisModuleProbe* dialog = OpenWithBaseButtons(TEMPLATE_ECG_TYPE);
    dialog->m_calc_data = TemplateRecord(TEMPLATE_ECG_TYPE, true);
    dialog->saved_value = 7.125;
    environment.chooser.Answer(shown, wxT("~/elsewhere/ecg"));
    Press(dialog, Base::ID_SAVE_TEMPLATE);
    const wxString saved = elsewhere + wxT("/ecg.zvoatf");
    EXPECT_EQ(zvotest::FileBytes(saved), zvotest::WrittenText(dialog->m_calc_data));
    EXPECT_TRUE(zvotest::FolderEntries(shown).empty());

    AnalysisModuleProbe* second = OpenWithBaseButtons(TEMPLATE_ECG_TYPE);
    environment.chooser.Answer(shown, saved);
    Press(second, Base::ID_LOAD_TEMPLATE);
    EXPECT_EQ(second->m_calc_data.m_parameters, std::vector<double>{7.125});
    EXPECT_EQ(second->m_calc_data.m_text_parameters, dialog->m_calc_data.m_text_parameters);
}

// A target that cannot be written (its folder is a regular file, so even the super user
// cannot) is told with the text of the writing error, and no file is left behind.
TEST_F(AnalysisTemplatesTest, TemplateThatCannotBeWrittenIsReported)
{
    AnalysisModuleProbe* dialog = OpenWithBaseButtons(TEMPLATE_ECG_TYPE);
    const wxString plain = Path(wxT("plain.txt"));
    WriteTemplateBytes(plain, "not a folder\n");
    const wxString path = plain + wxT("/set-up.zvoatf");
    zvotest::DialogRecord boxes;
    wxTEST_DIALOG(Press(dialog, Base::ID_SAVE_TEMPLATE), wxExpectModal<wxFileDialog>(path),
                  zvotest::ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], CPlurimondConstants::GetError(ERROR_OPENING_FOR_WRITING));
    EXPECT_EQ(boxes.messages[0], "Error: Opening File for Writing\n");
    EXPECT_EQ(zvotest::FileBytes(plain), "not a folder\n");
}

// Load: the whole record comes back, the module's controls are set from it, the time
// display follows bit 255 and the columns are rebuilt from the mask, without cycle rows.
TEST_F(AnalysisTemplatesTest, LoadedTemplateRestoresTheRecordTimeDisplayAndColumns)
{
    for (bool time_of_day : {true, false}) {
        SCOPED_TRACE(time_of_day ? "time of day" : "seconds");
        AnalysisModuleProbe* dialog = OpenWithBaseButtons(TEMPLATE_ECG_TYPE);
        dialog->m_time_display_mode = time_of_day ? 0 : 2;
        dialog->m_results_table->AppendRows(3); // rows of an earlier calculation
        const COfflineCalcData record = TemplateRecord(TEMPLATE_ECG_TYPE, time_of_day);
        const wxString path = Path(wxT("ecg.zvoatf"));
        WriteTemplateBytes(path, zvotest::WrittenText(record));
        wxTEST_DIALOG(Press(dialog, Base::ID_LOAD_TEMPLATE), wxExpectModal<wxFileDialog>(path));
        EXPECT_EQ(zvotest::WrittenText(dialog->m_calc_data), zvotest::WrittenText(record));
        EXPECT_EQ(dialog->m_calc_data.m_sweep_selection, record.m_sweep_selection);
        EXPECT_EQ(dialog->Count("LoadParameterData"), 1);
        EXPECT_EQ(dialog->m_time_display_mode, time_of_day ? 1 : 0);
        // Columns 1, 3, 4 and 9 of the catalog beside the selection column; 200 and 255
        // lie beyond it.
        wxGrid* grid = dialog->m_results_table;
        ASSERT_EQ(grid->GetNumberCols(), 5);
        EXPECT_EQ(grid->GetColLabelValue(1), dialog->m_short_labels[1]);
        EXPECT_EQ(grid->GetColLabelValue(4), dialog->m_short_labels[9]);
        EXPECT_EQ(grid->GetNumberRows(), 1);
        EXPECT_EQ(dialog->Count("CalculateMeanSd"), 0);
        // The next fill writes the time column in the template's time display.
        const int64_t start = 1700000000000;
        dialog->m_start_date_time = start;
        dialog->m_cycle_values = {std::vector<double>(size_t(dialog->m_num_parameters), 1.0)};
        dialog->m_cycle_values[0][1] = 2.5;
        dialog->m_num_cycles = 1;
        dialog->CalculateMeanSd();
        const int time_column = 1;
        ASSERT_EQ(grid->GetColLabelValue(time_column), dialog->m_short_labels[1]);
        EXPECT_EQ(grid->GetCellValue(0, time_column),
                  time_of_day ? CResultsTimeText::TimeOfDay(2.5, start)
                              : CResultsTimeText::Format(2.5, CResultsTimeText::SECONDS, start, dialog->m_decimals[1]));
        dialog->Destroy();
        Forget(dialog);
    }
}

// What does not fit the dialog gives one message and changes nothing: a template of
// another type, an empty file (also in the dialog of type 0, whose default record a
// failed read must not pass for), a file without a record, a head line without a type.
TEST_F(AnalysisTemplatesTest, TemplateThatDoesNotFitChangesNothing)
{
    const std::string ecg_head = "    BEGIN_OFFLINE_CALCULATION_DATA: 4294967295: 0: ";
    struct Case
    {
        const char* what;
        int dialog_type;
        std::string bytes;
    };
    COfflineCalcData blood_pressure = TemplateRecord(TEMPLATE_BP_TYPE, true);
    const std::vector<Case> cases = {
        {"another type", TEMPLATE_ECG_TYPE, zvotest::WrittenText(blood_pressure)},
        {"empty file", TEMPLATE_ECG_TYPE, ""},
        {"empty file, type 0", 0, ""},
        {"no record", 0, "OFFLINE_CALCULATION_CH_VCTR, 1, \nEND_OFFLINE_CALCULATION_DATA \n"},
        {"type not a number", 0, ecg_head + "x0: \nEND_OFFLINE_CALCULATION_DATA \n"},
        {"section ends inside", TEMPLATE_ECG_TYPE, ecg_head + "2: \nEND_OFFLINE_ANALYSIS_SETTINGS \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalysisModuleProbe* dialog = OpenWithBaseButtons(c.dialog_type);
        dialog->m_calc_data.m_parameters = {1.5};
        dialog->m_time_display_mode = 2;
        const std::string before = zvotest::WrittenText(dialog->m_calc_data);
        const wxString path = Path(wxT("other.zvoatf"));
        WriteTemplateBytes(path, c.bytes);
        zvotest::DialogRecord boxes;
        wxTEST_DIALOG(Press(dialog, Base::ID_LOAD_TEMPLATE), wxExpectModal<wxFileDialog>(path),
                      zvotest::ExpectBox(&boxes, wxOK));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], TYPE_MISMATCH_TEXT);
        EXPECT_EQ(boxes.captions[0], "Message");
        EXPECT_EQ(zvotest::WrittenText(dialog->m_calc_data), before);
        EXPECT_EQ(dialog->m_time_display_mode, 2);
        EXPECT_EQ(dialog->Count("LoadParameterData"), 0);
        dialog->Destroy();
        Forget(dialog);
    }

    // Cancel reads nothing.
    AnalysisModuleProbe* dialog = OpenWithBaseButtons(TEMPLATE_ECG_TYPE);
    const std::string before = zvotest::WrittenText(dialog->m_calc_data);
    wxTEST_DIALOG(Press(dialog, Base::ID_LOAD_TEMPLATE),
                  wxExpectModal<wxFileDialog>(Path(wxT("unused.zvoatf")), wxID_CANCEL));
    EXPECT_EQ(zvotest::WrittenText(dialog->m_calc_data), before);
    EXPECT_EQ(dialog->Count("LoadParameterData"), 0);
}

// A dialog without a module loads a template of its type and says, once, that its own
// parameter loading is not implemented.
TEST_F(AnalysisTemplatesTest, BaseDialogLoadingATemplateSaysParameterLoadingIsNotImplemented)
{
    auto* dialog = new CCalculationsDialogBase(frame, Base::FIRST_DIALOG_ID, wxT("Base"), wxDefaultPosition,
                                               wxSize(800, 600), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog->UpdateBaseDialogWithData(&document.doc, 0);
    const wxString path = Path(wxT("pv.zvoatf"));
    const COfflineCalcData record = TemplateRecord(0, false);
    WriteTemplateBytes(path, zvotest::WrittenText(record));
    zvotest::DialogRecord boxes;
    wxTEST_DIALOG(Press(dialog, Base::ID_LOAD_TEMPLATE), wxExpectModal<wxFileDialog>(path),
                  zvotest::ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Not Yet Implemented\n");
    EXPECT_EQ(dialog->m_calc_data.m_channels, (std::vector<int32_t>{3, -1}));
    dialog->Destroy();
}

// Algorithms: a modal page dialog, child of the analysis dialog, holding the module's page.
TEST_F(AnalysisTemplatesTest, AlgorithmsShowsTheModulesPage)
{
    AnalysisModuleProbe* dialog = OpenWithBaseButtons(TEMPLATE_ECG_TYPE);
    for (const wxString* page : {&CZvoOnlineCalcData::ECG_Algorithms, &CZvoOnlineCalcData::DR_Algorithms,
                                 static_cast<const wxString*>(nullptr)}) {
        dialog->m_algorithms_page = page;
        wxString shown, title;
        int id = 0;
        wxWindow* parent = nullptr;
        auto answer = zvotest::ExpectDriven<CHtmlDialog>([&](CHtmlDialog& html) {
            shown = html.m_html_string;
            title = html.GetTitle();
            id = html.GetId();
            parent = html.GetParent();
            return int(wxID_OK);
        });
        wxTEST_DIALOG(Press(dialog, Base::ID_ALGORITHMS), answer);
        EXPECT_EQ(shown, page ? *page : wxString());
        EXPECT_EQ(title, "Algorithms");
        EXPECT_EQ(id, 10504);
        EXPECT_EQ(parent, dialog);
    }
}

// Sync: the region becomes the document's display window, a start below 0 counts as 0, and
// the frame redraws at once; without a region nothing happens.
TEST_F(AnalysisTemplatesTest, SyncShowsTheAnalysedRegion)
{
    struct Case
    {
        double start, end;
        double display_start, display_time, sync_start_after;
        bool redraws;
    };
    const std::vector<Case> cases = {
        {-2.5, 10.0, 0.0, 10.0, 0.0, true},
        {3.0, 8.5, 3.0, 5.5, 3.0, true},
        {-1.0, 0.0, 2.0, 10.0, 0.0, false},
        {1.0, -4.0, 2.0, 10.0, 1.0, false},
    };
    AnalysisModuleProbe* dialog = OpenWithBaseButtons(TEMPLATE_ECG_TYPE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        document.doc.SetDisplayStart(2.0);
        document.doc.SetDisplayTimeValue(10.0);
        dialog->m_sync_start = c.start;
        dialog->m_sync_end = c.end;
        zvotest::TraceFile redraws(Path(wxT("sync-trace.log")));
        Press(dialog, Base::ID_SYNC);
        EXPECT_DOUBLE_EQ(document.doc.DisplayStart(), c.display_start);
        EXPECT_DOUBLE_EQ(document.doc.DisplayTime(), c.display_time);
        EXPECT_EQ(dialog->m_sync_start, c.sync_start_after);
        const std::string lines = redraws.Text();
        size_t count = 0;
        for (size_t at = lines.find("CMainFrame::UpdateGraph"); at != std::string::npos;
             at = lines.find("CMainFrame::UpdateGraph", at + 1))
            ++count;
        EXPECT_EQ(count, c.redraws ? 1u : 0u);
        EXPECT_EQ(lines.find("CMainFrame::UpdateGraph now\n") != std::string::npos, c.redraws);
    }
}

} // namespace
