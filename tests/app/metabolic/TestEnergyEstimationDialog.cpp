// The energy estimate's set-up opened by the dispatcher: the stage table's rows, the rows each
// equipment shows, the fields stored whatever is shown, and the record in a saved settings
// file as python3 reads it.
#include "CEnergyEstimationDialog.h"

#include "../prefs/fnsetup/FnSetupHarness.h"
#include "CSheetGrid.h"
#include "CStepSpin.h"
#include "ZvoToolCheck.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

using namespace zvotest::fnsetup;

namespace {

using EnergyDialog = CEnergyEstimationDialog;

// Inputs 1 and 2 in use; the estimate is computed channel 1, between two others.
CAcquisitionSettings EnergySettings(std::vector<double> parameters, std::vector<double> stages, int ch1 = 0,
                                    int ch2 = -1)
{
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Speed(100)
                                        .Input(0)
                                        .Input(1)
                                        .Computed(1, 0, "Rate")
                                        .Computed(4, 6, "Power", 0, parameters)
                                        .Computed(1, 0, "Later")
                                        .Build();
    CCompChannelSettings& record = settings.m_comp_settings[1];
    // Source 0 is the rpm channel and source 1 the resistance or inclination channel, where -1
    // means "Manual", that is, the stage table is used.
    record.m_source_channels[0] = ch1;
    record.m_source_channels[1] = ch2;
    // The stages lie flat as pairs: row r has its duration at 2r and its second column at 2r + 1.
    record.m_extra_parameters = stages;
    return settings;
}

// Setting a wxChoice from code sends no event, so the dialog would not update its rows. The event
// is sent by hand, after the selection, so control and event agree when the handler runs.
void EnergyChoose(wxWindow& dialog, wxChoice* choice, int k)
{
    choice->SetSelection(k);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetInt(k);
    dialog.ProcessWindowEvent(chosen);
}

// As with the choices, setting the spin control does not by itself tell the dialog; the event
// makes it resize the table.
void EnergyStages(EnergyDialog& dialog, int count)
{
    dialog.m_stages_spin->SetValue(count);
    wxSpinEvent changed(wxEVT_SPINCTRL, dialog.m_stages_spin->GetId());
    changed.SetInt(count);
    dialog.ProcessWindowEvent(changed);
}

} // namespace

TEST(EnergyEstimationDialog, ANewDefinitionOpensWithTwentyRowsAndStoresThem)
{
    // A stored row count of 0 marks a definition that has no table yet, and the dialog opens with
    // 20 rows.
    CAcquisitionSettings settings = EnergySettings({0, 0, 0, 0, 0}, {});
    auto outcome = RunFnSetup<EnergyDialog>(settings, 1, nullptr, [&](EnergyDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxString("Metabolic Energy Estimation Dialog"));
        EXPECT_EQ(dialog.GetSize(), wxSize(450, 500));
        EXPECT_EQ(dialog.m_equipment_choice->GetSelection(), 0);
        EXPECT_EQ(dialog.m_grid->GetNumberRows(), 20);
        EXPECT_EQ(dialog.m_stages_spin->GetValue(), 20);
        EXPECT_EQ(dialog.m_grid->GetCellValue(19, 1), "0");
        EXPECT_EQ(dialog.m_grid->GetColLabelValue(0), "Duration (min)");
        EXPECT_EQ(dialog.m_grid->GetColLabelValue(1), "Energy");
        EXPECT_EQ(dialog.m_resistance_choice->GetSelection(), 0);
        EXPECT_EQ(dialog.m_resistance_choice->GetString(0), "Manual");
        EXPECT_FALSE(dialog.m_rpm_choice->IsShown());
        EXPECT_TRUE(dialog.m_grid->IsShown());
        // Only channels before the estimate are offered as its sources, so it cannot be fed by
        // itself or by a later channel.
        EXPECT_TRUE(OffersChannelsBefore(*dialog.m_rpm_choice, settings, 1));
        return wxID_OK;
    });
    const CCompChannelSettings& record = settings.m_comp_settings[1];
    EXPECT_EQ(record.m_parameters[1], 20);
    // Twenty rows of two numbers, written out even though nobody typed anything.
    EXPECT_EQ(record.m_extra_parameters, std::vector<double>(40, 0.0));
    EXPECT_EQ(record.m_source_channels[1], -1);
    // OK on a new definition changes the row count and the table and leaves the rest of the record
    // as it was.
    EXPECT_EQ(outcome.changed, (std::vector<std::string>{"param1", "extra"}));
}

