// The set-up dialogs of the online pressure, vital-signs and metabolic calculations: what
// they show of a record, what OK writes back, what they refuse, and the computed-channel
// records the function set-up writes through them.
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"

#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "COnlineOSBSetupDlg.h"
#include "COnlinePVLoopSetupDlg.h"
#include "COnlineSetupDialog.h"
#include "COnlineThresholdPreview.h"
#include "CPlxDocument.h"
#include "CShownSpinCtrlDouble.h"
#include "CZvoBaseChart.h"
#include "CZvoOnlineCalcData.h"
#include "ConlineMBsetupdlg.h"
#include "ZvoToolCheck.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;

// A recording of one analog channel (mapped index 0, display range 0 to 200) shown whole,
// with further analog channels in use titled as given (mapped 1, 2, ...; no display
// channel of their own).
struct TitledRecording
{
    // Prepares the document in a fixed order: show the recording, title the channels, then set the
    // display range. The added channels are copies of the first record made before that range is
    // set, so the range of 0 to 200 is given to mapped 0 alone. Without titles the loop does
    // nothing and the recording keeps its one channel.
    explicit TitledRecording(std::vector<wxString> titles = {}) : memory({{1000, 2000}})
    {
        memory.Show(0, 2);
        CAcquisitionSettings& settings = memory.doc.DataModule().GetAcquisitionSettings();
        for (size_t k = 0; k < titles.size(); ++k) {
            // The list grows by one copy of the first record whenever it is too short for the next
            // title, so the position of a title is also the mapped index of its channel. Mode 0
            // puts that channel in use, which is needed for it to be offered.
            if (settings.m_ain_calibration.size() <= k)
                settings.m_ain_calibration.push_back(settings.m_ain_calibration[0]);
            settings.m_ain_calibration[k].m_mode_index = 0;
            settings.m_ain_calibration[k].SetTitle(titles[k]);
        }
        channel = memory.doc.FindDsplChannelByMappedIndex(0);
        // The range is written to the units record first and the display channel is told
        // afterwards, so that it takes over the new values.
        if (channel && channel->m_units_settings) {
            channel->m_units_settings->m_display_max = 200;
            channel->m_units_settings->m_display_min = 0;
            channel->OnChannelSettingsChanged();
        }
    }
    // Returns the document's own record and not a copy. Tests change it before opening a dialog on
    // it, and let the dialog write to a separate copy so that the two can be told apart.
    CZvoOnlineCalcData& Record(int index) { return memory.doc.DataModule().GetOnlineData(index); }
    // Gives the record's address. The tests compare it with the stored units pointers, so they
    // check which channel's record was taken and not merely that the contents agree.
    CChannelUnitsSettings* Units(int mapped)
    {
        return memory.doc.DataModule().GetAcquisitionSettings().GetChannelUnitsSettings(mapped);
    }

    zvotest::MemoryBlocksDocument memory;
    // Points into the document held by memory and owns nothing. It stays null when mapped 0 has no
    // display channel.
    CDisplayChannel* channel = nullptr;
};

// Each entry carries its mapped channel index in the client data pointer, so the answer is a
// channel and not a list position. An empty selection gives -1, which no channel has.
int Selected(const wxComboBox* box)
{
    const int item = box->GetSelection();
    return item == wxNOT_FOUND ? -1 : static_cast<int>(reinterpret_cast<intptr_t>(box->GetClientData(item)));
}

// Selects the entry carrying the mapped index.
void ChooseChannelByIndex(wxComboBox* box, int mapped)
{
    // An index that is not offered leaves the selection as it was. SetSelection sends no event
    // either, so a test that needs the dialog to react has to send one itself.
    for (unsigned i = 0; i < box->GetCount(); ++i) {
        if (reinterpret_cast<intptr_t>(box->GetClientData(i)) == mapped)
            box->SetSelection(static_cast<int>(i));
    }
}

// The list is walked from the top, so the result is in ascending order whatever order the items
// were chosen in. An item's position is its output number.
std::vector<int32_t> SelectedItems(const wxListBox* list)
{
    std::vector<int32_t> items;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        if (list->IsSelected(static_cast<int>(i)))
            items.push_back(static_cast<int32_t>(i));
    }
    return items;
}

// Counts from zero: 15 gives the outputs 0 to 14, and 0 gives an empty list.
std::vector<int32_t> FirstOutputs(int count)
{
    std::vector<int32_t> outputs;
    for (int i = 0; i < count; ++i)
        outputs.push_back(i);
    return outputs;
}

// A file chooser that answers with a path, or cancels when it is empty, for its lifetime.
class ScriptedChooser
{
public:
    explicit ScriptedChooser(const wxString& answer)
    {
        // The chooser is one setting for the whole main frame class, so two of these objects must
        // not overlap: the end of either would remove the other's answer. The function also keeps
        // this object's address, which is why tests confine each chooser to a block of its own.
        CMainFrame::SetFileChooser([answer, this](wxWindow*, const CMainFrame::FileChooserRequest& request) {
            requests.push_back(request);
            CMainFrame::FileChooserAnswer reply;
            // An empty answer returns the reply as constructed, which counts as Cancel. A path is
            // split at its last slash: "/tmp/lab/run.csv" gives the folder "/tmp/lab" and the file
            // name "run.csv".
            if (!answer.empty()) {
                reply.result = wxID_OK;
                reply.folder = answer.BeforeLast(wxT('/'));
                reply.file_name = answer.AfterLast(wxT('/'));
            }
            return reply;
        });
    }
    // Removing the function here keeps the main frame from calling into an object that no longer
    // exists.
    ~ScriptedChooser() { CMainFrame::SetFileChooser(nullptr); }
    // Kept so that a test can count how often the dialog asked, and with which suggested name and
    // file filter.
    std::vector<CMainFrame::FileChooserRequest> requests;
};

