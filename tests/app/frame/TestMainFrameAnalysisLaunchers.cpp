// The frame's analysis launchers on a real document: one window per kind in its slot, reused
// and released on close, the shared metabolic slot, the modal electroretinogram window that
// stores its record only on OK, the two-cursor calculations' journal text and masks, the
// stimulus-response route to its export, the display panes and the no-data warning.
#include "../document/DataFileDocument.h"
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

#include "CAdvCalcDlg.h"
#include "CBPcalculationsdialog.h"
#include "CBioFeedbackDisplay.h"
#include "CEEGDisplay.h"
#include "CERGcalculationsdialog.h"
#include "CJournalPanel.h"
#include "CMetabolicCalculationsDialog.h"
#include "CPlxDocument.h"
#include "CRRIntervalExportDialog.h"
#include "CStimulusResponseDialog.h"
#include "CWxDocumentUi.h"
#include "CzvoIMUDisplayGC.h"
#include "MainFrameIds.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;

// Compared letter for letter in Warnings(), so the odd punctuation must match the text the frame
// sends.
const char* const NO_DATA_WARNING = "Warning!!!. No data recorded in file.";

// Shared fixture. Tests send menu commands to the real frame, then read the result from its
// analysis slots, the document's data module and the boxes caught by the recorder, which stands in
// for the document's normal message interface while a test runs.
class MainFrameAnalysisLaunchers : public ::testing::Test
{
protected:
    // Puts the recorder in place before a test sends its first command, so that messages sent
    // through the document's interface can be counted.
    void SetUp() override
    {
        auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
        // The plain pointer is taken before the move on the next line, which leaves recorder empty
        // and the document as owner.
        ui = recorder.get();
        document().SetUi(std::move(recorder));
        frame = folder.frame;
    }
    void TearDown() override
    {
        // Windows are closed while the recorder is still installed and the document still has its
        // data, since closing a window stores its record. After the next line replaces the
        // recorder, ui must not be used again.
        frame->CloseAdvancedDialogs();
        document().SetUi(std::make_unique<CWxDocumentUi>());
    }
    // Gives the document a recording with data. The total time is brought up to date last, and the
    // tests do the same whenever they change the block list directly, because the check for
    // recorded data would otherwise work from an old state.
    void FillRecording()
    {
        zvotest::FillDocument(document(), environment.UserFolder());
        frame->OpenFile(wxString());
        document().DataModule().UpdateTotalRecordingTime();
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }
    // The event is handled before this returns, not queued, so a test can look at the slot on the
    // next line. For a modal dialog the whole dialog runs inside this call, which is why those
    // calls sit within wxTEST_DIALOG.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    // The analysis window of the type just opened by its command: in its slot's id, bound to
    // the document, shown without a modal loop, its caption the prefix and the file's name.
    static void ExpectOpenOnTheDocument(const CCalculationsDialogBase* d, int type, const char* title_prefix,
                                        const wxString& name)
    {
        // The window id follows from the type: type 10 gives 11038 and type 1 gives 11029.
        EXPECT_EQ(d->GetId(), 11028 + type);
        EXPECT_EQ(d->m_calc_data.m_analysis_type, type);
        EXPECT_EQ(d->m_document, &document());
        EXPECT_TRUE(d->IsShown());
        EXPECT_FALSE(d->IsModal());
        // An empty prefix leaves the bare file name as the caption, as for type 6 in the cycle
        // table.
        EXPECT_EQ(d->GetTitle(), wxString(title_prefix) + name);
    }
    // The recording filled in, and the stimulus-response settings made two stimuli, "tone"
    // and "light".
    CStimRespMeasurementSettings& RecordingWithTwoStimuli()
    {
        FillRecording();
        // A reference to the live settings inside the data module, not a copy. It is handed back
        // to the caller so that the test can reset the same record at its end.
        CStimRespMeasurementSettings& stored = CDataModuleTestPeer::m_stim_resp_settings(document().DataModule());
        // Starts from default settings, so nothing but the two names differs from a fresh record.
        stored = CStimRespMeasurementSettings();
        stored.m_stimuli.resize(2);
        stored.m_stimuli[0].m_name = wxT("tone");
        stored.m_stimuli[1].m_name = wxT("light");
        return stored;
    }
    // Counts matching boxes since the list was last cleared, so callers compare with a running
    // total or clear the list first. Both text and title must match; other boxes are not counted.
    size_t Warnings() const
    {
        return static_cast<size_t>(std::count_if(ui->boxes.begin(), ui->boxes.end(), [](const auto& box) {
            return box.text == NO_DATA_WARNING && box.title == "Message";
        }));
    }

