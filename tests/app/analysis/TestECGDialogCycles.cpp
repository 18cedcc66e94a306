// "Calculate" of the ECG analysis dialog on recorded blocks: detection, the yes/no boxes,
// groups and rows, the presets, and a real recording scored against its annotations.
#include "ECGDialogFixture.h"

#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "CXYDataChart.h"
#include "ZvoCsvTable.h"

#include <wx/checklst.h>
#include <wx/choicdlg.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Answers the preset choice with an item, after checking what the user is first shown.
template <> class wxExpectModal<wxSingleChoiceDialog> : public wxExpectModalBase<wxSingleChoiceDialog>
{
public:
    // The selection is an item's index and counts only with wxID_OK: (2) confirms the third item,
    // while (0, wxID_CANCEL) leaves the choice untouched and cancels.
    explicit wxExpectModal(int selection, int answer = wxID_OK) : m_selection(selection), m_answer(answer) {}

protected:
    // Called through wxTEST_DIALOG in place of showing the dialog; the returned value is what
    // ShowModal() gives the caller. The checks are EXPECT_ because a failing ASSERT_ returns
    // without a value, which an int function cannot do.
    int OnInvoked(wxSingleChoiceDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "ECG Preset Dialog");
        EXPECT_EQ(dialog->GetSelection(), 0); // "Current" preselected
        if (m_answer == wxID_OK)
            dialog->SetSelection(m_selection);
        return m_answer;
    }

private:
    int m_selection;
    int m_answer;
};

namespace {

using Dialog = CECGcalculationsdialog;
using zvotest::ECGDialogTest;

// Record 100 of the arrhythmia database: lead MLII at 360 samples/s and the annotated beats.
struct EcgCyclesRecord
{
    std::vector<float> lead;
    std::vector<int64_t> beats;
};

// Load failures are reported by EXPECT_ only, since the function returns a value, so the record
// can come back empty. A test that indexes the samples has to check the size first.
EcgCyclesRecord EcgCyclesLoadRecord()
{
    EcgCyclesRecord record;
    zvotest::CsvTable samples;
    zvotest::CsvTable annotations;
    const std::string folder = std::string(ZVO_TEST_SOURCE_DIR) + "/data/ecg/";
    EXPECT_TRUE(samples.Load(folder + "mitbih-100-0-10min.csv"));
    EXPECT_TRUE(annotations.Load(folder + "mitbih-100-0-10min-annotations.csv"));
    for (double v : samples.Numbers("MLII_mV"))
        record.lead.push_back(float(v));
    const std::vector<double> positions = annotations.Numbers("sample");
    const std::vector<std::string>& symbols = annotations.Text("symbol");
    // The two columns are parallel: symbols[i] belongs to positions[i]. In the database's notation
    // "+" marks a change of rhythm and not a beat; kept, such a row would count as a missed beat
    // when detection is scored.
    for (size_t i = 0; i < positions.size(); ++i)
        if (symbols[i] != "+")
            record.beats.push_back(int64_t(positions[i]));
    return record;
}

TEST_F(ECGDialogTest, AHighestRateOfZeroFindsNoCycleAndSaysSo)
{
    Record({wxT("ECG")});
    Dialog* d = Open();
    d->m_rate_min_spin->SetValue(0);
    d->m_rate_max_spin->SetValue(0);
    // Setting a spin control from code sends no event, so the flag for changed settings is raised
    // by hand before calculating.
    d->m_classifier_changed = true;
    d->CalculateECGParameters();
    EXPECT_TRUE(d->m_classifier_data.empty());
    EXPECT_TRUE(d->m_cycle_values.empty());
    EXPECT_EQ(d->m_cycle_list->GetCount(), 0u);
    EXPECT_EQ(d->m_status_text->GetLabel(), "No cycle found: the highest rate is 0 bpm");
}

TEST_F(ECGDialogTest, EveryCycleRejectedOffersTheResetAndYesAcceptsThem)
{
    Record({wxT("ECG")});
    for (long answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer == wxYES ? "Yes" : "No");
        Dialog* d = Open();
        // The cursor positions are indices of displayed samples, both ends included, hence size -
        // 1. They can be set only once the dialog has loaded the ECG and its length is known.
        document.doc.GetDisplayWindow().SetCursorPositions(0, long(d->m_ecg_data.size()) - 1);
        d->m_r_amp_max_spin->SetValue(0.1); // every spike is higher
        d->m_classifier_changed = true;
        // wxTEST_DIALOG also fails when the expected box never appears, so this line checks that
        // the question is asked as well as answering it.
        wxTEST_DIALOG(d->CalculateECGParameters(),
                      wxExpectModal<wxMessageDialog>(answer).Describe("Artifact Rejection"));
        // The last two entries of m_classifier_data are not counted as cycles, here and in the
        // loops below: 12 entries mean 10 cycles. The cast comes before the subtraction, so an
        // empty list gives -2 and fails the next check instead of wrapping to a huge number.
        const int cycles = int(d->m_classifier_data.size()) - 2;
        ASSERT_GT(cycles, 1);
        if (answer == wxNO) {
            EXPECT_EQ(d->m_cycle_list->GetCount(), 0u);
            EXPECT_EQ(d->m_status_text->GetLabel(),
                      wxString::Format("Done: Creating Groups: %d cycles marked as Artifacts", cycles));
        } else {
            // Yes has to widen the limit from 0.1 to above 1 and sort the cycles again within the
            // same call, since the status text below already counts no artifacts.
            EXPECT_GT(d->m_r_amp_max_spin->GetValue(), 1.0);
            EXPECT_EQ(d->m_r_amp_min_spin->GetValue(), 0.0);
            EXPECT_EQ(d->m_status_text->GetLabel(), "Done: Creating Groups: 0 cycles marked as Artifacts");
            EXPECT_GT(d->m_cycle_values.size(), 0u);
        }
    }
}

