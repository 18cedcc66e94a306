// The dose-response dialog on a document whose block holds marks naming concentrations, each
// before a known step response on two channels: its set-up panel and event table, the
// settings record through the controls, the concentration table, "Calculate" end to end,
// the fit table and both views.
#include "../document/DataFileDocument.h"
#include "../frame/ColourDialogAnswer.h"
#include "../frame/FrameTestSupport.h"
#include "GraphMenuItems.h"

#include "CAxisPanel.h"
#include "CDRcalculationsdialog.h"
#include "CMainFrame.h"
#include "CSetScaleDlg.h"
#include "CXYDataChart.h"
#include "DoseResponseArchive.h"
#include "DoseResponseRows.h"
#include "MainFrameIds.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

using DrDialog = CDRcalculationsdialog;

constexpr double DR_TEST_RATE = 1000;
// Concentrations, their mark texts and the step height each one gives on channel 0 (channel
// 1 gives twice as much): a Hill curve of Top 100, Bottom 0, LogEC50 1 and Slope 1.
const std::vector<double> DR_TEST_CONCS = {1, 10, 100, 1000};
// The last one can be left out of a search for "dose".
const std::vector<wxString> DR_TEST_LABELS = {"dose 1", "dose 10", "dose 100", "top 1000"};

double DrTestHeight(size_t conc)
{
    return 100.0 / (std::pow(10.0, 1.0 - std::log10(DR_TEST_CONCS[conc])) + 1.0);
}

// Two marks per concentration, 2 s apart, each followed by a 1 s step.
void AddDoseRecording(CPlxDocument& document)
{
    CDataModule& dm = document.DataModule();
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = 0;
    const int64_t points = int64_t(DR_TEST_RATE) * 2 * 8 + 1000;
    zvotest::RecordedSettings(block->m_acq_settings, DR_TEST_RATE, points, 2);
    block->m_acq_settings.m_ain_calibration[0].SetTitle(wxT("Tension"));
    block->m_acq_settings.m_ain_calibration[1].SetTitle(wxT("Force"));
    block->m_block_folder = zvotest::BlockFolder(dm, 0);
    wxFileName::Mkdir(block->m_block_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    block->SetupDataChannels();
    for (size_t c = 0; c < 2; ++c)
        for (int64_t i = 0; i < points; ++i) {
            const int64_t k = (i - 1000) / 2000;
            const bool in_step = i >= 1000 && (i - 1000) % 2000 < 1000;
            const float v = in_step ? float(DrTestHeight(size_t(k) % 4) * double(c + 1)) : 0.0f;
            block->m_analog_channels[c].AppendToOfflineDisplayData(v);
        }
    for (CDataChannel* channel : block->m_all_channels)
        channel->SaveChannelData(block->m_block_folder, false);
    for (long k = 0; k < 8; ++k)
        block->AddMark(DR_TEST_LABELS[size_t(k) % 4], 1000 + 2000 * k, -1);
    CAcquisitionSettings settings = block->m_acq_settings;
    CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
    ASSERT_EQ(dm.SetAcquisitionSettings(settings, false), 0);
    dm.UpdateBlockList();
    double start = 0;
    double time = 10;
    dm.GetDataToDisplay(start, time);
}

class DRDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        document.doc.SetFileName(wxT("/lab/ileum 3.zvo"));
        AddDoseRecording(document.doc);
    }
    void TearDown() override
    {
        delete frame;
        zvotest::Settle();
    }
    DrDialog* Open()
    {
        auto* dialog = new DrDialog(frame, DrDialog::DIALOG_ID, wxT("Dose Response Calculations Dialog"),
                                    wxDefaultPosition, wxSize(800, 600),
                                    wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        frame->SetAnalysisDialog(DrDialog::ANALYSIS_TYPE, dialog);
        dialog->UpdateDialogWithData(&document.doc);
        return dialog;
    }
    static void Press(DrDialog* dialog, int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent event(type, id);
        dialog->ProcessWindowEvent(event);
    }
    static bool SendGridEvent(wxGrid& grid, wxEventType type, int row, int column)
    {
        wxGridEvent event(grid.GetId(), type, &grid, row, column);
        return grid.GetEventHandler()->ProcessEvent(event);
    }
    static void Idle(DrDialog* dialog)
    {
        wxIdleEvent idle;
        dialog->ProcessWindowEvent(idle);
    }
    // Types the table's rows as the user does, the last into the spare row.
    static void TypeRows(DrDialog* dialog, const std::vector<std::pair<wxString, wxString>>& rows)
    {
        for (const auto& [conc, label] : rows) {
            wxGrid& sheet = *dialog->m_conc_sheet;
            const int spare = sheet.GetNumberRows() - 1;
            sheet.SetCellValue(spare, 0, conc);
            SendGridEvent(sheet, wxEVT_GRID_CELL_CHANGED, spare, 0);
            sheet.SetCellValue(spare, 1, label);
            SendGridEvent(sheet, wxEVT_GRID_CELL_CHANGED, spare, 1);
            Idle(dialog);
        }
    }
    // The four concentrations, a 1 s selection right at each mark, "Max" over it, both channels.
    void SetUpStudy(DrDialog* dialog)
    {
        std::vector<std::pair<wxString, wxString>> rows;
        for (size_t i = 0; i < DR_TEST_CONCS.size(); ++i)
            rows.emplace_back(wxString::Format("%g", DR_TEST_CONCS[i]), DR_TEST_LABELS[i]);
        TypeRows(dialog, rows);
        dialog->m_duration_spin->SetValue(1);
        dialog->m_response_to_spin->SetValue(1);
        dialog->m_channel_list->SetSelection(0);
        dialog->m_channel_list->SetSelection(1);
    }

    zvotest::ToolkitChooserEnvironment environment;
    zvotest::TestDocument document{environment.UserFolder()};
    CMainFrame* frame = nullptr;
};

// The dialog's own static event table.
struct DrEventTablePeer : DrDialog
{
    static const wxEventTable* Table() { return &sm_eventTable; }
};

// The attribute the "Identifying Label" column carries.
wxGridCellAttr* DrTestLabelAttr(DrDialog* dialog)
{
    wxGridCellAttr* attr = dialog->m_conc_sheet->GetTable()->GetAttr(0, 1, wxGridCellAttr::Col);
    if (attr)
        attr->DecRef();
    return attr;
}