    // Must stay declared before folder, whose initializer reads the user folder from it. Members
    // are destroyed in reverse order, so the environment also outlives the folder.
    AppEnvironment environment;
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    // Not owned: the document holds the recorder from SetUp to TearDown.
    zvotest::DocumentUiRecorder* ui = nullptr;
    // Not owned: copied from folder in SetUp.
    CMainFrame* frame = nullptr;
};

struct OfflineKind
{
    int command;
    // Serves both as the slot number for GetAnalysisDialog and as the number of the stored record
    // in the data module.
    int type;
    const char* title_prefix;
};

// The offline windows outside the cycle pattern that are kept in their slot while open.
const OfflineKind OFFLINE_KINDS[] = {
    {ID_OFFLINE_ERP_CALC, 10, "ERP Calculations : "},
};

// Runs each kind through its whole life: opened, hidden and called up again, closed with its
// record stored, then opened once more from the empty slot.
TEST_F(MainFrameAnalysisLaunchers, EachOfflineKindHasOneWindowInItsSlotUntilItCloses)
{
    FillRecording();
    // The caption carries the name without folder or extension, so the expected text is cut down
    // in the same way.
    const wxString name = wxFileName(document().GetFileName()).GetName();
    for (const OfflineKind& kind : OFFLINE_KINDS) {
        SCOPED_TRACE(kind.title_prefix);
        Command(kind.command);
        auto* first = dynamic_cast<CCalculationsDialogBase*>(frame->GetAnalysisDialog(kind.type));
        ASSERT_NE(first, nullptr);
        ExpectOpenOnTheDocument(first, kind.type, kind.title_prefix, name);
        EXPECT_EQ(first->m_num_cycles, 0);

        // A second command shows the same window, bound afresh.
        first->Hide();
        Command(kind.command);
        // The same pointer shows that the command reused the window. Because it was hidden just
        // before, the next check shows that the command also brought it back.
        EXPECT_EQ(frame->GetAnalysisDialog(kind.type), first);
        EXPECT_TRUE(first->IsShown());

        // Closing it empties the slot and stores its record under its type.
        COfflineCalcData& stored = document().DataModule().GetAdvAnalysisTableSettings(kind.type);
        // Three zeros are put in the stored record so that the 20 numbers found later can only
        // have come from closing the window.
        stored.m_parameters.assign(3, 0.0);
        // (Number 10 is one the window keeps as it is.)
        first->m_calc_data.m_parameters.assign(20, 1.0);
        first->Close();
        // wxWidgets can put off deleting a closed top-level window until events are processed, so
        // pending work is run before the slot is checked. The pointer first must not be used from
        // here on.
        zvotest::Settle();
        EXPECT_EQ(frame->GetAnalysisDialog(kind.type), nullptr);
        const std::vector<double>& numbers =
            document().DataModule().GetAdvAnalysisTableSettings(kind.type).m_parameters;
        // A fatal check, because the next line reads index 10 and would run past the end of a
        // shorter record.
        ASSERT_EQ(numbers.size(), 20u);
        EXPECT_EQ(numbers[10], 1.0);

        // Closing must not block a later command. The new window's address is not compared with
        // the old one, since the freed memory may be used again.
        Command(kind.command);
        auto* second = frame->GetAnalysisDialog(kind.type);
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(second->IsShown());
    }
    EXPECT_EQ(Warnings(), 0u);
}

// The cycle windows that take the document in their constructor: the caption's prefix
// (none for the calcium transients) and the numbers of their record.
struct CycleKind
{
    int command;
    int type;
    // Wide text, to match the character type that wxWidgets' class information returns in this
    // build.
    const wchar_t* class_name;
    const char* title_prefix;
    // Length of the window's record. The test fills that many numbers before closing and expects
    // the same count in the data module, for example 41 for the blood pressure window.
    size_t numbers;
};

// The type numbers have gaps. Types 3, 4, 8 and 10 are exercised by tests of their own, since
// their windows open or store their records differently.
const CycleKind CYCLE_KINDS[] = {
    {ID_OFFLINE_PVLOOP_CALC, 0, L"CPVLoopCalculationsDialog", "PVLoop Calculations : ", 9},
    {ID_OFFLINE_BP_CALC, 1, L"CBPcalculationsdialog", "BP Calculations : ", 41},
    {ID_OFFLINE_CA_CALC, 6, L"CCAcalculationsdialog", "", 3},
    {ID_OFFLINE_ACTION_POTENTIAL_CALC, 7, L"CAPcalculationsdialog", "AP Calculations : ", 6},
    {ID_OFFLINE_RESPIRATORY_CALC, 9, L"CRESPcalculationsdialog", "RESP Calculations : ", 3},
    {ID_OFFLINE_LYMPHATIC_CALC, 12, L"CLymphContractionsCalcDialog", "LC Calculations : ", 4},
    {ID_OFFLINE_SPIKE_CALC, 13, L"CSpikeCalculationsDialog", "Spike Calculations : ", 7},
};