TEST(EnergyEstimationDialog, TheNumberOfStagesAddsRowsAndZeroesThoseCut)
{
    CAcquisitionSettings settings = EnergySettings({0, 0, 0, 0, 0}, {2, 50, 3, 100});
    RunFnSetup<EnergyDialog>(settings, 1, nullptr, [&](EnergyDialog& dialog) {
        // Stored number 3 is row 1, column 1. Stored values are shown with six decimals, while
        // rows with nothing stored show a plain "0".
        EXPECT_EQ(dialog.m_grid->GetCellValue(1, 1), "100.000000");
        EnergyStages(dialog, 23);
        EXPECT_EQ(dialog.m_grid->GetNumberRows(), 23);
        // Rows added by the spin control start blank, not "0".
        EXPECT_EQ(dialog.m_grid->GetCellValue(22, 0), "");
        EnergyStages(dialog, 1);
        // Lowering the count removes no rows. It sets those beyond the count to "0", so row 0
        // keeps its 2 and 50 while the 100 in row 1 is lost.
        EXPECT_EQ(dialog.m_grid->GetNumberRows(), 23);
        EXPECT_EQ(dialog.m_grid->GetCellValue(0, 0), "2.000000");
        EXPECT_EQ(dialog.m_grid->GetCellValue(1, 1), "0");
        EXPECT_EQ(dialog.m_grid->GetCellValue(22, 0), "0");
        EnergyStages(dialog, 18);
        EXPECT_EQ(dialog.m_grid->GetNumberRows(), 23);
        EXPECT_EQ(dialog.m_num_rows, 23);
        return wxID_OK;
    });
    const CCompChannelSettings& record = settings.m_comp_settings[1];
    // The stored count is the grid's 23 rows and not the 18 last set in the spin control, so the
    // table has 46 numbers.
    EXPECT_EQ(record.m_parameters[1], 23);
    ASSERT_EQ(record.m_extra_parameters.size(), 46u);
    EXPECT_EQ(record.m_extra_parameters[0], 2);
    EXPECT_EQ(record.m_extra_parameters[1], 50);
    EXPECT_EQ(record.m_extra_parameters[3], 0);
}

