// The metabolic analysis dialog on a ramp test: its pages and initial values in both modes,
// the channels guessed from titles or taken from the record, the record through the pages
// and back to the type it was bound to, Calculate's rows with the volume correction, the
// results folders, the subject's earlier tests and the report page.
#include "MetabolicRampRecording.h"

#include "CAcquisitionSettings.h"
#include "CMetabolicCalculationsDialog.h"
#include "CMetabolicReport.h"
#include "CMetabolicRowRanges.h"
#include "CNotBuiltReport.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <vector>

namespace {

using Dialog = CMetabolicCalculationsDialog;

// The reference is bound to a static inside the function, which lives until the program ends, so
// it can serve as the default argument of Record.
const std::vector<wxString>& RAMP_TITLES = zvotest::MetabolicRampTitles();

// Unlike a fixture that records in SetUp, this one leaves the document empty. A test calls Record,
// then Store if it wants a stored record, then Open, because binding reads both the channels and
// the record. Make alone gives the dialog in its unbound state.
class MetabolicDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(host, wxSize(800, 600));
        // The window title is later expected to show this name without its folder and extension.
        document.doc.SetFileName(wxT("/lab/ramp test 3.zvo"));
        CNotBuiltReport::ForgetShown();
    }
    void TearDown() override
    {
        delete frame;
        zvotest::Settle();
    }
    void Record(const std::vector<wxString>& titles = RAMP_TITLES)
    {
        // Every input in use and shown, the fifth too.
        zvotest::RecordMetabolicRamp(document, titles, start_time);
    }
    Dialog* Make(int mode)
    {
        auto* dialog = new Dialog(frame, &document.doc, mode);
        // Dialogs of both modes go into the same slot of the frame, so one must be dropped or
        // closed before the next is made.
        frame->SetAnalysisDialog(Dialog::MIXING_CHAMBER_TYPE, dialog);
        return dialog;
    }
    Dialog* Open(int mode)
    {
        Dialog* dialog = Make(mode);
        // Binding fills the channel lists, loads the stored record and remakes the results
        // folders, so everything it should see has to be in the document by now.
        dialog->UpdateDialogWithData(&document.doc);
        return dialog;
    }
    void Store(int type, std::vector<int32_t> channels, std::vector<double> numbers,
               const std::vector<wxString>& texts = {})
    {
        COfflineCalcData record;
        record.m_analysis_type = type;
        record.m_channels = std::move(channels);
        record.m_parameters = std::move(numbers);
        for (const wxString& text : texts)
            record.m_text_parameters.Add(text);
        // The record goes straight into the module's settings under its analysis type; a dialog
        // that is already bound is not told of it.
        document.Module().SetAdvAnalysisTableSettings(type, record);
    }
    static void Click(wxWindow* dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        // The handler runs inside this call, so the checks after a click see its finished work.
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    // The window gone and its slot empty, without storing its record.
    void Drop(Dialog* dialog)
    {
        // The frame gives up its pointer before the window is destroyed, and the pending events
        // are handled before a loop makes the next dialog.
        frame->SetAnalysisDialog(Dialog::MIXING_CHAMBER_TYPE, nullptr);
        dialog->Destroy();
        zvotest::Settle();
    }
    static int Channel(const wxComboBox* combo) { return Dialog::SelectedChannel(combo); }

    // The 250 ms are deliberate: they tell a start time taken from the recording from one kept
    // only to the second.
    wxDateTime start_time{wxDateTime(4, wxDateTime::Mar, 2026, 10, 15, 30, 250)};
    // The document needs the environment's folder and the host needs the document, so these three
    // must stay in this order.
    zvotest::AppEnvironment environment;
    zvotest::TestDocument document{environment.UserFolder()};
    zvotest::DocumentFrameHost host{document.doc};
    CMainFrame* frame = nullptr;
};