// Selecting from code sends no event, so one is sent by hand after the selection is set. It goes
// to the box's own handler and passes up to the dialog, where choosing position 2 opens the file
// chooser.
void SelectExportMode(wxComboBox* box, int position)
{
    box->SetSelection(position);
    wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
    event.SetInt(position);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

// ---- The pressure-volume loop and blood-pressure set-up.

TEST(OnlinePVLoopSetupDlg, AFreshRecordOpensInPercentModeAndStoresTheMiddle)
{
    TitledRecording recording({wxT("LVP"), wxT("Volume"), wxT("ECG")});
    CZvoOnlineCalcData& record = recording.Record(1);
    record.m_params.clear();
    record.m_channels.clear();
    // The outputs are stored out of order on purpose. They must come back as 0, 3, 5, 19, both as
    // the selection and after OK.
    record.m_values_used = {5, 0, 19, 3};
    COnlinePVLoopSetupDlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 1);
    EXPECT_TRUE(dialog.m_volume_channel->IsShown());
    EXPECT_EQ(dialog.m_calculations_list->GetCount(), 20u);
    EXPECT_EQ(SelectedItems(dialog.m_calculations_list), (std::vector<int32_t>{0, 3, 5, 19}));
    EXPECT_EQ(Selected(dialog.m_pressure_channel), 0);
    EXPECT_EQ(Selected(dialog.m_volume_channel), 0); // mapped 0 is offered
    EXPECT_TRUE(dialog.m_percent_radio->GetValue());
    // The chart's cursor scale runs from -1 to 1, so 0 is the middle and matches the 50 percent
    // stored below.
    EXPECT_EQ(dialog.m_chart->m_cursor_location[0], 0.0f);
    EXPECT_EQ(dialog.m_preview->m_num_points, recording.memory.doc.GetDisplayWindow().m_num_data_points);
    EXPECT_FLOAT_EQ(dialog.m_preview->m_ymax, 200);

    // Volume opened on the same channel as pressure, so it is moved to mapped 1 to make the two
    // stored indexes differ.
    ChooseChannelByIndex(dialog.m_volume_channel, 1);
    CZvoOnlineCalcData copy = record;
    // The null second argument means that no computed channel is being set up, so the record alone
    // is filled.
    dialog.GetDataFromDialog(&copy, nullptr);
    // The first value is the mode, 1.0 for percent and 0.0 for absolute, followed by the two
    // thresholds.
    EXPECT_EQ(copy.m_params, (std::vector<double>{1.0, 50.0, 50.0}));
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(copy.m_values_used, (std::vector<int32_t>{0, 3, 5, 19}));
    EXPECT_EQ(copy.m_type, 1);
    // The units record follows the pressure channel, mapped 0, and not the volume channel chosen
    // last.
    EXPECT_EQ(copy.m_units1, recording.Units(0));
}

TEST(OnlinePVLoopSetupDlg, StoredThresholdsComeBackClampedToTheReachableBand)
{
    // Thresholds are held between 1.25 and 98.75 percent of the range. In percent mode 0.5 becomes
    // 1.25 and 120 becomes 98.75. In absolute mode the same band on 0 to 200 is 2.5 to 197.5,
    // which is where -50 and 400 end up.
    const struct
    {
        std::vector<double> stored;
        bool percent;
        std::vector<double> written;
    } cases[] = {
        {{1.0, 75, 20}, true, {1.0, 75, 20}},        {{1.0, 0.5, 120}, true, {1.0, 1.25, 98.75}},
        {{NAN, 30, 60}, true, {1.0, 30, 60}},    // a mode that is not a number is a percentage
        {{0.0, 150, 40}, false, {0.0, 150, 40}}, // absolute values in the range 0 to 200
        {{0.0, -50, 400}, false, {0.0, 2.5, 197.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored[1]);
        TitledRecording recording({wxT("LVP"), wxT("Volume")});
        CZvoOnlineCalcData& record = recording.Record(1);
        record.m_params = c.stored;
        COnlinePVLoopSetupDlg dialog(nullptr);
        dialog.SetupDialogParameters(&recording.memory.doc, 1);
        EXPECT_EQ(dialog.m_percent_radio->GetValue(), c.percent);
        EXPECT_EQ(dialog.m_absolute_radio->GetValue(), !c.percent);
        CZvoOnlineCalcData copy = record;
        dialog.GetDataFromDialog(&copy, nullptr);
        ASSERT_EQ(copy.m_params.size(), 3u);
        // The mode has to match exactly. The thresholds pass through cursor positions on the chart
        // and back, so they get a small tolerance for rounding.
        EXPECT_EQ(copy.m_params[0], c.written[0]);
        EXPECT_NEAR(copy.m_params[1], c.written[1], 1e-4);
        EXPECT_NEAR(copy.m_params[2], c.written[2], 1e-4);
    }
}

TEST(OnlinePVLoopSetupDlg, AveragingOpensAsStoredAndRefusesNoTimeAtAll)
{
    // A positive average counts cycles, and a negative one is a time in seconds. So -125 opens in
    // time mode as 2 minutes and 5 seconds, and -60 as 1 minute and 0 seconds. In cycle mode the
    // seconds field is hidden and holds 10. Zero opens as a time of 0:00.
    const struct
    {
        int32_t stored;
        int mode;
        int count;
        int seconds;
        bool seconds_shown;
    } cases[] = {
        {10, 0, 10, 10, false},
        {-125, 1, 2, 5, true},
        {-60, 1, 1, 0, true},
        {0, 1, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TitledRecording recording({wxT("LVP")});
        CZvoOnlineCalcData& record = recording.Record(1);
        record.m_average = c.stored;
        COnlinePVLoopSetupDlg dialog(nullptr);
        dialog.SetupDialogParameters(&recording.memory.doc, 1);
        EXPECT_EQ(dialog.m_average_mode->GetSelection(), c.mode);
        EXPECT_EQ(dialog.m_average_count->GetValue(), c.count);
        EXPECT_EQ(dialog.m_average_seconds->GetValue(), c.seconds);
        EXPECT_EQ(dialog.m_average_seconds->IsShown(), c.seconds_shown);
        // A time of 0:00 averages nothing, so Validate shows one message box and returns false.
        // There is nothing to store from a refused dialog, and the remaining checks are left out
        // for this case.
        if (c.stored == 0) {
            DialogRecord boxes;
            bool valid = true;
            wxTEST_DIALOG(valid = dialog.Validate(), ExpectBox(&boxes, wxOK));
            EXPECT_FALSE(valid);
            EXPECT_EQ(boxes.messages.size(), 1u);
            continue;
        }
        EXPECT_TRUE(dialog.Validate());
        CZvoOnlineCalcData copy = record;
        dialog.GetDataFromDialog(&copy, nullptr);
        EXPECT_EQ(copy.m_average, c.stored);
    }
}

TEST(OnlinePVLoopSetupDlg, CyclesCountAtLeastOneAndTimeKeepsTheCountAsMinutes)
{
    TitledRecording recording({wxT("LVP")});
    recording.Record(1).m_average = 4;
    COnlinePVLoopSetupDlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 1);
    // Cycle mode has a minimum of one, so the field turns 0 into 1 by itself. That 1 is then the
    // value carried over into time mode.
    dialog.m_average_count->SetValue(0);
    EXPECT_EQ(dialog.m_average_count->GetValue(), 1);
    dialog.m_average_mode->SetSelection(1);
    // The selection above sent no event, so the dialog is told of the change here; this is what
    // brings up the seconds field.
    wxCommandEvent choice(wxEVT_CHOICE, COnlinePVLoopSetupDlg::ID_PV_AVERAGE_CHOICE);
    dialog.GetEventHandler()->ProcessEvent(choice);
    EXPECT_TRUE(dialog.m_average_seconds->IsShown());
    EXPECT_EQ(dialog.m_average_seconds->GetValue(), 10);
    CZvoOnlineCalcData copy = recording.Record(1);
    dialog.GetDataFromDialog(&copy, nullptr);
    // The count of 1 is now read as minutes and the seconds field holds 10: 1 * 60 + 10 = 70,
    // stored as -70 because times are negative.
    EXPECT_EQ(copy.m_average, -70);
}

// Blood pressure hides the volume channel, offers its 17 outputs and applies at most 17 of
// the stored ones; a computed channel gets the pressure channel, no volume channel, the
// averaging and the three threshold parameters.
TEST(OnlinePVLoopSetupDlg, BloodPressureHasNoVolumeChannelAndSeventeenOutputs)
{
    TitledRecording recording({wxT("Aortic"), wxT("Femoral")});
    CZvoOnlineCalcData& record = recording.Record(3);
    record.m_channels = {1};
    // Nineteen entries in all: 16 and 2, then 0 to 15, then 3. The first seventeen end at 14, so
    // 15 is left out as well as the closing 3. The second 2 is a repeat and selects nothing new.
    std::vector<int32_t> stored = {16, 2};
    for (int i = 0; i < 16; ++i)
        stored.push_back(i);
    stored.push_back(3); // the 19th: ignored
    record.m_values_used = stored;
    // The fourth value has no place in a pressure record, and three parameters are expected back.
    record.m_params = {1.0, 70, 30, 9};
    record.m_average = 5;
    COnlinePVLoopSetupDlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 3);
    EXPECT_FALSE(dialog.m_volume_channel->IsShown());
    EXPECT_EQ(dialog.m_calculations_list->GetCount(), 17u);
    EXPECT_EQ(Selected(dialog.m_pressure_channel), 1);
    EXPECT_EQ(dialog.m_preview->m_ymax, 1.0f); // the pressure channel has no display: 0 to 1
    CZvoOnlineCalcData copy = record;
    CCompChannelSettings entry;
    // Each source gets the marker 7 and the first parameter 1000, so that what the dialog writes
    // can be told from what it leaves alone.
    for (int& channel : entry.m_source_channels)
        channel = 7;
    entry.m_parameters[0] = 1000;
    dialog.GetDataFromDialog(&copy, &entry);
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{1}));
    std::vector<int32_t> applied = FirstOutputs(15); // the first 17 stored: 16, 2 and 0 to 14
    applied.push_back(16);
    EXPECT_EQ(copy.m_values_used, applied);
    EXPECT_EQ(copy.m_type, 3);
    ASSERT_EQ(copy.m_params.size(), 3u);
    EXPECT_NEAR(copy.m_params[1], 70, 1e-4);
    EXPECT_EQ(entry.m_source_channels[0], 1);
    // The second source is the volume channel's place. It is reset to 0 rather than left at 7,
    // while the third source is not touched.
    EXPECT_EQ(entry.m_source_channels[1], 0);
    EXPECT_EQ(entry.m_source_channels[2], 7);
    EXPECT_EQ(entry.m_parameters[0], 1000);
    // The average comes first, then the threshold mode and the two thresholds, the same values as
    // in the record but starting one place further on. The first parameter keeps its 1000.
    EXPECT_EQ(entry.m_parameters[1], 5);
    EXPECT_EQ(entry.m_parameters[2], 1.0);
    EXPECT_NEAR(entry.m_parameters[3], 70, 1e-4);
    EXPECT_NEAR(entry.m_parameters[4], 30, 1e-4);
}