// A row with a negative number is left out; cells are read with a point or the user's
// separator, an edit still open included; the stored table of 25 rows reopens as 25.
TEST(EnergyEstimationDialog, StageCellsAreReadAsNumbersAndNegativeRowsDropped)
{
    CAcquisitionSettings settings = EnergySettings({0, 25, 2.4, 0, 0}, {});
    RunFnSetup<EnergyDialog>(settings, 1, nullptr, [&](EnergyDialog& dialog) {
        EXPECT_EQ(dialog.m_grid->GetNumberRows(), 25);
        EXPECT_EQ(dialog.m_stages_spin->GetValue(), 25);
        // The control takes whole numbers, so the stored 2.4 shows as 2, and OK then stores 2.
        EXPECT_EQ(CStepSpin::Value(dialog.m_meters_spin), 2);
        dialog.m_grid->SetCellValue(0, 0, wxT(" 1.5 "));
        // A cell counts by its leading number, so the unit is ignored and "abc" further down reads
        // as 0.
        dialog.m_grid->SetCellValue(0, 1, wxT("120 W"));
        dialog.m_grid->SetCellValue(1, 0, wxT("-1"));
        dialog.m_grid->SetCellValue(1, 1, wxT("200"));
        dialog.m_grid->SetCellValue(2, 0, wxT("2.5"));
        dialog.m_grid->SetCellValue(2, 1, wxT("abc"));
        return wxID_OK;
    });
    const CCompChannelSettings& record = settings.m_comp_settings[1];
    EXPECT_EQ(record.m_parameters[2], 2);
    // 25 rows less the one with -1 leave 24 pairs. The rows after it move up, so the 2.5 typed in
    // row 2 is stored at index 2, as row 1.
    ASSERT_EQ(record.m_extra_parameters.size(), 48u);
    EXPECT_EQ(record.m_extra_parameters[0], 1.5);
    EXPECT_EQ(record.m_extra_parameters[1], 120);
    EXPECT_EQ(record.m_extra_parameters[2], 2.5);
    EXPECT_EQ(record.m_extra_parameters[3], 0);

    RunFnSetup<EnergyDialog>(settings, 1, nullptr, [&](EnergyDialog& dialog) {
        EXPECT_EQ(dialog.m_grid->GetCellValue(1, 0), "2.500000");
        // The row count is still 25 although only 24 pairs are stored, so the last row is filled
        // with "0".
        EXPECT_EQ(dialog.m_grid->GetCellValue(24, 0), "0");
        return wxID_CANCEL;
    });
}

TEST(EnergyEstimationDialog, EachEquipmentShowsItsRowsAndEveryFieldIsStored)
{
    // The fourth parameter is the equipment, here 1, and the third the meters; 150 is above the
    // control's limit and opens as 100.
    CAcquisitionSettings settings = EnergySettings({0, 20, 150, 1, 0}, {}, 1, -1);
    RunFnSetup<EnergyDialog>(settings, 1, nullptr, [&](EnergyDialog& dialog) {
        EXPECT_EQ(dialog.m_equipment_choice->GetSelection(), 1);
        EXPECT_EQ(CStepSpin::Value(dialog.m_meters_spin), 100);
        EXPECT_TRUE(dialog.m_rpm_choice->IsShown());
        EXPECT_EQ(dialog.m_resistance_label->GetLabel(), "Resistance Channel");
        EXPECT_EQ(dialog.m_units_choice->GetString(0), "kp");
        EXPECT_EQ(dialog.m_grid->GetColLabelValue(1), "Resistance");
        EXPECT_TRUE(ChooseChannel(*dialog.m_resistance_choice, 0));
        // Sends the choice event for the channel just selected, so the dialog updates what it
        // shows.
        EnergyChoose(dialog, dialog.m_resistance_choice, dialog.m_resistance_choice->GetSelection());
        // With a channel supplying the resistance, the manual stage table has no use and is
        // hidden.
        EXPECT_FALSE(dialog.m_grid->IsShown());
        EXPECT_FALSE(dialog.m_stages_label->IsShown());
        EnergyChoose(dialog, dialog.m_equipment_choice, 2);
        EXPECT_EQ(dialog.m_resistance_label->GetLabel(), "Inclination Channel");
        EXPECT_EQ(dialog.m_units_choice->GetString(0), "Degrees");
        // The new equipment does not bring the table back, because a channel is still chosen.
        // Entry 0, "Manual", does.
        EXPECT_FALSE(dialog.m_stages_spin->IsShown());
        EnergyChoose(dialog, dialog.m_resistance_choice, 0);
        EXPECT_TRUE(dialog.m_grid->IsShown());
        EXPECT_TRUE(dialog.m_stages_label->IsShown());
        EXPECT_EQ(dialog.m_grid->GetColLabelValue(1), "Inclination");
        EXPECT_TRUE(ChooseChannel(*dialog.m_resistance_choice, 1));
        // Back on the estimated power the hidden choices still count.
        EnergyChoose(dialog, dialog.m_equipment_choice, 0);
        EXPECT_FALSE(dialog.m_rpm_choice->IsShown());
        EXPECT_EQ(dialog.m_grid->GetColLabelValue(1), "Energy");
        return wxID_OK;
    });
    const CCompChannelSettings& record = settings.m_comp_settings[1];
    // The limited value replaces the stored 150, although the user did not touch the field.
    EXPECT_EQ(record.m_parameters[2], 100);
    EXPECT_EQ(record.m_parameters[3], 0);
    EXPECT_EQ(record.m_parameters[4], 0);
    // Both sources are stored from their lists even though the rpm list is hidden for equipment 0.
    // Switching the equipment back later finds them again.
    EXPECT_EQ(record.m_source_channels[0], 1);
    EXPECT_EQ(record.m_source_channels[1], 1);
}