// The notebook page a control stands on, or -1 outside the notebook.
int DrTestPageOf(wxWindow* window)
{
    for (wxWindow* w = window; w && w->GetParent(); w = w->GetParent())
        if (auto* book = wxDynamicCast(w->GetParent(), wxNotebook))
            return book->FindPage(w);
    return -1;
}

TEST_F(DRDialogTest, PanelControlsAsOneTable)
{
    DrDialog* dialog = Open();
    struct Row
    {
        int id;
        wxWindow* member;
        const char* kind;
        int page;
        bool shown;
    };
    const Row rows[] = {
        {10041, dialog->m_channel_list, "wxListBox", 0, true},
        {10044, dialog->m_compound_name_text, "wxTextCtrl", 1, true},
        {10045, dialog->m_compound_units_text, "wxTextCtrl", 1, true},
        {10046, dialog->m_study_type_radio, "wxRadioBox", 1, true},
        {10064, dialog->m_conc_sheet, "wxGrid", 1, true},
        {10051, dialog->m_selection_start_combo, "wxComboBox", 2, true},
        {10052, dialog->m_mark_text_ctrl, "wxTextCtrl", 2, true},
        {10053, dialog->m_start_offset_spin, "wxSpinCtrlDouble", 2, true},
        {10054, dialog->m_time_zero_spin, "wxSpinCtrlDouble", 2, false},
        {10055, dialog->m_duration_spin, "wxSpinCtrlDouble", 2, true},
        {10057, dialog->m_baseline_choice, "wxChoice", 2, true},
        {10058, dialog->m_baseline_from_spin, "wxSpinCtrlDouble", 2, false},
        {10059, dialog->m_baseline_to_spin, "wxSpinCtrlDouble", 2, false},
        {10060, dialog->m_response_choice, "wxChoice", 2, true},
        {10061, dialog->m_response_from_spin, "wxSpinCtrlDouble", 2, true},
        {10062, dialog->m_response_to_spin, "wxSpinCtrlDouble", 2, true},
        {10072, dialog->m_curvefit_sheet, "wxGrid", 3, true},
        // A page of its own, which the notebook keeps hidden until it is chosen.
        {10065, dialog->m_results_text, "wxTextCtrl", 4, false},
        {10067, dialog->m_status_text, "wxStaticText", -1, true},
        {10068, dialog->m_cycle_list, "wxCheckListBox", -1, true},
        {10069, dialog->m_selection_list, "wxCheckListBox", -1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_NE(row.member, nullptr);
        EXPECT_EQ(row.member->GetId(), row.id);
        EXPECT_TRUE(row.member->IsKindOf(wxClassInfo::FindClass(row.kind)))
            << row.member->GetClassInfo()->GetClassName();
        EXPECT_EQ(DrTestPageOf(row.member), row.page);
        EXPECT_EQ(row.member->IsShown(), row.shown);
    }
    struct SpinRow
    {
        wxSpinCtrlDouble* spin;
        double min, max;
    };
    const SpinRow spins[] = {{dialog->m_start_offset_spin, -10000, 10000}, {dialog->m_time_zero_spin, 0, 100000},
                             {dialog->m_duration_spin, 0, 100000},         {dialog->m_baseline_from_spin, -1e5, 1e5},
                             {dialog->m_baseline_to_spin, -1e5, 1e5},      {dialog->m_response_from_spin, -1e5, 1e5},
                             {dialog->m_response_to_spin, -1e5, 1e5}};
    for (const SpinRow& row : spins) {
        SCOPED_TRACE(row.spin->GetId());
        EXPECT_EQ(row.spin->GetMin(), row.min);
        EXPECT_EQ(row.spin->GetMax(), row.max);
        EXPECT_EQ(row.spin->GetIncrement(), 1);
        EXPECT_EQ(row.spin->GetDigits(), 0u);
        EXPECT_EQ(row.spin->GetValue(), 0);
    }
    auto* book = wxDynamicCast(dialog->FindWindow(DrDialog::ID_NOTEBOOK), wxNotebook);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 5u);
    const char* pages[] = {"Channels", "Compound", "Settings", "CurveFit", "Results"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(book->GetPageText(i), pages[i]);
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(dialog->m_compound_units_text->GetValue(), "uM");
    EXPECT_EQ(dialog->m_study_type_radio->GetCount(), 2u);
    EXPECT_EQ(dialog->m_baseline_choice->GetString(4), "Mean");
    EXPECT_EQ(dialog->m_response_choice->GetString(4), "N(Max-Min)");
    EXPECT_EQ(dialog->m_selection_start_combo->GetValue(), "Mark begining with");
    EXPECT_EQ(dialog->m_status_text->GetLabel(), "Status:");
    // Channel titles in map order, the first chosen without a stored record.
    ASSERT_EQ(dialog->m_channel_list->GetCount(), 2u);
    EXPECT_EQ(dialog->m_channel_list->GetString(1), "Force");
    EXPECT_TRUE(dialog->m_channel_list->IsSelected(0));
    // The fit table and one concentration row plus the spare row (none stored: just the spare).
    EXPECT_EQ(dialog->m_curvefit_sheet->GetNumberRows(), 4);
    EXPECT_EQ(dialog->m_curvefit_sheet->GetRowLabelValue(3), "LogEC50");
    EXPECT_EQ(dialog->m_curvefit_sheet->GetColLabelValue(1), "Fitted Value");
    EXPECT_EQ(dialog->m_conc_sheet->GetNumberRows(), 1);
    EXPECT_EQ(dialog->m_conc_sheet->GetColLabelValue(2), "Color");
    EXPECT_TRUE(dialog->m_conc_sheet->IsReadOnly(0, 2));
    // "^" separates the record's fields: the compound texts refuse it.
    EXPECT_NE(dialog->m_compound_name_text->GetValidator(), nullptr);
    EXPECT_NE(dialog->m_compound_units_text->GetValidator(), nullptr);
}

TEST_F(DRDialogTest, EventTableBindsTheTwelveHandlers)
{
    DrDialog* dialog = Open();
    (void)dialog;
    const wxEventTable* table = DrEventTablePeer::Table();
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->baseTable, nullptr);
    struct Entry
    {
        int id;
        wxEventType type;
    };
    const Entry expected[] = {{10073, wxEVT_BUTTON},
                              {10066, wxEVT_BUTTON},
                              {10064, wxEVT_GRID_CELL_CHANGED},
                              {10064, wxEVT_GRID_CELL_LEFT_DCLICK},
                              {10046, wxEVT_RADIOBOX},
                              {10051, wxEVT_COMBOBOX},
                              {10057, wxEVT_CHOICE},
                              {10004, wxEVT_ZVO_CHART_CURSORS_MOVE},
                              {10068, wxEVT_LISTBOX},
                              {10069, wxEVT_LISTBOX},
                              {10070, wxEVT_MENU},
                              {10071, wxEVT_MENU}};
    size_t n = 0;
    while (table->entries[n].m_fn)
        ++n;
    ASSERT_EQ(n, std::size(expected));
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table->entries[i].m_id, expected[i].id);
        EXPECT_EQ(table->entries[i].m_eventType, expected[i].type);
        EXPECT_EQ(table->entries[i].m_lastId, wxID_ANY);
    }
}