// Choosing "Export to File" asks for the file at once; a typed path counts; "Export to
// File" without any file is refused, as every row would be lost.
TEST(OnlinePVLoopSetupDlg, TheExportFileIsChosenTypedOrRefusedWhenMissing)
{
    TitledRecording recording({wxT("LVP")});
    CZvoOnlineCalcData& record = recording.Record(1);
    record.m_export_file.clear();
    record.m_export_mode = 0;
    COnlinePVLoopSetupDlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 1);
    {
        // Choosing position 2 must ask for a file exactly once. The block ends this chooser before
        // the next one is installed.
        ScriptedChooser cancel{wxString()};
        SelectExportMode(dialog.m_redirect_combo, 2);
        ASSERT_EQ(cancel.requests.size(), 1u);
        EXPECT_EQ(cancel.requests[0].file_name, "Online PVLoop Data");
        EXPECT_EQ(cancel.requests[0].wildcard, "Comma Separated Text File (*.csv)|*.csv");
    }
    // Cancelling the chooser leaves the export mode on 2 but without a file. That combination is
    // possible on screen, so Validate has to catch it.
    EXPECT_EQ(dialog.m_redirect_combo->GetSelection(), 2);
    DialogRecord boxes;
    bool valid = true;
    wxTEST_DIALOG(valid = dialog.Validate(), ExpectBox(&boxes, wxOK));
    EXPECT_FALSE(valid);
    {
        ScriptedChooser chosen(wxT("/tmp/lab/run.csv"));
        SelectExportMode(dialog.m_redirect_combo, 2);
    }
    EXPECT_EQ(dialog.m_export_file_text->GetValue(), "/tmp/lab/run.csv");
    EXPECT_TRUE(dialog.Validate());
    // A path typed after one was chosen replaces it: what OK stores is read from the text field.
    dialog.m_export_file_text->SetValue(wxT("/tmp/lab/typed.csv"));
    CZvoOnlineCalcData copy = record;
    dialog.GetDataFromDialog(&copy, nullptr);
    EXPECT_EQ(copy.m_export_mode, 2);
    EXPECT_EQ(copy.m_export_file, "/tmp/lab/typed.csv");
}

// ---- The vital-signs set-up.

TEST(OnlineOSBSetupDlg, AFreshRecordPreselectsChannelsOneTwoAndThree)
{
    TitledRecording recording({wxT("ECG"), wxT("CO2"), wxT("SpO2"), wxT("Pleth")});
    CZvoOnlineCalcData& record = recording.Record(12);
    record.m_channels.clear();
    record.m_params.clear();
    record.m_values_used = FirstOutputs(10);
    record.m_export_mode = 0;
    record.m_average = 1;
    COnlineOSBSetupDlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 12);
    // With no stored channels the CO2, SpO2 and pulse boxes open on mapped 1, 2 and 3, so the
    // recording needs four channels for the defaults to exist.
    EXPECT_EQ(Selected(dialog.m_co2_channel), 1);
    EXPECT_EQ(Selected(dialog.m_spo2_channel), 2);
    EXPECT_EQ(Selected(dialog.m_pulse_channel), 3);
    EXPECT_EQ(SelectedItems(dialog.m_calculations_list), FirstOutputs(10));
    EXPECT_EQ(dialog.m_average_minutes->GetValue(), 1);
    EXPECT_EQ(dialog.m_threshold->GetValue(), 60);
    EXPECT_EQ(dialog.m_tolerance->GetValue(), 1);
    EXPECT_EQ(dialog.m_redirect_combo->GetSelection(), 0);

    CZvoOnlineCalcData copy = record;
    dialog.GetDataFromDialog(&copy);
    // The record keeps the pulse channel first, then CO2, then SpO2, which differs from the order
    // of the defaults. Pulse 3, CO2 1 and SpO2 2 give {3, 1, 2}. The first units pointer follows
    // pulse and the second follows CO2.
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(copy.m_units1, recording.Units(3));
    EXPECT_EQ(copy.m_units2, recording.Units(1));
    EXPECT_EQ(copy.m_type, 12);
}