// A stored source that is not offered is neither replaced by the first channel nor by
// "Manual": the lists stay without a selection and OK keeps both.
TEST(EnergyEstimationDialog, SourcesNotOfferedAreKept)
{
    // Computed channels count from 128, so 129 is the estimate itself and 130 the channel after
    // it. Neither is in the lists.
    CAcquisitionSettings settings = EnergySettings({0, 20, 0, 1, 0}, {}, 130, 129);
    RunFnSetup<EnergyDialog>(settings, 1, nullptr, [&](EnergyDialog& dialog) {
        EXPECT_EQ(SelectedChannel(*dialog.m_rpm_choice), NO_CHANNEL_SELECTED);
        EXPECT_EQ(dialog.m_resistance_choice->GetSelection(), wxNOT_FOUND);
        return wxID_OK;
    });
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[0], 130);
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[1], 129);
}

TEST(EnergyEstimationDialog, TheStoredTableIsInTheSavedSettingsFile)
{
    CAcquisitionSettings settings = EnergySettings({0, 0, 0, 0, 0}, {});
    RunFnSetup<EnergyDialog>(settings, 1, nullptr, [&](EnergyDialog& dialog) {
        EnergyChoose(dialog, dialog.m_equipment_choice, 1);
        CStepSpin::SetValue(dialog.m_meters_spin, 6);
        dialog.m_grid->SetCellValue(0, 0, wxT("3"));
        dialog.m_grid->SetCellValue(0, 1, wxT("1.5"));
        // Sent after the typing: row 0 lies within the count of 1 and keeps 3 and 1.5, while the
        // other 19 rows are set to "0".
        EnergyStages(dialog, 1);
        return wxID_OK;
    });
    zvotest::TempDir folder;
    zvotest::MemoryBlocksDocument saver({});
    // Assigns through the reference the document returns, so the file is saved from these
    // settings.
    saver.doc.DataModule().GetAcquisitionSettings() = settings;
    const wxString path = folder.File("Energy.zvoset");
    ASSERT_EQ(saver.doc.SaveFile(path, true, false), 0);
    long code = -1;
    const wxArrayString lines = zvotest::RunToolCheck(wxT("computed_records_print.py"), path, code);
    ASSERT_EQ(code, 0);
    wxString zeros;
    // 20 rows make 40 numbers; less the two typed, 38 zeros remain.
    for (int k = 0; k < 38; ++k)
        zeros += wxT(" 0");
    // Index compares whole lines, so the record must match from name to units. The 20 after
    // PARAMETERS is the row count, followed by the 6 meters and equipment 1; in RAW_DATA_CH, -1 is
    // "Manual".
    EXPECT_NE(lines.Index(wxT("Power|4 6|RAW_DATA_CH 0 -1 0 0|PARAMETERS 100 20 6 1 0|EXTRA_PARAM 3 1.5") + zeros +
                          wxT("|UNITS bpm")),
              wxNOT_FOUND)
        << lines.size() << (lines.empty() ? "" : lines[0]);
}