TEST_F(MetabolicDialogTest, ThePagesTheirIdsAndInitialValuesInBothModes)
{
    // Nothing is recorded or bound in this test, so the values checked are those the constructor
    // sets, and the two modes differ only where the checks use breaths.
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        Dialog* d = Make(mode);
        const bool breaths = mode == 1;
        EXPECT_EQ(d->GetId(), 11032);
        EXPECT_STREQ(d->GetClassInfo()->GetClassName(), L"CMetabolicCalculationsDialog");
        EXPECT_EQ(d->m_num_parameters, breaths ? 21 : 20);
        EXPECT_EQ(d->m_analysis_type, breaths ? 3 : 4);
        // Bit 18 is set in mode 0 only; the count on the next line makes sure that no other column
        // is masked.
        EXPECT_EQ(d->m_no_value_mask.test(18), !breaths);
        EXPECT_EQ(d->m_no_value_mask.count(), breaths ? 0u : 1u);
        // The mark column is the last one in both modes: 20 of 21 columns and 19 of 20.
        EXPECT_EQ(d->m_ColMark, breaths ? 20 : 19);
        EXPECT_EQ(d->m_ColFeO2, breaths ? 9 : 12);
        EXPECT_EQ(d->m_time_display_mode, 2);
        ASSERT_EQ(d->m_Notebook->GetPageCount(), 5u);
        const char* pages[] = {"Channels", "Settings", "Zones", "Custom Graph", "Report"};
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ(d->m_Notebook->GetPageText(k), pages[k]);
        EXPECT_EQ(d->m_Notebook->GetSelection(), 0);

        // Every control at its id.
        const struct
        {
            // The ids are written as numbers instead of the dialog's constants, so renumbering a
            // constant fails here.
            int id;
            wxWindow* window;
        } ids[] = {
            {10086, d->m_Notebook},
            {10039, d->m_O2ChCombo},
            {10040, d->m_CO2ChCombo},
            {10041, d->m_VolChCombo},
            {10042, d->m_HRChCombo},
            {10043, d->m_EnergyChCombo},
            {10044, d->m_RespRateChCombo},
            {10047, d->m_NameText},
            {10048, d->m_ProtocolText},
            {10049, d->m_AgeSpin},
            {10050, d->m_SexCombo},
            {10051, d->m_AverageSpin},
            {10052, d->m_HeightSpin},
            {10053, d->m_WeightSpin},
            {10054, d->m_InspO2Spin},
            {10055, d->m_InspCO2Spin},
            {10056, d->m_FlowRateSpin},
            {10058, d->m_HeightUnitCombo},
            {10059, d->m_WeightUnitCombo},
            {10060, d->m_ZoneBasisCombo},
            {10062, d->m_CalcATButton},
            {10063, d->m_ATHRText},
            {10064, d->m_DiastolicSpin},
            {10065, d->m_SystolicSpin},
            {10066, d->m_StatusText},
            {10099, d->m_MaxHRSpin},
            {10085, d->m_ResultsPanel},
            {10126, d->m_TemplatePanel},
            {10127, d->m_TemplateTagChoice},
            {10129, d->m_TemplateText},
            {10138, d->m_ReportPanel},
            {10143, d->m_LogoInfoText},
            {10144, d->m_AddressText},
            {10145, d->m_TitleText},
            {10146, d->m_GraphWidthSpin},
            {10147, d->m_SectionList},
            {10148, d->m_PreText},
            {10149, d->m_SideText},
            {10150, d->m_PostText},
            {10091, d->m_CustomTitleText[0]},
            {10092, d->m_CustomTitleText[1]},
            {10093, d->m_CustomXChoice[0]},
            {10095, d->m_CustomXChoice[1]},
            {10094, d->m_CustomYSheet[0]},
            {10096, d->m_CustomYSheet[1]},
            {10009, d->m_cycle_list},
            {10057, d->m_results_text},
        };
        for (const auto& entry : ids) {
            // A missing control ends the test here, before the next line would read through a null
            // pointer.
            ASSERT_NE(entry.window, nullptr) << entry.id;
            EXPECT_EQ(entry.window->GetId(), entry.id);
        }
        for (int z = 0; z < 5; ++z) {
            // Each kind of zone control has five consecutive ids: colours from 10101, minima from
            // 10106, maxima from 10111. Zone 4 thus has 10105, 10110 and 10115, and a sixth zone
            // would run into the next kind.
            EXPECT_EQ(d->m_ZoneMinPctSpin[size_t(z)]->GetId(), 10106 + z);
            EXPECT_EQ(d->m_ZoneMaxPctSpin[size_t(z)]->GetId(), 10111 + z);
            EXPECT_EQ(d->m_ZoneColourButton[size_t(z)]->GetId(), 10101 + z);
            EXPECT_EQ(d->m_ZoneMinPctSpin[size_t(z)]->GetValue(), 0);
            EXPECT_EQ(d->m_ZoneMaxPctSpin[size_t(z)]->GetValue(), 0);
            // With both percentages at 0 the label is a single 0, not a range such as "0 to 0".
            EXPECT_EQ(d->m_ZoneRangeText[size_t(z)]->GetLabel(), "0");
        }
        const wxColour colours[5] = {{0, 0, 255}, {0, 149, 0}, {255, 255, 0}, {255, 128, 0}, {255, 0, 0}};
        for (size_t z = 0; z < 5; ++z) {
            EXPECT_EQ(d->m_ZoneColour[z], colours[z]);
            // The colour is held twice, in the array and as the button's background, and the two
            // have to agree.
            EXPECT_EQ(d->m_ZoneColourButton[z]->GetBackgroundColour(), colours[z]);
        }

        // The initial values.
        EXPECT_EQ(d->m_AgeSpin->GetValue(), 30);
        EXPECT_EQ(d->m_SexCombo->GetValue(), "Male");
        EXPECT_EQ(d->m_AverageSpin->GetValue(), 30);
        EXPECT_EQ(d->m_HeightSpin->GetValue(), 160);
        EXPECT_EQ(d->m_HeightUnitCombo->GetValue(), "Height (cm)");
        EXPECT_EQ(d->m_WeightSpin->GetValue(), 80);
        EXPECT_EQ(d->m_WeightUnitCombo->GetValue(), "Weight (kg)");
        EXPECT_EQ(d->m_MaxHRSpin->GetValue(), 200);
        EXPECT_NEAR(d->m_InspO2Spin->GetValue(), 20.9, 1e-9);
        EXPECT_NEAR(d->m_InspCO2Spin->GetValue(), 0.04, 1e-9);
        // The text is checked besides the number, since a spin control with too few digits would
        // hold 0.04 but show it rounded.
        EXPECT_EQ(d->m_InspCO2Spin->GetTextValue(), "0.04");
        EXPECT_NEAR(d->m_FlowRateSpin->GetValue(), 100.0, 1e-9);
        EXPECT_EQ(d->m_SystolicSpin->GetValue(), 0);
        EXPECT_EQ(d->m_DiastolicSpin->GetValue(), 0);
        EXPECT_EQ(d->m_ZoneBasisCombo->GetValue(), "Use maximum Heart Rate for determining Zones");
        EXPECT_EQ(d->m_ZoneHeaderText->GetLabel(), "% of max Heart Rate");
        EXPECT_EQ(d->m_GraphWidthSpin->GetValue(), 400);
        EXPECT_EQ(d->m_TitleText->GetValue(), "Fitness Assessment Report");
        EXPECT_EQ(d->m_CustomTitleText[0]->GetValue(), "Custom Graph1");
        EXPECT_EQ(d->m_CustomTitleText[1]->GetValue(), "Custom Graph 2");
        EXPECT_EQ(d->m_CustomXChoice[0]->GetStringSelection(), "Time");
        EXPECT_EQ(d->m_TemplateTagChoice->GetCount(), 26u);
        EXPECT_EQ(d->m_TemplateTagChoice->GetString(25), "Graph: Trend VCO2Max");
        EXPECT_EQ(d->m_ATHRText->GetLabel(), "");

        // The mode's rows, the hidden panels and the empty lists.
        EXPECT_EQ(d->m_RespRateChCombo->IsShown(), !breaths);
        // IsShown gives the control's own flag whatever its parents do, so the check works on
        // pages that are not in front. The flow rate belongs to mode 1, the respiration channel to
        // mode 0.
        EXPECT_EQ(d->m_FlowRateSpin->IsShown(), breaths);
        EXPECT_FALSE(d->m_ResultsPanel->IsShown());
        EXPECT_FALSE(d->m_TemplatePanel->IsShown());
        EXPECT_FALSE(d->m_results_text->IsShown());
        EXPECT_TRUE(d->m_CalcATButton->IsShown());
        // The channel lists stay empty until the dialog is bound, as their entries come from the
        // recording.
        for (wxComboBox* combo : {d->m_O2ChCombo, d->m_CO2ChCombo, d->m_VolChCombo, d->m_HRChCombo})
            EXPECT_EQ(combo->GetCount(), 0u);
        EXPECT_EQ(d->m_cycle_list->GetCount(), 0u);
        EXPECT_EQ(d->m_cycle_list->GetSize().GetWidth(), 100);
        Drop(d);
    }
}

