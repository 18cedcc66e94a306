// The saline-bolus calibration dialog on a document displaying pressure-volume loops whose
// measured volume is the true volume, scaled by the bolus, plus a known parallel volume.
#include "../../../prefs/fnsetup/FnSetupHarness.h"
#include "../../ECGDialogFixture.h"

#include "CDisplayChannel.h"
#include "CPVLoopVolumeSimpleCalibration.h"
#include "CPvloopVolCalDlg.h"
#include "CSheetGrid.h"
#include "CStepSpin.h"
#include "CZvoBaseChart.h"
#include "ZvoToolCheck.h"

#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace zvotest::fnsetup;

namespace {

// At 200 samples per second and 200 samples per cycle, a cycle lasts one second, and the recording
// has 2400 points or 12 seconds.
constexpr double BOLUS_DLG_RATE = 200;
constexpr int BOLUS_DLG_PERIOD = 200; // samples per cycle
constexpr int BOLUS_DLG_CYCLES = 12;
constexpr int64_t BOLUS_DLG_POINTS = BOLUS_DLG_PERIOD * BOLUS_DLG_CYCLES;
constexpr double BOLUS_DLG_PARALLEL = 30;
// Top of the volume channel's display range. The largest volume is 1.72 * 100 + 30 = 202, so the
// trace stays well inside it.
constexpr double BOLUS_DLG_VOLUME_MAX = 400;

// Pressure 5 ... 95 on channel 0 and volume on channel 1, starting half a cycle in; the bolus
// raises the volume cycle by cycle, the parallel volume adds to it unchanged.
float BolusDlgSignal(size_t channel, int64_t i)
{
    // The half-cycle shift makes point 0 the middle of a cycle, at pressure 95 and volume 80, so
    // the first end-diastole comes 100 samples later.
    const int64_t t = i + BOLUS_DLG_PERIOD / 2;
    // The division is an integer one, so the factor is constant within a cycle and steps at its
    // start: 1.00, 1.06, 1.12 and so on up to 1.72.
    const double s = 1.0 + 0.06 * static_cast<double>(t / BOLUS_DLG_PERIOD);
    const double phase = static_cast<double>(t % BOLUS_DLG_PERIOD) / BOLUS_DLG_PERIOD;
    // Runs from 0 at the start of a cycle to 1 at its middle and back, so the highest pressure and
    // the smallest volume fall on the same sample.
    const double up = 0.5 - 0.5 * std::cos(2 * M_PI * phase);
    if (channel == 0)
        return static_cast<float>(5 + 90 * up);
    // The end-diastolic volume is 100s + 30 and the end-systolic 50s + 30, so over the cycles Ves
    // = 0.5 * Ved + 15. That line meets Ves = Ved at 30, which is the parallel volume the dialog
    // has to find. Scaling the parallel term by s as well would move the crossing to 0.
    return static_cast<float>(s * (100 - 50 * up) + BOLUS_DLG_PARALLEL);
}

void BolusDlgRange(CPlxDocument& document, int mapped, double ymax)
{
    CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(mapped);
    // A failed ASSERT only leaves this helper, not the SetUp that called it, but it does keep the
    // null pointer from being used below.
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(channel->m_units_settings, nullptr);
    channel->m_units_settings->m_display_max = ymax;
    channel->m_units_settings->m_display_min = 0;
    // Called after both limits are written, so that the channel takes over the complete range.
    channel->OnChannelSettingsChanged();
}

// Computed channel 0: volume from input 1, pressure from input 0, a stored parallel value.
CAcquisitionSettings BolusDlgSettings(int subtype, double parallel)
{
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Speed(BOLUS_DLG_RATE)
                                        .Input(0)
                                        .Input(1)
                                        .Computed(17, subtype, "Volume", 0, {0, parallel, 1, 1, 1})
                                        .Build();
    // Source 0 is the volume and source 1 the pressure, the reverse of the order of the inputs.
    settings.m_comp_settings[0].m_source_channels[0] = 1;
    settings.m_comp_settings[0].m_source_channels[1] = 0;
    settings.m_comp_settings[0].m_extra_parameters = {1, 1, 4};
    return settings;
}

class PvloopVolCalDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recording has to be added first: the ranges below are set on its display channels,
        // which are looked up by index.
        zvotest::AddEcgRecording(document.doc, BOLUS_DLG_RATE, BOLUS_DLG_POINTS, {wxT("Pressure"), wxT("Volume")},
                                 BolusDlgSignal, BOLUS_DLG_POINTS / BOLUS_DLG_RATE);
        BolusDlgRange(document.doc, 0, 100);
        BolusDlgRange(document.doc, 1, BOLUS_DLG_VOLUME_MAX);
    }
    std::unique_ptr<CPvloopVolCalDlg> Open(int subtype, float alpha)
    {
        // The dialog has no parent window, so the unique_ptr is its only owner. It is given
        // pointers to the fixture's settings and document, which outlive a dialog held in a test
        // body.
        auto dialog = std::make_unique<CPvloopVolCalDlg>(nullptr, subtype);
        dialog->SetDialogParameters(&settings, &document.doc, 0, alpha);
        return dialog;
    }
    // Cursors round all the cycles, then the chart's notification.
    static void Surround(CPvloopVolCalDlg& dialog)
    {
        // The cursors are in display points, not samples. One cycle takes n / 12 points and the
        // first end-diastole lies at 0.5 cycle, so a left cursor at 0.4 cycle takes it in. The
        // right cursor stops 0.1 cycle before the end.
        const int n = dialog.m_num_points;
        dialog.m_raw_chart->SetCursors(static_cast<float>(n) / BOLUS_DLG_CYCLES * 0.4F,
                                       static_cast<float>(n) - static_cast<float>(n) / BOLUS_DLG_CYCLES * 0.1F);
        // Moving the cursors from code calculates nothing by itself; the notification does. It is
        // handled before ProcessWindowEvent returns, so the results can be read straight after
        // this call.
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CPvloopVolCalDlg::ID_RAW_CHART);
        dialog.ProcessWindowEvent(moved);
    }

    // Declared before the document, which is built with its user folder. Members are created in
    // this order and destroyed in reverse, so the environment is there for the document's whole
    // life.
    zvotest::AppEnvironment environment;
    zvotest::TestDocument document{environment.UserFolder()};
    // The stored 23.7 differs from the 30 a calculation gives, so a test can tell a kept value
    // from a new one.
    CAcquisitionSettings settings = BolusDlgSettings(0, 23.7);
};

} // namespace

