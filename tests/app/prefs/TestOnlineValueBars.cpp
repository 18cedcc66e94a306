// The online value bars: their cells, the journal and file routes of new rows, the column
// limit and scrolling, the font size and the set-up on a copy of the record.
#include "../frame/FrameTestSupport.h"

#include "../document/MemoryBlocksDocument.h"

#include "CBPBarPanel.h"
#include "CJournalPanel.h"
#include "MainFrameIds.h"
#include "CChannelUnitsSettings.h"
#include "CMetabolicBarPanel.h"
#include "COSBBarPanel.h"
#include "COnlineOSBSetupDlg.h"
#include "COnlinePVLoopSetupDlg.h"
#include "CPVLoopBarPanel.h"
#include "CPlxDocument.h"
#include "CSheetGrid.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoLogCapture.h"
#include "ZvoToolCheck.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/numdlg.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::ExpectDriven;

const double NaN = std::numeric_limits<double>::quiet_NaN();
// The bar menu's "Set Font Size".
constexpr int FONT_SIZE_MENU_ID = 13087;

// Built when asked: the event types get their values when the program starts.
std::vector<wxEventTypeTag<wxThreadEvent>> JournalEvents()
{
    return {wxEVT_ZVO_ON_PVLOOP_CHANGED, wxEVT_ZVO_ON_BPDATA_CHANGED, wxEVT_ZVO_ON_MBDATA_CHANGED,
            wxEVT_ZVO_ON_MCDATA_CHANGED, wxEVT_ZVO_ON_OSB_CHANGED};
}

std::vector<int32_t> Outputs(int count)
{
    std::vector<int32_t> outputs;
    for (int i = 0; i < count; ++i)
        outputs.push_back(i);
    return outputs;
}

// The application's document with its online records kept and given back, a frame to hold
// the bars, and a count of the journal events the bars queue on the application.
class OnlineValueBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        CDataModule& module = doc->DataModule();
        for (int type = 1; type <= 12; ++type)
            saved[size_t(type)] = module.GetOnlineData(type);
        saved_precision = module.GetDisplaySettings().m_data_precision;
        saved_settings = std::make_unique<CAcquisitionSettings>(module.GetAcquisitionSettings());
        module.GetDisplaySettings().m_data_precision = 2;
        parent = new wxFrame(nullptr, wxID_ANY, wxT("bars"), wxDefaultPosition, wxSize(500, 200));
        parent->SetSizer(new wxBoxSizer(wxVERTICAL));
        parent->Show();
        for (const auto& type : JournalEvents())
            wxTheApp->Bind(type, &OnlineValueBars::OnJournalEvent, this);
    }
    void TearDown() override
    {
        for (const auto& type : JournalEvents())
            wxTheApp->Unbind(type, &OnlineValueBars::OnJournalEvent, this);
        parent->Destroy();
        zvotest::Settle();
        CDataModule& module = doc->DataModule();
        for (int type = 1; type <= 12; ++type) {
            module.GetOnlineData(type) = saved[size_t(type)];
            module.GetOnlineData(type).m_published.Clear();
        }
        module.GetDisplaySettings().m_data_precision = saved_precision;
        module.GetAcquisitionSettings() = *saved_settings;
    }

    void OnJournalEvent(wxThreadEvent& event)
    {
        events.push_back({event.GetEventType(), event.GetInt()});
        event.Skip();
    }
    // The events queued so far, delivered.
    size_t Delivered()
    {
        wxTheApp->ProcessPendingEvents();
        return events.size();
    }

    CZvoOnlineCalcData& Record(int type) { return doc->DataModule().GetOnlineData(type); }
    static void Publish(CZvoOnlineCalcData& record, const std::vector<double>& row)
    {
        record.PublishRow(row.data(), static_cast<int>(row.size()));
    }
    template <class Bar> Bar* Add(Bar* bar)
    {
        parent->GetSizer()->Add(bar, 0, wxEXPAND);
        parent->Layout();
        return bar;
    }
    static std::vector<std::string> Cells(const COnlineValueBar& bar)
    {
        std::vector<std::string> cells;
        for (int i = 0; i < bar.m_grid->GetNumberCols(); ++i)
            cells.push_back(std::string(bar.m_grid->GetCellText(0, i).utf8_str()));
        return cells;
    }
    static std::vector<std::string> Headers(const COnlineValueBar& bar)
    {
        std::vector<std::string> headers;
        for (int i = 0; i < bar.m_grid->GetNumberCols(); ++i)
            headers.push_back(std::string(bar.m_grid->GetColLabelValue(i).utf8_str()));
        return headers;
    }

    struct Event
    {
        wxEventType type;
        int value;
    };
    CPlxDocument* doc = nullptr;
    std::array<CZvoOnlineCalcData, 13> saved;
    int saved_precision = 3;
    std::unique_ptr<CAcquisitionSettings> saved_settings;
    wxFrame* parent = nullptr;
    std::vector<Event> events;
};

