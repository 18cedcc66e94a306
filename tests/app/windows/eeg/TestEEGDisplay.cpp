// The EEG window on an 18-input EEG recording: the montage round trips with the data
// module, the deferred drawing and band-power update, the mark labels, the band-power table
// and its texts, and the exports.
#include "../../document/MemoryBlocksDocument.h"
#include "../../frame/FrameTestSupport.h"

#include "CEEGDisplay.h"
#include "CEEGDisplayHost.h"
#include "CEEGHeadDisplayDialog.h"
#include "CFindDialog.h"
#include "CMontageSetupDialog.h"
#include "CSheetGrid.h"
#include "CZvoEEGChart.h"
#include "CZvoEEGHeadViewGC.h"

#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChosenFile;
using zvotest::ExpectDriven;

// The EEG recorder's inputs in the order of the 10-20 montages.
const char* const LABELS[18] = {"FP1", "FP2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3",
                                "Cz",  "C4",  "T4", "T5", "P3", "Pz", "P4", "T6", "O1"};

// Stands in for the window around the EEG display. Journal text is collected entry by entry, and
// the column count is a plain number that starts at 5, low enough for the AutoFind test to see it
// raised. The null progress sink means that exports and searches run without progress reports.
class RecordingHost : public CEEGDisplayHost
{
public:
    void AddtoJournal(const wxString& text) override { journal.push_back(text); }
    int GetNumColumns() override { return columns; }
    void SetNumColumns(int count) override { columns = count; }
    CProgressSink* EEGProgress() override { return nullptr; }

    std::vector<wxString> journal;
    int columns = 5;
};