// A stored channel the recording no longer has shows the first channel; the others stay.
TEST(OnlineOSBSetupDlg, AStoredChannelNoLongerRecordedShowsTheFirstChannel)
{
    TitledRecording recording({wxT("ECG"), wxT("CO2"), wxT("SpO2"), wxT("Pleth")});
    CZvoOnlineCalcData& record = recording.Record(12);
    // In stored order this is pulse 3, CO2 9 and SpO2 1. Channel 9 does not exist here, so CO2
    // alone falls back to the first channel.
    record.m_channels = {3, 9, 1};
    COnlineOSBSetupDlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 12);
    EXPECT_EQ(Selected(dialog.m_pulse_channel), 3);
    EXPECT_EQ(Selected(dialog.m_co2_channel), 0);
    EXPECT_EQ(Selected(dialog.m_spo2_channel), 1);
    // The missing channel is not added to the list as an extra entry; the four recorded ones
    // remain.
    EXPECT_EQ(dialog.m_co2_channel->GetCount(), 4u);
}

TEST(OnlineOSBSetupDlg, StoredValuesAreShownInTheFieldsRangesAndWrittenBackWhole)
{
    TitledRecording recording({wxT("ECG")});
    CZvoOnlineCalcData& record = recording.Record(12);
    record.m_channels = {0, 9, 0}; // channel 9 is not offered: the first channel stands in
    // The dialog edits the second and third values. The threshold 75.9 is cut to 75 and not
    // rounded to 76, and the tolerance of 150 is held to 100. The outer values 4.5 and 8 have no
    // field and must pass through.
    record.m_params = {4.5, 75.9, 150, 8};
    record.m_average = 0;
    record.m_values_used = {7, 2, 4};
    COnlineOSBSetupDlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 12);
    EXPECT_EQ(dialog.m_threshold->GetValue(), 75);
    EXPECT_EQ(dialog.m_tolerance->GetValue(), 100);
    EXPECT_EQ(dialog.m_average_minutes->GetValue(), 1);
    EXPECT_EQ(Selected(dialog.m_co2_channel), 0);
    CZvoOnlineCalcData copy = record;
    dialog.GetDataFromDialog(&copy);
    EXPECT_EQ(copy.m_params, (std::vector<double>{4.5, 75, 100, 8}));
    EXPECT_EQ(copy.m_average, 1);
    EXPECT_EQ(copy.m_values_used, (std::vector<int32_t>{2, 4, 7}));

    // Two values are too few for the fields, so both open with their defaults, 60 and 1, and the
    // stored 9 is not used as a threshold.
    record.m_params = {3, 9};
    COnlineOSBSetupDlg short_params(nullptr);
    short_params.SetupDialogParameters(&recording.memory.doc, 12);
    // This copy still holds the four values written above, and the second and third are replaced
    // while 4.5 and 8 stay. The fresh copy further down has two values, so it is lengthened to
    // four and its last one becomes 0.
    short_params.GetDataFromDialog(&copy);
    EXPECT_EQ(copy.m_params, (std::vector<double>{4.5, 60, 1, 8}));
    CZvoOnlineCalcData fresh = record;
    short_params.GetDataFromDialog(&fresh);
    EXPECT_EQ(fresh.m_params, (std::vector<double>{3, 60, 1, 0}));
}

// A channel box left without a selection stores channel 0, never an index no channel has,
// and the units record follows that channel.
TEST(OnlineOSBSetupDlg, ChannelBoxesWithoutASelectionStoreTheFirstChannel)
{
    TitledRecording recording({wxT("ECG"), wxT("CO2"), wxT("SpO2"), wxT("Pleth")});
    COnlineOSBSetupDlg vital(nullptr);
    vital.SetupDialogParameters(&recording.memory.doc, 12);
    COnlinePVLoopSetupDlg pressure(nullptr);
    pressure.SetupDialogParameters(&recording.memory.doc, 1);
    for (wxComboBox* box : {vital.m_pulse_channel, vital.m_co2_channel, vital.m_spo2_channel,
                            pressure.m_pressure_channel, pressure.m_volume_channel}) {
        // With a single entry there would be little to tell apart, so each box must offer several
        // channels before its selection is cleared.
        ASSERT_GT(box->GetCount(), 1u);
        box->SetSelection(wxNOT_FOUND);
    }
    // The copy is reused for the pressure dialog after being refilled from record 1, so nothing
    // written by the vital-signs dialog can satisfy the later checks.
    CZvoOnlineCalcData copy = recording.Record(12);
    vital.GetDataFromDialog(&copy);
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(copy.m_units1, recording.Units(0));
    EXPECT_EQ(copy.m_units2, recording.Units(0));
    copy = recording.Record(1);
    pressure.GetDataFromDialog(&copy, nullptr);
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(copy.m_units1, recording.Units(0));
}

TEST(OnlineOSBSetupDlg, ExportToFileWithoutAFileIsRefused)
{
    TitledRecording recording({wxT("ECG")});
    COnlineOSBSetupDlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 12);
    {
        // The vital-signs set-up asks for the file in the same way but suggests a name of its own.
        // After Cancel, mode 2 has no file and must be refused until a path is typed.
        ScriptedChooser cancel{wxString()};
        SelectExportMode(dialog.m_redirect_combo, 2);
        ASSERT_EQ(cancel.requests.size(), 1u);
        EXPECT_EQ(cancel.requests[0].file_name, "Online OSB Data");
    }
    DialogRecord boxes;
    bool valid = true;
    wxTEST_DIALOG(valid = dialog.Validate(), ExpectBox(&boxes, wxOK));
    EXPECT_FALSE(valid);
    dialog.m_export_file_text->SetValue(wxT("/tmp/osb.csv"));
    EXPECT_TRUE(dialog.Validate());
}

// ---- The export row of the pressure and vital-signs set-ups.

void StoreDialog(COnlineOSBSetupDlg& dialog, CZvoOnlineCalcData& record)
{
    // The set-ups take different arguments in GetDataFromDialog. These overloads give them one
    // name, so that a template can store any of them. They must be declared ahead of the templates
    // that call them, or the name would not be found there.
    dialog.GetDataFromDialog(&record);
}

void StoreDialog(COnlinePVLoopSetupDlg& dialog, CZvoOnlineCalcData& record)
{
    dialog.GetDataFromDialog(&record, nullptr);
}