// The volume list holds only the channel's own source; the first run, with both cursors at
// point 0, finds nothing, and OK then keeps the stored parallel value.
TEST_F(PvloopVolCalDlgTest, OpensOnTheChannelsAndKeepsTheStoredValueUntilACalculation)
{
    const auto dialog = Open(0, 1);
    EXPECT_EQ(dialog->GetTitle(), wxString("PVLoop Volume Calibration Dialog"));
    ASSERT_EQ(dialog->m_pressure_list->GetCount(), 2u);
    EXPECT_EQ(dialog->m_pressure_list->GetSelection(), 0);
    ASSERT_EQ(dialog->m_volume_list->GetCount(), 1u);
    EXPECT_EQ(dialog->m_volume_list->GetSelection(), 0);
    const int n = dialog->m_num_points;
    ASSERT_EQ(n, document.doc.GetDisplayWindow().m_num_data_points);
    // Two traces of n points each, one after the other in a single vector.
    ASSERT_EQ(dialog->m_graph_data.size(), static_cast<size_t>(2 * n));
    EXPECT_EQ(dialog->m_ymax, static_cast<float>(BOLUS_DLG_VOLUME_MAX));
    // The 0.3 and 0.6 are multiplied as doubles and then narrowed; float factors could round
    // differently and fail the exact comparison.
    EXPECT_EQ(dialog->m_raw_chart->m_cursor_location[0], static_cast<float>(0.3 * n));
    EXPECT_EQ(dialog->m_raw_chart->m_cursor_location[1], static_cast<float>(0.6 * n));
    EXPECT_EQ(dialog->m_parallel_label->GetLabel(), wxString("Parallel Volume:"));
    EXPECT_EQ(dialog->m_table->GetNumberRows(), 0);
    // Cleared behind the dialog's back, so the 23.7 found after GetSettings can only be the value
    // the dialog took over when it was opened.
    settings.m_comp_settings[0].m_parameters[1] = 0;
    dialog->GetSettings(&settings);
    EXPECT_EQ(settings.m_comp_settings[0].m_parameters[1], 23.7);
    EXPECT_EQ(settings.m_comp_settings[0].m_source_channels[0], 1);
    EXPECT_EQ(settings.m_comp_settings[0].m_source_channels[1], 0);
}