// Runs the EEG display in a real frame on a 20 s recording whose 18 inputs carry electrode names.
// Montages live in the data module; UpdateEEGDialog copies them into the display, and
// GetDataFromDialog writes them back. Tests change the module first and then reload, or change the
// display and check what reaches the module. Drawing and band powers wait for an idle pass, which
// Idle sends on demand. FillSines replaces the recorded signal where a known power is needed.
class EEGDisplayTest : public ::testing::Test
{
protected:
    EEGDisplayTest() : recording({{200, 4000}})
    {
        CAcquisitionSettings& s = Module().GetAcquisitionSettings();
        // The new entries are copies of input 0, so the loop sets only what must differ or be
        // certain: the mode, the title and the used flag.
        s.m_ain_calibration.resize(18, s.m_ain_calibration[0]);
        for (size_t c = 0; c < 18; ++c) {
            s.m_ain_calibration[c].m_mode_index = 0;
            s.m_ain_calibration[c].SetTitle(wxString::Format("EEG %zu", c + 1));
            s.m_ain_used.set(c);
        }
        Module().OnAcquisitionSettingsChanged(false);
        for (size_t c = 0; c < 18; ++c)
            s.m_ain_calibration[c].m_hardware_label = LABELS[c];
        // Called after the labels are written, so that the montage channels are matched against
        // all 18 electrode names.
        Module().UpdateEEGMontageChannels();
        frame = new wxFrame(nullptr, wxID_ANY, wxT("EEG"), wxDefaultPosition, wxSize(1200, 800));
        display = new CEEGDisplay(frame, &recording.doc, &host, 11194);
        frame->Show();
        // Both cursors start at -1. A test that measures between cursors sets its own interval
        // first.
        recording.doc.GetDisplayWindow().m_cursor1_point_index = -1;
        recording.doc.GetDisplayWindow().m_cursor2_point_index = -1;
    }
    ~EEGDisplayTest() override
    {
        // The window goes before the mark pointer and the cursors are reset, and before recording
        // and host are destroyed, because the display was given pointers to both.
        frame->Destroy();
        zvotest::Settle();
        recording.doc.GetDisplayWindow().p_mark_vector = nullptr;
        recording.doc.GetDisplayWindow().m_cursor1_point_index = -1;
        recording.doc.GetDisplayWindow().m_cursor2_point_index = -1;
    }
    CDataModule& Module() { return recording.doc.DataModule(); }
    // Display channel k holds a sine of hz (amplitude a) over points display points at
    // speed points per second.
    void FillSines(float speed, int points)
    {
        // The frequency is fixed at 10 Hz and channel k has amplitude k + 1, so channel 0 swings
        // between -1 and 1 and channel 17 between -18 and 18. At a speed of 200 one period takes
        // 20 points. The speed is set both on the document and in its display window.
        recording.doc.SetDisplaySpeed(speed);
        recording.doc.GetDisplayWindow().m_current_display_speed = speed;
        for (int k = 0; k < 18; ++k) {
            CDisplayChannel* channel = recording.doc.FindDsplChannelByMappedIndex(k);
            // A fatal assertion returns from this helper only; the calling test would go on with
            // the channels partly filled.
            ASSERT_NE(channel, nullptr);
            channel->ReserveDataSize(points, 1);
            for (int i = 0; i < points; ++i)
                channel->AddData(static_cast<float>((k + 1) * std::sin(2 * M_PI * 10 * i / speed)));
        }
        // Set by hand, since the points were added directly to the channels and not loaded from
        // the recording.
        recording.doc.GetDisplayWindow().m_num_data_points = points;
    }
    void Idle()
    {
        // The event goes straight to the display's handler, so a test decides exactly when a pass
        // takes place and can count the updates it causes.
        wxIdleEvent idle;
        display->GetEventHandler()->ProcessEvent(idle);
    }
    void Command(int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent event(type, id);
        display->GetEventHandler()->ProcessEvent(event);
    }
    void SelectMontage(int index)
    {
        // SetSelection on a choice sends no event, so the handler is called directly with the same
        // index.
        display->m_montage_choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, CEEGDisplay::ID_MONTAGE_CHOICE);
        event.SetInt(index);
        display->OnMontageChanged(event);
    }
    // A file of the test's own folder: the native file chooser lists and watches the folder
    // of the path it is given, and the shared temporary folder can hold thousands of entries
    // that other test programs keep changing.
    wxString TempPath(const char* name) const { return files.File(name); }
    static wxString Read(const wxString& path)
    {
        // Binary mode keeps the line ends as they were written, and the UTF-8 conversion is needed
        // for the Greek letters in the column labels.
        wxFFile file(path, wxT("rb"));
        wxString text;
        file.ReadAll(&text, wxConvUTF8);
        return text;
    }
    static wxArrayString Lines(const wxString& text)
    {
        // Empty tokens are kept, also the one after a final line break. Text of two finished
        // lines, "a\nb\n", therefore gives three entries, and the line counts expected below
        // include that extra one.
        return wxStringTokenize(text, wxT("\n"), wxTOKEN_RET_EMPTY_ALL);
    }

    // Each AutoFind cycle moves cursor 1 on by a second, cursor 2 half a second after it,
    // for hits cycles.
    void FindEverySecond(int hits) { zvotest::FindEverySecond(Module(), hits); }
    void AutoFind(bool to_file, const wxString& file)
    {
        // Dereferencing the temporary pointer gives the handler an event it can take by non-const
        // reference; the event lives until the call has ended. The same form is used for the other
        // dialog handlers.
        wxTEST_DIALOG(display->OnAutoFind(*std::make_unique<wxCommandEvent>()),
                      ExpectDriven<CFindDialog>([to_file, file](CFindDialog& dialog) {
                          EXPECT_TRUE(dialog.m_is_autofind);
                          dialog.m_redirect_to_file = to_file;
                          dialog.m_export_path = file;
                          dialog.m_export_path_loaded = false;
                          return wxID_OK;
                      }));
    }

    zvotest::TempDir files;
    zvotest::MemoryBlocksDocument recording;
    RecordingHost host;
    // The display is a child of the frame and is deleted with it, so neither pointer needs a
    // delete of its own.
    wxFrame* frame = nullptr;
    CEEGDisplay* display = nullptr;
};

TEST_F(EEGDisplayTest, AnIndexOutsideTheListShowsMontageZeroAndASaveStoresIt)
{
    for (int index : {-1, 999}) {
        SCOPED_TRACE(index);
        // The module accepts the index as it is. The display falls back to montage 0 on loading,
        // and only the save writes that 0 to the module, so the second round again starts from an
        // invalid index.
        Module().SetCurrentMontageIndex(index);
        display->UpdateEEGDialog(&recording.doc);
        EXPECT_EQ(display->m_current_montage, 0);
        EXPECT_EQ(display->m_montage_choice->GetSelection(), 0);
        EXPECT_EQ(display->m_montage_choice->GetCount(), Module().GetEEGMontageData().size());
        EXPECT_EQ(display->m_table->GetNumberRows(), static_cast<int>(display->m_montages[0].m_channels.size()));
        // The chart points into the display's own list and holds no copy, which is why addresses
        // are compared here.
        EXPECT_EQ(display->m_chart->m_montage, &display->m_montages[0]);
        display->GetDataFromDialog();
        EXPECT_EQ(Module().GetCurrentMontageIndex(), 0);
    }
}