// Each update shows the latest published row; only a row with a new running number goes
// to the journal, and only while the record exports.
TEST_F(OnlineValueBars, UpdatesShowTheLatestRowAndExportEachNewRowOnce)
{
    CZvoOnlineCalcData& record = Record(1);
    record.m_values_used = {0, 2, 5};
    record.m_export_mode = 1;
    auto* bar = Add(new CPVLoopBarPanel(doc, parent, wxID_ANY));
    ASSERT_TRUE(bar->SetupPVLoop(true));
    EXPECT_EQ(Headers(*bar), (std::vector<std::string>{" # ", " HR  ", "Pmax "}));
    EXPECT_EQ(Cells(*bar), (std::vector<std::string>{"0.0", "0.0", "0.0"}));

    bar->UpdatePVLoopValues(); // nothing published yet
    EXPECT_EQ(Cells(*bar), (std::vector<std::string>{"0.0", "0.0", "0.0"}));

    const struct
    {
        std::vector<double> row;
        int export_mode;
        std::vector<std::string> cells;
        size_t exported;
    } steps[] = {
        {{0, 1, 2, 3, 4, 5}, 1, {"0.00", "2.00", "5.00"}, 0}, // the preset row number is not a new row
        {{1, 1, 72.5, 3, 4, 110.25}, 1, {"1.00", "72.50", "110.25"}, 1},
        {{1, 1, 73, 3, 4, 111}, 1, {"1.00", "73.00", "111.00"}, 1}, // the same row number again
        {{NaN, 1, 73, 3, 4, 111}, 1, {"nan", "73.00", "111.00"}, 2},
        {{NaN, 1, 73, 3, 4, 111}, 1, {"nan", "73.00", "111.00"}, 3}, // not a number: every update
        {{7, 1, 70, 3, 4, 100}, 0, {"7.00", "70.00", "100.00"}, 3},  // no export
        {{7, 1, 70, 3, 4, 100}, 1, {"7.00", "70.00", "100.00"}, 4},  // mode 0 left the last number
        {{8, 2}, 1, {"8.00", "-", "-"}, 5},                          // a short row
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row[0]);
        record.m_export_mode = step.export_mode;
        Publish(record, step.row);
        bar->UpdatePVLoopValues();
        EXPECT_EQ(Cells(*bar), step.cells);
        EXPECT_EQ(Delivered(), step.exported);
    }
    for (const Event& event : events)
        EXPECT_EQ(event.type, wxEVT_ZVO_ON_PVLOOP_CHANGED);
}

TEST_F(OnlineValueBars, ARecordWithoutOutputsGivesNoColumnsAndBareFileLines)
{
    zvotest::TempDir folder;
    CZvoOnlineCalcData& record = Record(12);
    record.m_values_used.clear();
    record.m_export_mode = 2;
    record.m_export_file = folder.File("osb.csv");
    record.m_enabled = 1;
    auto* bar = Add(new COSBBarPanel(doc, parent, wxID_ANY));
    bar->Setup(true);
    EXPECT_EQ(bar->m_num_columns, 0);
    EXPECT_EQ(bar->m_grid->GetNumberCols(), 0);
    EXPECT_EQ(bar->m_scroll_bar->GetThumbPosition(), 0);
    EXPECT_LE(bar->m_scroll_bar->GetRange(), 1); // the toolkit keeps a range of at least 1
    Publish(record, {1, 2, 3});
    bar->UpdateOSBValues();
    Publish(record, {2, 2, 3});
    bar->UpdateOSBValues();
    EXPECT_EQ(zvotest::FileBytes(record.m_export_file), "\n\n\n");
    EXPECT_EQ(Delivered(), 0u);
}