TEST_F(PvloopVolCalDlgTest, TheCursorsRoundTheBolusGiveTheKnownParallelVolume)
{
    const auto dialog = Open(0, 1);
    Surround(*dialog);
    ASSERT_EQ(dialog->m_status, CSalineBolusCalibration::Status::CALCULATED);
    // The same as the calculation on the dialog's traces.
    CSalineBolusCalibration::Result direct;
    // Given the same traces, cursors and range, the direct call must give exactly the dialog's
    // numbers, so those are compared without a tolerance. Only the comparison with the signal's
    // true 30 has one, 5 % or 1.5, as the display points need not hit the exact extremes.
    CSalineBolusCalibration::Calculate(dialog->m_graph_data, dialog->m_raw_chart->m_cursor_location[0],
                                       dialog->m_raw_chart->m_cursor_location[1], dialog->m_ymax, dialog->m_ymin, 1,
                                       direct);
    EXPECT_EQ(dialog->m_parallel_value, direct.parallel);
    EXPECT_NEAR(dialog->m_parallel_value, BOLUS_DLG_PARALLEL, 0.05 * BOLUS_DLG_PARALLEL);
    const int rows = dialog->m_table->GetNumberRows();
    ASSERT_EQ(static_cast<size_t>(rows), direct.cycles.size());
    // At least 9 of the 12 cycles: those cut by the cursors or the ends of the recording may not
    // count.
    ASSERT_GE(rows, BOLUS_DLG_CYCLES - 3);
    EXPECT_EQ(dialog->m_table->GetColLabelValue(0), wxString("EDV"));
    EXPECT_EQ(dialog->m_table->GetCellText(0, 0), wxString::Format(wxT("%f"), direct.cycles[0].edv));
    EXPECT_EQ(dialog->m_table->GetCellText(rows - 1, 1), wxString::Format(wxT("%f"), direct.cycles.back().esv));
    EXPECT_EQ(dialog->m_parallel_label->GetLabel(),
              wxString::Format(wxT("Parallel Volume = %f "), direct.parallel) + dialog->m_units);
    EXPECT_EQ(dialog->m_equation_label->GetLabel(),
              wxString::Format(wxT("Equation: Ves = %f*Ved + %f"), direct.slope, direct.intercept));
    EXPECT_EQ(dialog->m_r_label->GetLabel(), wxString::Format(wxT("R Value = %f"), direct.r));
    ASSERT_EQ(dialog->m_scatter_points.size(), direct.cycles.size());
    // Scatter points are fractions of the plot, so a cycle on or outside its border would show
    // here.
    for (const wxPoint2DDouble& point : dialog->m_scatter_points) {
        EXPECT_GT(point.m_x, 0);
        EXPECT_LT(point.m_x, 1);
    }
    dialog->GetSettings(&settings);
    EXPECT_EQ(settings.m_comp_settings[0].m_parameters[1], direct.parallel);
}

// The conductance values are divided by alpha for the plot; the record gets Gp itself.
TEST_F(PvloopVolCalDlgTest, AConductanceChannelStoresTheParallelConductanceItself)
{
    // Replaced before the dialog is opened, as it reads the record then. The stored 5 is far from
    // both 15 and 30, so it cannot pass for a result.
    settings = BolusDlgSettings(1, 5);
    const auto dialog = Open(1, 2);
    Surround(*dialog);
    ASSERT_EQ(dialog->m_status, CSalineBolusCalibration::Status::CALCULATED);
    // Halving the values halves the crossing as well: 50s + 15 against 25s + 15 meets the line of
    // identity at 15.
    EXPECT_NEAR(dialog->m_result.parallel, BOLUS_DLG_PARALLEL / 2, 0.05 * BOLUS_DLG_PARALLEL);
    EXPECT_TRUE(dialog->m_parallel_label->GetLabel().StartsWith(wxT("Parallel Conductance = ")));
    EXPECT_TRUE(dialog->m_equation_label->GetLabel().StartsWith(wxT("Equation: Ges = ")));
    dialog->GetSettings(&settings);
    EXPECT_NEAR(settings.m_comp_settings[0].m_parameters[1], BOLUS_DLG_PARALLEL, 0.05 * BOLUS_DLG_PARALLEL);
    // Multiplied back by alpha 2, so a result near 15 is stored as about 30. Storing the plotted
    // value would make the correction depend on alpha.
    EXPECT_DOUBLE_EQ(settings.m_comp_settings[0].m_parameters[1], 2 * dialog->m_result.parallel);
    // The label names the conductance the record gets, not the one divided by alpha.
    EXPECT_EQ(dialog->m_parallel_label->GetLabel(),
              wxString::Format(wxT("Parallel Conductance = %f %s"), settings.m_comp_settings[0].m_parameters[1],
                               dialog->m_units));
}