// The stored mode shows held to the three choices and the stored file as it is; a browse
// the user cancels leaves the file; OK writes the row back, a box without a selection as
// no export.
template <typename Dialog> void ExpectExportRowRoundTrip(int online_index, int browse_id)
{
    struct Case
    {
        int32_t stored_mode;
        const char* file;
        int shown;
    };
    // Modes are held to 0 to 2: 5 shows as 2 and -3 as 0. The file is shown whatever the mode, as
    // in the third case, where mode 1 still carries "journal.csv".
    const Case cases[] = {{5, "/tmp/lab/far.csv", 2}, {-3, "", 0}, {1, "journal.csv", 1}, {2, "/tmp/b.csv", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "online " << online_index << ", stored mode " << c.stored_mode);
        TitledRecording recording({wxT("LVP"), wxT("Volume")});
        CZvoOnlineCalcData& record = recording.Record(online_index);
        record.m_export_mode = c.stored_mode;
        record.m_export_file = wxString::FromUTF8(c.file);
        Dialog dialog(nullptr);
        dialog.SetupDialogParameters(&recording.memory.doc, online_index);
        EXPECT_EQ(dialog.m_redirect_combo->GetSelection(), c.shown);
        EXPECT_EQ(dialog.m_export_file_text->GetValue(), c.file);
        {
            ScriptedChooser cancel{wxString()};
            // The browse button is a second way to the chooser, apart from selecting the export
            // mode. Its event is sent straight to the dialog under the button's id.
            wxCommandEvent browse(wxEVT_BUTTON, browse_id);
            dialog.GetEventHandler()->ProcessEvent(browse);
            EXPECT_EQ(cancel.requests.size(), 1u);
        }
        EXPECT_EQ(dialog.m_export_file_text->GetValue(), c.file);
        CZvoOnlineCalcData copy = record;
        StoreDialog(dialog, copy);
        // OK stores the mode as shown, so an out-of-range 5 in the record is written back as 2.
        EXPECT_EQ(copy.m_export_mode, c.shown);
        EXPECT_EQ(copy.m_export_file, c.file);
        // The copy now holds the mode of the previous store. Clearing the selection and storing
        // again must replace it with 0 and not leave it standing.
        dialog.m_redirect_combo->SetSelection(wxNOT_FOUND);
        StoreDialog(dialog, copy);
        EXPECT_EQ(copy.m_export_mode, 0);
    }
}

TEST(OnlineSetupExportRow, ShowsTheStoredModeAndFileAndWritesThemBack)
{
    ExpectExportRowRoundTrip<COnlineOSBSetupDlg>(12, COnlineOSBSetupDlg::ID_EXPORT_FILE_BUTTON);
    ExpectExportRowRoundTrip<COnlinePVLoopSetupDlg>(1, COnlinePVLoopSetupDlg::ID_EXPORT_FILE_BUTTON);
    // The pressure dialog runs twice because online index 1 opens it for the loop and index 3 for
    // blood pressure, and both have the row.
    ExpectExportRowRoundTrip<COnlinePVLoopSetupDlg>(3, COnlinePVLoopSetupDlg::ID_EXPORT_FILE_BUTTON);
}

// ---- What every online set-up does alike.

void StoreDialog(ConlineMBsetupdlg& dialog, CZvoOnlineCalcData& record)
{
    dialog.GetDataFromDialog(&record, nullptr);
}

template <class Dialog> std::unique_ptr<COnlineSetupDialog> MakeSetUp()
{
    // Returns the dialog as its base class, so that one loop can hold set-ups of different
    // classes. A null parent gives a window without an owner, which the unique_ptr deletes.
    return std::make_unique<Dialog>(nullptr);
}

template <class Dialog> void OpenSetUp(COnlineSetupDialog& dialog, CPlxDocument* document, int index)
{
    // The cast is unchecked. It holds because SetUpKindOf fills a kind's make, open and store
    // functions from one and the same dialog class; mixing them between kinds would be undefined
    // behaviour.
    static_cast<Dialog&>(dialog).SetupDialogParameters(document, index);
}

template <class Dialog> void StoreSetUp(COnlineSetupDialog& dialog, CZvoOnlineCalcData& record)
{
    StoreDialog(static_cast<Dialog&>(dialog), record);
}

// One row of a table that lets the shared tests run over each set-up. The function pointers hide
// the dialog class, while the plain fields say what the tests should expect of it.
struct SetUpKind
{
    const char* name;
    int index;
    unsigned outputs;
    bool exports;
    std::unique_ptr<COnlineSetupDialog> (*make)();
    void (*open)(COnlineSetupDialog&, CPlxDocument*, int);
    void (*store)(COnlineSetupDialog&, CZvoOnlineCalcData&);
};

template <class Dialog> SetUpKind SetUpKindOf(const char* name, int index, unsigned outputs, bool exports)
{
    return {name, index, outputs, exports, &MakeSetUp<Dialog>, &OpenSetUp<Dialog>, &StoreSetUp<Dialog>};
}

// Each online set-up with the online index it opens, its number of outputs and whether it
// has the export row.
std::vector<SetUpKind> SetUpKinds()
{
    return {SetUpKindOf<COnlineOSBSetupDlg>("vital signs", 12, 10, true),
            SetUpKindOf<COnlinePVLoopSetupDlg>("pressure-volume loop", 1, 20, true),
            SetUpKindOf<COnlinePVLoopSetupDlg>("blood pressure", 3, 17, true),
            SetUpKindOf<ConlineMBsetupdlg>("breath by breath", 10, 13, false),
            SetUpKindOf<ConlineMBsetupdlg>("mixing chamber", 11, 19, false)};
}

// Opening again shows the outputs once, with the stored ones chosen; OK writes the outputs
// chosen now, the calculation's type and, for a set-up without the export row, no export.
// Opened on no document, a set-up forgets the one before and offers no outputs.
TEST(OnlineSetupDialog, ReopeningOffersTheOutputsOnceAndOKStoresTheChosenOnes)
{
    for (const SetUpKind& kind : SetUpKinds()) {
        SCOPED_TRACE(kind.name);
        TitledRecording recording({wxT("LVP"), wxT("CO2"), wxT("O2")});
        CZvoOnlineCalcData& record = recording.Record(kind.index);
        record.m_values_used = {2, 0};
        // Mode 1 is stored even for the set-ups without an export row. That is how the test sees
        // that they write 0 on OK instead of passing the old mode on.
        record.m_export_mode = 1;
        const std::unique_ptr<COnlineSetupDialog> dialog = kind.make();
        // Opened twice in a row without storing: a list that was appended to instead of rebuilt
        // would show twice the number of outputs.
        kind.open(*dialog, &recording.memory.doc, kind.index);
        kind.open(*dialog, &recording.memory.doc, kind.index);
        EXPECT_EQ(dialog->m_document, &recording.memory.doc);
        EXPECT_EQ(dialog->m_calculations_list->GetCount(), kind.outputs);
        EXPECT_EQ(SelectedItems(dialog->m_calculations_list), (std::vector<int32_t>{0, 2}));

        // The stored outputs are cleared, then the last output and output 1 are chosen, in
        // descending order. For the ten vital signs, 9 and then 1 are stored as {1, 9}.
        dialog->m_calculations_list->DeselectAll();
        dialog->m_calculations_list->SetSelection(static_cast<int>(kind.outputs) - 1);
        dialog->m_calculations_list->SetSelection(1);
        CZvoOnlineCalcData copy = record;
        // An impossible type is put in first, so the check below proves that OK writes the type
        // and does not merely leave the one already there.
        copy.m_type = -1;
        kind.store(*dialog, copy);
        EXPECT_EQ(copy.m_values_used, (std::vector<int32_t>{1, static_cast<int32_t>(kind.outputs) - 1}));
        EXPECT_EQ(copy.m_type, kind.index);
        EXPECT_EQ(copy.m_export_mode, kind.exports ? 1 : 0);
        // A set-up without the row has no combo at all, so code shared between the set-ups must
        // test this pointer before using it.
        EXPECT_EQ(dialog->m_redirect_combo != nullptr, kind.exports);

        // The dialog still holds the previous document and its outputs at this point. Opening it
        // on null must drop both, so that no pointer to a former document remains.
        kind.open(*dialog, nullptr, kind.index);
        EXPECT_EQ(dialog->m_document, nullptr);
        EXPECT_EQ(dialog->m_calculations_list->GetCount(), 0u);
    }
}