TEST_F(EEGDisplayTest, BeforeTheFirstReloadASaveLeavesTheDocumentsMontages)
{
    const size_t count = Module().GetEEGMontageData().size();
    ASSERT_GT(count, 0u);
    Module().SetCurrentMontageIndex(3);
    // The display has not loaded any montages yet. Saving its state now must not replace the
    // module's list, nor the index 3 set just above.
    display->GetDataFromDialog();
    EXPECT_EQ(Module().GetEEGMontageData().size(), count);
    EXPECT_EQ(Module().GetCurrentMontageIndex(), 3);
}

TEST_F(EEGDisplayTest, AnEmptyListLoadsNothingAndTheChartLetsGoOfTheOldOne)
{
    display->UpdateEEGDialog(&recording.doc);
    const int rows = display->m_table->GetNumberRows();
    ASSERT_GT(rows, 0);
    // The display still holds the montages of the first load, and its chart points to one of them.
    // The reload must clear that pointer along with the list, while the table keeps its old rows.
    Module().SetEEGMontageData({});
    display->UpdateEEGMontages();
    EXPECT_EQ(display->m_montage_choice->GetCount(), 0u);
    EXPECT_EQ(display->m_chart->m_montage, nullptr);
    EXPECT_EQ(display->m_table->GetNumberRows(), rows);
    // A refresh with no montage to show must cope with the empty list and leave the chart without
    // one.
    Command(CEEGDisplay::ID_REFRESH);
    EXPECT_EQ(display->m_chart->m_montage, nullptr);
}

TEST_F(EEGDisplayTest, TheYRangeAppliesOnlyThroughRefreshAndAReloadRestoresIt)
{
    display->UpdateEEGDialog(&recording.doc);
    const double stored = display->m_montages[0].m_y_range;
    EXPECT_DOUBLE_EQ(display->m_yaxis_spinctrl->GetValue(), stored);
    // Setting the control alone changes no montage. Refresh copies the value into the display's
    // montage, but the module keeps the stored one, so the next reload from the module brings the
    // old range back.
    display->m_yaxis_spinctrl->SetValue(0.5);
    EXPECT_DOUBLE_EQ(display->m_montages[0].m_y_range, stored);
    Command(CEEGDisplay::ID_REFRESH);
    // Three decimals: 0.5 stays 0.5.
    EXPECT_DOUBLE_EQ(display->m_montages[0].m_y_range, 0.5);
    display->UpdateEEGMontages();
    EXPECT_DOUBLE_EQ(display->m_montages[0].m_y_range, stored);
    EXPECT_DOUBLE_EQ(display->m_yaxis_spinctrl->GetValue(), stored);
}

TEST_F(EEGDisplayTest, AnotherMontageResetsTheTableAndTakesItsYRange)
{
    std::vector<CMontageData> montages = Module().GetEEGMontageData();
    ASSERT_GE(montages.size(), 2u);
    // Montage 1 gets a range and a channel count of its own, so that the spin control and the
    // number of table rows show which montage is in use.
    montages[1].m_y_range = 0.25;
    montages[1].m_channels.resize(3);
    Module().SetEEGMontageData(montages);
    display->UpdateEEGDialog(&recording.doc);
    // A leftover text in a cell that exists in both montages shows whether the change really
    // clears the table.
    display->m_table->SetCellText(0, 0, wxT("old"));
    SelectMontage(1);
    EXPECT_EQ(display->m_table->GetNumberRows(), 3);
    EXPECT_EQ(display->m_table->GetCellText(0, 0), wxString());
    EXPECT_DOUBLE_EQ(display->m_yaxis_spinctrl->GetValue(), 0.25);
    EXPECT_EQ(display->m_chart->m_montage, &display->m_montages[1]);
}