TEST_F(MainFrameAnalysisLaunchers, CycleWindowsAreBoundToTheDocumentAndReusedUntilTheyClose)
{
    FillRecording();
    const wxString name = wxFileName(document().GetFileName()).GetName();
    for (const CycleKind& kind : CYCLE_KINDS) {
        SCOPED_TRACE(kind.type);
        Command(kind.command);
        // The cast proves only the common base of the cycle windows; the class name checked below
        // tells the kinds apart.
        auto* first = dynamic_cast<CCycleAnalysisDialog*>(frame->GetAnalysisDialog(kind.type));
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first->GetClassInfo()->GetClassName(), kind.class_name);
        ExpectOpenOnTheDocument(first, kind.type, kind.title_prefix, name);

        // Hidden first, so that being shown afterwards can only be the work of the second command.
        first->Hide();
        Command(kind.command);
        EXPECT_EQ(frame->GetAnalysisDialog(kind.type), first);
        EXPECT_TRUE(first->IsShown());

        // Closing it empties the slot and stores its record under its type.
        first->m_calc_data.m_parameters.assign(kind.numbers, 2.0);
        first->Close();
        zvotest::Settle();
        EXPECT_EQ(frame->GetAnalysisDialog(kind.type), nullptr);
        // The record is looked up again after the window is gone. Its size is the proof here; the
        // values are not compared.
        EXPECT_EQ(document().DataModule().GetAdvAnalysisTableSettings(kind.type).m_parameters.size(), kind.numbers);
    }
    EXPECT_EQ(Warnings(), 0u);
}

