// One replayed recording, six modules, one heart rate: the first minute of the MIT-BIH
// excerpt at the file's 360 samples per second, as a replay records it, with a ventricular
// pressure whose pulse starts 0.15 s after each annotated R wave and its volume; the ECG,
// blood-pressure, action-potential, calcium, lymphatic and pressure-volume modules each
// report a rate within 1 bpm of 60 / mean R-R of the cardiologists' annotations, with the
// block shown alone and shown beside a faster block (the display then runs at the faster
// block's speed, and each module must still count the replayed block's own time).
#include "ECGDialogFixture.h"
#include "waveform/BPDialogFixture.h"

#include "CAPcalculationsdialog.h"
#include "CAutoMarkCalculation.h"
#include "CBPcalculationsdialog.h"
#include "CCAcalculationsdialog.h"
#include "CLymphContractionsCalcDialog.h"
#include "CPVLoopCalculationsDialog.h"
#include "ZvoCsvTable.h"
#include "ZvoTestPaths.h"

#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace {

using C = CAutoMarkCalculation;

constexpr double RATE = 360.0;
constexpr double SECONDS = 60.0;
// The pressure pulse starts this long after its R wave.
constexpr double PULSE_DELAY_S = 0.15;

using zvotest::BPTestBump;

// The lead and the annotated beats (seconds) of the excerpt's first minute.
struct Excerpt
{
    std::vector<float> mlii;
    std::vector<double> beats;
};

const Excerpt& TheExcerpt()
{
    static const Excerpt excerpt = [] {
        Excerpt e;
        const std::string data = std::string(ZVO_TEST_SOURCE_DIR) + "/data/ecg/";
        zvotest::CsvTable samples;
        zvotest::CsvTable marks;
        if (!samples.Load(data + "mitbih-100-0-10min.csv") || !marks.Load(data + "mitbih-100-0-10min-annotations.csv"))
            return e;
        for (double v : samples.Numbers("MLII_mV"))
            if (e.mlii.size() < size_t(SECONDS * RATE))
                e.mlii.push_back(float(v));
        const std::vector<double> at = marks.Numbers("time_s");
        const std::vector<std::string>& symbol = marks.Text("symbol");
        for (size_t k = 0; k < at.size(); ++k)
            if (symbol[k] != "+" && at[k] < SECONDS)
                e.beats.push_back(at[k]);
        return e;
    }();
    return excerpt;
}

// Channel 0 the ventricular pressure (about 8 to 108 mmHg, its upstroke PULSE_DELAY_S after
// each R wave, sinking between beats so that its lowest point lies just before each
// upstroke), channel 1 its volume (about 70 to 35 uL, filling between beats), channel 2 the
// lead MLII.
float Replayed(size_t channel, int64_t i)
{
    const Excerpt& e = TheExcerpt();
    if (channel == 2)
        return e.mlii[size_t(i)];
    const double t = double(i) / RATE;
    // The last upstroke at or before t (the first beat's a second before it otherwise).
    double last = e.beats.front() + PULSE_DELAY_S - 1.0;
    double pressure = 0.0;
    double volume = 0.0;
    for (double r : e.beats) {
        const double onset = r + PULSE_DELAY_S;
        if (onset <= t)
            last = onset;
        if (std::fabs(onset - t) > 1.0)
            continue;
        pressure += 100.0 * BPTestBump(t, onset + 0.1, 0.06);
        volume += 35.0 * BPTestBump(t, onset + 0.13, 0.08);
    }
    const double since = t - last;
    if (channel == 0)
        return float(8.0 + 4.0 * std::exp(-since / 0.3) + pressure);
    return float(66.0 + 4.0 * (1.0 - std::exp(-since / 0.3)) - volume);
}