TEST_F(EEGDisplayTest, TheTableColumnsFollowTheDisplayTypeAtTheNextLoad)
{
    CERPTopographicMapping mapping;
    mapping.m_display_type = CERPTopographicMapping::CUSTOM_POWER;
    // The two arrays are read in pairs: the first column covers 8 to 13 and the last 1 to 4. In
    // custom mode the labels are built from these limits.
    const float starts[4] = {8, 13, 4, 1}, stops[4] = {13, 30, 8, 4};
    std::copy(starts, starts + 4, mapping.m_start);
    std::copy(stops, stops + 4, mapping.m_stop);
    Module().SetERPTopographicMapping(mapping);
    display->UpdateEEGDialog(&recording.doc);
    const char* custom[4] = {"8-13", "13-30", "4-8", "1-4"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(display->m_table->GetColLabelValue(k), custom[k]);
    // A default mapping goes back to the Greek band names, alpha in the first column and delta in
    // the last. The labels are read after another load, as the mapping is set in the module and
    // not in the display.
    Module().SetERPTopographicMapping(CERPTopographicMapping());
    display->UpdateEEGDialog(&recording.doc);
    EXPECT_EQ(display->m_table->GetColLabelValue(0), wxString(L"\u03b1 pwr"));
    EXPECT_EQ(display->m_table->GetColLabelValue(3), wxString(L"\u03b4 pwr"));
}

TEST_F(EEGDisplayTest, ManyCursorMovesGiveOneUpdateAtTheNextIdlePass)
{
    FillSines(200, 2000);
    display->UpdateEEGDialog(&recording.doc);
    // The cursors enclose 1000 points, which is 5 s at 200 points a second.
    recording.doc.GetDisplayWindow().SetCursorPositions(100, 1100);
    for (int i = 0; i < 10; ++i)
        display->OnCursorsChange();
    // The cursor calls only leave a request. The first idle pass serves all ten with one update,
    // and the second finds nothing left to do.
    EXPECT_EQ(display->m_head_view_count, 0u);
    Idle();
    EXPECT_EQ(display->m_head_view_count, 1u);
    Idle();
    EXPECT_EQ(display->m_head_view_count, 1u);
    // The alpha cells hold the 10 Hz power, growing with the channel's amplitude.
    const double first = std::stod(display->m_table->GetCellText(0, 0).ToStdString());
    EXPECT_GT(first, 0);
    EXPECT_EQ(display->m_head_view->m_labels[0], wxT("Alpha"));
    EXPECT_EQ(display->m_power_label->GetLabel(), wxT("Power"));
}

TEST_F(EEGDisplayTest, DataTicksRedrawOnlyWhileTheWindowIsOnTheScreen)
{
    display->UpdateEEGDialog(&recording.doc);
    // Serves the drawing requested by the load, so that the count taken next covers only what the
    // data ticks cause.
    Idle();
    const unsigned long drawn = display->m_draw_count;
    for (int i = 0; i < 5; ++i)
        display->OnDataAcquired();
    Idle();
    EXPECT_EQ(display->m_draw_count, drawn + 1);
    // With the frame hidden the tick must neither draw nor leave a request pending after the idle
    // pass.
    frame->Hide();
    display->OnDataAcquired();
    Idle();
    EXPECT_EQ(display->m_draw_count, drawn + 1);
    EXPECT_FALSE(display->m_update_graph);
}

TEST_F(EEGDisplayTest, InAPaneOfTheDockedWidthTheTracesHaveRoomAndDrawWhenItOpens)
{
    // The docked pane is 500 pixels wide: the montage traces get most of it, beside their
    // labels, and the analysis pane what is left.
    FillSines(100, 1000);
    auto* docked = new wxFrame(nullptr, wxID_ANY, wxT("docked"), wxDefaultPosition, wxSize(500, 700));
    // A second display on the same document and host, apart from the fixture's own, so that its
    // size can follow a narrow frame.
    auto* pane = new CEEGDisplay(docked, &recording.doc, &host, 11194);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane, 1, wxEXPAND);
    docked->SetSizer(sizer);
    pane->Hide();
    docked->Show();
    // Opened as the main frame opens it: filled while still hidden, then shown.
    pane->UpdateEEGDialog(&recording.doc);
    // This pass comes while the pane is still hidden. It must not use up the request for good:
    // after Show, the pane has to have drawn at least once.
    wxIdleEvent before;
    pane->GetEventHandler()->ProcessEvent(before);
    pane->Show();
    docked->Layout();
    zvotest::Settle();
    wxIdleEvent after;
    pane->GetEventHandler()->ProcessEvent(after);
    // The traces must get at least half of the 500 pixels.
    EXPECT_GE(pane->m_chart->GetClientSize().GetWidth(), 250);
    EXPECT_GE(pane->m_analysis_panel->GetClientSize().GetWidth(), 40);
    EXPECT_GE(pane->m_draw_count, 1u);
    EXPECT_FALSE(pane->m_update_graph);
    docked->Destroy();
    zvotest::Settle();
}

