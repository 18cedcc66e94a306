// The flow-head calibration dialog on a document holding syringe strokes through a flow head
// that reads low at high flow: filling, calibrating, the saved file read back by the program,
// by python3 and by the spirometer set-up's curve, and the runs and files that fail.
#include "CFlowHeadCalDlg.h"

#include "../analysis/ECGDialogFixture.h"
#include "../frame/FrameTestSupport.h"
#include "CAcquisitionSettings.h"
#include "CAxisPanel.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CFlowCalFile.h"
#include "CSpiroCalDlg.h"
#include "CSpiroLinearCalibration.h"
#include "CSpirometerTable.h"
#include "CStepSpin.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"
#include "ZvoTestPaths.h"
#include "ZvoTestSupport.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>
#include <sys/wait.h>

using zvotest::DialogRecord;
using zvotest::ExpectBox;

namespace {

constexpr double FLOW_RATE = 100;
constexpr int64_t FLOW_POINTS = 6000;
constexpr double FLOW_SYRINGE = 3; // litres
constexpr double FLOW_REST = 12;   // seconds before the first stroke
// Strokes of 3 litres pushed in 1.5 to 3 seconds, each followed by a refill as long.
const double FLOW_STROKE_SECONDS[] = {1.5, 2.0, 2.5, 3.0, 1.8, 2.2, 2.8, 1.6};

// The flow head reads low at high flow.
double FlowCalHeadReading(double flow)
{
    const double magnitude = std::abs(flow);
    return std::copysign(magnitude - 0.05 * magnitude * magnitude, flow);
}

// The true flow at sample i: half-sine strokes of the syringe volume, refills, pauses.
double FlowCalTrueFlow(int64_t i)
{
    double t = static_cast<double>(i) / FLOW_RATE - FLOW_REST;
    for (double d : FLOW_STROKE_SECONDS) {
        const double peak = FLOW_SYRINGE * M_PI / (2 * d);
        if (t < 0)
            return 0;
        if (t < d)
            return peak * std::sin(M_PI * t / d);
        t -= d + 0.5;
        if (t < 0)
            return 0;
        if (t < d)
            return -peak * std::sin(M_PI * t / d);
        t -= d + 0.5;
    }
    return 0;
}

float FlowCalStrokeSignal(size_t channel, int64_t i)
{
    return channel == 0 ? static_cast<float>(FlowCalHeadReading(FlowCalTrueFlow(i))) : 0.0F;
}

void FlowCalClick(wxWindow& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    dialog.ProcessWindowEvent(click);
}

std::string FlowCalFileText(const wxString& path)
{
    wxFFile file(path, wxT("rb"));
    wxString text;
    file.ReadAll(&text);
    return text.ToStdString();
}

// The lines the python3 checker prints for a file.
std::vector<std::string> FlowCalPythonReading(const wxString& path)
{
    const std::string command = "/usr/bin/python3 \"" + std::string(ZVO_TEST_SOURCE_DIR) +
                                "/tools/flowcal_file_check.py\" \"" + path.ToStdString() + "\" 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

class FlowHeadCalDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zvotest::AddEcgRecording(document.doc, FLOW_RATE, FLOW_POINTS, {wxT("Flow"), wxT("Volume")},
                                 FlowCalStrokeSignal, FLOW_POINTS / FLOW_RATE);
        dialog = std::make_unique<CFlowHeadCalDlg>(nullptr);
        dialog->SetDialogParameters(&document.doc);
    }
    void Cursors(float a, float b) { dialog->m_flow_chart->SetCursors(a, b); }
    void Calibrate() { FlowCalClick(*dialog, CFlowHeadCalDlg::ID_CALIBRATE); }

    zvotest::AppEnvironment environment;
    zvotest::TestDocument document{environment.UserFolder()};
    zvotest::TempDir folder;
    std::unique_ptr<CFlowHeadCalDlg> dialog;
};

} // namespace

TEST_F(FlowHeadCalDlgTest, FillsFromTheDocumentsChannels)
{
    ASSERT_EQ(dialog->m_channel_choice->GetCount(), 2u);
    EXPECT_EQ(dialog->m_channel_choice->GetString(0), "Flow");
    EXPECT_EQ(dialog->m_channel_choice->GetString(1), "Volume");
    EXPECT_EQ(dialog->m_channel_choice->GetSelection(), 0);
    EXPECT_EQ(dialog->m_mapped_index, 0);
    ASSERT_NE(dialog->m_channel, nullptr);
    EXPECT_TRUE(dialog->m_flow_chart->IsShown());
    const int n = dialog->m_channel->Window().m_num_data_points;
    EXPECT_EQ(dialog->m_num_points, n);
    EXPECT_EQ(dialog->m_flow_chart->m_cursor_location[0], static_cast<float>(n / 50));
    EXPECT_EQ(dialog->m_flow_chart->m_cursor_location[1], static_cast<float>(49 * n / 50));
    EXPECT_EQ(dialog->m_baseline_spin->GetValue(), 10);
    EXPECT_EQ(dialog->m_volume_spin->GetValue(), 3);
    EXPECT_EQ(dialog->m_sampling_speed, FLOW_RATE);
    ASSERT_EQ(dialog->m_series.size(), 1u);
    EXPECT_EQ(dialog->m_measured_series.size(), 2u);
    EXPECT_EQ(dialog->m_vertical_axis->m_title, "FlowHead Calibration Curve x100");
    EXPECT_EQ(dialog->m_vertical_axis->m_max, 0.1);
    EXPECT_EQ(dialog->m_vertical_axis->m_min, 0.05);
    EXPECT_EQ(dialog->m_horizontal_axis->m_title, "Flow");
    EXPECT_EQ(dialog->m_cal_chart->m_num_cursors, 0);
}

