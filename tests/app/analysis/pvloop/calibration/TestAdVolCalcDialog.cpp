// The admittance set-up opened by the dispatcher: a new volume function stored back as it
// came, the conductance functions' fewer fields, the species presets, the value vector's
// length, cells that hold no number, stored decimals, the channels offered and kept, and the
// stored record as the evaluation and a saved settings file read it.
#include "../../../prefs/fnsetup/FnSetupHarness.h"

#include "CAdVolCalcDialog.h"
#include "CSheetGrid.h"
#include "CStepSpin.h"
#include "ZvoComputeBench.h"

#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

using namespace zvotest::fnsetup;

namespace {

using AdmittanceDialog = CAdVolCalcDialog;

const std::vector<double> NEW_VECTOR = {500, 4, 1000, 3, 2000, 2, 3000, 1, 4000, 0.5, 5000, 0.5, 25, 4.5, 2};

// Magnitude on input 1, phase on input 2, pressure on input 3; the admittance channel is the
// second computed channel, as a new function of the subtype is made on input 1.
CAcquisitionSettings AdmittanceSettings(int subtype)
{
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Input(0)
                                        .Input(1)
                                        .Input(2)
                                        .Computed(1, 0, "Rate")
                                        .Computed(17, subtype, "Admittance", 0, {0, 120000, 0, 1635, 2345})
                                        .Computed(1, 0, "Later")
                                        .Build();
    CCompChannelSettings& record = settings.m_comp_settings[1];
    record.m_source_channels[1] = 1;
    record.m_source_channels[2] = 2;
    record.m_extra_parameters = NEW_VECTOR;
    settings.m_comp_calibration[1].m_units = subtype == 2 ? wxT("uL") : wxT("uS");
    settings.m_comp_calibration[1].m_default_units = settings.m_comp_calibration[1].m_units;
    return settings;
}

void ChooseSpecies(AdmittanceDialog& dialog, int k)
{
    dialog.m_species_list->SetSelection(k);
    wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.m_species_list->GetId());
    chosen.SetInt(k);
    dialog.ProcessWindowEvent(chosen);
}

double Shown(const wxSpinCtrlDouble* spin)
{
    return CStepSpin::Value(spin);
}

} // namespace

TEST(AdVolCalcDialog, ANewVolumeFunctionIsStoredBackAsItCame)
{
    CAcquisitionSettings settings = AdmittanceSettings(2);
    auto outcome = RunFnSetup<AdmittanceDialog>(settings, 1, nullptr, [&](AdmittanceDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxString("Admittance Volume Calculation Dialog"));
        EXPECT_EQ(dialog.GetSize(), wxSize(400, 500));
        EXPECT_EQ(Shown(dialog.m_sigma_spin), 120);
        EXPECT_EQ(dialog.m_species_list->GetSelection(), 0);
        EXPECT_EQ(Shown(dialog.m_gbes_spin), 1635);
        EXPECT_EQ(Shown(dialog.m_gbed_spin), 2345);
        EXPECT_EQ(Shown(dialog.m_stroke_spin), 25);
        EXPECT_EQ(Shown(dialog.m_segment_spin), 4.5);
        EXPECT_EQ(Shown(dialog.m_resistivity_spin), 2);
        EXPECT_EQ(dialog.m_table->GetRowLabelValue(0), "1000");
        EXPECT_EQ(dialog.m_table->GetCellValue(4, 1), "0.5");
        EXPECT_EQ(dialog.m_table->GetCornerLabelValue(), "Conductivity (uS)");
        EXPECT_EQ(SelectedChannel(*dialog.m_magnitude_list), 0);
        EXPECT_EQ(SelectedChannel(*dialog.m_phase_list), 1);
        EXPECT_EQ(SelectedChannel(*dialog.m_pressure_list), 2);
        // Only the channels before this one are offered.
        EXPECT_TRUE(OffersChannelsBefore(*dialog.m_magnitude_list, settings, 1));
        EXPECT_TRUE(OffersChannelsBefore(*dialog.m_pressure_list, settings, 1));
        return wxID_OK;
    });
    EXPECT_TRUE(outcome.changed.empty()) << outcome.changed.size();
    EXPECT_EQ(settings.m_comp_settings[1].m_extra_parameters, NEW_VECTOR);
    EXPECT_FALSE(outcome.others_changed);
}