TEST_F(EEGDisplayTest, SeventyMarksGiveSixtyFourLabelsAndFewerHideTheRest)
{
    display->UpdateEEGDialog(&recording.doc);
    std::vector<CMark>& marks = recording.doc.GetMarkContainer();
    // The document's own marks are put back at the end of the test.
    const std::vector<CMark> kept = marks;
    marks.clear();
    for (int i = 0; i < 70; ++i) {
        CMark mark(wxString::Format("M%d", i), 0, i, -1, false, MARK_TYPE(0));
        // The marks lie 10 display points apart, from 0 to 690. The y position of -1 and the
        // non-zero text length set below make each of them eligible for a label.
        mark.SetDisplayIndex(i * 10);
        mark.m_y_position = -1.0;
        mark.m_display_length = 2;
        marks.push_back(mark);
    }
    // A mark of one channel and one without display text get no label.
    marks[0].m_y_position = 0.5;
    marks[1].m_display_length = 0;
    display->DrawGraph();
    // Two of the 70 marks are ruled out above, which leaves 68, and the labels stop at 64. The
    // first label belongs to M2 because M0 and M1 are the two left out.
    EXPECT_EQ(display->m_num_mark_labels, 64);
    int shown = 0;
    for (int k = 0; k < display->m_num_mark_labels; ++k)
        shown += display->m_mark_labels[k]->IsShown() ? 1 : 0;
    EXPECT_EQ(shown, 64);
    EXPECT_EQ(display->m_mark_labels[0]->GetLabel(), wxT("M2"));
    // M0 to M11 remain, of which M0 and M1 still get no label, so 10 are shown. The other 54 label
    // windows are hidden and kept for later use, and the count stays at 64.
    marks.resize(12);
    display->DrawGraph();
    shown = 0;
    for (int k = 0; k < display->m_num_mark_labels; ++k)
        shown += display->m_mark_labels[k]->IsShown() ? 1 : 0;
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(display->m_num_mark_labels, 64);
    // An empty display window hides every label.
    recording.doc.SetDisplayTimeValue(0);
    display->DrawGraph();
    for (int k = 0; k < display->m_num_mark_labels; ++k)
        EXPECT_FALSE(display->m_mark_labels[k]->IsShown());
    marks = kept;
}

TEST_F(EEGDisplayTest, AChannelWithAnElectrodeNotRecordedShowsDashes)
{
    FillSines(200, 2000);
    std::vector<CMontageData> montages = Module().GetEEGMontageData();
    // Row 1 without its active electrode, row 2 without its reference, row 3 without both.
    montages[0].m_channels[1].m_active_label = wxT("XX");
    montages[0].m_channels[2].m_reference_label = wxT("YY");
    montages[0].m_channels[3].m_active_label = wxT("XX");
    montages[0].m_channels[3].m_reference_label = wxT("YY");
    Module().SetEEGMontageData(montages);
    display->UpdateEEGDialog(&recording.doc);
    // Old text and old powers are planted first, so the dashes and the NaN can only come from the
    // update itself.
    display->m_table->SetCellText(1, 0, wxT("stale"));
    display->m_band_powers.assign(display->m_montages[0].m_channels.size(), CEEGPower{5, 5, 5, 5});
    recording.doc.GetDisplayWindow().SetCursorPositions(0, 1000);
    Command(CEEGDisplay::ID_ANALYSIS_UPDATE);
    for (int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(display->m_table->GetCellText(row, k), wxT("-"));
        // The head map leaves such a channel without a dot.
        EXPECT_TRUE(std::isnan(display->m_band_powers[static_cast<size_t>(row)].m_alpha));
    }
    // Rows 0 and 4 have both electrodes, so their neighbours' missing ones must not cost them
    // their values.
    EXPECT_NE(display->m_table->GetCellText(0, 0), wxT("-"));
    EXPECT_NE(display->m_table->GetCellText(4, 0), wxT("-"));
}

TEST_F(EEGDisplayTest, TheTableTextsStartWithTheLabelLineAndAutoFindLinesGoColumnByColumn)
{
    FillSines(200, 2000);
    display->UpdateEEGDialog(&recording.doc);
    const size_t rows = display->m_montages[0].m_channels.size();
    ASSERT_EQ(rows, 18u);
    recording.doc.GetDisplayWindow().SetCursorPositions(0, 1000);
    display->UpdateEEGHeadView();
    wxString text;
    display->GetTableString(text, wxT("\t"), -1);
    const wxArrayString lines = Lines(text);
    // The label line, 18 channel rows and the empty entry after the last line break make 20.
    ASSERT_EQ(lines.size(), rows + 2);
    EXPECT_TRUE(lines[0].StartsWith(wxString(L"\t\u03b1 pwr\t")));
    EXPECT_TRUE(lines[1].StartsWith(wxT("FP1-F7\t")));
    EXPECT_TRUE(lines[1].EndsWith(wxT("\t")));
    wxString title, line;
    display->GetTableAutoFindTitleString(title, wxT(","));
    display->GetTableAutoFindDataString(line, wxT(","));
    const wxArrayString titles = Lines(title);
    // Two title lines and the empty entry after them.
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(wxStringTokenize(titles[0], wxT(","), wxTOKEN_RET_EMPTY_ALL).size(), 74u);
    const wxArrayString fields = wxStringTokenize(Lines(line)[0], wxT(","), wxTOKEN_RET_EMPTY_ALL);
    // 73 fields and the empty one after the last separator.
    ASSERT_EQ(fields.size(), 74u);
    // Field 0 is the time, and then each column is written from top to bottom. Row r of column k
    // is field 1 + 18k + r, so field 2 is row 1 of the first column and field 19 is row 0 of the
    // second. With four columns that makes 1 + 4 * 18 = 73 fields.
    EXPECT_EQ(fields[1], display->m_table->GetCellText(0, 0));
    EXPECT_EQ(fields[2], display->m_table->GetCellText(1, 0));
    EXPECT_EQ(fields[19], display->m_table->GetCellText(0, 1));
}