// The graph menu comes up through the application's pop-up, as every analysis window's does:
// "Copy Graph", the views and the export, the scale items, then the data file commands.
TEST_F(DRDialogTest, GraphMenuListsTheViewsTheScalesAndTheDataFileCommands)
{
    DrDialog* dialog = Open();
    int shown = 0;
    const std::vector<std::pair<int, wxString>> items = zvotest::GraphMenuItems(*dialog, &shown);
    EXPECT_EQ(shown, 1);
    const std::vector<std::pair<int, wxString>> expected = {
        {DrDialog::ID_COPY_GRAPH, "Copy Graph"},
        {DrDialog::ID_VIEW_DR_GRAPH, "View DR Graph"},
        {DrDialog::ID_VIEW_SCHILD_GRAPH, "View Schild Plot"},
        {DrDialog::ID_EXPORT_AVG_DATA, "Export Avg. Data"},
        {DrDialog::ID_SET_X_SCALE, "Set X axis Scale"},
        {DrDialog::ID_SET_Y_SCALE, "Set Y axis Scale"},
        {DrDialog::ID_AUTOSCALE_X, "AutoScale the X axis"},
        {DrDialog::ID_AUTOSCALE_Y, "AutoScale the Y axis"},
        {DrDialog::ID_SAVE_DR_FILE, "Save DR Data File..."},
        {DrDialog::ID_LOAD_DR_FILE, "Load DR Data File..."},
    };
    EXPECT_EQ(items, expected);
}

TEST_F(DRDialogTest, SpareRowGrowsOnIdleOnlyFromItsOwnCells)
{
    DrDialog* dialog = Open();
    wxGrid& sheet = *dialog->m_conc_sheet;
    // A label column edit in a concentration row adds nothing.
    TypeRows(dialog, {{"1", "c1"}});
    ASSERT_EQ(sheet.GetNumberRows(), 2);
    EXPECT_EQ(dialog->m_num_concentrations, 1);
    sheet.SetCellValue(0, 1, wxT("changed"));
    SendGridEvent(sheet, wxEVT_GRID_CELL_CHANGED, 0, 1);
    Idle(dialog);
    EXPECT_EQ(sheet.GetNumberRows(), 2);
    // The spare row grows once the idle pass comes, with a blue read-only colour cell.
    sheet.SetCellValue(1, 1, wxT("c10"));
    SendGridEvent(sheet, wxEVT_GRID_CELL_CHANGED, 1, 1);
    EXPECT_EQ(sheet.GetNumberRows(), 2);
    Idle(dialog);
    ASSERT_EQ(sheet.GetNumberRows(), 3);
    EXPECT_TRUE(sheet.GetCellValue(2, 0).empty());
    EXPECT_TRUE(sheet.IsReadOnly(2, 2));
    EXPECT_EQ(sheet.GetCellBackgroundColour(2, 2), *wxBLUE);
    ASSERT_EQ(dialog->m_conc_colours.size(), 3u);

    // Only the "Color" column opens the colour picker.
    EXPECT_FALSE(dialog->m_update_graph);
    SendGridEvent(sheet, wxEVT_GRID_CELL_LEFT_DCLICK, 0, 0);
    SendGridEvent(sheet, wxEVT_GRID_CELL_LEFT_DCLICK, 0, 1);
    EXPECT_FALSE(dialog->m_update_graph);
    const wxColour chosen(0, 128, 255);
    wxTEST_DIALOG(SendGridEvent(sheet, wxEVT_GRID_CELL_LEFT_DCLICK, 1, 2),
                  zvotest::ExpectDriven<wxColourDialog>([&](wxColourDialog& picker) {
                      zvotest::ChooseColourInDialog(picker, chosen);
                      return int(wxID_OK);
                  }));
    EXPECT_EQ(dialog->m_conc_colours[1], chosen);
    EXPECT_EQ(sheet.GetCellBackgroundColour(1, 2), chosen);
    EXPECT_TRUE(dialog->m_update_graph);
    // The colour change stored the table: the concentration list now ends with "All".
    ASSERT_EQ(dialog->m_cycle_list->GetCount(), 2u);
    EXPECT_EQ(dialog->m_cycle_list->GetString(1), "All");
}

// Types text into a cell as the user does: the cell's own editor opened at the cursor, its
// control given the text (a choice editor's combo box by its item when it lists it), and
// the edit ended, which sends the grid's change events. False when no editor opens (a
// read-only cell).
bool DrTestEditCell(wxGrid& sheet, int row, int column, const wxString& text)
{
    sheet.SetGridCursor(row, column);
    if (!sheet.CanEnableCellControl())
        return false;
    sheet.EnableCellEditControl();
    if (!sheet.IsCellEditControlShown())
        return false;
    wxGridCellEditor* editor = sheet.GetCellEditor(row, column);
    wxControl* control = editor->GetControl();
    if (auto* combo = wxDynamicCast(control, wxComboBox)) {
        const int item = combo->FindString(text, true);
        if (item != wxNOT_FOUND)
            combo->SetSelection(item);
        else
            combo->SetValue(text);
    } else if (auto* field = wxDynamicCast(control, wxTextCtrl)) {
        field->SetValue(text);
    }
    editor->DecRef();
    sheet.DisableCellEditControl();
    return true;
}