// A gas role goes to the channel its title names, else to one whose units are of its kind,
// else to none: an empty list, never another channel read as the gas.
TEST_F(MetabolicDialogTest, BindingGuessesTheChannelsByTitleThenByUnits)
{
    const struct
    {
        const char* what;
        std::vector<wxString> titles;
        std::vector<wxString> units;
        // The channel expected for each role, counted from 0. In the second case "Rate" is the
        // third title, so the heart rate is 2, and "Watt" the first, so the energy is 0. In the
        // third case a bare "%" does not pass for a gas, nor "L/s" for a volume. In the fourth the
        // units alone place O2 at 3, CO2 at 1 and the volume at 4.
        int o2, co2, volume, heart_rate, energy;
    } cases[] = {
        {"each by its title", RAMP_TITLES, {}, 0, 1, 2, 3, 4},
        {"titles in another order", {wxT("Watt"), wxT("Vol"), wxT("Rate"), wxT("CO2"), wxT("O2")}, {}, 4, 3, 1, 2, 0},
        {"no title or unit qualifies",
         {wxT("A"), wxT("B"), wxT("C"), wxT("D"), wxT("E")},
         {wxT("mV"), wxT("%"), wxT("mV"), wxT("L/s"), wxT("mmHg")},
         -1,
         -1,
         -1,
         Dialog::NO_CHANNEL,
         Dialog::NO_CHANNEL},
        {"the gas module's units",
         {wxT("A"), wxT("B"), wxT("C"), wxT("D"), wxT("E")},
         {wxT("mV"), wxT("%CO2"), wxT("mmHg"), wxT("%O2"), wxT("L")},
         3,
         1,
         4,
         Dialog::NO_CHANNEL,
         Dialog::NO_CHANNEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one document, so the blocks of the case before are removed and the new
        // recording stands alone.
        CDataModuleTestPeer::m_block_list(document.Module()).clear();
        Record(c.titles);
        CAcquisitionSettings& settings = document.Module().GetAcquisitionSettings();
        // The units are set after recording and before binding, which reads them. A case without
        // units leaves them as recorded.
        for (size_t k = 0; k < c.units.size(); ++k)
            settings.m_ain_calibration[k].m_units = c.units[k];
        Dialog* d = Open(1);
        EXPECT_EQ(Channel(d->m_O2ChCombo), c.o2);
        EXPECT_EQ(Channel(d->m_CO2ChCombo), c.co2);
        EXPECT_EQ(Channel(d->m_VolChCombo), c.volume);
        EXPECT_EQ(Channel(d->m_HRChCombo), c.heart_rate);
        EXPECT_EQ(Channel(d->m_EnergyChCombo), c.energy);
        // The respiration channel is not guessed in any of these cases, not even from the title
        // "Rate", which goes to the heart rate.
        EXPECT_EQ(Channel(d->m_RespRateChCombo), Dialog::NO_CHANNEL);
        EXPECT_EQ(d->m_HRChCombo->GetString(0), "None");
        // Five recorded channels and the "None" entry make 6. The O2 list has no such entry and
        // stays at 5.
        EXPECT_EQ(d->m_HRChCombo->GetCount(), 6u);
        EXPECT_EQ(d->m_O2ChCombo->GetCount(), 5u);
        // Bound, nothing calculated: the threshold row waits for results.
        EXPECT_FALSE(d->m_CalcATButton->IsShown());
        EXPECT_EQ(d->m_cycle_list->GetCount(), 0u);
        EXPECT_EQ(d->GetTitle(), "Metabolic Calculations : ramp test 3");
        Drop(d);
    }
}

TEST_F(MetabolicDialogTest, TheStoredRecordThroughThePagesAndBackToTheBoundType)
{
    Record();
    // The checks below fix some of the positions: 0 is the inspired O2, 3 the weight in kilograms,
    // 5 the age, 18 the maximum heart rate and 19 the systolic pressure. Positions 7 to 16 hold
    // the five zones as pairs of minimum and maximum, 55 and 65 first, 95 and 100 last.
    const std::vector<double> numbers = {19.5, 0.5, 20, 80, 70, 40,  150, 55,  65,  65, 75,
                                         75,   85,  85, 95, 95, 100, 7,   185, 130, 85, 0};
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        const int type = mode == 1 ? 3 : 4;
        // The types are 3 and 4, so 7 - type gives the one the dialog is not bound to.
        const int other = 7 - type;
        // Stored channels, pounds and inches; a stored heart-rate channel that is gone.
        Store(type, {4, 3, 2, 9, 0, 1, 1, 1, 1, 0}, numbers, {wxT("[MT-Table]"), wxT("Ann Lee"), wxT("ramp 25 W")});
        // This one-value record is a marker: it would be overwritten if closing stored the pages
        // under the other type too.
        Store(other, {}, {1.0});
        Dialog* d = Open(mode);
        // The first six stored channels are the roles in the order checked here: O2, CO2, volume,
        // heart rate, energy and respiration. The ones that follow select the sex and the two
        // units.
        EXPECT_EQ(Channel(d->m_O2ChCombo), 4);
        EXPECT_EQ(Channel(d->m_CO2ChCombo), 3);
        EXPECT_EQ(Channel(d->m_VolChCombo), 2);
        // The stored 9 is not among the five recorded channels, so the role falls back to none,
        // and closing writes it back as -1.
        EXPECT_EQ(Channel(d->m_HRChCombo), Dialog::NO_CHANNEL);
        EXPECT_EQ(Channel(d->m_EnergyChCombo), 0);
        EXPECT_EQ(Channel(d->m_RespRateChCombo), 1);
        EXPECT_EQ(d->m_SexCombo->GetSelection(), 1);
        EXPECT_EQ(d->m_WeightUnitCombo->GetSelection(), 1);
        EXPECT_EQ(d->m_HeightUnitCombo->GetSelection(), 1);
        // The weight is stored in kilograms whatever unit is shown: 80 kg appears as 176 lb and
        // has to be 80 again in the record written on closing.
        EXPECT_EQ(d->m_WeightSpin->GetValue(), 176);
        EXPECT_EQ(d->m_HeightSpin->GetValue(), 70);
        EXPECT_EQ(d->m_AgeSpin->GetValue(), 40);
        EXPECT_NEAR(d->m_InspO2Spin->GetValue(), 19.5, 1e-9);
        EXPECT_EQ(d->m_MaxHRSpin->GetValue(), 185);
        EXPECT_EQ(d->m_SystolicSpin->GetValue(), 130);
        EXPECT_EQ(d->m_ZoneMinPctSpin[0]->GetValue(), 55);
        EXPECT_EQ(d->m_ZoneMaxPctSpin[4]->GetValue(), 100);
        // 185 x 55 % = 101.75, 185 x 65 % = 120.25: truncated.
        EXPECT_EQ(d->m_ZoneRangeText[0]->GetLabel(), "101 to 120");
        EXPECT_EQ(d->m_TemplateText->GetValue(), "[MT-Table]");
        EXPECT_EQ(d->m_NameText->GetValue(), "Ann Lee");
        EXPECT_EQ(d->m_ProtocolText->GetValue(), "ramp 25 W");

        // Closing stores the controls under the type the window was bound to, and only there.
        d->m_AgeSpin->SetValue(41);
        // Close runs the dialog's own closing, which stores the record and empties the frame's
        // slot; Drop would skip the storing that is tested here.
        d->Close();
        zvotest::Settle();
        EXPECT_EQ(frame->GetAnalysisDialog(4), nullptr);
        const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(type);
        ASSERT_EQ(stored.m_parameters.size(), 22u);
        EXPECT_DOUBLE_EQ(stored.m_parameters[3], 80.0);
        // The age was changed to 41 after loading, so this value can only have come from the
        // control, not from the record stored at the start.
        EXPECT_EQ(stored.m_parameters[5], 41.0);
        EXPECT_EQ(stored.m_parameters[17], 7.0);
        EXPECT_EQ(stored.m_channels, (std::vector<int32_t>{4, 3, 2, -1, 0, 1, 1, 1, 1, 0}));
        ASSERT_EQ(stored.m_text_parameters.size(), 3u);
        EXPECT_EQ(stored.m_text_parameters[1], "Ann Lee");
        EXPECT_EQ(document.Module().GetAdvAnalysisTableSettings(other).m_parameters, std::vector<double>{1.0});
    }
}