// The synchronise command of the analysis windows: sent from inside one it shows that
// window's region in the main window; from anywhere else nothing moves and nothing is said.
TEST_F(MainFrameAnalysisLaunchers, SyncFromAnAnalysisWindowShowsItsRegionAndFromElsewhereNothing)
{
    FillRecording();
    Command(ID_OFFLINE_BP_CALC);
    // Slot 1 is the blood pressure window. The exact class is needed because the test sets its
    // sync fields and uses its status text as a sender.
    auto* dialog = wxDynamicCast(frame->GetAnalysisDialog(1), CBPcalculationsdialog);
    ASSERT_NE(dialog, nullptr);
    struct Case
    {
        const char* sender;
        // The event object, which is what the handler has to go by in finding the window
        // concerned. It may be null.
        wxObject* object;
        double display_start;
        // A length, not an end point: a region from 1.5 to 3.5 gives a display time of 2.0.
        double display_time;
    };
    // The first two senders lead to the window and expect its region. The last two expect the
    // starting values 0.25 and 4.0 to stand, including the case with no event object at all.
    const Case cases[] = {
        {"a control of the window", dialog->m_status_text, 1.5, 2.0},
        {"the window itself", dialog, 1.5, 2.0},
        {"the frame", frame, 0.25, 4.0},
        {"nobody", nullptr, 0.25, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        // Both display values are set again for each case; otherwise the region shown by the first
        // two cases would still be there when the last two expect no change.
        document().SetDisplayStart(0.25);
        document().SetDisplayTimeValue(4.0);
        dialog->m_sync_start = 1.5;
        dialog->m_sync_end = 3.5;
        wxCommandEvent event(wxEVT_BUTTON, ID_SYNC_MAIN_WINDOW);
        // The event goes straight to the frame, so the sender has to be set by hand. Normally the
        // control that was pressed would fill it in.
        event.SetEventObject(c.object);
        frame->ProcessWindowEvent(event);
        EXPECT_DOUBLE_EQ(document().DisplayStart(), c.display_start);
        EXPECT_DOUBLE_EQ(document().DisplayTime(), c.display_time);
    }
    EXPECT_TRUE(ui->boxes.empty());
}

// Both commands use slot 4, and slot 3 stays empty. The kind is settled when the window is made,
// so the second command leaves it alone.
TEST_F(MainFrameAnalysisLaunchers, MetabolicAndMixingChamberShareOneWindowOfTheKindItWasMadeWith)
{
    FillRecording();
    // A blank event for calling the mixing chamber handler directly; the metabolic window is
    // opened through its menu command instead.
    wxCommandEvent event;
    struct Case
    {
        bool metabolic_first;
        long display_kind;
        // Kind 1 needs both the metabolic command and a display setting of 1. The mixing chamber
        // command gives 0 even when the setting is 1, and the metabolic command gives 0 when the
        // setting is 0.
        int made_kind;
        // Follows the kind, not the slot: kind 1 stores under type 3 and kind 0 under type 4,
        // although the window sits in slot 4 either way.
        int record_type;
    };
    for (const Case& c : {Case{true, 1, 1, 3}, Case{false, 1, 0, 4}, Case{true, 0, 0, 4}}) {
        SCOPED_TRACE(c.metabolic_first ? "metabolic first" : "mixing chamber first");
        // Set before the command, since the setting is read when the window is made.
        document().DataModule().GetDisplaySettings().m_metabolic_analysis_type = c.display_kind;
        if (c.metabolic_first)
            Command(ID_OFFLINE_METABOLIC_CALC);
        else
            frame->OnOfflineMixingChamberCalc(event);
        auto* window = dynamic_cast<CMetabolicCalculationsDialog*>(frame->GetAnalysisDialog(4));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(frame->GetAnalysisDialog(3), nullptr);
        // 11028 plus slot 4, even when the record type is 3.
        EXPECT_EQ(window->GetId(), 11032);
        EXPECT_EQ(window->m_Mode, c.made_kind);
        EXPECT_EQ(window->SettingsRecordType(), c.record_type);
        EXPECT_EQ(window->m_analysis_type, c.record_type);
        EXPECT_EQ(window->m_num_parameters, c.made_kind == 1 ? 21 : 20);
        // The other command refreshes and shows that same window.
        window->Hide();
        // The opposite command to the one that opened the window. In the first case this is the
        // mixing chamber, and the kind must still be 1 afterwards.
        if (c.metabolic_first)
            frame->OnOfflineMixingChamberCalc(event);
        else
            Command(ID_OFFLINE_METABOLIC_CALC);
        EXPECT_EQ(frame->GetAnalysisDialog(4), window);
        EXPECT_EQ(window->m_Mode, c.made_kind);
        EXPECT_TRUE(window->IsShown());
        // Closing stores the record the window was bound to and leaves the other kind's.
        CDataModule& module = document().DataModule();
        // Both records are cut to one number, so after closing the sizes show which was written:
        // 22 for the window's own type and 1 for the other.
        module.GetAdvAnalysisTableSettings(3).m_parameters.assign(1, 3.0);
        module.GetAdvAnalysisTableSettings(4).m_parameters.assign(1, 4.0);
        window->Close();
        zvotest::Settle();
        EXPECT_EQ(frame->GetAnalysisDialog(4), nullptr);
        const int other = c.record_type == 3 ? 4 : 3;
        // The window's controls went into its record: the full layout of 22 numbers.
        EXPECT_EQ(module.GetAdvAnalysisTableSettings(c.record_type).m_parameters.size(), 22u);
        EXPECT_EQ(module.GetAdvAnalysisTableSettings(other).m_parameters.size(), 1u);
    }
}

TEST_F(MainFrameAnalysisLaunchers, ElectroretinogramWindowIsModalAndStoresItsRecordOnlyOnOK)
{
    FillRecording();
    CDataModule& module = document().DataModule();
    // The stored a-wave window starts at 7 ms; the window's own setting becomes 9 ms.
    module.GetAdvAnalysisTableSettings(8).m_parameters.assign(2, 7.0);
    // Cancel has to come first. It leaves the stored 7 in place, so the OK pass also loads 7;
    // after OK the record would start with 9 and the loaded value would no longer match.
    for (int answer : {int(wxID_CANCEL), int(wxID_OK)}) {
        SCOPED_TRACE(answer);
        int id = 0;
        int loaded = 0;
        // The callback runs in place of the modal loop and its return value becomes the dialog's
        // answer. Values are copied out to locals because the dialog is gone once the command
        // returns.
        wxTEST_DIALOG(Command(ID_OFFLINE_ERG_CALC),
                      ExpectDriven<CERGcalculationsdialog>([&](CERGcalculationsdialog& d) {
                          id = d.GetId();
                          loaded = d.m_peak_a_start_spin->GetValue();
                          d.m_peak_a_start_spin->SetValue(9);
                          return answer;
                      }));
        // This window has an id of its own, outside the 11028 plus type pattern.
        EXPECT_EQ(id, 10038);
        EXPECT_EQ(loaded, 7);
        // A modal window must not be left in a slot, so the test walks types 0 to 14 and expects
        // each to be empty.
        for (int type = 0; type < 15; ++type)
            EXPECT_EQ(frame->GetAnalysisDialog(type), nullptr);
        const std::vector<double>& stored = module.GetAdvAnalysisTableSettings(8).m_parameters;
        if (answer == wxID_OK) {
            // OK replaces the two stored numbers with the full record of 14, whose first is the
            // a-wave start taken from the spin control.
            ASSERT_EQ(stored.size(), 14u);
            EXPECT_EQ(stored[0], 9.0);
        } else {
            EXPECT_EQ(stored, std::vector<double>(2, 7.0));
        }
    }
}

TEST_F(MainFrameAnalysisLaunchers, WithoutRecordedDataTheWindowsOnlyWarnButTheTwoCursorDialogOpens)
{
    document().DataModule().UpdateTotalRecordingTime();
    // Precondition of the whole test: with data present the commands would open windows and the
    // warning counts would mean nothing.
    ASSERT_FALSE(document().IsThereDataInFile(false));
    size_t expected = 0;
    for (const OfflineKind& kind : OFFLINE_KINDS) {
        Command(kind.command);
        // The total rises by exactly one per command, so a missing warning and a doubled one both
        // fail. After the two loops it stands at 8: one offline kind and seven further commands.
        EXPECT_EQ(Warnings(), ++expected) << kind.title_prefix;
        EXPECT_EQ(frame->GetAnalysisDialog(kind.type), nullptr);
    }
    for (int command : {ID_OFFLINE_METABOLIC_CALC, ID_OFFLINE_ERG_CALC, ID_OFFLINE_ECG_CALC, ID_OFFLINE_DR_CALC,
                        ID_OFFLINE_BP_CALC, ID_OFFLINE_CA_CALC, ID_OFFLINE_ACTION_POTENTIAL_CALC}) {
        Command(command);
        EXPECT_EQ(Warnings(), ++expected) << command;
    }
    for (int type = 0; type < 15; ++type)
        EXPECT_EQ(frame->GetAnalysisDialog(type), nullptr);

    // A display channel for the calculation channel is all the two-cursor dialog needs.
    zvotest::FillDocument(document(), environment.UserFolder());
    // Emptying the blocks after filling keeps the channels but takes the recorded data away, which
    // separates the two conditions.
    CDataModuleTestPeer::m_block_list(document().DataModule()).clear();
    document().DataModule().UpdateTotalRecordingTime();
    document().SetSelectedChannel(2);
    bool opened = false;
    wxTEST_DIALOG(Command(ID_CALC_BP_DATA), ExpectDriven<CAdvCalcDlg>([&](CAdvCalcDlg&) {
                      opened = true;
                      // Cancel is enough, as only the opening of the dialog matters here.
                      return int(wxID_CANCEL);
                  }));
    EXPECT_TRUE(opened);
    // Opening the two-cursor dialog must add no warning to those already counted.
    EXPECT_EQ(Warnings(), expected);
}

// For each kind: a preset mask is shown in the dialog, OK stores the new choice and writes to the
// journal, and Cancel changes neither.
TEST_F(MainFrameAnalysisLaunchers, TwoCursorCalculationsSendTheTickedValuesToTheJournalAndKeepTheMask)
{
    FillRecording();
    // With this setting the exported text is tab-separated, so ticked values land in neighbouring
    // journal cells, as the search below relies on.
    document().DataModule().GetDisplaySettings().m_data_separator = 1;
    struct Kind
    {
        int command;
        const char* title;
        // Selects which of the document's export masks belongs to this calculation; each kind
        // keeps its own.
        int mask;
    };
    const Kind kinds[] = {
        {ID_CALC_SPIRO_DATA, "Spirometry Calculations", CPlxDocument::SPIRO_EXPORT},
        {ID_CALC_ECG_DATA, "ECG Calculations", CPlxDocument::ECG_EXPORT},
        {ID_CALC_BP_DATA, "Blood Pressure Calculations", CPlxDocument::BP_EXPORT},
        {ID_CALC_PEAK_DATA, "Peak Analysis", CPlxDocument::PEAK_EXPORT},
    };
    wxGrid* journal = frame->GetJournalPanel()->m_sheet;

    // No display channel for the calculation channel: no dialog, nothing else.
    document().SetSelectedChannel(77);
    bool opened = false;
    wxTEST_DIALOG(Command(ID_CALC_SPIRO_DATA), ExpectDriven<CAdvCalcDlg>([&](CAdvCalcDlg&) {
                                                   opened = true;
                                                   return int(wxID_CANCEL);
                                               }).Optional());
    EXPECT_FALSE(opened);

    document().SetSelectedChannel(2);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.title);
        // Bits 0 and 1 set, so the first two columns start out ticked.
        document().SetExportIndices(kind.mask, 0x3);
        wxString title;
        int id = 0;
        wxString first_label;
        wxString third_label;
        unsigned long preset = 0;
        wxTEST_DIALOG(Command(kind.command), ExpectDriven<CAdvCalcDlg>([&](CAdvCalcDlg& d) {
                          title = d.GetTitle();
                          id = d.GetId();
                          preset = d.GetExportIndices();
                          // Clears the preset ticks first. Without this, column 1 would stay
                          // selected and the mask would come out as 0x7 instead of 0x5.
                          d.m_export_list->DeselectAll();
                          d.m_export_list->SetSelection(0);
                          d.m_export_list->SetSelection(2);
                          first_label = d.m_sheet->GetColLabelValue(0);
                          third_label = d.m_sheet->GetColLabelValue(2);
                          return int(wxID_OK);
                      }));
        EXPECT_EQ(title, kind.title);
        EXPECT_EQ(id, 16880);
        EXPECT_EQ(preset, 0x3u);
        // Columns 0 and 2 are ticked, giving bits 1 and 4, together 0x5.
        EXPECT_EQ(document().ExportIndices(kind.mask), 0x5u);
        // The header line of the ticked columns went to the journal's table, tab-separated.
        bool found = false;
        for (int r = 0; r < journal->GetNumberRows() && !found; ++r)
            found = journal->GetCellValue(r, 0) == first_label && journal->GetCellValue(r, 1) == third_label;
        EXPECT_TRUE(found);

        // Cancel writes nothing back.
        const int rows = journal->GetNumberRows();
        wxTEST_DIALOG(Command(kind.command), ExpectDriven<CAdvCalcDlg>([&](CAdvCalcDlg& d) {
                          preset = d.GetExportIndices();
                          // If Cancel wrote back, the stored mask would become 0 and the check for
                          // 0x5 below would fail.
                          d.m_export_list->DeselectAll();
                          return int(wxID_CANCEL);
                      }));
        EXPECT_EQ(preset, 0x5u);
        EXPECT_EQ(document().ExportIndices(kind.mask), 0x5u);
        EXPECT_EQ(journal->GetNumberRows(), rows);
    }
}