// The concentration table typed through its cell editors: the spare row grows from an edit
// of its own, the label column offers the marks' texts and takes other text too, the colour
// column opens no editor; "Calculate" then finds only the marks the table names (a mark
// naming no concentration opens no selection).
TEST_F(DRDialogTest, ConcTableTypedThroughItsCellEditors)
{
    DrDialog* dialog = Open();
    dialog->Show();
    zvotest::Settle();
    wxGrid& sheet = *dialog->m_conc_sheet;
    ASSERT_EQ(sheet.GetNumberRows(), 1);
    ASSERT_TRUE(DrTestEditCell(sheet, 0, 0, wxT("10")));
    Idle(dialog);
    ASSERT_EQ(sheet.GetNumberRows(), 2);
    EXPECT_EQ(sheet.GetCellValue(0, 0), "10");

    sheet.SetGridCursor(0, 1);
    sheet.EnableCellEditControl();
    ASSERT_TRUE(sheet.IsCellEditControlShown());
    wxGridCellEditor* editor = sheet.GetCellEditor(0, 1);
    auto* combo = wxDynamicCast(editor->GetControl(), wxComboBox);
    editor->DecRef();
    ASSERT_NE(combo, nullptr);
    for (const wxString& label : DR_TEST_LABELS)
        EXPECT_NE(combo->FindString(label, true), wxNOT_FOUND) << label;
    sheet.DisableCellEditControl();
    ASSERT_TRUE(DrTestEditCell(sheet, 0, 1, wxT("dose 10")));
    EXPECT_EQ(sheet.GetCellValue(0, 1), "dose 10");
    // Text the list does not hold is taken as typed.
    ASSERT_TRUE(DrTestEditCell(sheet, 1, 1, wxT("wash")));
    EXPECT_EQ(sheet.GetCellValue(1, 1), "wash");
    Idle(dialog);
    EXPECT_EQ(sheet.GetNumberRows(), 3);
    EXPECT_FALSE(DrTestEditCell(sheet, 0, 2, wxT("red")));

    dialog->m_duration_spin->SetValue(1);
    dialog->m_response_to_spin->SetValue(1);
    dialog->m_channel_list->SetSelection(0);
    Press(dialog, DrDialog::ID_CALCULATE);
    // The two "dose 10" marks on channel 0; the other six marks name no concentration (the
    // "wash" row has none).
    ASSERT_EQ(dialog->m_selections.size(), 2u);
    for (const CDoseResponseData& record : dialog->m_selections) {
        EXPECT_EQ(record.m_concentration, 10);
        EXPECT_EQ(record.m_mark_strings, std::vector<wxString>{"dose 10"});
    }
    ASSERT_FALSE(dialog->m_cycle_values.empty());
    EXPECT_EQ(dialog->m_cycle_values[0][DR_ROW_CONCENTRATION], 10);
    EXPECT_EQ(dialog->m_cycle_values[0][DR_ROW_COUNT], 2);
    EXPECT_NEAR(dialog->m_cycle_values[0][DR_ROW_RESPONSE], DrTestHeight(1), 1e-3 * DrTestHeight(1));
}

TEST_F(DRDialogTest, LabelEditorsFollowTheStudyTypeAndControlsHideByChoice)
{
    DrDialog* dialog = Open();
    wxGridCellEditor* editor = dialog->m_conc_sheet->GetCellEditor(0, 1);
    EXPECT_NE(dynamic_cast<wxGridCellChoiceEditor*>(editor), nullptr);
    editor->DecRef();
    EXPECT_EQ(DrTestLabelAttr(dialog), dialog->m_mark_label_attr);
    dialog->m_study_type_radio->SetSelection(1);
    wxCommandEvent radio(wxEVT_RADIOBOX, DrDialog::ID_STUDY_TYPE);
    radio.SetInt(1);
    dialog->ProcessWindowEvent(radio);
    EXPECT_EQ(DrTestLabelAttr(dialog), dialog->m_title_label_attr);
    radio.SetInt(0);
    dialog->ProcessWindowEvent(radio);
    EXPECT_EQ(DrTestLabelAttr(dialog), dialog->m_mark_label_attr);

    struct Case
    {
        int baseline;
        bool shown;
    };
    for (const Case& c : {Case{1, true}, Case{4, true}, Case{0, false}}) {
        dialog->m_baseline_choice->SetSelection(c.baseline);
        Press(dialog, DrDialog::ID_BASELINE, wxEVT_CHOICE);
        for (wxWindow* w : std::initializer_list<wxWindow*>{dialog->m_baseline_from_spin, dialog->m_baseline_to_spin,
                                                            dialog->m_baseline_from_label, dialog->m_baseline_to_label,
                                                            dialog->m_baseline_sec_label})
            EXPECT_EQ(w->IsShown(), c.shown) << c.baseline;
    }
    dialog->m_selection_start_combo->SetSelection(1);
    Press(dialog, DrDialog::ID_SELECTION_START, wxEVT_COMBOBOX);
    EXPECT_FALSE(dialog->m_mark_text_ctrl->IsShown());
    dialog->m_selection_start_combo->SetSelection(0);
    Press(dialog, DrDialog::ID_SELECTION_START, wxEVT_COMBOBOX);
    EXPECT_TRUE(dialog->m_mark_text_ctrl->IsShown());
}

// Colour pixels of a rendering: how many are exactly this colour.
int DrTestCountColour(const wxBitmap& bitmap, const wxColour& colour)
{
    const wxImage image = bitmap.ConvertToImage();
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
                ++count;
    return count;
}