TEST_F(EEGDisplayTest, TheMontageExportWritesPointDecimalsInACommaLocaleAndReportsAFailure)
{
    FillSines(100, 50);
    display->UpdateEEGDialog(&recording.doc);
    const wxString path = TempPath("montage.csv");
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because later calls of setlocale may overwrite the text that the
    // returned pointer refers to.
    const std::string kept = old ? old : "C";
    // Where the machine has it, a locale that writes decimal commas.
    std::setlocale(LC_NUMERIC, "de_DE.utf8");
    DialogRecord record;
    {
        wxTEST_DIALOG(display->OnExportMontageData(*std::make_unique<wxCommandEvent>()), ExpectChosenFile(path),
                      ExpectBox(&record, wxOK));
    }
    // Restored before the first assertion: a fatal one returns at once and would leave the other
    // locale set for later tests.
    std::setlocale(LC_NUMERIC, kept.c_str());
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0], wxT("EEG Montage Data Exported"));
    const wxArrayString lines = Lines(Read(path));
    // The header, 50 data rows and the empty entry after the last line break.
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_TRUE(lines[0].StartsWith(wxT("Time,FP1-F7,")));
    const size_t fields = wxStringTokenize(lines[0], wxT(","), wxTOKEN_RET_EMPTY_ALL).size();
    EXPECT_EQ(wxStringTokenize(lines[2], wxT(","), wxTOKEN_RET_EMPTY_ALL).size(), fields);
    EXPECT_TRUE(lines[2].StartsWith(wxT("0.01,")));
    wxRemoveFile(path);

    DialogRecord failure;
    // A folder of that name cannot be opened as a file.
    const wxString bad = TempPath("folder.csv");
    ASSERT_TRUE(wxFileName::Mkdir(bad));
    {
        wxTEST_DIALOG(display->OnExportMontageData(*std::make_unique<wxCommandEvent>()), ExpectChosenFile(bad),
                      ExpectBox(&failure, wxOK));
    }
    ASSERT_EQ(failure.messages.size(), 1u);
    EXPECT_NE(failure.messages[0], wxT("EEG Montage Data Exported"));
    // The message must name the path that could not be written.
    EXPECT_TRUE(failure.messages[0].Contains(bad));
    wxFileName::Rmdir(bad);
}

TEST_F(EEGDisplayTest, AnEmptyDisplayExportsTheHeaderOnlyAndAMissingElectrodeNoValue)
{
    FillSines(100, 10);
    std::vector<CMontageData> montages = Module().GetEEGMontageData();
    montages[0].m_channels[0].m_active_label = wxT("XX");
    // F7-T3 with T3 not recorded, and both electrodes unknown.
    montages[0].m_channels[1].m_reference_label = wxT("YY");
    montages[0].m_channels[2].m_active_label = wxT("XX");
    montages[0].m_channels[2].m_reference_label = wxT("YY");
    Module().SetEEGMontageData(montages);
    display->UpdateEEGDialog(&recording.doc);
    const wxString path = TempPath("zero.csv");
    DialogRecord record;
    {
        wxTEST_DIALOG(display->OnExportMontageData(*std::make_unique<wxCommandEvent>()), ExpectChosenFile(path),
                      ExpectBox(&record, wxOK));
    }
    wxArrayString lines = Lines(Read(path));
    // The header, 10 rows and the empty entry at the end. Field 0 is the time, so fields 1 to 3
    // belong to the three channels changed above and field 4 to the first complete one.
    ASSERT_EQ(lines.size(), 12u);
    for (size_t i = 1; i <= 10; ++i) {
        const wxArrayString fields = wxStringTokenize(lines[i], wxT(","), wxTOKEN_RET_EMPTY_ALL);
        for (size_t column : {1, 2, 3})
            EXPECT_EQ(fields[column], wxT("-")) << i << " " << column;
        EXPECT_NE(fields[4], wxT("-"));
    }
    // Only the count is cleared; the channels still hold their 10 points. The export must go by
    // the count and write the header alone, which with the empty entry makes two.
    recording.doc.GetDisplayWindow().m_num_data_points = 0;
    {
        wxTEST_DIALOG(display->OnExportMontageData(*std::make_unique<wxCommandEvent>()), ExpectChosenFile(path),
                      ExpectBox(&record, wxOK));
    }
    lines = Lines(Read(path));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].StartsWith(wxT("Time,XX-F7,")));
    wxRemoveFile(path);
}