TEST_F(MetabolicDialogTest, CalculateGivesTheBlocksRowsWithTheVolumeCorrection)
{
    Record();
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        Dialog* d = Open(mode);
        Click(d, Dialog::ID_CALCULATE);
        // The same pass over the same record, corrected as the mode asks.
        std::vector<std::vector<double>> expected;
        std::vector<wxString> texts;
        wxDateTime test_time;
        // A copy, so that the second pass works on its own record and leaves the dialog's alone
        // for the checks below.
        COfflineCalcData record = d->m_calc_data;
        ASSERT_EQ(document.Module().CalculateMetabolicOutput(record, expected, texts, test_time, mode, nullptr), 0);
        // Without enough rows the comparison below would pass while comparing next to nothing.
        ASSERT_GT(expected.size(), 5u);
        // The columns that are scaled depend on the mode: 11, 13 and 14 in mode 1, only 14 in mode
        // 0. The module returns them unscaled and the dialog applies the factor, so a value of 2
        // becomes 2.4208. Applying it in the module as well would scale twice.
        const std::vector<int> volumes = mode == 1 ? std::vector<int>{11, 13, 14} : std::vector<int>{14};
        for (auto& row : expected)
            for (int c : volumes)
                row[size_t(c)] *= 1.2104;
        // Equal row counts are required before the loop, which indexes the dialog's rows by the
        // expected ones.
        ASSERT_EQ(d->m_cycle_values.size(), expected.size());
        for (size_t r = 0; r < expected.size(); ++r)
            for (size_t c = 0; c < expected[r].size(); ++c)
                EXPECT_DOUBLE_EQ(d->m_cycle_values[r][c], expected[r][c]) << r << " " << c;
        // The time must match to the millisecond, as it is the recording's own start.
        EXPECT_EQ(d->m_TestTime, start_time);
        EXPECT_EQ(d->m_num_cycles, int(expected.size()));

        // The ranges of the rows.
        const CMetabolicRowRanges ranges = CMetabolicRowRanges::Scan(expected, CMetabolicColumns::ForMode(mode));
        // The ranges are scanned from the rows already corrected, as the dialog's are; scanning
        // before the correction could give another maximum VO2. The columns have to be those of
        // the mode, since their positions differ.
        EXPECT_EQ(d->m_MinHR, ranges.min_hr);
        EXPECT_EQ(d->m_PeakHR, ranges.peak_hr);
        EXPECT_EQ(d->m_ExerciseRows, ranges.exercise_rows);
        EXPECT_DOUBLE_EQ(d->m_MaxVO2, ranges.max_vo2);
        EXPECT_TRUE(d->m_HasWatts);
        // The recorded heart rate climbs from 70 to 180 bpm in ten minutes, 11 bpm a minute, so
        // these loose bounds hold even though the rows are averages.
        EXPECT_GT(d->m_PeakHR, 150);
        EXPECT_LT(d->m_MinHR, 80);
        EXPECT_EQ(d->m_results_text->GetValue(), wxString::Format("Max VO2 = %g \n", ranges.max_vo2));

        // The segment list and the selection column: the first row left out.
        ASSERT_EQ(d->m_cycle_list->GetCount(), unsigned(expected.size()));
        EXPECT_FALSE(d->m_cycle_list->IsChecked(0));
        for (unsigned k = 1; k < d->m_cycle_list->GetCount(); ++k)
            EXPECT_TRUE(d->m_cycle_list->IsChecked(k)) << k;
        EXPECT_EQ(d->m_cycle_list->GetSelection(), 0);
        // The table has one row ahead of the segments, so segment k is in row k + 1: row 1 is the
        // first segment, left out, and row 2 the second. Six more rows follow the segments, so 20
        // segments would give 27 rows.
        EXPECT_EQ(d->m_results_table->GetCellValue(1, 0), "No");
        EXPECT_EQ(d->m_results_table->GetCellValue(2, 0), "Yes");
        EXPECT_EQ(d->m_results_table->GetNumberRows(), int(expected.size()) + 1 + 6);
        // The threshold button, hidden by binding, comes back once there are results to work on.
        EXPECT_TRUE(d->m_CalcATButton->IsShown());
        // The record the calculation used is the one on the pages.
        EXPECT_EQ(d->m_calc_data.m_parameters.size(), 22u);
        // No record was stored, so these channels are the ones guessed from the titles and then
        // read back from the pages by the calculation.
        EXPECT_EQ(d->m_HRCh, 3);
        EXPECT_EQ(d->m_EnergyCh, 4);
        Drop(d);
    }
}