TEST_F(DRDialogTest, CalculateFindsAveragesAndFitsEveryConcentration)
{
    DrDialog* dialog = Open();
    SetUpStudy(dialog);
    Press(dialog, DrDialog::ID_CALCULATE);

    // Two marks per concentration on both channels.
    ASSERT_EQ(dialog->m_selections.size(), 16u);
    ASSERT_EQ(dialog->m_cycle_list->GetCount(), 5u);
    const char* items[] = {"1", "10", "100", "1000", "All"};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(dialog->m_cycle_list->GetString(i), items[i]);
    // Concentration 1 is shown first: its four selections numbered from 1, the first selected.
    ASSERT_EQ(dialog->m_selection_list->GetCount(), 4u);
    EXPECT_EQ(dialog->m_selection_list->GetString(3), "4");
    EXPECT_EQ(dialog->m_selection_list->GetSelection(), 0);

    // One results row per concentration: the mean of h and 2h, k = 4, the sample SD of
    // {h, h, 2h, 2h}.
    ASSERT_EQ(dialog->m_cycle_values.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const double h = DrTestHeight(i);
        const std::vector<double>& row = dialog->m_cycle_values[i];
        EXPECT_EQ(row[DR_ROW_CONCENTRATION], DR_TEST_CONCS[i]);
        EXPECT_NEAR(row[DR_ROW_RESPONSE], 1.5 * h, 1e-3 * h);
        EXPECT_EQ(row[DR_ROW_COUNT], 4);
        EXPECT_NEAR(row[DR_ROW_STD_DEV], h / std::sqrt(3.0), 1e-3 * h);
    }
    // Decades from 1 to 1000, and the Hill curve through the four means: Top 150, LogEC50 1.
    EXPECT_EQ(dialog->m_log_conc_min, -1);
    EXPECT_EQ(dialog->m_log_conc_max, 4);
    ASSERT_TRUE(dialog->m_fit.fitted);
    EXPECT_NEAR(dialog->m_fit.p[HILL_TOP], 150, 0.05);
    EXPECT_NEAR(dialog->m_fit.p[HILL_LOG_EC50], 1, 1e-3);
    EXPECT_EQ(dialog->m_graph_view, 1);
    EXPECT_EQ(dialog->m_fit_curve.size(), 100u);
    EXPECT_NEAR(dialog->m_fit_curve.back().m_x, 0.99, 1e-12);
    EXPECT_FALSE(dialog->m_curvefit_sheet->GetCellValue(1, 1).empty());
    EXPECT_TRUE(dialog->m_curvefit_sheet->GetCellValue(1, 2).empty());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(dialog->m_cycle_values[i][DR_ROW_RESIDUE], 0, 0.05);
    // Measured points black, the fitted curve blue.
    EXPECT_GT(DrTestCountColour(dialog->CopyGraph(), *wxBLUE), 50);

    // "All" lists every selection; the time course then shows no average.
    dialog->m_cycle_list->SetSelection(4);
    Press(dialog, DrDialog::ID_CONC_LIST, wxEVT_LISTBOX);
    EXPECT_EQ(dialog->m_selection_list->GetCount(), 16u);
    EXPECT_EQ(dialog->m_graph_view, 0);
    Idle(dialog);
    EXPECT_FALSE(dialog->m_update_graph);
    EXPECT_EQ(dialog->m_series.size(), 16u + 1u);

    // One concentration: its ticked selections, the highlight and the average (red).
    dialog->m_cycle_list->SetSelection(2);
    Press(dialog, DrDialog::ID_CONC_LIST, wxEVT_LISTBOX);
    Idle(dialog);
    ASSERT_EQ(dialog->m_series.size(), 4u + 2u);
    EXPECT_EQ(dialog->m_graph_colours[4], *wxBLACK);
    EXPECT_EQ(dialog->m_graph_colours[5], *wxRED);
    ASSERT_FALSE(dialog->m_average_trace.empty());
    EXPECT_GT(DrTestCountColour(dialog->CopyGraph(), *wxRED), 20);

    // A chart that grows takes the traces again; each trace of 999 samples keeps only what
    // its pixel columns show: at most four points a column.
    const auto resize = [dialog](int width) {
        dialog->m_xy_chart->SetSize(wxSize(width, 150));
        wxSizeEvent sized(wxSize(width, 150), dialog->m_xy_chart->GetId());
        sized.SetEventObject(dialog->m_xy_chart);
        dialog->m_xy_chart->ProcessWindowEvent(sized);
    };
    const auto points_per_column = [dialog](size_t most) {
        const size_t width = size_t(dialog->m_xy_chart->m_width);
        for (const std::vector<wxPoint2DDouble>* trace : {&dialog->m_traces[0], &dialog->m_average_trace}) {
            EXPECT_LE(trace->size(), most * (width + 1));
            EXPECT_GE(trace->size(), width);
        }
    };
    resize(100);
    EXPECT_FALSE(dialog->m_update_graph) << "a narrower chart shows the same points";
    Press(dialog, DrDialog::ID_CONC_LIST, wxEVT_LISTBOX);
    Idle(dialog);
    points_per_column(4);
    resize(200);
    EXPECT_TRUE(dialog->m_update_graph);
    Idle(dialog);
    ASSERT_EQ(dialog->m_xy_chart->m_width, 200);
    points_per_column(4);
    EXPECT_GT(DrTestCountColour(dialog->CopyGraph(), *wxRED), 20);
}

TEST_F(DRDialogTest, FitGuardsAgainstMissingRowsAndTooFewPoints)
{
    DrDialog* dialog = Open();
    // "View Schild Plot" before any "Calculate": no rows, no fit, no curve.
    Press(dialog, DrDialog::ID_VIEW_SCHILD_GRAPH, wxEVT_MENU);
    EXPECT_EQ(dialog->m_graph_view, 1);
    EXPECT_TRUE(dialog->m_fit_curve.empty());
    EXPECT_FALSE(dialog->m_fit.fitted);
    // Nothing to fit writes no start values, which would stand for the automatic ones later.
    EXPECT_TRUE(dialog->m_curvefit_sheet->GetCellValue(1, 0).empty());

    // Three concentrations: points drawn, the decades set, no fitted values and no curve.
    TypeRows(dialog, {{"1", "dose 1"}, {"10", "dose 10"}, {"100", "dose 100"}});
    dialog->m_mark_text_ctrl->ChangeValue(wxT("dose"));
    dialog->m_duration_spin->SetValue(1);
    dialog->m_response_to_spin->SetValue(1);
    Press(dialog, DrDialog::ID_CALCULATE);
    EXPECT_EQ(dialog->m_log_conc_min, -1);
    EXPECT_EQ(dialog->m_log_conc_max, 3);
    EXPECT_FALSE(dialog->m_fit.fitted);
    EXPECT_EQ(dialog->m_dr_points.size(), 3u);
    EXPECT_TRUE(dialog->m_fit_curve.empty());
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(dialog->m_curvefit_sheet->GetCellValue(r, 1).empty()) << r;
    EXPECT_FALSE(dialog->m_curvefit_sheet->GetCellValue(0, 0).empty());
    for (const std::vector<double>& row : dialog->m_cycle_values)
        EXPECT_EQ(row[DR_ROW_RESIDUE], 0);

    // A typed guess with text after its number is kept and used.
    dialog->m_curvefit_sheet->SetCellValue(3, 0, wxT("2 decades"));
    TypeRows(dialog, {{"1000", "top 1000"}});
    dialog->m_mark_text_ctrl->ChangeValue(wxEmptyString);
    Press(dialog, DrDialog::ID_CALCULATE);
    EXPECT_EQ(dialog->m_curvefit_sheet->GetCellValue(3, 0), "2");
    // Top and Bottom start from the three-point means of channel 0 alone: the heights of 100 and 1.
    EXPECT_EQ(dialog->m_curvefit_sheet->GetCellValue(1, 0), "90.9091");
    EXPECT_EQ(dialog->m_curvefit_sheet->GetCellValue(2, 0), "9.09091");
    ASSERT_TRUE(dialog->m_fit.fitted);
    EXPECT_NEAR(dialog->m_fit.p[HILL_TOP], 100, 0.05);
    EXPECT_NEAR(dialog->m_fit.p[HILL_LOG_EC50], 1, 1e-3);
}