TEST_F(MainFrameAnalysisLaunchers, StimulusResponseAsksTheMeasurementThenTheFileThenExports)
{
    zvotest::EngineBoxesShown shown_boxes;
    struct Case
    {
        bool data;
        int dialog;
        bool chosen;
        // How often the file chooser is asked: not at all when the dialog is cancelled, once after
        // OK.
        size_t file_requests;
        size_t warnings;
        bool exported; // the files written, the success said and the folder opened
    };
    // The recorded cases first; the last one takes the blocks away.
    CStimRespMeasurementSettings& stored = RecordingWithTwoStimuli();
    // Each case goes one step further: cancelled in the dialog, cancelled in the chooser,
    // exported. In the last, without data, the dialog and the chooser still appear, and the
    // outcome is one warning and no files.
    const Case cases[] = {
        {true, wxID_CANCEL, true, 0, 0, false},
        {true, wxID_OK, false, 1, 0, false},
        {true, wxID_OK, true, 1, 0, true},
        {false, wxID_OK, true, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.data << c.dialog << c.chosen);
        // The blocks are not put back, so a case without data has to stay at the end of the table.
        if (!c.data) {
            CDataModuleTestPeer::m_block_list(document().DataModule()).clear();
            document().DataModule().UpdateTotalRecordingTime();
        }
        // Emptied for each case, so the warning count belongs to this case alone.
        ui->boxes.clear();
        // A new script also drops the requests noted in earlier cases, which keeps the request
        // count per case.
        environment.chooser = zvotest::FileChooserScript();
        if (c.chosen)
            environment.chooser.Answer(environment.Cwd(), wxT("trial.csv"));
        else
            environment.chooser.Cancel();
        // Collects the boxes met through the dialog hook, such as the success message. The no-data
        // warning goes to the recorder in ui instead.
        DialogRecord boxes;
        wxString title;
        int id = 0;
        wxTEST_DIALOG(Command(ID_STIMULUS_RESPONSE_CALC),
                      ExpectDriven<CStimulusResponseDialog>([&](CStimulusResponseDialog& d) {
                          title = d.GetTitle();
                          id = d.GetId();
                          return c.dialog;
                      }),
                      ExpectBox(&boxes, wxOK).Optional());
        EXPECT_EQ(title, "Stimulus Response Dialog");
        EXPECT_EQ(id, 10000);
        // Fatal on a mismatch, because back() below needs at least one request.
        ASSERT_EQ(environment.chooser.requests.size(), c.file_requests);
        if (c.file_requests) {
            const CMainFrame::FileChooserRequest& asked = environment.chooser.requests.back();
            EXPECT_EQ(asked.message, "Choose a file");
            EXPECT_EQ(asked.folder, "Export Stimulus Responses");
            EXPECT_EQ(asked.file_name, "");
            EXPECT_EQ(asked.wildcard, "Comma Separated Text File (*.csv)|*.csv");
        }
        EXPECT_EQ(Warnings(), c.warnings);
        // One file per stimulus, named after the chosen file and the stimulus; the folder is
        // opened only after the export said it is done.
        const bool written = wxFileExists(environment.Cwd() + wxT("/trial_tone.csv")) &&
                             wxFileExists(environment.Cwd() + wxT("/trial_light.csv"));
        EXPECT_EQ(written, c.exported);
        EXPECT_EQ(boxes.messages, c.exported ? std::vector<wxString>{"Exported Stimulus Response Data to file."}
                                             : std::vector<wxString>{});
        EXPECT_EQ(environment.launched,
                  c.exported ? std::vector<wxString>{environment.Cwd()} : std::vector<wxString>{});
        // Both files are removed so that the next case cannot find the results of this one.
        wxRemoveFile(environment.Cwd() + wxT("/trial_tone.csv"));
        wxRemoveFile(environment.Cwd() + wxT("/trial_light.csv"));
        environment.launched.clear();
    }
    // Written through the live reference, so the test stimuli do not stay behind in the data
    // module.
    stored = CStimRespMeasurementSettings();
}