// Alpha 0 gives no finite line: nothing changes and the label says so.
TEST_F(PvloopVolCalDlgTest, ANonFiniteResultChangesNothingAndIsReported)
{
    const auto dialog = Open(0, 0);
    Surround(*dialog);
    EXPECT_EQ(dialog->m_status, CSalineBolusCalibration::Status::NOT_FINITE);
    // The value from before the failed run stays in the dialog, and so OK writes back 23.7 and not
    // an infinity or NaN.
    EXPECT_EQ(dialog->m_parallel_value, 23.7);
    EXPECT_EQ(dialog->m_table->GetNumberRows(), 0);
    EXPECT_EQ(dialog->m_parallel_label->GetLabel(),
              wxString("No parallel volume: the cycles give no line that meets the line of identity."));
    dialog->GetSettings(&settings);
    EXPECT_EQ(settings.m_comp_settings[0].m_parameters[1], 23.7);
}

// A list without a selection keeps the stored source; a channel without a display channel
// leaves the traces as they were.
TEST_F(PvloopVolCalDlgTest, ListsWithoutASelectionKeepTheStoredSources)
{
    // Neither 7 nor 6 is one of the two inputs. The volume list, which offers just the stored
    // source, is empty, while the pressure list has entries but none to select.
    settings.m_comp_settings[0].m_source_channels[0] = 7;
    settings.m_comp_settings[0].m_source_channels[1] = 6;
    const auto dialog = Open(0, 1);
    EXPECT_EQ(dialog->m_volume_list->GetCount(), 0u);
    EXPECT_EQ(dialog->m_pressure_list->GetSelection(), wxNOT_FOUND);
    dialog->GetSettings(&settings);
    EXPECT_EQ(settings.m_comp_settings[0].m_source_channels[0], 7);
    EXPECT_EQ(settings.m_comp_settings[0].m_source_channels[1], 6);
}

// One channel in both lists: the channel change calculates nothing, a cursor move does, with
// both traces from that channel.
TEST_F(PvloopVolCalDlgTest, OneChannelInBothListsCalculatesOnlyOnACursorMove)
{
    // The volume source is now input 0, the same as the pressure source.
    settings.m_comp_settings[0].m_source_channels[0] = 0;
    const auto dialog = Open(0, 1);
    EXPECT_EQ(dialog->m_pressure_list->GetSelection(), 0);
    EXPECT_EQ(dialog->m_volume_list->GetSelection(), 0);
    wxCommandEvent chosen(wxEVT_COMBOBOX, CPvloopVolCalDlg::ID_PRESSURE_LIST);
    // Wide cursors are set before the channel event, so the table that stays empty below is not
    // due to a range without cycles.
    dialog->m_raw_chart->SetCursors(10, static_cast<float>(dialog->m_num_points - 10));
    dialog->ProcessWindowEvent(chosen);
    EXPECT_EQ(dialog->m_table->GetNumberRows(), 0);
    const int n = dialog->m_num_points;
    // Every 37th point is enough as a sample. The first trace is drawn 0.5 above the second, in
    // the upper half of the plot, and apart from that shift the two must be equal.
    for (int i = 0; i < n; i += 37)
        EXPECT_EQ(dialog->m_graph_data[static_cast<size_t>(i)], dialog->m_graph_data[static_cast<size_t>(n + i)] + 0.5F)
            << i;
    wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CPvloopVolCalDlg::ID_RAW_CHART);
    dialog->ProcessWindowEvent(moved);
    CSalineBolusCalibration::Result direct;
    const auto status = CSalineBolusCalibration::Calculate(dialog->m_graph_data, 10, static_cast<float>(n - 10),
                                                           dialog->m_ymax, dialog->m_ymin, 1, direct);
    // Confirms that this range holds enough cycles, so the empty table after the channel change
    // came from the skipped calculation. Whether one signal against itself gives a finite line is
    // left open: the dialog just has to agree with the direct call.
    ASSERT_NE(status, CSalineBolusCalibration::Status::TOO_FEW_CYCLES);
    EXPECT_EQ(dialog->m_status, status);
    if (status == CSalineBolusCalibration::Status::CALCULATED)
        EXPECT_EQ(dialog->m_table->GetNumberRows(), static_cast<int>(direct.cycles.size()));
}