TEST_F(ECGDialogTest, PresetsIntoTheControlsAndTheRecord)
{
    Record({wxT("ECG")});
    Dialog* d = Open();
    const std::vector<double> before = d->m_calc_data.m_parameters;
    // Lowered first, so that a raised flag after the call can only come from the preset handler.
    d->m_classifier_changed = false;
    wxCommandEvent event;
    wxTEST_DIALOG(d->OnPresetComboboxSelected(event), wxExpectModal<wxSingleChoiceDialog>(0));
    EXPECT_EQ(d->m_calc_data.m_parameters, before); // "Current" changes nothing
    EXPECT_FALSE(d->m_classifier_changed);

    wxTEST_DIALOG(d->OnPresetComboboxSelected(event), wxExpectModal<wxSingleChoiceDialog>(2));
    EXPECT_EQ(d->m_rate_max_spin->GetValue(), 1000);
    EXPECT_EQ(d->m_cycle_duration_spin->GetValue(), 300);
    EXPECT_EQ(d->m_q_begin_method_combo->GetValue(), "Min Value");
    EXPECT_EQ(d->m_s_end_method_combo->GetValue(), "Min Value");
    // The record is indexed by number: entry 4 is the highest rate and entry 36 the cycle duration
    // in milliseconds. Controls and record are checked separately because a preset has to reach
    // both.
    EXPECT_EQ(d->m_calc_data.m_parameters[4], 1000);
    EXPECT_EQ(d->m_calc_data.m_parameters[36], 300);
    EXPECT_TRUE(d->m_classifier_changed);

    // With "Current" above nothing had been edited and the flag stayed down. Here the width is
    // edited before the dialog is cancelled, and that edit alone has to raise it.
    d->m_classifier_changed = false;
    d->m_qrs_width_spin->SetValue(77);
    wxTEST_DIALOG(d->OnPresetComboboxSelected(event), wxExpectModal<wxSingleChoiceDialog>(0, wxID_CANCEL));
    EXPECT_EQ(d->m_calc_data.m_parameters[5], 77); // saved, though no preset ran
    EXPECT_TRUE(d->m_classifier_changed);
}