// A stimulus file that cannot be written is named in the error with the code's text; the
// other stimuli are written, no success is said and the folder is not opened.
TEST_F(MainFrameAnalysisLaunchers, StimulusResponseNamesTheFilesItCouldNotWrite)
{
    zvotest::EngineBoxesShown shown_boxes;
    CStimRespMeasurementSettings& stored = RecordingWithTwoStimuli();
    const wxString blocked = environment.Cwd() + wxT("/trial_tone.csv");
    // A folder that already has the output file's name makes opening that file for writing fail,
    // while trial_light.csv is unaffected.
    ASSERT_TRUE(wxMkdir(blocked));
    environment.chooser.Answer(environment.Cwd(), wxT("trial.csv"));
    DialogRecord boxes;
    wxTEST_DIALOG(Command(ID_STIMULUS_RESPONSE_CALC),
                  ExpectDriven<CStimulusResponseDialog>([](CStimulusResponseDialog&) { return wxID_OK; }),
                  ExpectBox(&boxes, wxOK));
    // Exactly one box, the error: a success message would make it two. The check is fatal because
    // the lines below read the first entry.
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].Contains("Opening File for Writing")) << boxes.messages[0];
    EXPECT_TRUE(boxes.messages[0].Contains(blocked)) << boxes.messages[0];
    EXPECT_EQ(boxes.captions[0], "Error Dialog");
    EXPECT_TRUE(wxFileExists(environment.Cwd() + wxT("/trial_light.csv")));
    EXPECT_TRUE(environment.launched.empty());
    // The folder is still empty, which wxRmdir needs in order to remove it.
    wxRmdir(blocked);
    stored = CStimRespMeasurementSettings();
}