TEST_F(MetabolicDialogTest, CalculateWithoutABlockUnderTheDisplayEmptiesTheResults)
{
    Record();
    Dialog* d = Open(1);
    Click(d, Dialog::ID_CALCULATE);
    // The list has to be filled first, or the zero count further down would not show that it was
    // emptied.
    ASSERT_GT(d->m_cycle_list->GetCount(), 0u);
    // The middle of the display past the last block.
    CDataModuleTestPeer::m_display_start_time(document.Module()).store(2 * zvotest::METABOLIC_RAMP_SECONDS);
    // The display now starts at 2 x 600 = 1200 s, while the recording ends at 600 s, so the
    // calculation finds no block.
    Click(d, Dialog::ID_CALCULATE);
    EXPECT_EQ(d->m_cycle_list->GetCount(), 0u);
    EXPECT_EQ(d->m_num_cycles, 0);
    // Without rows the lowest heart rate reads 990 and the maximum VO2 reads 0; neither is a
    // measurement, and the cycle count of 0 is what tells them apart.
    EXPECT_EQ(d->m_MinHR, 990);
    EXPECT_EQ(d->m_results_text->GetValue(), "Max VO2 = 0 \n");
}

TEST_F(MetabolicDialogTest, BindingRemakesTheResultsFoldersAndTakesTheEarlierTests)
{
    Record();
    const wxString results = environment.UserFolder() + wxT("/metabolic_results");
    // One stale file is put in each of the two folders before binding, to show that both are
    // emptied and made again.
    zvotest::WriteBytes(results + wxT("/images/old.jpg"), "old");
    zvotest::WriteBytes(results + wxT("/report.html"), "old");
    CSubjectTimedData current;
    // The test's own start, kept to the second.
    current.m_start_time = start_time;
    // The recording starts at 30.250 s past the minute and this entry at 30.000 s. The dialog has
    // to treat them as the same test, or the current test would be listed among its own
    // predecessors.
    current.m_start_time.SetMillisecond(0);
    current.m_max_hr = 180;
    CSubjectTimedData earlier = current;
    earlier.m_start_time = wxDateTime(20, wxDateTime::Jan, 2026, 9, 0, 0);
    earlier.m_max_hr = 175;
    // A default wxDateTime is invalid, so this entry cannot be matched with the current start and
    // has to stay in the list.
    CSubjectTimedData undated;
    undated.m_max_hr = 170;
    // The current test stands in the middle, so the checks also show that the other two keep their
    // order when it is left out.
    document.doc.SubjectTests() = {earlier, current, undated};
    Dialog* d = Open(1);
    EXPECT_TRUE(wxDirExists(results));
    EXPECT_TRUE(wxDirExists(results + wxT("/images")));
    EXPECT_FALSE(wxFileExists(results + wxT("/images/old.jpg")));
    EXPECT_FALSE(wxFileExists(results + wxT("/report.html")));
    EXPECT_EQ(d->m_ResultsFolder, results);
    EXPECT_EQ(d->m_ImagesFolder, results + wxT("/images"));
    ASSERT_EQ(d->m_PreviousTests.size(), 2u);
    EXPECT_EQ(d->m_PreviousTests[0].m_max_hr, 175);
    EXPECT_EQ(d->m_PreviousTests[1].m_max_hr, 170);
    EXPECT_EQ(d->m_TestTime, start_time);
}