// A mark text that no mark of the recording holds finds no selection: no rows, no fit, and
// the status line says why instead of leaving an empty table without a word.
TEST_F(DRDialogTest, NoMarkWithTheMarkTextFillsNothingAndSaysWhy)
{
    DrDialog* dialog = Open();
    TypeRows(dialog, {{"1", "dose 1"}, {"10", "dose 10"}, {"100", "dose 100"}});
    dialog->m_mark_text_ctrl->ChangeValue(wxT("no such mark"));
    dialog->m_duration_spin->SetValue(1);
    dialog->m_response_to_spin->SetValue(1);
    Press(dialog, DrDialog::ID_CALCULATE);
    EXPECT_TRUE(dialog->m_selections.empty());
    EXPECT_TRUE(dialog->m_cycle_values.empty());
    EXPECT_FALSE(dialog->m_fit.fitted);
    EXPECT_EQ(dialog->m_status_text->GetLabel(), "No selections: no mark holds the mark text");
}

TEST_F(DRDialogTest, SettingsRecordRoundTripKeepsRowsLabelsAndColoursTogether)
{
    DrDialog* dialog = Open();
    dialog->m_compound_name_text->ChangeValue(wxT("carbachol"));
    dialog->m_mark_text_ctrl->ChangeValue(wxT("c"));
    TypeRows(dialog, {{"0", "zero"}, {"ten", "bad"}, {"1", "c1"}, {"10", "c10"}});
    dialog->m_conc_colours = {*wxRED, *wxGREEN, wxColour(1, 2, 3), wxColour(4, 5, 6), wxColour(7, 8, 9)};
    dialog->m_baseline_choice->SetSelection(4);
    dialog->m_duration_spin->SetValue(30);
    dialog->m_channel_list->SetSelection(1);
    dialog->SaveParameterData();

    const COfflineCalcData& record = dialog->m_calc_data;
    // The unparsed row gives no value, no label and no colour; the zero row becomes 1/100.
    ASSERT_EQ(record.m_parameters.size(), 16u);
    EXPECT_EQ(record.m_parameters[12], 3);
    EXPECT_EQ(record.m_parameters[13], 0.01);
    EXPECT_EQ(record.m_parameters[6], 4);
    EXPECT_EQ(record.m_parameters[4], 30);
    EXPECT_EQ(dialog->m_conc_sheet->GetCellValue(0, 0), "0.01");
    const std::vector<wxString> texts = {"carbachol", "uM",      "c",       "zero",    "c1",      "c10",     "Tension",
                                         "Force",     "#000000", "#FF0000", "#FF0000", "#010203", "#040506", "#070809"};
    ASSERT_EQ(record.m_text_parameters.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(record.m_text_parameters[i], texts[i]) << i;
    EXPECT_EQ(record.m_channels, (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(dialog->m_cycle_list->GetCount(), 4u);
    EXPECT_EQ(dialog->m_cycle_list->GetString(0), "0.01");

    // Read back: three rows, each with its own label and colour.
    dialog->LoadParameterData();
    ASSERT_EQ(dialog->m_conc_sheet->GetNumberRows(), 4);
    EXPECT_EQ(dialog->m_conc_sheet->GetCellValue(1, 0), "1");
    EXPECT_EQ(dialog->m_conc_sheet->GetCellValue(1, 1), "c1");
    EXPECT_EQ(dialog->m_conc_sheet->GetCellBackgroundColour(1, 2), wxColour(1, 2, 3));
    EXPECT_EQ(dialog->m_conc_sheet->GetCellBackgroundColour(3, 2), wxColour(7, 8, 9));
    EXPECT_EQ(dialog->m_baseline_choice->GetSelection(), 4);
    EXPECT_TRUE(dialog->m_baseline_from_spin->IsShown());
    EXPECT_EQ(dialog->m_compound_name_text->GetValue(), "carbachol");
}

TEST_F(DRDialogTest, ClosingStoresTheRecordAndBindingAgainReloadsIt)
{
    DrDialog* dialog = Open();
    EXPECT_EQ(dialog->GetId(), 11033);
    EXPECT_EQ(dialog->GetTitle(), "Dose Response Calculations : ileum 3");
    TypeRows(dialog, {{"3", "c3"}});
    dialog->m_duration_spin->SetValue(12);
    dialog->Close();
    zvotest::Settle();
    EXPECT_EQ(frame->GetAnalysisDialog(DrDialog::ANALYSIS_TYPE), nullptr);
    const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(DrDialog::ANALYSIS_TYPE);
    ASSERT_EQ(stored.m_parameters.size(), 14u);
    EXPECT_EQ(stored.m_parameters[4], 12);
    EXPECT_EQ(stored.m_parameters[13], 3);

    DrDialog* again = Open();
    EXPECT_EQ(again->m_duration_spin->GetValue(), 12);
    ASSERT_EQ(again->m_conc_sheet->GetNumberRows(), 2);
    EXPECT_EQ(again->m_conc_sheet->GetCellValue(0, 1), "c3");
    // The concentration list fills only with the first store.
    EXPECT_TRUE(again->m_cycle_list->IsEmpty());
}

// The scale commands act on the ranges of the view drawn last.
TEST_F(DRDialogTest, ScaleCommandsActOnTheShownView)
{
    DrDialog* dialog = Open();
    SetUpStudy(dialog);
    Press(dialog, DrDialog::ID_CALCULATE);
    auto answer = [](const char* max, const char* min) {
        return zvotest::ExpectDriven<CSetScaleDlg>([=](CSetScaleDlg& scale) {
            scale.m_max_text->SetValue(max);
            scale.m_min_text->SetValue(min);
            return int(wxID_OK);
        });
    };
    // Concentration-response view: the decades and the mean-response range.
    ASSERT_EQ(dialog->m_graph_view, 1);
    wxTEST_DIALOG(Press(dialog, DrDialog::ID_SET_X_SCALE, wxEVT_MENU), answer("5", "-2"));
    wxTEST_DIALOG(Press(dialog, DrDialog::ID_SET_Y_SCALE, wxEVT_MENU), answer("200", "-10"));
    EXPECT_EQ(dialog->m_log_conc_max, 5);
    EXPECT_EQ(dialog->m_log_conc_min, -2);
    EXPECT_EQ(dialog->m_avg_resp_max, 200);
    EXPECT_EQ(dialog->m_avg_resp_min, -10);
    EXPECT_TRUE(dialog->m_update_graph);
    Idle(dialog);
    EXPECT_EQ(dialog->m_x_axis_panel->m_max, 5);
    // Y auto-scale changes nothing here; X auto-scale brings the decades back.
    Press(dialog, DrDialog::ID_AUTOSCALE_Y, wxEVT_MENU);
    EXPECT_EQ(dialog->m_avg_resp_max, 200);
    Press(dialog, DrDialog::ID_AUTOSCALE_X, wxEVT_MENU);
    EXPECT_EQ(dialog->m_log_conc_max, 4);
    EXPECT_EQ(dialog->m_log_conc_min, -1);

    // Time course: the time range, cut to the selection, and the data range.
    Press(dialog, DrDialog::ID_VIEW_DR_GRAPH, wxEVT_MENU);
    ASSERT_EQ(dialog->m_graph_view, 0);
    wxTEST_DIALOG(Press(dialog, DrDialog::ID_SET_X_SCALE, wxEVT_MENU), answer("0.5", "0.25"));
    EXPECT_EQ(dialog->m_x_max, 0.5);
    EXPECT_EQ(dialog->m_x_min, 0.25);
    Idle(dialog);
    EXPECT_EQ(dialog->m_x_axis_panel->m_max, 0.5);
    Press(dialog, DrDialog::ID_AUTOSCALE_X, wxEVT_MENU);
    EXPECT_EQ(dialog->m_x_max, dialog->m_time_max);
    EXPECT_EQ(dialog->m_x_min, 0);
    dialog->m_y_max = 3;
    Press(dialog, DrDialog::ID_AUTOSCALE_Y, wxEVT_MENU);
    EXPECT_EQ(dialog->m_y_max, dialog->m_resp_max);
    EXPECT_EQ(dialog->m_y_min, dialog->m_resp_min);
    // A click on a results row shows that concentration.
    wxGridEvent click(dialog->m_results_table->GetId(), wxEVT_GRID_SELECT_CELL, dialog->m_results_table,
                      dialog->m_units_row + 2, 0);
    dialog->m_results_table->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dialog->m_shown_conc_index, 2);
    EXPECT_EQ(dialog->m_shown_conc, 100);
}

// The selected selection is drawn in the first graph colour and averaged even when it is not
// ticked; a redraw twice gives the same average; moving the raw chart's cursors only sets the
// raw-data flag, which the idle pass clears.
TEST_F(DRDialogTest, HighlightedSelectionCountsEvenUnticked)
{
    DrDialog* dialog = Open();
    SetUpStudy(dialog);
    Press(dialog, DrDialog::ID_CALCULATE);
    dialog->m_cycle_list->SetSelection(1);
    Press(dialog, DrDialog::ID_CONC_LIST, wxEVT_LISTBOX);
    for (unsigned i = 0; i < dialog->m_selection_list->GetCount(); ++i)
        dialog->m_selection_list->Check(i, false);
    dialog->m_selection_list->SetSelection(2);
    Press(dialog, DrDialog::ID_SELECTION_LIST, wxEVT_LISTBOX);
    EXPECT_TRUE(dialog->m_update_graph);
    Idle(dialog);
    EXPECT_TRUE(dialog->m_traces.empty());
    ASSERT_FALSE(dialog->m_highlight_trace.empty());
    ASSERT_EQ(dialog->m_series.size(), 2u);
    EXPECT_EQ(dialog->m_graph_colours[0], *wxBLACK);
    // Selection 3 of concentration 10 lies on channel 0: its height, which is the average too.
    const double h = DrTestHeight(1);
    const auto y_of = [&](double v) { return (v - dialog->m_y_min) / (dialog->m_y_max - dialog->m_y_min); };
    EXPECT_NEAR(dialog->m_highlight_trace[10].m_y, y_of(h), 1e-6);
    ASSERT_FALSE(dialog->m_average_trace.empty());
    const std::vector<wxPoint2DDouble> first = dialog->m_average_trace;
    EXPECT_NEAR(first[10].m_y, y_of(h), 1e-6);
    dialog->UpdateGraph();
    EXPECT_EQ(dialog->m_average_trace, first);

    wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CCalculationsDialogBase::ID_DATA_CHART);
    dialog->ProcessWindowEvent(moved);
    EXPECT_TRUE(dialog->m_raw_data_changed);
    EXPECT_FALSE(dialog->m_update_graph);
    Idle(dialog);
    EXPECT_FALSE(dialog->m_raw_data_changed);
}

// A look at the dialog after "Calculate": it stays on screen for six seconds when
// ZVO_DR_SCREENSHOT is set, so that the screen can be taken meanwhile; its value is the
// set-up page shown and, when it is 5 or more, the time course of the second concentration.
TEST_F(DRDialogTest, ScreenshotAfterCalculate)
{
    const char* page = std::getenv("ZVO_DR_SCREENSHOT");
    if (!page)
        GTEST_SKIP() << "no screenshot asked for";
    DrDialog* dialog = Open();
    dialog->SetSize(0, 0, 1024, 700);
    SetUpStudy(dialog);
    Press(dialog, DrDialog::ID_CALCULATE);
    const int choice = std::atoi(page);
    wxDynamicCast(dialog->FindWindow(DrDialog::ID_NOTEBOOK), wxNotebook)->SetSelection(size_t(choice) % 5);
    if (choice >= 5) {
        dialog->m_cycle_list->SetSelection(1);
        Press(dialog, DrDialog::ID_CONC_LIST, wxEVT_LISTBOX);
    }
    zvotest::ShowForAPicture(dialog);
}

// For the outside check of the data file: when ZVO_DR_SAVED_FILE names a path, the dialog's
// record, with a table holding a zero row and an unparsed row, is closed into the document,
// which is saved there.
TEST_F(DRDialogTest, SavedFileForTheOutsideCheck)
{
    const char* path = std::getenv("ZVO_DR_SAVED_FILE");
    if (!path)
        GTEST_SKIP() << "no saved file asked for";
    DrDialog* dialog = Open();
    dialog->m_compound_name_text->ChangeValue(wxT("carbachol"));
    TypeRows(dialog, {{"0", "zero"}, {"ten", "bad"}, {"1", "dose 1"}, {"10", "dose 10"}});
    dialog->m_conc_colours = {*wxRED, *wxGREEN, wxColour(1, 2, 3), wxColour(4, 5, 6), wxColour(7, 8, 9)};
    dialog->m_duration_spin->SetValue(30);
    dialog->m_channel_list->SetSelection(1);
    dialog->Close();
    zvotest::Settle();
    ASSERT_EQ(document.doc.SaveFile(wxString::FromUTF8(path), false, true), 0);
}

} // namespace

