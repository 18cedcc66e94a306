// One replayed recording, six modules, one heart rate: the first minute of the MIT-BIH
// excerpt with a ventricular pressure whose pulse starts 0.15 s after each annotated R wave
// and its volume, made into a playback file, replayed by the playback-file device ("File" in
// the hardware search: the file opened as the document) and recorded by the recording
// worker, the replay's clock moved by the test through the minute; the ECG,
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
#include "../../base/devices/playback/PlaybackTestSupport.h"
#include "CZvoFileDevice.h"
#include "ZvoCsvTable.h"
#include "ZvoPromptRecorder.h"
#include "ZvoTestPaths.h"

#include <wx/spinctrl.h>
#include <wx/ffile.h>
#include <wx/textctrl.h>

#include <atomic>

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

    // The replayed minute, shown.
    void Record()
    {
        ASSERT_EQ(TheExcerpt().mlii.size(), size_t(SECONDS * RATE));
        ASSERT_GT(TheExcerpt().beats.size(), 60u);
        ASSERT_NO_FATAL_FAILURE(Replay());
        double start = 0;
        double time = SECONDS;
        document.Module().GetDataToDisplay(start, time);
        Show(SECONDS, float(RATE));
        const std::vector<double>& b = TheExcerpt().beats;
        annotated = 60.0 * double(b.size() - 1) / (b.back() - b.front());
    }
    // A short block at 900 samples per second after the replayed one; both shown.
    void ShowBesideAFasterBlock()
    {
        const double shown = SECONDS + 0.02;
        const wxDateTime start =
            CDataModuleTestPeer::m_block_list(document.Module()).front()->m_acq_settings.m_start_time;
        zvotest::AddEcgRecording(
            document.doc, 900, 20, {wxT("LVP"), wxT("LVV"), wxT("MLII")}, [](size_t, int64_t) { return 0.0f; }, shown,
            1, start + wxTimeSpan::Seconds(61));
        Show(shown, 900.0f);
    }
    void Show(double seconds, float display_speed)
    {
        zvotest::ShowDisplayWindow(document.doc, 0.0, seconds);
        ASSERT_EQ(document.doc.GetDisplayWindow().m_current_display_speed, display_speed);
        const double ranges[3][2] = {{150, 0}, {100, 0}, {3, -2}};
        for (int c = 0; c < 3; ++c)
            if (CDisplayChannel* channel = document.doc.FindDsplChannelByMappedIndex(c))
                channel->SetScale(ranges[c][0], ranges[c][1]);
        CursorsRoundTheDisplay();
    }
    void ExpectEveryModuleAtTheAnnotationsRate();

    // The playback file of the three channels, replayed into the document's one block.
    void Replay()
    {
        std::string text = "SPEED 360\nNUM_CHANNELS 3\nCH_OPTIONS LVP LVV MLII\nEND_HEADER\n";
        const auto points = int64_t(SECONDS * RATE);
        char line[96];
        for (int64_t i = 0; i < points; ++i) {
            std::snprintf(line, sizeof line, "%.9g %.9g %.9g\n", double(Replayed(0, i)), double(Replayed(1, i)),
                          double(Replayed(2, i)));
            text += line;
        }
        const wxString path = environment.UserFolder() + wxT("/replay.zvoply");
        {
            const std::string archive = zvotest::PlaybackArchive(text);
            wxFFile out(path, "wb");
            ASSERT_TRUE(out.IsOpened() && out.Write(archive.data(), archive.size()) == archive.size());
        }
        CDataModule& dm = document.Module();
        zvotest::PromptRecorder prompts;
        prompts.file_answers = {path};
        std::vector<int> models = {47};
        wxString chosen;
        ASSERT_EQ(dm.CreateDummyDevice(models, chosen, false), 0);
        bool mismatch = false;
        ASSERT_EQ(document.doc.LoadFile(chosen, mismatch, true, false), 0);
        CAcquisitionSettings& settings = dm.GetAcquisitionSettings();
        ASSERT_EQ(settings.m_speed, RATE);
        auto* unit = dynamic_cast<CZvoFileDevice*>(dm.GetAcquisitionModule().m_master_device);
        ASSERT_NE(unit, nullptr);
        unit->SetClock([this] { return now_us.load(); });
        for (size_t c = 0; c < settings.m_ain_calibration.size(); ++c)
            settings.m_ain_calibration[c].m_mode_index = c < 3 ? 0 : -1;
        settings.m_acquisition_mode = 0;
        dm.OnAcquisitionSettingsChanged(false);
        double display_time = 1.0;
        ASSERT_EQ(dm.Start(65, display_time, false), 0);
        // The replay's clock moves 3 s at a time, each time once the rows due are recorded.
        for (int64_t ms = 3000; ms <= int64_t(SECONDS * 1000); ms += 3000) {
            now_us += 3000000;
            const int64_t due = ms * int64_t(RATE) / 1000;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (dm.GetRecordedPointCount() < due && std::chrono::steady_clock::now() < end) {
                wxTheApp->ProcessPendingEvents();
                wxMilliSleep(1);
            }
            ASSERT_EQ(dm.GetRecordedPointCount(), due) << ms << " ms";
        }
        ASSERT_EQ(document.doc.StopRecording(), 0);
        zvotest::Settle();
        ASSERT_EQ(CDataModuleTestPeer::m_block_list(dm).size(), 1u);
        const COnlineBlock& block = *CDataModuleTestPeer::m_block_list(dm).front();
        ASSERT_EQ(block.m_acq_settings.m_speed, RATE);
        ASSERT_EQ(block.m_acq_settings.m_num_points, points);
    }

    std::atomic<int64_t> now_us{1000000};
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

// The display shows the replayed block alone, then with the faster block after it.
TEST_F(ReplayHeartRates, EveryModuleReportsTheAnnotationsRate)
{
    ASSERT_NO_FATAL_FAILURE(Record());
    {
        SCOPED_TRACE("alone");
        ExpectEveryModuleAtTheAnnotationsRate();
    }
    ASSERT_NO_FATAL_FAILURE(ShowBesideAFasterBlock());
    {
        SCOPED_TRACE("beside a faster block");
        ExpectEveryModuleAtTheAnnotationsRate();
    }
}

} // namespace