TEST_F(ECGDialogTest, ArtifactGraphDataAndADraggedCorner)
{
    Record({wxT("ECG")});
    Dialog* d = Open();
    CalculateWholeEcg(d, 1);
    // m_group_starts holds the first cycle of each group and, at the end, the number of cycles:
    // {0, 3, 6} is two groups of three. One group therefore needs two entries, and back() below
    // needs a list that is not empty.
    ASSERT_GE(d->m_group_starts.size(), 2u);
    d->GetArtifactData();
    const size_t points = d->m_selected_points.size() + d->m_rejected_points.size() + d->m_accepted_points.size();
    // Each cycle belongs to exactly one of the three sets, so their sizes add up to the number of
    // cycles. A cycle drawn twice or left out would break the sum.
    EXPECT_EQ(points, size_t(d->m_group_starts.back()));
    EXPECT_EQ(d->m_selected_points.size(), 1u);
    ASSERT_EQ(d->m_artifact_polygon.size(), 4u);

    // Corner 3 dragged to the right edge: the rate's upper limit becomes the axis's end.
    d->m_xy_chart->m_polygon_points = d->m_artifact_polygon;
    // Corners are fractions of the axes, so 1.0 is the right edge; index 2 is corner 3. The active
    // cursor set next tells the handler which corner was moved.
    d->m_xy_chart->m_polygon_points[2].m_x = 1.0;
    d->m_xy_chart->m_active_cursor = 2;
    // Read before the handler runs, so the expected limit does not depend on a range the handler
    // may set anew.
    const double axis_end = d->m_artifact_x_max;
    d->m_groups_changed = false;
    d->OnArtifactCursorChanged();
    // The limit controls step by 1 and show no decimals.
    EXPECT_NEAR(d->m_rate_max_spin->GetValue(), axis_end, 0.5);
    // Compared exactly: the record takes the rounded value the control shows and not the dragged
    // one. An axis end of 123.4 would give 123 in both places.
    EXPECT_EQ(d->m_calc_data.m_parameters[4], d->m_rate_max_spin->GetValue());
    EXPECT_TRUE(d->m_groups_changed);
}