TEST_F(FlowHeadCalDlgTest, WithoutAChannelTheChartHidesAndCalibratingDoesNothing)
{
    CFlowHeadCalDlg empty(nullptr);
    empty.SetDialogParameters(nullptr);
    EXPECT_EQ(empty.m_channel_choice->GetCount(), 0u);
    EXPECT_FALSE(empty.m_flow_chart->IsShown());
    EXPECT_EQ(empty.m_num_points, 0);
    FlowCalClick(empty, CFlowHeadCalDlg::ID_CALIBRATE);
    EXPECT_TRUE(environment.chooser.requests.empty());
    EXPECT_TRUE(empty.m_result.measured.empty());
}

// The file dialog asks about "cal.txt"; the file is written as "cal.zvofcd", as the program
// and python3 read it, and the spirometer's "Calibrated" flow head that loads it measures each
// stroke as the syringe's volume.
TEST_F(FlowHeadCalDlgTest, CalibratesAndSavesACurveThatMeasuresTheSyringe)
{
    CStepSpin::SetValue(dialog->m_baseline_spin, 5);
    Cursors(100, static_cast<float>(dialog->m_num_points - 10));
    environment.chooser.Answer(folder.Path(), wxT("cal.txt"));
    Calibrate();
    ASSERT_EQ(dialog->m_status, CFlowHeadCalibration::Status::CALIBRATED);
    EXPECT_EQ(dialog->m_result.accepted_strokes, 8);
    EXPECT_EQ(dialog->m_result.coefficients.size(), 5u);
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    const auto& request = environment.chooser.requests[0];
    EXPECT_EQ(request.message, "Choose a file");
    EXPECT_EQ(request.file_name, "FlowHeadCalibration.zvofcd");
    EXPECT_EQ(request.wildcard, "FlowHead Calibration file (*.zvofcd)|*.zvofcd");
    EXPECT_TRUE(request.style & wxFD_OVERWRITE_PROMPT);
    EXPECT_FALSE(wxFileExists(folder.File("cal.txt")));
    const wxString path = folder.File("cal.zvofcd");
    CFlowCalData read;
    ASSERT_EQ(CFlowCalFile::Read(path, read), 0);
    EXPECT_EQ(read.version, 2);
    EXPECT_EQ(read.step, 0.005);
    ASSERT_EQ(read.conductance.size(), 1001u);
    for (size_t k = 0; k < 1001; k += 100)
        EXPECT_NEAR(read.conductance[k], dialog->m_result.fitted[k], 1e-15) << k;
    EXPECT_EQ(FlowCalPythonReading(path),
              (std::vector<std::string>{"lines 6", "version 2", "step 0.005", "FLOW_CAL_CONDUCTANCE_VCTR 1001",
                                        "RAW_CONDUCTANCE_VCTR 1001", "FLOW_CAL_COEFF_VCTR 5", "end"}));

    // The chart: measured dots, fitted line, on the factors of the filled bins.
    ASSERT_EQ(dialog->m_series.size(), 2u);
    EXPECT_EQ(dialog->m_measured_series.size(), 1001u);
    EXPECT_EQ(dialog->m_styles, (std::vector<int>{0, 2}));
    EXPECT_EQ(dialog->m_colours[1], *wxBLUE);
    EXPECT_NEAR(dialog->m_horizontal_axis->m_max, 5.005, 1e-12);
    EXPECT_NEAR(dialog->m_measured_series[500].m_x, 500.0 / 1001, 1e-12);
    EXPECT_GT(dialog->m_vertical_axis->m_max, dialog->m_vertical_axis->m_min);

    // The spirometer's set-up loads the file for its "Calibrated" flow head (scale 1).
    CAcquisitionSettings settings;
    settings.m_speed = FLOW_RATE;
    CCompChannelSettings record;
    record.m_function_type = 4;
    record.m_subtype = 1;
    record.m_parameters[1] = -1;
    record.m_parameters[3] = 5;
    record.m_parameters[4] = 0.45;
    record.m_extra_parameters = {760, 0, 0, 0};
    settings.m_comp_settings.push_back(record);
    CSpiroCalDlg spiro(nullptr, 1);
    spiro.SetDialogParameters(&settings, nullptr, 0);
    spiro.m_flowhead_choice->SetSelection(CSpiroLinearCalibration::HEAD_CALIBRATED);
    wxCommandEvent chosen(wxEVT_CHOICE, spiro.m_flowhead_choice->GetId());
    chosen.SetInt(CSpiroLinearCalibration::HEAD_CALIBRATED);
    spiro.ProcessWindowEvent(chosen);
    environment.chooser.Answer(folder.Path(), wxT("cal.zvofcd"));
    FlowCalClick(spiro, CSpiroCalDlg::ID_LOAD_CURVE);
    ASSERT_EQ(spiro.m_curve.curve.size(), 1001u);
    spiro.GetCompChSettingsFromDialog(&settings.m_comp_settings[0]);
    const CSpirometerTable table(settings.m_comp_settings[0]);
    ASSERT_EQ(table.GetCurveType(), 2);
    ASSERT_EQ(table.GetScale(), 1);
    // Each stroke, summed as the volume channel sums it, is the syringe's volume.
    int strokes = 0;
    double volume = 0;
    for (int64_t i = 0; i < FLOW_POINTS; ++i) {
        const double reading = FlowCalStrokeSignal(0, i);
        if (reading > 0) {
            volume += table.Increment(reading, 1) / FLOW_RATE;
        } else if (volume > 0) {
            EXPECT_NEAR(volume, FLOW_SYRINGE, 0.02 * FLOW_SYRINGE) << "stroke " << strokes;
            ++strokes;
            volume = 0;
        }
    }
    EXPECT_EQ(strokes, 8);
}