TEST_F(MetabolicDialogTest, TheReportPageShowsTheTemplateAndAnEmptyOne)
{
    Record();
    // The reference is to the module's own report, and the dialog keeps a pointer to the same
    // object. Changes made here before Open show on the page, and the clearing further down
    // reaches the dialog without binding again.
    CMetabolicReport& report = document.Module().GetMetabolicReport();
    report.m_address = wxT("Lab 4<br>Main Street");
    report.m_graph_width = 320;
    Dialog* d = Open(1);
    EXPECT_EQ(d->m_pReport, &report);
    EXPECT_EQ(d->m_AddressText->GetValue(), "Lab 4<br>Main Street");
    EXPECT_EQ(d->m_TitleText->GetValue(), report.m_title);
    EXPECT_EQ(d->m_GraphWidthSpin->GetValue(), 320);
    ASSERT_EQ(d->m_SectionList->GetCount(), 23u);
    for (unsigned i = 0; i < 23; ++i) {
        EXPECT_EQ(d->m_SectionList->GetString(i), CMetabolicReport::METABOLIC_SECTION_STRINGS[i]);
        // Bit i of the selection stands for section i, so a selection of 5, binary 101, would
        // check sections 0 and 2 only.
        EXPECT_EQ(d->m_SectionList->IsChecked(i), ((report.m_selection >> i) & 1u) != 0) << i;
    }
    EXPECT_EQ(d->m_SectionList->GetSelection(), 0);
    // The texts on the page are those of the selected section, which is the first after binding.
    EXPECT_EQ(d->m_PreText->GetValue(), report.m_sections[0].m_pre_text);
    EXPECT_TRUE(d->m_PreText->IsShown());
    // The last section's side text is not for editing.
    d->m_CurrentSection = 22;
    // LoadReportSection works from m_CurrentSection, so the index is set directly here instead of
    // through a selection event. 22 is the last of the 23 sections.
    d->LoadReportSection();
    EXPECT_FALSE(d->m_SideText->IsShown());
    EXPECT_FALSE(d->m_SideTextLabel->IsShown());
    EXPECT_TRUE(d->m_PostText->IsShown());
    // A section past the end starts again at the first.
    d->m_CurrentSection = 40;
    d->LoadReportSection();
    // The index itself is put back, not only the texts, so that later edits go to a section that
    // exists.
    EXPECT_EQ(d->m_CurrentSection, 0);

    // A template without sections hides the texts instead of reading a section.
    report.m_sections.clear();
    // With the list empty not even section 0 exists, so falling back to the first section is no
    // help and the panel has to manage without one.
    d->Updatev2ReportPanel();
    EXPECT_EQ(d->m_SectionList->GetCount(), 0u);
    for (wxTextCtrl* text : {d->m_PreText, d->m_SideText, d->m_PostText}) {
        EXPECT_FALSE(text->IsShown());
        // The texts are emptied as well as hidden, so nothing of the section shown before stays
        // behind in the controls.
        EXPECT_EQ(text->GetValue(), "");
    }
    for (wxStaticText* label : {d->m_PreTextLabel, d->m_SideTextLabel, d->m_PostTextLabel})
        EXPECT_FALSE(label->IsShown());
}