// The export file is followed from the record opened, through the file chosen, to the file
// OK writes, in every set-up with an export row; a chooser the user cancels changes nothing.
TEST(OnlineSetupDialog, TheExportPathFollowsTheRecordTheChooserAndOK)
{
    for (const SetUpKind& kind : SetUpKinds()) {
        if (!kind.exports)
            continue;
        SCOPED_TRACE(kind.name);
        TitledRecording recording({wxT("LVP"), wxT("Volume")});
        CZvoOnlineCalcData& record = recording.Record(kind.index);
        record.m_export_mode = 2;
        record.m_export_file = wxT("/tmp/lab/stored.csv");
        const std::unique_ptr<COnlineSetupDialog> dialog = kind.make();
        kind.open(*dialog, &recording.memory.doc, kind.index);
        // The path is kept in the dialog as well as in the text field. The checks follow it step
        // by step: stored, unchanged by Cancel, chosen, and finally typed.
        EXPECT_EQ(dialog->m_export_path, "/tmp/lab/stored.csv");
        {
            ScriptedChooser cancel{wxString()};
            SelectExportMode(dialog->m_redirect_combo, 2);
            EXPECT_EQ(cancel.requests.size(), 1u);
        }
        EXPECT_EQ(dialog->m_export_path, "/tmp/lab/stored.csv");
        {
            // Mode 2 is already selected, yet selecting it again asks once more, which lets a user
            // replace the file.
            ScriptedChooser chosen(wxT("/tmp/lab/chosen.csv"));
            SelectExportMode(dialog->m_redirect_combo, 2);
        }
        EXPECT_EQ(dialog->m_export_path, "/tmp/lab/chosen.csv");
        dialog->m_export_file_text->SetValue(wxT("/tmp/lab/typed.csv"));
        CZvoOnlineCalcData copy = record;
        kind.store(*dialog, copy);
        EXPECT_EQ(copy.m_export_file, "/tmp/lab/typed.csv");
        EXPECT_EQ(dialog->m_export_path, "/tmp/lab/typed.csv");
    }
}

// A stored volume channel the recording no longer has shows the second channel (the first
// is the pressure's); the pressure channel falls back to the first.
TEST(OnlinePVLoopSetupDlg, ChannelsNoLongerRecordedFallBackToTheFirstTwo)
{
    TitledRecording recording({wxT("LVP"), wxT("Volume"), wxT("ECG")});
    CZvoOnlineCalcData& record = recording.Record(1);
    // Neither channel exists here. Pressure falls back to mapped 0 and volume to mapped 1, unlike
    // a record with no channels at all, which opens with both on 0.
    record.m_channels = {9, 8};
    COnlinePVLoopSetupDlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 1);
    EXPECT_EQ(Selected(dialog.m_pressure_channel), 0);
    EXPECT_EQ(Selected(dialog.m_volume_channel), 1);

    // With one channel there is no second to fall back to, so volume must settle for mapped 0
    // instead of staying empty.
    TitledRecording single;
    single.Record(1).m_channels = {9, 8};
    COnlinePVLoopSetupDlg alone(nullptr);
    alone.SetupDialogParameters(&single.memory.doc, 1);
    ASSERT_EQ(alone.m_volume_channel->GetCount(), 1u);
    EXPECT_EQ(Selected(alone.m_volume_channel), 0);
}

// ---- The metabolic set-up.

TEST(ConlineMBsetupdlg, AFreshBreathByBreathRecordGuessesTheChannelsAndStoresTheDefaults)
{
    // Each title hints at one kind of channel: "Flow Vol" is taken as the volume, and the other
    // two as their gases.
    TitledRecording recording({wxT("Flow Vol"), wxT("CO2"), wxT("O2")});
    CZvoOnlineCalcData& record = recording.Record(10);
    record.m_channels.clear();
    record.m_params.clear();
    record.m_values_used = FirstOutputs(13);
    // Five widths are stored for thirteen outputs. The five keep their 50, and the eight that are
    // missing are filled in with 100.
    record.m_widths.assign(5, 50);
    record.m_export_mode = 1;
    ConlineMBsetupdlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 10);
    EXPECT_EQ(Selected(dialog.m_volume_channel), 0);
    EXPECT_EQ(Selected(dialog.m_co2_channel), 1);
    EXPECT_EQ(Selected(dialog.m_o2_channel), 2);
    EXPECT_TRUE(dialog.m_percent_radio->IsShown());
    EXPECT_EQ(dialog.m_calculations_list->GetCount(), 13u);
    CZvoOnlineCalcData copy = record;
    dialog.GetDataFromDialog(&copy, nullptr);
    // The record's order is O2, CO2, volume, so the boxes showing 2, 1 and 0 are stored as {2, 1,
    // 0}.
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{2, 1, 0}));
    // The size is asserted first because the loop below reads seven values. The first three have
    // the same layout as in the pressure set-up: the mode and two thresholds, with 50 percent as
    // the default.
    ASSERT_EQ(copy.m_params.size(), 7u);
    const std::vector<double> expected = {1.0, 50, 50, 21, 0.04, 100, 10};
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(copy.m_params[k], expected[k], 1e-9) << k;
    EXPECT_EQ(copy.m_widths, (std::vector<int32_t>{50, 50, 50, 50, 50, 100, 100, 100, 100, 100, 100, 100, 100}));
    EXPECT_EQ(copy.m_export_mode, 0);
    EXPECT_EQ(copy.m_type, 10);
    // Here the units record follows the CO2 channel, mapped 1, which is also the channel the
    // thresholds refer to.
    EXPECT_EQ(copy.m_units1, recording.Units(1));
}