TEST_F(ECGDialogTest, MovedWavePointsAreMeasuredAgainOnlyOnTheEcgView)
{
    Record({wxT("ECG")});
    Dialog* d = Open();
    CalculateWholeEcg(d, 1);
    ASSERT_GE(d->m_cycle_values.size(), 2u);
    d->m_cycle_list->SetSelection(1);
    // The view spans 1000 samples from sample 100, so a cursor at fraction f stands at 1000 f +
    // 100: 0.01 is sample 110 and 0.6 is sample 700.
    d->m_view_first_sample = 100;
    d->m_view_end_sample = 1100;
    d->m_xy_chart->m_num_cursors = 9;
    d->m_xy_chart->m_cursor_mode = 2;
    const float fractions[] = {0.01f, 0.02f, 0.03f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    std::copy(std::begin(fractions), std::end(fractions), d->m_xy_chart->m_cursor_fraction);
    // A full copy of the rows: it shows that the other views change nothing, and later that row 0
    // and the entries without a cursor are kept.
    const std::vector<std::vector<double>> before = d->m_cycle_values;

    for (int view : {1, 2}) {
        d->m_graph_view = view;
        d->OnECGPointsChanged();
        EXPECT_EQ(d->m_cycle_values, before) << "view " << view;
    }
    d->m_graph_view = 0;
    d->OnECGPointsChanged();
    const std::vector<double>& row = d->m_cycle_values[1];
    // Cursor k writes entry entries[k] of the selected group's row; cursor 4, at 0.2, puts 300
    // into entry 42. Entries 41 and 43 have no cursor and must survive the update, as checked
    // below.
    const int entries[] = {37, 38, 39, 40, 42, 44, 45, 46, 47};
    for (size_t k = 0; k < 9; ++k)
        EXPECT_NEAR(row[size_t(entries[k])], fractions[k] * 1000.0 + 100.0, 1e-3) << entries[k];
    EXPECT_EQ(row[41], before[1][41]);
    EXPECT_EQ(row[43], before[1][43]);
    EXPECT_EQ(d->m_cycle_values[0], before[0]);
    // The intervals follow the moved points: PR from the beginning of P to the beginning of Q.
    EXPECT_NE(row[5], before[1][5]);
}

TEST_F(ECGDialogTest, RealRecordingCyclesMatchTheAnnotatedBeats)
{
    const EcgCyclesRecord record = EcgCyclesLoadRecord();
    // Ten minutes at 360 samples/s. The check is fatal because the lambda below indexes the lead
    // without a bounds check.
    ASSERT_EQ(record.lead.size(), 216000u);
    const int64_t points = int64_t(record.lead.size());
    zvotest::AddEcgRecording(
        document.doc, 360, points, {wxT("MLII ECG")}, [&](size_t, int64_t i) { return record.lead[size_t(i)]; }, 600.0);
    Dialog* d = Open();
    // With one displayed point per sample, cursor positions, R indices and annotation positions
    // all count the same samples and need no conversion.
    ASSERT_EQ(d->m_ecg_data.size(), record.lead.size()); // displayed whole
    document.doc.GetDisplayWindow().SetCursorPositions(0, long(points) - 1);
    // The "Human" preset as it stands, sensitivity included.
    d->SetHumanParameters();
    d->m_data_range_combo->SetSelection(2);
    d->m_classifier_changed = true;
    d->CalculateECGParameters();
    // Also guards the unsigned size() - 2 below, which would wrap for fewer than two entries.
    ASSERT_GT(d->m_classifier_data.size(), 2u);

    // Beats that cannot have a record: R at or before the window's lead, a window past the
    // end, the last beat.
    const std::vector<double>& s = d->m_calc_data.m_parameters;
    // Entries 6 and 7 are milliseconds before the R wave; their sum becomes whole samples, rounded
    // down. 250 ms would be 90 samples.
    const int64_t pre = int64_t((s[6] + s[7]) * 360 / 1000);
    const int64_t window = int64_t(s[36] * 360 / 1000);
    std::vector<int64_t> beats;
    // b + 1 < size() drops the last beat and is also right for an empty list, where size() - 1
    // would wrap. The detected cycles pass the same border test below, so an edge beat counts
    // neither as missed nor as false.
    for (size_t b = 0; b + 1 < record.beats.size(); ++b)
        if (record.beats[b] > pre && record.beats[b] - pre + window <= points)
            beats.push_back(record.beats[b]);
    // 150 ms are 54 samples, the largest distance at which a detected R wave still counts as the
    // annotated beat.
    const int64_t tolerance = int64_t(0.150 * 360);
    // A beat can be matched once. If two cycles are found on one beat, the second finds it taken
    // and counts as a false positive.
    std::vector<bool> taken(beats.size(), false);
    // For each cycle the index of its beat in `beats`, or -1 when it was skipped or unmatched; the
    // rate check below relies on it.
    std::vector<int> match(d->m_classifier_data.size() - 2, -1);
    int true_positives = 0;
    int false_positives = 0;
    for (size_t c = 0; c + 2 < d->m_classifier_data.size(); ++c) {
        const CECGClassifierData& cycle = d->m_classifier_data[c];
        // A rejected cycle is no false positive, but its beat stays free and is counted as missed,
        // so wrong rejections lower the sensitivity.
        if (cycle.m_state <= 0 || cycle.m_r_index <= pre || cycle.m_r_index - pre + window > points)
            continue;
        int best = -1;
        for (size_t b = 0; b < beats.size(); ++b) {
            const int64_t gap = std::llabs(beats[b] - cycle.m_r_index);
            // The nearest free beat wins, and the earlier one on a tie. For R at 1000 and beats at
            // 950 and 1040 the gaps are 50 and 40, so the second is taken.
            if (!taken[b] && gap <= tolerance && (best < 0 || gap < std::llabs(beats[size_t(best)] - cycle.m_r_index)))
                best = int(b);
        }
        if (best < 0) {
            ++false_positives;
            continue;
        }
        taken[size_t(best)] = true;
        match[c] = best;
        ++true_positives;
    }
    const int false_negatives = int(std::count(taken.begin(), taken.end(), false));
    // The cast avoids integer division: 99 beats found and 1 missed give 0.99. With no beats at
    // all the result is NaN, which fails the comparison below instead of passing it.
    const double sensitivity = true_positives / double(true_positives + false_negatives);
    const double predictivity = true_positives / double(true_positives + false_positives);
    std::printf("record 100: TP %d FN %d FP %d  Se %.4f  +P %.4f  groups %zu\n", true_positives, false_negatives,
                false_positives, sensitivity, predictivity, d->m_cycle_values.size());
    EXPECT_GE(sensitivity, 0.99);
    EXPECT_GE(predictivity, 0.99);

    // Every group whose beats all matched has the annotations' rate over the same beats.
    ASSERT_GT(d->m_cycle_values.size(), 100u);
    double pr = 0, qrs = 0, qt = 0, qtc = 0;
    int checked = 0;
    for (size_t g = 0; g + 1 < d->m_group_starts.size(); ++g) {
        double interval_sum = 0;
        int counted = 0;
        bool all_matched = true;
        for (int c = d->m_group_starts[g]; c < d->m_group_starts[g + 1]; ++c) {
            if (d->m_classifier_data[size_t(c)].m_state <= 0)
                continue;
            const int b = match[size_t(c)];
            // A beat's interval runs to the next beat, so the last one in the list has none. A
            // group with such a cycle, or an unmatched one, is left out rather than compared over
            // different beats.
            if (b < 0 || size_t(b) + 1 >= beats.size()) {
                all_matched = false;
                break;
            }
            interval_sum += double(beats[size_t(b) + 1] - beats[size_t(b)]) / 360.0;
            ++counted;
        }
        if (!all_matched || counted == 0)
            continue;
        ++checked;
        // The rate comes from the mean interval and not from the mean of single rates: three beats
        // over 2.4 s give 60 * 3 / 2.4 = 75 bpm.
        EXPECT_NEAR(d->m_cycle_values[g][CAutoMarkCalculation::ECG_ROW_HEART_RATE], 60.0 * counted / interval_sum, 0.5)
            << "group " << g;
    }
    // Without this the loop would also pass if it had skipped each group and compared nothing.
    EXPECT_GT(checked, 100);
    // These means are only printed, for reading in the log; no check depends on them.
    for (const std::vector<double>& row : d->m_cycle_values) {
        pr += row[5];
        qrs += row[6];
        qt += row[7];
        qtc += row[8];
    }
    const double n = double(d->m_cycle_values.size());
    std::printf("record 100 group means: columns 5..8 = %.1f %.1f %.1f %.1f (groups checked for rate %d)\n", pr / n,
                qrs / n, qt / n, qtc / n, checked);
}
// The R waves of the accepted cycles as samples of the whole recording, when each block
// holds `block_points` samples.
std::vector<int64_t> EcgCyclesAcceptedR(const Dialog& d, int64_t block_points)
{
    // m_r_index counts from the start of its own block. With blocks of 72000 samples, R at 100 in
    // block 2 becomes 144100; passing 0 leaves the indices as they are.
    std::vector<int64_t> r;
    for (size_t c = 0; c + 2 < d.m_classifier_data.size(); ++c)
        if (d.m_classifier_data[c].m_state > 0)
            r.push_back(d.m_classifier_data[c].m_r_index + d.m_classifier_data[c].m_block_index * block_points);
    return r;
}

TEST_F(ECGDialogTest, ThreeBlocksGiveTheSameCyclesAwayFromTheJoins)
{
    const EcgCyclesRecord record = EcgCyclesLoadRecord();
    // 72000 samples, or 200 s. The single recording below uses 3 * third samples, so both sides
    // hold the same data even if the length did not divide by three.
    const int64_t third = int64_t(record.lead.size()) / 3;
    std::vector<int64_t> whole;
    double window = 0;
    {
        zvotest::TestDocument single{environment.UserFolder() + wxT("/single")};
        zvotest::AddEcgRecording(
            single.doc, 360, 3 * third, {wxT("MLII ECG")}, [&](size_t, int64_t i) { return record.lead[size_t(i)]; },
            600.0);
        // Built directly and not through Open(), because this dialog has to show `single` and not
        // the fixture's document.
        auto* d = new Dialog(frame, Dialog::DIALOG_ID, wxT("ECG"), wxDefaultPosition, wxSize(800, 600),
                             wxCAPTION | wxRESIZE_BORDER);
        d->UpdateDialogWithData(&single.doc);
        single.doc.GetDisplayWindow().SetCursorPositions(0, long(d->m_ecg_data.size()) - 1);
        d->SetHumanParameters();
        // Set after the preset, which brings its own sensitivity and would overwrite it. The split
        // recording below needs the same order and values to be comparable.
        d->m_threshold_sensitivity_spin->SetValue(10);
        d->m_data_range_combo->SetSelection(2);
        d->m_classifier_changed = true;
        d->CalculateECGParameters();
        whole = EcgCyclesAcceptedR(*d, 0);
        // The lead before R plus the cycle duration, in samples: how far from a join a cycle can
        // still be affected by it.
        window = (d->m_calc_data.m_parameters[6] + d->m_calc_data.m_parameters[7] + d->m_calc_data.m_parameters[36]) *
                 360 / 1000;
        d->Destroy();
    }
    // The blocks start 200 s apart, at 10:00:00, 10:03:20 and 10:06:40, so each begins where the
    // one before ends.
    wxDateTime start(1, wxDateTime::Jan, 2026, 10, 0, 0);
    for (int b = 0; b < 3; ++b)
        zvotest::AddEcgRecording(
            document.doc, 360, third, {wxT("MLII ECG")},
            [&](size_t, int64_t i) { return record.lead[size_t(i + b * third)]; }, 600.0, b,
            start + wxTimeSpan::Seconds(wxLongLong(b * third / 360)));
    Dialog* d = Open();
    document.doc.GetDisplayWindow().SetCursorPositions(0, long(d->m_ecg_data.size()) - 1);
    d->SetHumanParameters();
    d->m_threshold_sensitivity_spin->SetValue(10);
    d->m_data_range_combo->SetSelection(2);
    d->m_classifier_changed = true;
    d->CalculateECGParameters();
    const std::vector<int64_t> split = EcgCyclesAcceptedR(*d, third);
    ASSERT_GT(split.size(), 700u);
    // Size - 3 is the last real cycle, before the two closing entries. Its block index of 2 shows
    // that the search reached the third block.
    EXPECT_EQ(d->m_classifier_data[d->m_classifier_data.size() - 3].m_block_index, 2);
    auto near_join = [&](int64_t r) {
        for (int64_t join : {third, 2 * third})
            if (std::llabs(r - join) <= int64_t(window))
                return true;
        return false;
    };
    std::vector<int64_t> whole_away, split_away;
    std::copy_if(whole.begin(), whole.end(), std::back_inserter(whole_away), [&](int64_t r) { return !near_join(r); });
    std::copy_if(split.begin(), split.end(), std::back_inserter(split_away), [&](int64_t r) { return !near_join(r); });
    // Both lists went through the same filter and are compared exactly: one shifted, lost or added
    // R wave away from a join fails the test.
    EXPECT_EQ(split_away, whole_away);
    // No group holds cycles of two blocks.
    for (size_t g = 0; g + 1 < d->m_group_starts.size(); ++g)
        for (int c = d->m_group_starts[g]; c < d->m_group_starts[g + 1]; ++c)
            EXPECT_EQ(d->m_classifier_data[size_t(c)].m_block_index,
                      d->m_classifier_data[size_t(d->m_group_starts[g])].m_block_index)
                << "group " << g;
}

// The cycles of the first five minutes of record 100, alone or followed by a short block at
// 900 samples/s that makes the display show the record at 2.5 points a sample. range: the
// settings' data range (0 the cursor span, 2 the complete file); the cursors are given in
// seconds of the display.
struct EcgCyclesRun
{
    std::vector<int64_t> r;
    std::vector<double> heart_rates;
    // The display's samples per second, 360 or 900 here, as opposed to block_rate, the rate of the
    // block itself.
    float display_speed = 0;
    double block_rate = 0;
    double upper_threshold = 0;
    double lower_threshold = 0;
};

EcgCyclesRun EcgCyclesOfFiveMinutes(wxWindow* parent, const wxString& folder, bool faster_neighbour, int range,
                                    double cursor_from, double cursor_to)
{
    const EcgCyclesRecord record = EcgCyclesLoadRecord();
    const int64_t points = 300 * 360;
    zvotest::TestDocument document{folder};
    const wxDateTime start(1, wxDateTime::Jan, 2026, 10, 0, 0);
    zvotest::AddEcgRecording(
        document.doc, 360, points, {wxT("MLII ECG")}, [&](size_t, int64_t i) { return record.lead[size_t(i)]; }, 301.0,
        0, start);
    // Twenty flat samples last about 22 ms and hold no beat. The block is there only to raise the
    // display rate to 900, and it starts one second after the record's 300 s end.
    if (faster_neighbour)
        zvotest::AddEcgRecording(
            document.doc, 900, 20, {wxT("MLII ECG")}, [](size_t, int64_t) { return 0.0f; }, 301.0, 1,
            start + wxTimeSpan::Seconds(301));
    auto* d = new Dialog(parent, Dialog::DIALOG_ID, wxT("ECG"), wxDefaultPosition, wxSize(800, 600),
                         wxCAPTION | wxRESIZE_BORDER);
    d->UpdateDialogWithData(&document.doc);
    EcgCyclesRun run;
    run.display_speed = d->m_sample_rate;
    // Seconds become display positions at the rate just read: 60 s is position 21600 at 360
    // samples/s and 54000 at 900.
    document.doc.GetDisplayWindow().SetCursorPositions(long(cursor_from * run.display_speed),
                                                       long(cursor_to * run.display_speed));
    d->SetHumanParameters();
    d->m_threshold_sensitivity_spin->SetValue(10);
    d->m_data_range_combo->SetSelection(range);
    d->m_classifier_changed = true;
    d->CalculateECGParameters();
    // Block size 0 is enough because the cycles come from the first block alone, so their indices
    // already count from its start.
    run.r = EcgCyclesAcceptedR(*d, 0);
    for (const std::vector<double>& row : d->m_cycle_values)
        run.heart_rates.push_back(row[CAutoMarkCalculation::ECG_ROW_HEART_RATE]);
    run.block_rate = d->m_block_rate;
    run.upper_threshold = d->m_calc_data.m_parameters[CAutoMarkCalculation::ECG_UPPER_THRESHOLD];
    run.lower_threshold = d->m_calc_data.m_parameters[CAutoMarkCalculation::ECG_LOWER_THRESHOLD];
    d->Destroy();
    return run;
}

TEST_F(ECGDialogTest, ARecordShownAtAnotherRateGivesTheSameCycles)
{
    for (int range : {2, 0}) {
        SCOPED_TRACE(range == 2 ? "complete file" : "cursor span");
        const double from = range == 2 ? 0.0 : 60.0;
        const double to = range == 2 ? 300.0 : 120.0;
        const EcgCyclesRun alone =
            EcgCyclesOfFiveMinutes(frame, environment.UserFolder() + wxT("/alone"), false, range, from, to);
        const EcgCyclesRun beside =
            EcgCyclesOfFiveMinutes(frame, environment.UserFolder() + wxT("/beside"), true, range, from, to);
        // These two checks are fatal because the comparison means something only when the two runs
        // really are displayed at different rates.
        ASSERT_EQ(alone.display_speed, 360.0f);
        ASSERT_EQ(beside.display_speed, 900.0f);
        EXPECT_EQ(beside.block_rate, 360.0);
        // The search thresholds come from the block's own samples under the cursors.
        EXPECT_EQ(beside.upper_threshold, alone.upper_threshold);
        EXPECT_EQ(beside.lower_threshold, alone.lower_threshold);
        // Keeps two empty results from passing as equal, and makes front() and back() below valid.
        ASSERT_GT(alone.r.size(), range == 2 ? 350u : 60u);
        EXPECT_EQ(beside.r, alone.r);
        ASSERT_EQ(beside.heart_rates.size(), alone.heart_rates.size());
        for (size_t g = 0; g < alone.heart_rates.size(); ++g)
            EXPECT_DOUBLE_EQ(beside.heart_rates[g], alone.heart_rates[g]) << "group " << g;
        // The expected span is 21600 up to 43200 in block samples, although the cursors of the 900
        // samples/s display stand at 54000 and 108000.
        if (range == 0) {
            // Only the R waves between the cursors' block samples are searched.
            EXPECT_GE(alone.r.front(), 60 * 360);
            EXPECT_LT(alone.r.back(), 120 * 360);
        }
    }
}
} // namespace