// The real dialog shows the data module's record and the document's titles; what the user
// changes there never reaches the data module on Cancel.
TEST_F(MainFrameAnalysisLaunchers, StimulusResponseDialogShowsTheRecordAndCancelLeavesIt)
{
    FillRecording();
    CStimRespMeasurementSettings& stored = CDataModuleTestPeer::m_stim_resp_settings(document().DataModule());
    stored.m_stimuli.resize(2);
    stored.m_stimuli[1].m_name = wxT("flash");
    size_t shown = 0;
    unsigned channels = 0;
    wxTEST_DIALOG(
        Command(ID_STIMULUS_RESPONSE_CALC), ExpectDriven<CStimulusResponseDialog>([&](CStimulusResponseDialog& d) {
            // Controls are reached by their ids, so the casts hold only while each id belongs to
            // the control type named here.
            auto* list = static_cast<wxListBox*>(d.FindWindow(CStimulusResponseDialog::ID_STIM_LIST));
            shown = list->GetCount();
            channels = static_cast<wxChoice*>(d.FindWindow(CStimulusResponseDialog::ID_RESP_CHANNEL))->GetCount();
            // Presses Add inside the dialog before cancelling. If the dialog edited the data
            // module directly, the count checked at the end would be 3, not 2.
            wxCommandEvent add(wxEVT_BUTTON, CStimulusResponseDialog::ID_STIM_ADD);
            d.ProcessWindowEvent(add);
            return wxID_CANCEL;
        }));
    EXPECT_EQ(shown, 2u);
    std::map<int, wxString> titles;
    document().GetChTitlesMap(titles);
    // The channel choice must offer one entry for each title the document gives.
    EXPECT_EQ(channels, titles.size());
    EXPECT_EQ(document().DataModule().GetStimRespSettings().m_stimuli.size(), 2u);
}