// The export of a window of the recording itself (the block's sawtooth, sample i holding
// i % 100, at 200 samples a second): row 0 is the window's first sample and every sample of
// the window has its row; a window over the whole recording starts at sample 0.
TEST_F(EEGDisplayTest, TheMontageExportHoldsEverySampleOfTheWindowFromItsFirst)
{
    std::vector<CMontageData> montages = Module().GetEEGMontageData();
    CMontageData own;
    own.m_title = wxT("FP1 alone");
    // With Gnd as the reference the exported value is the electrode's own sample, so the file can
    // be compared directly with the stored sawtooth.
    own.m_channels = {CMontageChannelData(wxT("FP1"), wxT("Gnd"))};
    montages.push_back(own);
    Module().SetEEGMontageData(montages);
    // The new montage was appended, so it is the last in the list; the display picks it up when it
    // loads.
    Module().SetCurrentMontageIndex(static_cast<int>(montages.size()) - 1);
    struct Case
    {
        double start, time;
        long first, rows;
    };
    const double total = 4000 / 200.0;
    // The last 1.1 s, as a stopped recording shows them: 20 - 1.1 falls a rounding error
    // short of sample 3780.
    const Case cases[] = {{0, total, 0, 4000}, {total - 1.1, 1.1, 3780, 220}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        recording.Show(c.start, c.time);
        display->UpdateEEGDialog(&recording.doc);
        ASSERT_EQ(display->m_montage_choice->GetStringSelection(), wxT("FP1 alone"));
        const wxString path = TempPath("window.csv");
        DialogRecord record;
        {
            wxTEST_DIALOG(display->OnExportMontageData(*std::make_unique<wxCommandEvent>()), ExpectChosenFile(path),
                          ExpectBox(&record, wxOK));
        }
        const wxArrayString lines = Lines(Read(path));
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.rows) + 2);
        for (long i = 0; i < c.rows; ++i) {
            // Row i stands one line further down, after the header. Field 1 is the only channel's
            // value, written without decimals because the samples are whole numbers.
            const wxArrayString fields = wxStringTokenize(lines[static_cast<size_t>(i) + 1], wxT(","));
            ASSERT_EQ(fields[1], wxString::Format(wxT("%ld"), (c.first + i) % 100)) << i;
        }
        wxRemoveFile(path);
    }
}

TEST_F(EEGDisplayTest, TheTableExportStartsWithAnEmptyField)
{
    FillSines(200, 2000);
    display->UpdateEEGDialog(&recording.doc);
    recording.doc.GetDisplayWindow().SetCursorPositions(0, 1000);
    display->UpdateEEGHeadView();
    const wxString path = TempPath("table.csv");
    {
        wxTEST_DIALOG(display->OnExportTable(*std::make_unique<wxCommandEvent>()), ExpectChosenFile(path));
    }
    const wxArrayString lines = Lines(Read(path));
    // The label line, 18 channel rows and the empty entry at the end. Each row has its name, four
    // powers and an empty field after the last separator, hence six fields.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_TRUE(lines[0].StartsWith(wxString(L",\u03b1 pwr,")));
    EXPECT_EQ(wxStringTokenize(lines[1], wxT(","), wxTOKEN_RET_EMPTY_ALL).size(), 6u);
    wxRemoveFile(path);
}