// An index that no output has (a damaged or foreign settings file) shows an empty header, a
// "-" cell and a "-" field, at the smallest width.
TEST_F(OnlineValueBars, AnOutputOutsideTheCatalogShowsADash)
{
    zvotest::TempDir folder;
    CZvoOnlineCalcData& record = Record(1);
    record.m_values_used = {0, 400, -3};
    record.m_widths.assign(20, 60);
    record.m_export_mode = 2;
    record.m_export_file = folder.File("pv.csv");
    record.m_enabled = 1;
    auto* bar = Add(new CPVLoopBarPanel(doc, parent, wxID_ANY));
    bar->SetupPVLoop(true);
    EXPECT_EQ(Headers(*bar), (std::vector<std::string>{" # ", "", ""}));
    Publish(record, {4, 1});
    bar->UpdatePVLoopValues();
    EXPECT_EQ(Cells(*bar), (std::vector<std::string>{"4.00", "-", "-"}));
    EXPECT_EQ(zvotest::FileBytes(record.m_export_file), " # , , , \n4, -, -, \n");
    long code = -1;
    const wxArrayString said = zvotest::RunToolCheck("value_bar_csv_check.py", {record.m_export_file, "3", "H", "4"}, code);
    EXPECT_EQ(code, 0) << wxJoin(said, '\n');
}

// Eighteen outputs give seventeen columns; the file takes one header per recording, every
// field followed by ", ", numbers in the C locale whatever the user's, as python3's csv and
// LibreOffice's import read them.
TEST_F(OnlineValueBars, BloodPressureFileExportHasOneHeaderPerRecordingAndCLocaleNumbers)
{
    zvotest::TempDir folder;
    CZvoOnlineCalcData& record = Record(4);
    record.m_values_used = Outputs(18);
    record.m_widths.assign(18, 40);
    record.m_export_mode = 2;
    record.m_export_file = folder.File("bp.csv");
    record.m_enabled = 1;
    auto* bar = Add(new CBPBarPanel(2, doc, parent, wxID_ANY));
    bar->SetupBPBar(true);
    EXPECT_EQ(bar->m_num_columns, 17);
    EXPECT_EQ(bar->m_label->GetLabel(), "BP. Calc:"); // no pressure channel yet

    std::vector<double> row(18, 1.5);
    zvotest::ScopedNumericLocale comma("de_DE.utf8");
    for (double number : {1.0, 2.0}) {
        row[0] = number;
        Publish(record, row);
        bar->UpdateBPValues();
    }
    if (comma.IsOk())
        EXPECT_EQ(Cells(*bar)[1], "1,50"); // the screen keeps the user's numbers
    record.m_enabled = 1;                  // the next recording
    row[0] = 1;
    Publish(record, row);
    bar->UpdateBPValues();
    EXPECT_EQ(record.m_enabled, 2);

    const std::string text = zvotest::FileBytes(record.m_export_file);
    EXPECT_EQ(text.substr(0, 3), "#, ");
    EXPECT_NE(text.find("\n2, 1.5, 1.5, "), std::string::npos);
    long code = -1;
    const wxArrayString said =
        zvotest::RunToolCheck("value_bar_csv_check.py", {record.m_export_file, "17", "H", "1", "2", "H", "1"}, code);
    EXPECT_EQ(code, 0) << wxJoin(said, '\n');
    EXPECT_EQ(Delivered(), 0u);
}

TEST_F(OnlineValueBars, ExportModeTwoWithoutAFileIsToldOncePerRecording)
{
    CZvoOnlineCalcData& record = Record(1);
    record.m_values_used = {0, 1};
    record.m_export_mode = 2;
    record.m_export_file.clear();
    record.m_enabled = 1;
    auto* bar = Add(new CPVLoopBarPanel(doc, parent, wxID_ANY));
    bar->SetupPVLoop(true);
    zvotest::LogCapture log;
    for (double number : {1.0, 2.0, 3.0}) {
        Publish(record, {number, 0});
        bar->UpdatePVLoopValues();
    }
    ASSERT_EQ(log.Texts(wxLOG_Error).size(), 1u);
    EXPECT_NE(log.Texts(wxLOG_Error)[0].Find("no export file"), wxNOT_FOUND);
    record.m_enabled = 1;
    record.m_export_file = wxT("/no/such/folder/pv.csv");
    Publish(record, {4, 0});
    bar->UpdatePVLoopValues();
    Publish(record, {5, 0});
    bar->UpdatePVLoopValues();
    EXPECT_EQ(log.Texts(wxLOG_Error).size(), 2u);
}