// Export says it is not there yet and changes nothing; OK's record goes to the trace log.
TEST_F(PvloopVolCalDlgTest, ExportChangesNothingAndTheStoredSourcesAreTraced)
{
    const auto dialog = Open(0, 1);
    Surround(*dialog);
    const double parallel = dialog->m_parallel_value;
    const wxString label = dialog->m_parallel_label->GetLabel();
    zvotest::RecordingLog log;
    // The recording target is a local, so the former one is put back before the test ends;
    // otherwise wxLog would keep a pointer to a destroyed object.
    wxLog* const old_log = wxLog::SetActiveTarget(&log);
    wxCommandEvent exported(wxEVT_BUTTON, CPvloopVolCalDlg::ID_EXPORT);
    dialog->ProcessWindowEvent(exported);
    // Pending messages are flushed while the recording target is still active, or they would go to
    // the old one.
    wxLog::FlushActive();
    wxLog::SetActiveTarget(old_log);
    EXPECT_EQ(log.messages, (std::vector<wxString>{"Not Yet Implemented"}));
    EXPECT_EQ(dialog->m_parallel_value, parallel);
    EXPECT_EQ(dialog->m_parallel_label->GetLabel(), label);
    zvotest::TempDir folder;
    zvotest::TraceFile trace(folder.File("trace.txt"));
    dialog->GetSettings(&settings);
    EXPECT_TRUE(trace.Holds("CPvloopVolCalDlg::GetSettings: m_cur_ch_index = 0"));
    // Here ch1 is the volume source and ch2 the pressure source, as in the record.
    EXPECT_TRUE(trace.Holds("CPvloopVolCalDlg::GetSettings: ch1 = 1, ch2 = 0")) << trace.Text();
}

// The conductance set-up's calculate button opens the dialog on the document; OK there
// reloads the set-up with the calculated parallel volume.
TEST_F(PvloopVolCalDlgTest, TheCalculateButtonTakesBackTheParallelVolume)
{
    double calculated = 0;
    RunFnSetup<CPVLoopVolumeSimpleCalibration>(
        settings, 0, &document.doc, [&calculated](CPVLoopVolumeSimpleCalibration& setup) {
            DialogRecord boxes;
            wxTEST_DIALOG(ClickButton(setup, CPVLoopVolumeSimpleCalibration::ID_PVC_CALC_BUTTON),
                          ExpectBox(&boxes, wxOK), ExpectDriven<CPvloopVolCalDlg>([&calculated](CPvloopVolCalDlg& d) {
                              EXPECT_EQ(d.m_alpha, 1);
                              Surround(d);
                              // Copied while the dialog still exists; the checks after the set-up
                              // has closed need it.
                              calculated = d.m_parallel_value;
                              return wxID_OK;
                          }));
            // The set-up's own OK stores its fields again. Had the field not been reloaded, that
            // OK would write the old 23.7 over the calculated value.
            EXPECT_NEAR(setup.m_parallel_spin->GetValue(), calculated, 0.01);
            return wxID_OK;
        });
    EXPECT_NEAR(calculated, BOLUS_DLG_PARALLEL, 0.05 * BOLUS_DLG_PARALLEL);
    EXPECT_NEAR(settings.m_comp_settings[0].m_parameters[1], calculated, 0.01);
    EXPECT_EQ(settings.m_comp_settings[0].m_source_channels[0], 1);
    // The saved settings file, as python3 reads it: the sources and the parallel volume.
    zvotest::TempDir folder;
    zvotest::MemoryBlocksDocument saver({});
    saver.doc.DataModule().GetAcquisitionSettings() = settings;
    const wxString path = folder.File("Bolus.zvoset");
    ASSERT_EQ(saver.doc.SaveFile(path, true, false), 0);
    long code = -1;
    const wxArrayString lines = zvotest::RunToolCheck(wxT("computed_records_print.py"), path, code);
    ASSERT_EQ(code, 0);
    // The calculated value is not known as text beforehand, so the line is matched up to its
    // parameters and the numbers after that are parsed.
    const wxString prefix = wxT("Volume|17 0|RAW_DATA_CH 1 0 0 0|PARAMETERS ");
    bool found = false;
    for (const wxString& line : lines) {
        wxString rest;
        if (!line.StartsWith(prefix, &rest))
            continue;
        found = true;
        double first = -1;
        double parallel = 0;
        ASSERT_TRUE(rest.BeforeFirst(' ').ToCDouble(&first)) << line;
        // The second number is the parallel volume. ToCDouble expects a decimal point whatever the
        // locale, as the tool prints it.
        ASSERT_TRUE(rest.AfterFirst(' ').BeforeFirst(' ').ToCDouble(&parallel)) << line;
        EXPECT_NEAR(parallel, settings.m_comp_settings[0].m_parameters[1], 1e-4) << line;
        EXPECT_TRUE(line.Contains(wxT("|UNITS "))) << line;
    }
    // Without this check a file that lacks the record would pass, as the loop would then compare
    // nothing.
    EXPECT_TRUE(found) << (lines.empty() ? "" : lines[0]);
}