// Channels whose titles say nothing are chosen by their units; a box that no channel fits
// stays empty, says so, and stores no channel, so the calculation reads no other channel as
// its gas (the pulse oximeter's channels alone give no gas at all).
TEST(ConlineMBsetupdlg, ChannelsByUnitsAndEmptyBoxesSayWhatIsMissing)
{
    // A plain "%" does not count as a gas, so the first case finds nothing. In the second, "%O2"
    // at 1 and "%CO2" at 2 are taken, while "mV" and "mmHg" do not fit the volume. In the third,
    // "L" at 1 is the volume and the record becomes {2, 0, 1}.
    const struct
    {
        const char* what;
        std::vector<wxString> units;
        std::vector<int32_t> channels; // O2, CO2, volume
        const char* missing;
    } cases[] = {
        {"the pulse oximeter alone",
         {wxT("mV"), wxT("%")},
         {-1, -1, -1},
         "No O2 channel\nNo CO2 channel\nNo volume channel"},
        {"a gas module without a volume",
         {wxT("mV"), wxT("%O2"), wxT("%CO2"), wxT("mmHg")},
         {1, 2, -1},
         "No volume channel"},
        {"every kind", {wxT("%CO2"), wxT("L"), wxT("%O2")}, {2, 0, 1}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The titles carry no hint on purpose: "Raw Ch 1" and so on leave the units as the one
        // thing to choose by. The units must be set before the dialog opens, since it picks its
        // channels then.
        std::vector<wxString> titles;
        for (size_t k = 0; k < c.units.size(); ++k)
            titles.push_back(wxString::Format(wxT("Raw Ch %zu"), k + 1));
        TitledRecording recording(titles);
        for (size_t k = 0; k < c.units.size(); ++k)
            recording.Units(static_cast<int>(k))->m_units = c.units[k];
        CZvoOnlineCalcData& record = recording.Record(10);
        record.m_channels.clear();
        ConlineMBsetupdlg dialog(nullptr);
        dialog.SetupDialogParameters(&recording.memory.doc, 10);
        EXPECT_EQ(dialog.m_missing_text->GetLabel(), wxString::FromUTF8(c.missing));
        CZvoOnlineCalcData copy = record;
        CCompChannelSettings entry;
        dialog.GetDataFromDialog(&copy, &entry);
        EXPECT_EQ(copy.m_channels, c.channels);
        // Without a CO2 channel there is no units record to point at, so the pointer must be null
        // and not that of another channel.
        EXPECT_EQ(copy.m_units1, c.channels[1] < 0 ? nullptr : recording.Units(c.channels[1]));
        // The online record may hold -1 for a missing channel, but the computed channel's sources
        // may not. The same empty box therefore gives two different values.
        for (int k = 0; k < 3; ++k)
            EXPECT_GE(entry.m_source_channels[k], 0) << "a computed channel's source names a channel";
    }
    // Choosing a channel for an empty box takes its line away.
    TitledRecording recording({wxT("Raw Ch 1"), wxT("Raw Ch 2")});
    ConlineMBsetupdlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 11);
    ChooseChannelByIndex(dialog.m_volume_channel, 1);
    // Choosing from code does not notify the dialog, so the event is sent by hand; the
    // missing-channel text is worked out again in response. The lines for O2 and CO2 stay.
    wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.m_volume_channel->GetId());
    chosen.SetEventObject(dialog.m_volume_channel);
    dialog.GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(dialog.m_missing_text->GetLabel(), "No O2 channel\nNo CO2 channel");
}

// The mixing chamber shows no preview, counts seconds, keeps the channels its subject set-up
// added after the first three, and keeps the fields to what they show.
TEST(ConlineMBsetupdlg, TheMixingChamberKeepsItsFurtherChannelsAndWholeValues)
{
    TitledRecording recording({wxT("a"), wxT("b"), wxT("c"), wxT("d")});
    CDataModule& module = recording.memory.doc.DataModule();
    // The mixing chamber's channels are those of the metabolic analysis.
    module.GetAdvAnalysisTableSettings(4).m_channels = {2, 1, 0, 3, 3, 9, 9, 9, 3};
    CZvoOnlineCalcData& record = recording.Record(11);
    // The fields change four of these values: 0 is raised to the minimum of 1, 20.93 becomes 21,
    // 0.035 becomes 0.04 and 72.8 is cut to 72. The last one, 6, fits and is kept.
    record.m_params = {0, 20.93, 0.035, 72.8, 6};
    // The set-up has nineteen outputs, 0 to 18, so 40 is dropped and the other two are stored in
    // ascending order.
    record.m_values_used = {18, 0, 40};
    ConlineMBsetupdlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 11);
    EXPECT_FALSE(dialog.m_chart->IsShown());
    EXPECT_FALSE(dialog.m_percent_radio->IsShown());
    EXPECT_EQ(dialog.m_calculations_list->GetCount(), 19u);
    EXPECT_EQ(Selected(dialog.m_o2_channel), 2);
    EXPECT_EQ(dialog.m_average->GetValue(), 1);
    EXPECT_EQ(dialog.m_weight->GetValue(), 72);
    ChooseChannelByIndex(dialog.m_volume_channel, 3);
    CZvoOnlineCalcData copy = record;
    CCompChannelSettings entry;
    dialog.GetDataFromDialog(&copy, &entry);
    // The first three entries are O2, CO2 and volume, and volume was moved from 0 to 3. The six
    // that follow have no box in this dialog and must survive unchanged, even the 9s that name no
    // recorded channel.
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{2, 1, 3, 3, 3, 9, 9, 9, 3}));
    ASSERT_EQ(copy.m_params.size(), 5u);
    EXPECT_EQ(copy.m_params[0], 1);
    EXPECT_EQ(copy.m_params[1], 21);
    EXPECT_NEAR(copy.m_params[2], 0.04, 1e-12);
    EXPECT_EQ(copy.m_params[3], 72);
    EXPECT_EQ(copy.m_params[4], 6);
    EXPECT_EQ(copy.m_values_used, (std::vector<int32_t>{0, 18}));
    EXPECT_EQ(copy.m_widths.size(), 19u);
    EXPECT_EQ(copy.m_type, 11);
    // The computed channel lists CO2 before O2, the other way round from the record: sources 1, 2,
    // 3 against channels 2, 1, 3. Code that copies one to the other has to swap the first two.
    EXPECT_EQ(entry.m_source_channels[0], 1);
    EXPECT_EQ(entry.m_source_channels[1], 2);
    EXPECT_EQ(entry.m_source_channels[2], 3);
    EXPECT_EQ(entry.m_extra_parameters, copy.m_params);
}

TEST(ConlineMBsetupdlg, AbsoluteThresholdsFollowTheCO2ChannelsRange)
{
    TitledRecording recording({wxT("CO2 %"), wxT("O2 %"), wxT("Vol")});
    CZvoOnlineCalcData& record = recording.Record(10);
    // The leading 0.0 selects absolute thresholds, so 150 and 50 are values in the CO2 channel's
    // own units.
    record.m_params = {0.0, 150, 50, 21, 0.04, 80, 8};
    ConlineMBsetupdlg dialog(nullptr);
    dialog.SetupDialogParameters(&recording.memory.doc, 10);
    EXPECT_EQ(Selected(dialog.m_co2_channel), 0);
    EXPECT_TRUE(dialog.m_absolute_radio->GetValue());
    // CO2 is mapped 0, whose range is 0 to 200, and the cursors run from -1 to 1. So 150 gives 2 *
    // 150 / 200 - 1 = 0.5, and 50 gives -0.5. The way back turns these positions into the same
    // values again.
    EXPECT_NEAR(dialog.m_chart->m_cursor_location[0], 0.5f, 1e-6);
    EXPECT_NEAR(dialog.m_chart->m_cursor_location[1], -0.5f, 1e-6);
    CZvoOnlineCalcData copy = record;
    dialog.GetDataFromDialog(&copy, nullptr);
    EXPECT_NEAR(copy.m_params[1], 150, 1e-4);
    EXPECT_NEAR(copy.m_params[2], 50, 1e-4);
    EXPECT_EQ(copy.m_params[5], 80);
    EXPECT_EQ(copy.m_params[6], 8);
}