// Every mode above 0 of a metabolic record goes to the journal; the bar writes no file.
TEST_F(OnlineValueBars, TheMetabolicBarSendsEveryExportToTheJournal)
{
    zvotest::TempDir folder;
    for (int index : {10, 11}) {
        SCOPED_TRACE(index);
        events.clear();
        CZvoOnlineCalcData& record = Record(index);
        record.m_values_used = {0, 2, 6};
        record.m_export_mode = 2;
        record.m_export_file = folder.File("mb.csv");
        record.m_enabled = 1;
        auto* bar = Add(new CMetabolicBarPanel(doc, parent, index, wxID_ANY));
        bar->SetupMetabolicBar(true);
        EXPECT_EQ(Headers(*bar)[0], "#");
        Publish(record, {3, 0, 1.25, 0, 0, 0, 0.9});
        index == 10 ? bar->UpdateMetabolicBYBValues() : bar->UpdateMetabolicMCValues();
        ASSERT_EQ(Delivered(), 1u);
        EXPECT_EQ(events[0].type, index == 10 ? wxEVT_ZVO_ON_MBDATA_CHANGED : wxEVT_ZVO_ON_MCDATA_CHANGED);
        EXPECT_FALSE(wxFileExists(record.m_export_file));
        EXPECT_EQ(Cells(*bar), (std::vector<std::string>{"3.00", "1.25", "0.90"}));
    }
}

// The blood-pressure bar names itself in its event, and the main frame turns the event into
// the journal row of that bar's record.
TEST_F(OnlineValueBars, AJournalExportReachesTheFramesJournalWithTheBarNumber)
{
    CZvoOnlineCalcData& record = Record(2 + 5);
    record.m_values_used = {0, 2};
    record.m_export_mode = 1;
    record.m_enabled = 2;
    auto* bar = Add(new CBPBarPanel(5, doc, parent, wxID_ANY));
    bar->SetupBPBar(true);
    CMainFrame* frame = zvotest::NewMainFrame(wxGetApp(), wxSize(900, 600));
    wxGetApp().GetDocument()->SetFrame(frame);
    wxGrid* sheet = frame->GetJournalPanel()->m_sheet;
    const int rows_before = sheet->GetNumberRows();
    Publish(record, {6, 0, 61.5});
    bar->UpdateBPValues();
    ASSERT_EQ(Delivered(), 1u);
    EXPECT_EQ(events[0].value, 5);
    EXPECT_EQ(sheet->GetNumberRows(), rows_before + 1);
    wxGetApp().GetDocument()->SetFrame(nullptr);
    delete frame;
}

// The scroll bar's thumb is the first column shown: columns before it get no width while
// the columns do not fit, and fitting columns put the thumb back at 0.
TEST_F(OnlineValueBars, TheThumbHidesTheColumnsBeforeItWhileTheyDoNotFit)
{
    CZvoOnlineCalcData& record = Record(1);
    record.m_values_used = Outputs(20);
    record.m_widths.assign(20, 120);
    auto* bar = Add(new CPVLoopBarPanel(doc, parent, wxID_ANY));
    bar->SetupPVLoop(true);
    zvotest::Settle();
    bar->m_scroll_bar->SetThumbPosition(3);
    bar->UpdateFnGrid();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bar->m_grid->GetColSize(i), 0) << i;
    EXPECT_GT(bar->m_grid->GetColSize(3), 0);
    EXPECT_EQ(bar->m_scroll_bar->GetThumbPosition(), 3);
    EXPECT_EQ(bar->m_scroll_bar->GetRange(), 20);
    EXPECT_LT(bar->m_scroll_bar->GetThumbSize(), 20);

    record.m_values_used = {0, 1};
    record.m_widths.assign(20, 30);
    bar->UpdateFnGrid();
    EXPECT_EQ(bar->m_scroll_bar->GetThumbPosition(), 0);
    EXPECT_EQ(bar->m_scroll_bar->GetThumbSize(), 2);
    EXPECT_GT(bar->m_grid->GetColSize(0), 0);
}