TEST_F(FlowHeadCalDlgTest, TheSameRunTwiceGivesTheSameTablesAndOffersTheFileTwice)
{
    Calibrate();
    const CFlowHeadCalResult first = dialog->m_result;
    Calibrate();
    EXPECT_EQ(dialog->m_result.measured, first.measured);
    EXPECT_EQ(dialog->m_result.fitted, first.fitted);
    EXPECT_EQ(environment.chooser.requests.size(), 2u);
}

// The name the file gets after the chooser's overwrite question is asked about anew.
TEST_F(FlowHeadCalDlgTest, ReplacingTheFileTheExtensionNamesIsAskedFirst)
{
    const wxString path = folder.File("cal.zvofcd");
    zvotest::WriteBytes(path, "earlier calibration\n");
    for (const int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer == wxYES ? "Yes" : "No");
        environment.chooser.Answer(folder.Path(), wxT("cal.txt"));
        DialogRecord boxes;
        wxTEST_DIALOG(Calibrate(), ExpectBox(&boxes, answer));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_NE(boxes.messages[0].Find(path), wxNOT_FOUND);
        EXPECT_EQ(FlowCalFileText(path) == "earlier calibration\n", answer == wxNO);
    }
    EXPECT_NE(FlowCalFileText(path).find("END_FLOW_CAL_FILE"), std::string::npos);
}

TEST_F(FlowHeadCalDlgTest, AFileThatCannotBeWrittenIsReportedWithItsPath)
{
    const wxString missing = folder.File("no such folder");
    environment.chooser.Answer(missing, wxT("cal.zvofcd"));
    DialogRecord boxes;
    wxTEST_DIALOG(Calibrate(), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(boxes.messages[0].Find(missing + wxT("/cal.zvofcd")), wxNOT_FOUND);
    EXPECT_EQ(boxes.captions[0], "Error Dialog");
}

// A run without a usable calibration offers no file (it would load as a valid curve), says
// why, and keeps the factor axis of the last run that had one.
TEST_F(FlowHeadCalDlgTest, ARunWithoutStrokesOffersNoFileAndKeepsTheAxis)
{
    environment.chooser.Cancel();
    Calibrate();
    ASSERT_EQ(dialog->m_status, CFlowHeadCalibration::Status::CALIBRATED);
    const double top = dialog->m_vertical_axis->m_max;
    const double bottom = dialog->m_vertical_axis->m_min;
    for (const float at : {300.0F, 100.0F}) {
        SCOPED_TRACE(at);
        // On one point the span is empty; the first 12 s hold only rest.
        Cursors(at == 300.0F ? at : 0.0F, at);
        DialogRecord boxes;
        wxTEST_DIALOG(Calibrate(), ExpectBox(&boxes, wxOK));
        EXPECT_EQ(dialog->m_status, CFlowHeadCalibration::Status::NO_STROKE);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_NE(boxes.messages[0].Find("No calibration file is offered."), wxNOT_FOUND);
        EXPECT_EQ(environment.chooser.requests.size(), 1u);
        EXPECT_EQ(dialog->m_vertical_axis->m_max, top);
        EXPECT_EQ(dialog->m_vertical_axis->m_min, bottom);
        EXPECT_EQ(dialog->m_result.coefficients.size(), 5u);
    }
}