namespace {

size_t DrTestRecordsInFile(const wxString& path)
{
    wxFFileInputStream stream(path, wxT("rb"));
    std::vector<CDoseResponseData> records;
    return stream.IsOk() ? ReadDoseResponseArchive(stream, records) : 0;
}

} // namespace

// The selection records saved into a dose-response data file from the graph menu's
// commands and loaded again: the chooser's texts, every record in the file, loads that
// append and recompute the rows, a cancelled load that still recomputes, and a file that
// cannot be written told with its path.
TEST_F(DRDialogTest, DataFileSavesAndLoadsTheSelections)
{
    DrDialog* dialog = Open();
    SetUpStudy(dialog);
    Press(dialog, DrDialog::ID_CALCULATE);
    ASSERT_EQ(dialog->m_selections.size(), 16u);
    const wxString path = environment.Cwd() + wxT("/ileum 3.zvodrd");
    zvotest::ChooserSeen seen;
    wxTEST_DIALOG(Press(dialog, DrDialog::ID_SAVE_DR_FILE, wxEVT_MENU), zvotest::ExpectChooserOn(path, seen));
    EXPECT_EQ(seen.message, "Choose a file");
    EXPECT_EQ(seen.wildcard, "Zarvo Dose Response data file (*.zvodrd)|*.zvodrd");
    // The default name shown carries the extension of the filter selected.
    EXPECT_EQ(seen.file_name, "DR Data.zvodrd");
    EXPECT_EQ(seen.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(DrTestRecordsInFile(path), 16u);
    EXPECT_FALSE(wxFileExists(path + wxT(".tmp")));

    // Two loads double every results row's count and keep its mean.
    const double mean = dialog->m_cycle_values[0][DR_ROW_RESPONSE];
    for (int load = 1; load <= 2; ++load)
        wxTEST_DIALOG(Press(dialog, DrDialog::ID_LOAD_DR_FILE, wxEVT_MENU), wxExpectModal<wxFileDialog>(path));
    ASSERT_EQ(dialog->m_selections.size(), 48u);
    ASSERT_EQ(dialog->m_cycle_values.size(), 4u);
    EXPECT_EQ(dialog->m_cycle_values[0][DR_ROW_COUNT], 12);
    EXPECT_NEAR(dialog->m_cycle_values[0][DR_ROW_RESPONSE], mean, 1e-9 * mean);
    EXPECT_EQ(dialog->m_selection_list->GetCount(), 12u);
    EXPECT_TRUE(dialog->m_fit.fitted);

    // A cancelled load adds nothing but recomputes the lists.
    dialog->m_selection_list->Clear();
    wxTEST_DIALOG(Press(dialog, DrDialog::ID_LOAD_DR_FILE, wxEVT_MENU), wxExpectModal<wxFileDialog>(path, wxID_CANCEL));
    EXPECT_EQ(dialog->m_selections.size(), 48u);
    EXPECT_EQ(dialog->m_selection_list->GetCount(), 12u);

    // A file that is not an archive adds nothing.
    const wxString plain = environment.Cwd() + wxT("/plain.txt");
    std::ofstream(plain.ToStdString()) << "not a folder\n";
    wxTEST_DIALOG(Press(dialog, DrDialog::ID_LOAD_DR_FILE, wxEVT_MENU), wxExpectModal<wxFileDialog>(plain));
    EXPECT_EQ(dialog->m_selections.size(), 48u);

    // A target whose folder is a regular file cannot be written: the box names the path.
    const wxString unwritable = plain + wxT("/dose.zvodrd");
    zvotest::DialogRecord boxes;
    wxTEST_DIALOG(Press(dialog, DrDialog::ID_SAVE_DR_FILE, wxEVT_MENU), wxExpectModal<wxFileDialog>(unwritable),
                  zvotest::ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(boxes.messages[0].Find(unwritable), wxNOT_FOUND);
    EXPECT_EQ(DrTestRecordsInFile(path), 16u);
}

// For the outside check of the dose-response data file (tests/tools): with
// ZVO_DR_DATA_FILE, the 16 selections of "Calculate" saved into it; with ZVO_DR_LOAD_FILE,
// that file loaded and the concentrations of the records it added printed in order.
TEST_F(DRDialogTest, DataFileForTheOutsideCheck)
{
    const char* save = std::getenv("ZVO_DR_DATA_FILE");
    const char* load = std::getenv("ZVO_DR_LOAD_FILE");
    if (!save && !load)
        GTEST_SKIP() << "no data file asked for";
    DrDialog* dialog = Open();
    if (save) {
        SetUpStudy(dialog);
        Press(dialog, DrDialog::ID_CALCULATE);
        ASSERT_EQ(dialog->m_selections.size(), 16u);
        wxTEST_DIALOG(Press(dialog, DrDialog::ID_SAVE_DR_FILE, wxEVT_MENU),
                      wxExpectModal<wxFileDialog>(wxString::FromUTF8(save)));
    }
    if (load) {
        const size_t before = dialog->m_selections.size();
        wxTEST_DIALOG(Press(dialog, DrDialog::ID_LOAD_DR_FILE, wxEVT_MENU),
                      wxExpectModal<wxFileDialog>(wxString::FromUTF8(load)));
        std::string line = "loaded concentrations:";
        for (size_t i = before; i < dialog->m_selections.size(); ++i)
            line += " " + std::to_string(int(dialog->m_selections[i].m_concentration));
        std::printf("%s\n", line.c_str());
    }
}