TEST_F(EEGDisplayTest, AutoFindToTheJournalWritesTheTitleAndOneLinePerCycle)
{
    display->UpdateEEGDialog(&recording.doc);
    // This setting selects the semicolon that separates the fields in the lines checked below.
    Module().GetDisplaySettings().m_data_separator = 3;
    FindEverySecond(3);
    AutoFind(false, wxString());
    ASSERT_EQ(host.journal.size(), 1u);
    const wxArrayString lines = Lines(host.journal[0]);
    // Two title lines, one line for each of the three cycles, and the empty entry at the end. The
    // whole search reaches the journal as a single text.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[0].StartsWith(wxT(";FP1-F7;")));
    EXPECT_TRUE(lines[1].StartsWith(wxString(L"Time;\u03b1 pwr;")));
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(wxStringTokenize(lines[i], wxT(";"), wxTOKEN_RET_EMPTY_ALL).size(), 74u) << i;
    // The journal must be wide enough for the time and 18 * 4 values; the host began with 5
    // columns.
    EXPECT_GE(host.columns, 73);
    // The cursors and the table stay at the last cycle.
    long c1 = -1, c2 = -1;
    recording.doc.GetDisplayWindow().GetCursorPosition(c1, c2);
    wxString last;
    display->GetTableAutoFindDataString(last, wxT(";"));
    EXPECT_EQ(last + wxString(), lines[4] + wxT("\n"));
    EXPECT_GE(c1, 0);

    // No hit: the two title lines alone.
    host.journal.clear();
    FindEverySecond(0);
    AutoFind(false, wxString());
    ASSERT_EQ(host.journal.size(), 1u);
    EXPECT_EQ(Lines(host.journal[0]).size(), 3u);
}

TEST_F(EEGDisplayTest, AutoFindToAFileAppendsAndAnUnopenableFileIsReported)
{
    display->UpdateEEGDialog(&recording.doc);
    const wxString path = TempPath("autofind.txt");
    // The search appends, so a file left at this path would add its lines to the count.
    if (wxFileExists(path))
        wxRemoveFile(path);
    FindEverySecond(2);
    AutoFind(true, path);
    FindEverySecond(1);
    AutoFind(true, path);
    const wxArrayString lines = Lines(Read(path));
    ASSERT_EQ(lines.size(), 2u + 2u + 2u + 1u + 1u);
    EXPECT_EQ(lines[4], lines[0]);
    EXPECT_TRUE(host.journal.empty());
    wxRemoveFile(path);

    const wxString folder = TempPath("autofind_folder");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    zvotest::RecordingLog* log = new zvotest::RecordingLog;
    // The log target is replaced for this one search, so the error is collected for counting. The
    // previous target is put back before log is deleted, so wxLog never holds a deleted one.
    wxLog* old = wxLog::SetActiveTarget(log);
    FindEverySecond(2);
    AutoFind(true, folder);
    wxLog::SetActiveTarget(old);
    size_t reports = 0;
    for (const wxString& message : log->messages)
        reports += message.Contains(folder) ? 1 : 0;
    delete log;
    // Two cycles are found, but the failure to open the file is reported once and not for each
    // cycle.
    EXPECT_EQ(reports, 1u);
    wxFileName::Rmdir(folder);
}

TEST_F(EEGDisplayTest, TheEditorAndTheSettingsReachTheDataModuleOnOkOnly)
{
    display->UpdateEEGDialog(&recording.doc);
    const size_t count = Module().GetEEGMontageData().size();
    // Cancel comes first, while the list still has its original length; OK then adds one to that
    // same count.
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        wxTEST_DIALOG(display->OnEEGMontageSetup(*std::make_unique<wxCommandEvent>()),
                      ExpectDriven<CMontageSetupDialog>([answer](CMontageSetupDialog& dialog) {
                          wxCommandEvent event;
                          // The new montage is made inside the dialog in both rounds, through a
                          // nested prompt for its name. After Cancel it must appear neither in the
                          // module nor in the display.
                          wxTEST_DIALOG(dialog.OnMontageNewButtonClick(event), zvotest::ExpectTextEntry("Mine"));
                          return answer;
                      }));
        const size_t expected = answer == wxID_OK ? count + 1 : count;
        EXPECT_EQ(Module().GetEEGMontageData().size(), expected);
        EXPECT_EQ(display->m_montages.size(), expected);
        EXPECT_EQ(display->m_montage_choice->GetCount(), expected);
    }
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        wxTEST_DIALOG(display->OnEegHeadSettingsButtonClick(*std::make_unique<wxCommandEvent>()),
                      ExpectDriven<CEEGHeadDisplayDialog>([answer](CEEGHeadDisplayDialog& dialog) {
                          dialog.m_display_choice->SetSelection(2);
                          // Setting the selection from code sends no event, so the dialog is told
                          // of the choice by this call.
                          dialog.DisplayChoiceSelected();
                          return answer;
                      }));
        // After Cancel the type stays at its initial 0. The module and the display's own copy of
        // the mapping must agree after both answers.
        const int expected = answer == wxID_OK ? 2 : 0;
        EXPECT_EQ(Module().GetERPTopographicMapping().m_display_type, expected);
        EXPECT_EQ(display->m_mapping.m_display_type, expected);
    }
}

} // namespace