double Mean(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// The rate column of every cycle row.
std::vector<double> Column(const std::vector<std::vector<double>>& rows, size_t column)
{
    std::vector<double> values;
    for (const std::vector<double>& row : rows)
        if (row.size() > column && row[column] > 0)
            values.push_back(row[column]);
    return values;
}

// The number after `label` in the summary text; 0 without one.
double SummaryNumber(const wxString& text, const wxString& label)
{
    const int at = text.Find(label);
    double value = 0;
    if (at != wxNOT_FOUND)
        text.Mid(size_t(at) + label.length()).BeforeFirst('\n').Trim(false).ToCDouble(&value);
    return value;
}

class ReplayHeartRates : public zvotest::CycleDialogFixture<CBPcalculationsdialog>
{
protected:
    ReplayHeartRates() : CycleDialogFixture(wxT("/lab/record 100 replay.zvo")) {}

    // The replayed minute shown; beside_faster adds a short block at 900 samples per second
    // after it and shows both.
    void Record(bool beside_faster)
    {
        ASSERT_EQ(TheExcerpt().mlii.size(), size_t(SECONDS * RATE));
        ASSERT_GT(TheExcerpt().beats.size(), 60u);
        const auto points = int64_t(SECONDS * RATE);
        const wxDateTime start(1, wxDateTime::Jan, 2026, 10, 0, 0);
        const wxString titles[] = {wxT("LVP"), wxT("LVV"), wxT("MLII")};
        const std::vector<wxString> names(std::begin(titles), std::end(titles));
        zvotest::AddEcgRecording(document.doc, RATE, points, names, Replayed, SECONDS, 0, start);
        double shown = SECONDS;
        if (beside_faster) {
            shown += 0.02;
            zvotest::AddEcgRecording(
                document.doc, 900, 20, names, [](size_t, int64_t) { return 0.0f; }, shown, 1,
                start + wxTimeSpan::Seconds(61));
        }
        zvotest::ShowDisplayWindow(document.doc, 0.0, shown);
        ASSERT_EQ(CDisplayChannel::m_current_display_speed, beside_faster ? 900.0f : float(RATE));
        const double ranges[3][2] = {{150, 0}, {100, 0}, {3, -2}};
        for (int c = 0; c < 3; ++c)
            if (CDisplayChannel* channel = document.doc.FindDsplChannelByMappedIndex(c))
                channel->SetScale(ranges[c][0], ranges[c][1]);
        CursorsRoundTheDisplay();
        const std::vector<double>& b = TheExcerpt().beats;
        annotated = 60.0 * double(b.size() - 1) / (b.back() - b.front());
    }
    void ExpectEveryModuleAtTheAnnotationsRate();
    // The dialog as it opens on a document without a record of its own (on the first
    // channel, the pressure), or with a record that names its channels.
    template <class D> D* OpenFresh(std::vector<int32_t> channels = {})
    {
        if (!channels.empty()) {
            COfflineCalcData record;
            record.m_analysis_type = D::ANALYSIS_TYPE;
            record.m_channels = std::move(channels);
            document.Module().SetAdvAnalysisTableSettings(D::ANALYSIS_TYPE, record);
        }
        auto* dialog = new D(frame, &document.doc);
        frame->SetAnalysisDialog(D::ANALYSIS_TYPE, dialog);
        dialog->UpdateDialogWithData(&document.doc);
        zvotest::Settle();
        return dialog;
    }
    void Expect(const char* module, double rate, int cycles)
    {
        std::printf("%-16s %7.2f bpm over %d cycles (annotations %.2f bpm)\n", module, rate, cycles, annotated);
        EXPECT_GT(cycles, 60) << module;
        EXPECT_NEAR(rate, annotated, 1.0) << module;
    }

    // 60 / mean R-R of the annotated beats of the minute.
    double annotated = 0;
};

void ReplayHeartRates::ExpectEveryModuleAtTheAnnotationsRate()
{
    {
        auto* d = OpenFresh<CBPcalculationsdialog>();
        Expect("blood pressure", Mean(Column(d->m_cycle_values, C::BP_ROW_HEART_RATE)), d->m_num_cycles);
    }
    {
        auto* d = OpenFresh<CAPcalculationsdialog>();
        Click(d, CAPcalculationsdialog::ID_CALCULATE);
        zvotest::Settle();
        Expect("action potential", Mean(Column(d->m_cycle_values, C::AP_ROW_FREQUENCY)), d->m_num_cycles);
    }
    {
        auto* d = OpenFresh<CCAcalculationsdialog>();
        Expect("calcium", Mean(Column(d->m_cycle_values, C::CA_ROW_FREQUENCY)), d->m_num_cycles);
    }
    {
        auto* d = OpenFresh<CLymphContractionsCalcDialog>();
        Click(d, CLymphContractionsCalcDialog::ID_CALCULATE);
        zvotest::Settle();
        Expect("lymphatic", SummaryNumber(d->m_results_text->GetValue(), wxT("Average Frequency:")), d->m_num_cycles);
    }
    {
        // Pressure, volume, ESPVR and no ECG.
        auto* d = OpenFresh<CPVLoopCalculationsDialog>({0, 1, 0, -1});
        Expect("pressure-volume", Mean(Column(d->m_cycle_values, C::PV_ROW_HEART_RATE)), d->m_num_cycles);
    }
    {
        COfflineCalcData record;
        record.m_channels = {2};
        document.Module().SetAdvAnalysisTableSettings(CECGcalculationsdialog::ANALYSIS_TYPE, record);
        auto* d = new CECGcalculationsdialog(frame, CECGcalculationsdialog::DIALOG_ID, wxT("ECG"), wxDefaultPosition,
                                             wxSize(800, 600), wxCAPTION | wxRESIZE_BORDER);
        frame->SetAnalysisDialog(CECGcalculationsdialog::ANALYSIS_TYPE, d);
        d->UpdateDialogWithData(&document.doc);
        d->SetHumanParameters();
        d->m_threshold_sensitivity_spin->SetValue(10);
        d->m_data_range_combo->SetSelection(2);
        d->m_classifier_changed = true;
        d->CalculateECGParameters();
        zvotest::Settle();
        Expect("ECG", Mean(Column(d->m_cycle_values, C::ECG_ROW_HEART_RATE)), int(d->m_classifier_data.size()));
    }
}

TEST_F(ReplayHeartRates, EveryModuleReportsTheAnnotationsRate)
{
    ASSERT_NO_FATAL_FAILURE(Record(false));
    ExpectEveryModuleAtTheAnnotationsRate();
}

TEST_F(ReplayHeartRates, EveryModuleCountsTheBlocksOwnTimeBesideAFasterBlock)
{
    ASSERT_NO_FATAL_FAILURE(Record(true));
    ExpectEveryModuleAtTheAnnotationsRate();
}

} // namespace