// ---- The function set-up of the online computed channels.

class OnlineFnSetup : public ::testing::Test
{
protected:
    // These tests work on the application's own document, so the online records 1 to 12 are copied
    // before each test and put back afterwards.
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        for (int type = 1; type <= 12; ++type)
            saved[size_t(type)] = doc->DataModule().GetOnlineData(type);
    }
    void TearDown() override
    {
        for (int type = 1; type <= 12; ++type)
            doc->DataModule().GetOnlineData(type) = saved[size_t(type)];
    }
    // Returns settings with a single computed channel of the given category. Its sources are
    // filled with 6 as a marker, which shows later whether a source was written.
    CAcquisitionSettings Settings(int category)
    {
        CAcquisitionSettings settings;
        settings.m_speed = 500;
        CCompChannelSettings entry;
        entry.m_function_type = category;
        entry.m_subtype = 0;
        for (int& channel : entry.m_source_channels)
            channel = 6;
        settings.m_comp_settings.assign(1, entry);
        return settings;
    }
    CPlxDocument* doc = nullptr;
    // Thirteen places for twelve records, so that the online index serves directly as the
    // position. Place 0 is not used.
    std::array<CZvoOnlineCalcData, 13> saved;
};

TEST_F(OnlineFnSetup, CategoriesHundredToHundredThreeOpenTheOnlineSetUps)
{
    // Each category opens one online record: 100 and 101 the pressure dialog on records 1 and 2,
    // and 102 and 103 the metabolic dialog on records 10 and 11. The extra column is how many
    // parameters the entry receives, 7 and 5 for the metabolic ones and none for pressure.
    const struct
    {
        int category;
        int index;
        size_t extra;
    } cases[] = {{100, 1, 0}, {101, 2, 0}, {102, 10, 7}, {103, 11, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        CAcquisitionSettings settings = Settings(c.category);
        // Set before the dialog opens, so the average that reaches the entry's second parameter is
        // a known value.
        doc->DataModule().GetOnlineData(c.index).m_average = 3;
        // Cancel goes first because it must change nothing: the OK round then starts from the same
        // settings, and its results cannot be left over from an earlier confirmation.
        for (int answer : {wxID_CANCEL, wxID_OK}) {
            const CZvoOnlineCalcData before = doc->DataModule().GetOnlineData(c.index);
            bool shown = false;
            // Takes the common base class, so one function can drive both dialogs. It records that
            // it ran, since the other checks alone would not show whether a dialog appeared.
            const auto drive = [&](wxDialog& dialog) {
                shown = true;
                EXPECT_EQ(dialog.GetId(), c.category <= 101 ? 16928 : 10000);
                EXPECT_EQ(dialog.GetTitle(),
                          c.category <= 101 ? "Online Calculation Setup" : "Online Metabolic Calculations Setup");
                return answer;
            };
            // The class of the expected dialog is part of the expectation's type, so it must be
            // fixed at compile time and each class needs a branch of its own.
            if (c.category <= 101) {
                wxTEST_DIALOG(AppResources::OnFnSetup(&settings, 128, nullptr, doc),
                              ExpectDriven<COnlinePVLoopSetupDlg>(drive));
            } else {
                wxTEST_DIALOG(AppResources::OnFnSetup(&settings, 128, nullptr, doc),
                              ExpectDriven<ConlineMBsetupdlg>(drive));
            }
            EXPECT_TRUE(shown);
            const CCompChannelSettings& entry = settings.m_comp_settings[0];
            const CZvoOnlineCalcData& after = doc->DataModule().GetOnlineData(c.index);
            if (answer == wxID_CANCEL) {
                EXPECT_EQ(entry.m_source_channels[0], 6);
                EXPECT_EQ(after.m_type, before.m_type);
                continue;
            }
            EXPECT_EQ(after.m_type, c.index);
            // The set-ups use at most three sources, so the fourth still holds its marker after
            // OK.
            EXPECT_EQ(entry.m_source_channels[3], 6);
            EXPECT_EQ(entry.m_extra_parameters.size(), c.extra);
            if (c.category <= 101)
                EXPECT_EQ(entry.m_parameters[1], 3);
        }
    }
}

} // namespace

namespace {

// What a set-up confirmed is saved with the document, as python3's zipfile reads it, and a
// document opened from the file has the same records.
TEST(OnlineSetupRecords, ASavedDocumentKeepsTheRecordsTheSetUpsWrote)
{
    zvotest::TempDir folder;
    const wxString path = folder.File(wxT("online.zvoset"));
    {
        // The block ends the first recording before the file is examined, so what is read
        // afterwards comes from the file and not from the document in memory.
        TitledRecording recording({wxT("LVP"), wxT("Volume")});
        CZvoOnlineCalcData& record = recording.Record(1);
        COnlinePVLoopSetupDlg dialog(nullptr);
        dialog.SetupDialogParameters(&recording.memory.doc, 1);
        dialog.m_calculations_list->DeselectAll();
        dialog.m_calculations_list->SetSelection(4);
        dialog.m_calculations_list->SetSelection(2);
        dialog.m_redirect_combo->SetSelection(1);
        dialog.m_average_count->SetValue(6);
        ChooseChannelByIndex(dialog.m_volume_channel, 1);
        CZvoOnlineCalcData copy = record;
        dialog.GetDataFromDialog(&copy, nullptr);
        // GetDataFromDialog filled a separate copy. Without handing it to the document here, the
        // file would be saved with the old record.
        recording.memory.doc.DataModule().SetOnlineData(copy, 1);
        ASSERT_EQ(recording.memory.doc.SaveFile(path, true, false), 0);
    }
    // Starts at -1, so the check for 0 below cannot pass unless the tool's result was stored.
    long code = -1;
    const wxArrayString lines =
        zvotest::RunToolCheck(wxT("online_records_check.py"), std::vector<wxString>{path, wxT("PVLOOP")}, code);
    ASSERT_EQ(code, 0) << wxJoin(lines, '\n');
    ASSERT_EQ(lines.size(), 1u);
    // The line holds the average 6, the channels 0 and 1, and the parameters for percent mode with
    // both thresholds at 50. It ends with the outputs, sorted although 4 was chosen before 2.
    // Whatever stands between the two compared ends is not checked.
    EXPECT_TRUE(lines[0].StartsWith(wxT("PVLOOP 1 1 6 | 0 1 | 1.0 50.0 50.0 |"))) << lines[0];
    EXPECT_TRUE(lines[0].EndsWith(wxT("| 2 4"))) << lines[0];

    // A new document with one untitled channel takes the file, so the two channels and the other
    // values checked below must have come from loading.
    TitledRecording reopened;
    bool mismatch = false;
    ASSERT_EQ(reopened.memory.doc.LoadFile(path, mismatch, false, false), 0);
    const CZvoOnlineCalcData& loaded = reopened.Record(1);
    EXPECT_EQ(loaded.m_values_used, (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(loaded.m_export_mode, 1);
    EXPECT_EQ(loaded.m_average, 6);
    EXPECT_EQ(loaded.m_channels, (std::vector<int32_t>{0, 1}));
}

} // namespace