TEST(AdVolCalcDialog, ConductanceFunctionsStoreTheirFewerFields)
{
    for (const int subtype : {3, 4}) {
        SCOPED_TRACE(subtype);
        CAcquisitionSettings settings = AdmittanceSettings(subtype);
        settings.m_comp_settings[1].m_extra_parameters = {500, 4, 1000, 3, 2000, 2, 3000, 1, 4000, 0.5, 5000, 0.5, 7};
        RunFnSetup<AdmittanceDialog>(settings, 1, nullptr, [&](AdmittanceDialog& dialog) {
            EXPECT_EQ(dialog.m_pressure_list, nullptr);
            EXPECT_EQ(dialog.m_gbed_spin, nullptr);
            EXPECT_EQ(dialog.m_stroke_units, nullptr);
            ChooseSpecies(dialog, 1);
            return wxID_OK;
        });
        const CCompChannelSettings& record = settings.m_comp_settings[1];
        EXPECT_EQ(record.m_source_channels[2], 2);
        EXPECT_EQ(record.m_parameters[2], 10);
        EXPECT_EQ(record.m_parameters[3], 1635);
        EXPECT_EQ(record.m_parameters[4], 2345);
        ASSERT_EQ(record.m_extra_parameters.size(), 15u);
        EXPECT_EQ(record.m_extra_parameters[0], 4000);
        EXPECT_EQ(record.m_extra_parameters[12], 7);
        EXPECT_EQ(record.m_extra_parameters[13], 1);
        EXPECT_EQ(settings.m_comp_calibration[1].m_units, "mS");
    }
}

// A change of species loads its preset over any edit, and its unit labels.
TEST(AdVolCalcDialog, TheSpeciesPresetReplacesTheTable)
{
    CAcquisitionSettings settings = AdmittanceSettings(2);
    settings.m_comp_settings[1].m_parameters[2] = 10;
    RunFnSetup<AdmittanceDialog>(settings, 1, nullptr, [&](AdmittanceDialog& dialog) {
        EXPECT_EQ(dialog.m_species_list->GetSelection(), 1);
        EXPECT_EQ(dialog.m_gbed_units->GetLabel(), "mS");
        EXPECT_EQ(dialog.m_stroke_units->GetLabel(), "mL");
        EXPECT_EQ(dialog.m_table->GetRowLabelValue(0), "4000");
        // The stored cells were laid over the preset.
        EXPECT_EQ(dialog.m_table->GetCellValue(0, 0), "500");
        dialog.m_table->SetCellValue(2, 0, wxT("1234"));
        ChooseSpecies(dialog, 0);
        EXPECT_EQ(dialog.m_table->GetCellValue(2, 0), "2000");
        EXPECT_EQ(dialog.m_gbes_units->GetLabel(), "uS");
        ChooseSpecies(dialog, 1);
        EXPECT_EQ(dialog.m_table->GetCellValue(2, 0), "7000");
        EXPECT_EQ(dialog.m_table->GetCellValue(2, 1), "0");
        return wxID_OK;
    });
    EXPECT_EQ(settings.m_comp_calibration[1].m_units, "mL");
    EXPECT_EQ(settings.m_comp_calibration[1].m_default_units, "mL");
    EXPECT_EQ(settings.m_comp_settings[1].m_extra_parameters[4], 7000);
}

TEST(AdVolCalcDialog, CellsWithoutANumberAndLongVectors)
{
    CAcquisitionSettings settings = AdmittanceSettings(2);
    std::vector<double> twenty = NEW_VECTOR;
    twenty.resize(20, 9);
    settings.m_comp_settings[1].m_extra_parameters = twenty;
    RunFnSetup<AdmittanceDialog>(settings, 1, nullptr, [&](AdmittanceDialog& dialog) {
        dialog.m_table->SetCellValue(0, 0, wxEmptyString);
        dialog.m_table->SetCellValue(0, 1, wxT("n/a"));
        dialog.m_table->SetCellValue(1, 0, wxT(" 1500 "));
        return wxID_OK;
    });
    const std::vector<double>& v = settings.m_comp_settings[1].m_extra_parameters;
    ASSERT_EQ(v.size(), 15u);
    EXPECT_EQ(v[0], 1000);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 1500);
    EXPECT_EQ(v[14], 2);
}