TEST_F(MetabolicDialogTest, TheDefaultTemplateWithoutStoredTexts)
{
    Record();
    // No record was stored for this mode, so the template text is the dialog's own default.
    Dialog* d = Open(0);
    const wxString text = d->m_TemplateText->GetValue();
    EXPECT_TRUE(text.StartsWith("\n[MT-Your Logo]\n"));
    // The default text ends with the tag that is also the last of the 26 in the tag list, here in
    // its [MT-...] form.
    EXPECT_TRUE(text.EndsWith("[MT-Graph: Trend VCO2Max]\n"));
    // The custom-graph tables are set up from the mode's labels.
    EXPECT_EQ(d->m_CustomXChoice[0]->GetCount(), 19u);
    // The list leaves out column 0, so the 20 columns of mode 0 give 19 entries, and entry 1
    // carries the label of column 2. Code turning a selection into a column has to add that one.
    EXPECT_EQ(d->m_CustomXChoice[1]->GetString(1), wxString(d->m_short_labels[2]));
    wxGrid* sheet = d->m_CustomYSheet[0];
    // The sizes are required first, as the cells read below must exist in the grid.
    ASSERT_EQ(sheet->GetNumberRows(), 4);
    ASSERT_EQ(sheet->GetNumberCols(), 5);
    EXPECT_EQ(sheet->GetColLabelValue(0), "Variable");
    EXPECT_EQ(sheet->GetCellValue(0, 0), "None");
    EXPECT_EQ(sheet->GetCellValue(2, 2), "Dot");
    EXPECT_EQ(sheet->GetCellValue(3, 4), "Auto");
    // The second column shows its colour as the cell's background, so the check reads the
    // background and not the cell's text.
    EXPECT_EQ(sheet->GetCellBackgroundColour(1, 1), *wxRED);
    // There is one colour for each of the sheet's four rows.
    EXPECT_EQ(d->m_CustomColours.size(), 4u);
}

} // namespace