// The dialog works on the open document; after OK the file comes from the frame's chooser,
// with the overwrite question on, and the export writes it without a word. Cancel in
// either place writes nothing.
TEST_F(MainFrameAnalysisLaunchers, RRIntervalExportShowsItsDialogAndTheCodeOfItsExport)
{
    FillRecording();
    for (const zvotest::DialogThenChooserRun& run : zvotest::DialogThenChooserRuns()) {
        SCOPED_TRACE(testing::Message() << "dialog " << run.dialog_answer << ", chooser " << run.choose);
        environment.chooser.AnswerOnly(run.choose, environment.Cwd(), wxT("rr.csv"));
        DialogRecord boxes;
        // Only the address is kept, for comparison after the dialog has closed.
        CPlxDocument* bound = nullptr;
        wxString title;
        wxTEST_DIALOG(Command(ID_EXPORT_RR_INTERVAL),
                      ExpectDriven<CRRIntervalExportDialog>([&](CRRIntervalExportDialog& d) {
                          bound = d.m_doc;
                          title = d.GetTitle();
                          return run.dialog_answer;
                      }),
                      ExpectBox(&boxes, wxOK).Optional());
        EXPECT_EQ(title, "RR Interval Export Dialog");
        EXPECT_EQ(bound, &document());
        ASSERT_EQ(environment.chooser.requests.size(), run.requests);
        if (run.requests) {
            const CMainFrame::FileChooserRequest& request = environment.chooser.requests[0];
            EXPECT_EQ(request.message, "Choose a file");
            EXPECT_EQ(request.wildcard, "Comma Separated Text File (*.csv)|*.csv");
            // Tests the single flag, so other style bits may be set as well.
            EXPECT_TRUE(request.style & wxFD_OVERWRITE_PROMPT);
            EXPECT_TRUE(request.file_name.EndsWith(wxT("_RR")));
        }
        EXPECT_TRUE(boxes.messages.empty());
        // The loop does not delete rr.csv, so a run that expects no file can pass only before a
        // run that writes one.
        EXPECT_EQ(wxFileExists(environment.Cwd() + wxT("/rr.csv")), run.exports);
    }
}

TEST_F(MainFrameAnalysisLaunchers, PaneCommandsShowTheirPaneAndSetItUp)
{
    FillRecording();
    wxAuiManager& panes = frame->GetAuiManager();
    DialogRecord boxes;
    // The recording has no biofeedback score channel: the set-up says so.
    wxTEST_DIALOG(Command(ID_BIOFEEDBACK_CALC), ExpectBox(&boxes, wxOK));
    EXPECT_TRUE(frame->IsBioFeedbackPaneShown());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "No BioFeedback Score Channels Detected.");

    int setups = 0;
    // The hook stands in for the set-up dialog: it counts the call and returns true, since the
    // count is above zero once raised.
    CzvoIMUDisplayGC::InstallSetupDialogHook([&](wxWindow*) { return ++setups > 0; });
    Command(ID_IMU_DISPLAY);
    // Removed straight after the command, because the callback refers to the local counter and
    // would be left with a dead reference once the test ends.
    CzvoIMUDisplayGC::InstallSetupDialogHook(nullptr);
    EXPECT_TRUE(frame->IsIMUPaneShown());
    // One command must bring up the set-up exactly once.
    EXPECT_EQ(setups, 1);

    Command(ID_EEG_VIEW_MONTAGE);
    EXPECT_TRUE(frame->IsEEGPaneShown());
    // The three panes, found by the kind of their window.
    int shown = 0;
    wxAuiPaneInfoArray& all = panes.GetAllPanes();
    for (size_t i = 0; i < all.GetCount(); ++i) {
        wxWindow* window = all[i].window;
        // Panes are recognised by the class of their window, so the check does not depend on pane
        // names. A pane without a window matches none of the three.
        if (dynamic_cast<CBioFeedbackDisplay*>(window) || dynamic_cast<CzvoIMUDisplayGC*>(window) ||
            dynamic_cast<CEEGDisplay*>(window)) {
            EXPECT_TRUE(all[i].IsShown()) << all[i].name;
            ++shown;
        }
    }
    // Fails if one of the kinds is missing and also if a command added a second pane of the same
    // kind.
    EXPECT_EQ(shown, 3);
}

} // namespace