// Decimals the record holds are not rounded away by the fields.
TEST(AdVolCalcDialog, StoredDecimalsAreKept)
{
    CAcquisitionSettings settings = AdmittanceSettings(2);
    settings.m_comp_settings[1].m_parameters[1] = 120400;
    settings.m_comp_settings[1].m_extra_parameters[14] = 1.4;
    auto outcome = RunFnSetup<AdmittanceDialog>(settings, 1, nullptr, [&](AdmittanceDialog& dialog) {
        EXPECT_EQ(Shown(dialog.m_sigma_spin), 120.4);
        EXPECT_EQ(Shown(dialog.m_resistivity_spin), 1.4);
        return wxID_OK;
    });
    EXPECT_TRUE(outcome.changed.empty());
    EXPECT_EQ(settings.m_comp_settings[1].m_parameters[1], 120400);
    EXPECT_EQ(settings.m_comp_settings[1].m_extra_parameters[14], 1.4);
}

// A stored channel that is not offered (a later computed channel) stays unselected and is
// kept; typed text that names no channel is no choice either.
TEST(AdVolCalcDialog, ChannelsNotOfferedAreKept)
{
    CAcquisitionSettings settings = AdmittanceSettings(2);
    settings.m_comp_settings[1].m_source_channels[0] = 130;
    RunFnSetup<AdmittanceDialog>(settings, 1, nullptr, [&](AdmittanceDialog& dialog) {
        EXPECT_EQ(SelectedChannel(*dialog.m_magnitude_list), NO_CHANNEL_SELECTED);
        dialog.m_phase_list->SetValue(wxT("no such channel"));
        EXPECT_TRUE(ChooseChannel(*dialog.m_pressure_list, 128));
        return wxID_OK;
    });
    const int* sources = settings.m_comp_settings[1].m_source_channels;
    EXPECT_EQ(sources[0], 130);
    EXPECT_EQ(sources[2], 128);
}

// What OK stores is what the channel's evaluation reads: with the catheter's phases typed as
// 0, the end-diastolic and end-systolic blood conductances are the stroke volume apart, and a
// saved settings file holds the record's lines and units.
TEST(AdVolCalcDialog, TheStoredRecordIsEvaluatedAndSaved)
{
    CAcquisitionSettings settings = AdmittanceSettings(2);
    RunFnSetup<AdmittanceDialog>(settings, 1, nullptr, [&](AdmittanceDialog& dialog) {
        for (int row = 0; row < AdmittanceDialog::TABLE_ROWS; ++row)
            dialog.m_table->SetCellValue(row, 1, wxT("0"));
        CStepSpin::SetValue(dialog.m_stroke_spin, 30);
        return wxID_OK;
    });
    const CCompChannelSettings& record = settings.m_comp_settings[1];

    zvotest::ComputeBench bench(1000);
    bench.AddSource(0, {2345, 1635});
    bench.AddSource(1, {0, 0});
    bench.AddSource(2, {80, 10});
    bench.AddComputed(record);
    bench.RunOffline();
    const std::vector<float> volume = bench.Stored(0);
    ASSERT_EQ(volume.size(), 2u);
    EXPECT_NEAR(volume[0] - volume[1], 30, 1e-3);

    zvotest::TempDir folder;
    zvotest::MemoryBlocksDocument saver({});
    saver.doc.DataModule().GetAcquisitionSettings() = settings;
    const wxString path = folder.File("Admittance.zvoset");
    ASSERT_EQ(saver.doc.SaveFile(path, true, false), 0);
    long code = -1;
    const wxArrayString lines = zvotest::RunToolCheck(wxT("computed_records_print.py"), path, code);
    ASSERT_EQ(code, 0);
    EXPECT_NE(lines.Index(wxT("Admittance|17 2|RAW_DATA_CH 0 1 2 0|PARAMETERS 1000 120000 0 1635 2345|EXTRA_PARAM 500 0 "
                              "1000 0 2000 0 3000 0 4000 0 5000 0 30 4.5 2|UNITS uL")),
              wxNOT_FOUND)
        << wxJoin(lines, '\n');
}