// The chosen point size stays for every later rebuild; a cancelled prompt changes nothing.
TEST_F(OnlineValueBars, TheFontSizeSurvivesASetUpAndACancelledPromptKeepsIt)
{
    Record(12).m_values_used = {0, 2};
    auto* bar = Add(new COSBBarPanel(doc, parent, wxID_ANY));
    bar->Setup(true);
    bar->m_font_size = 24;
    wxTEST_DIALOG(bar->Setup(false), ExpectDriven<COnlineOSBSetupDlg>([](COnlineOSBSetupDlg&) { return wxID_OK; }));
    EXPECT_EQ(bar->m_grid->GetCellFontAnyLevel(0, 0).GetPointSize(), 24);

    wxCommandEvent prompt(wxEVT_MENU, FONT_SIZE_MENU_ID);
    long offered = 0;
    wxTEST_DIALOG(bar->OnMenuSetColumnHeightClick(prompt),
                  ExpectDriven<wxNumberEntryDialog>([&](wxNumberEntryDialog& box) {
                      EXPECT_EQ(box.GetTitle(), "Set Font Size Dialog");
                      offered = box.GetValue();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(offered, 24);
    EXPECT_EQ(bar->m_font_size, 24);
}

// While a pressure-volume set-up dialog is open a second set-up request only rebuilds.
TEST_F(OnlineValueBars, ASecondPressureVolumeSetUpWhileItsDialogIsOpenOnlyRebuilds)
{
    auto* bar = Add(new CPVLoopBarPanel(doc, parent, wxID_ANY));
    auto* other = Add(new CPVLoopBarPanel(doc, parent, wxID_ANY));
    bool inner_opened_nothing = false;
    wxTEST_DIALOG(bar->SetupPVLoop(false), ExpectDriven<COnlinePVLoopSetupDlg>([&](COnlinePVLoopSetupDlg&) {
                      EXPECT_TRUE(CPVLoopBarPanel::m_setup_dialog_open);
                      // No dialog is expected for this one: a dialog would fail the test.
                      inner_opened_nothing = other->SetupPVLoop(false);
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(inner_opened_nothing);
    EXPECT_FALSE(CPVLoopBarPanel::m_setup_dialog_open);
}

// The dialog works on a copy: the data module's record changes only when OK hands it back,
// and the blood-pressure bar then names its pressure channel.
TEST_F(OnlineValueBars, TheSetUpEditsACopyThatOkHandsBack)
{
    zvotest::MemoryBlocksDocument memory({{1000, 1000}});
    CAcquisitionSettings& settings = memory.doc.DataModule().GetAcquisitionSettings();
    settings.m_ain_calibration[0].SetTitle(wxT("Aortic"));
    CZvoOnlineCalcData& record = memory.doc.DataModule().GetOnlineData(2);
    record.m_channels = {0};
    record.m_values_used = {0, 1, 2};
    record.m_export_mode = 0;
    auto* bar = Add(new CBPBarPanel(0, &memory.doc, parent, wxID_ANY));
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        wxTEST_DIALOG(bar->SetupBPBar(false), ExpectDriven<COnlinePVLoopSetupDlg>([&](COnlinePVLoopSetupDlg& dialog) {
                          dialog.m_calculations_list->SetSelection(1, false);
                          dialog.m_redirect_combo->SetSelection(1);
                          CZvoOnlineCalcData copy = record;
                          dialog.GetDataFromDialog(&copy, nullptr);
                          // Reading back into a copy leaves the module's own record alone.
                          EXPECT_EQ(record.m_values_used, (std::vector<int32_t>{0, 1, 2}));
                          EXPECT_EQ(record.m_export_mode, 0);
                          return answer;
                      }));
        const bool ok = answer == wxID_OK;
        EXPECT_EQ(record.m_values_used, (ok ? std::vector<int32_t>{0, 2} : std::vector<int32_t>{0, 1, 2}));
        EXPECT_EQ(record.m_export_mode, ok ? 1 : 0);
        EXPECT_EQ(bar->m_num_columns, ok ? 2 : 3);
        EXPECT_EQ(bar->m_label->GetLabel(), ok ? "BP: Aortic" : "BP. Calc:");
    }
    EXPECT_EQ(record.m_units1, settings.GetChannelUnitsSettings(0));
    bar->Destroy();
}

} // namespace
