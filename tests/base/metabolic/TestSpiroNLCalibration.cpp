// The spirometer's non-linear curve: the default curve, the scale from syringe strokes,
// and the calibrations that are refused.
#include "CSpiroNLCalibration.h"

#include "CFlowCalFile.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// zeros, then a plateau, then zeros, at 100 samples a second.
std::vector<double> Stroke(int before, int length, double level, int after)
{
    std::vector<double> values(static_cast<size_t>(before), 0.0);
    values.insert(values.end(), static_cast<size_t>(length), level);
    values.insert(values.end(), static_cast<size_t>(after), 0.0);
    return values;
}

// A 3 litre syringe sampled at 100 a second. The baseline comes from the first 0.2 s, which is 20
// samples, so a stroke passed with these settings needs at least 20 samples of rest before it;
// otherwise the plateau would be averaged into the baseline.
CSpiroNLCalibration::Input Syringe()
{
    CSpiroNLCalibration::Input input;
    input.sampling_rate = 100;
    input.volume = 3;
    input.baseline_from_start = true;
    input.baseline_seconds = 0.2;
    return input;
}

} // namespace

TEST(SpiroNLCalibration, DefaultCurve)
{
    // The conductances fall slowly along the table, so entries from the start, the middle and the
    // end would show a wrong order or a wrong slope. The tolerance is half a unit in the tenth
    // decimal of the expected values.
    const std::vector<double> curve = CSpiroNLCalibration::DefaultCurve();
    ASSERT_EQ(curve.size(), 100u);
    EXPECT_NEAR(curve[0], 0.0396302465, 5e-11);
    EXPECT_NEAR(curve[1], 0.0396216870, 5e-11);
    EXPECT_NEAR(curve[50], 0.0390322340, 5e-11);
    EXPECT_NEAR(curve[99], 0.0362490378, 5e-11);
}

// The expected sums and scales are the examples worked through the same steps (single
// precision for the largest sum) by a python3 transcription.
TEST(SpiroNLCalibration, ScalesFromOneStrokeAndGrowsTheTable)
{
    struct Case
    {
        double level;
        float sum;
        double scale;
        size_t entries;
    };
    // The scale is 0.98 x volume x rate / sum: 0.98 x 3 x 100 / 158.17421 = 1.858710. The higher
    // plateau runs past the 100 default entries, so the table has to grow, here to 112, before the
    // sum can be formed.
    const Case cases[] = {{0.5, 158.17421f, 1.858710, 100}, {1.5, 445.03036f, 0.660629, 112}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // An empty state makes Update load the default curve; this is where the step of 0.01 and
        // version 2 checked below come from.
        CSpiroCurveState state;
        const auto result = CSpiroNLCalibration::Update(Stroke(20, 100, c.level, 30), Syringe(), state);
        EXPECT_EQ(result.status, CSpiroNLCalibration::Status::CALIBRATED);
        EXPECT_TRUE(result.default_loaded);
        EXPECT_EQ(result.strokes, 1);
        EXPECT_NEAR(result.largest_sum, c.sum, 1e-3);
        EXPECT_NEAR(state.nl_scale, c.scale, 5e-7);
        EXPECT_EQ(state.curve.size(), c.entries);
        EXPECT_EQ(state.step_voltage, 0.01);
        EXPECT_EQ(state.version, 2);
    }
}

TEST(SpiroNLCalibration, StrokesTooCloseAndTheLargestSumOfSeveral)
{
    // Two strokes: the second returns to zero within half a second of the first's end.
    std::vector<double> values = Stroke(20, 100, 0.5, 10);
    // The first stroke ends at sample 120 and this one at 10 + 20 samples later, which is 0.3 s
    // and so under the half second. The short plateau alone does not decide it; the gap between
    // the two ends does.
    const std::vector<double> quick = Stroke(0, 20, 0.5, 40);
    values.insert(values.end(), quick.begin(), quick.end());
    CSpiroCurveState state;
    auto result = CSpiroNLCalibration::Update(values, Syringe(), state);
    // The second stroke is dropped, but the run still counts as calibrated from the first.
    EXPECT_EQ(result.strokes, 1);

    // Of three accepted strokes only the largest sum counts (0.5 alone gives 158.17421; the
    // python3 transcription gives 265.71484 for the 0.8 stroke here), never their mean.
    values = Stroke(20, 100, 0.5, 80);
    // The largest stroke stands in the middle, so taking just the first or the last one would give
    // another sum. With 80 samples of rest between plateaus, the ends lie 1.8 s apart and none is
    // dropped.
    for (double level : {0.8, 0.3}) {
        const std::vector<double> more = Stroke(0, 100, level, 80);
        values.insert(values.end(), more.begin(), more.end());
    }
    // A new state, as the one used above already holds a curve and a scale.
    CSpiroCurveState three;
    result = CSpiroNLCalibration::Update(values, Syringe(), three);
    EXPECT_EQ(result.strokes, 3);
    EXPECT_NEAR(result.largest_sum, 265.71484f, 1e-3);
    // About 1.10645. The divisor is the sum exactly as single precision holds it; with a tolerance
    // of 1e-9, adding up in double precision could already miss it.
    EXPECT_NEAR(three.nl_scale, 0.98 * 3 * 100 / 265.71484375, 1e-9);
}

// No stroke, no step and a signal far beyond any table: the state stays as it was.
TEST(SpiroNLCalibration, RefusedCalibrationsKeepTheState)
{
    struct Case
    {
        const char* name;
        std::vector<double> values;
        double step;
        CSpiroNLCalibration::Status status;
    };
    // A stroke must go upwards here, so a purely negative excursion counts as none, unlike in the
    // linear calibration. A step of -1 or 0 cannot turn a voltage into a table position. With a
    // step of 1e-9 a level of 0.5 would need about 500 million entries, so the growth is stopped
    // by a cap instead of using up the memory.
    const Case cases[] = {
        {"no stroke: a flat line", std::vector<double>(200, 0.0), 0.01, CSpiroNLCalibration::Status::NO_STROKE},
        {"no stroke: only a negative excursion", Stroke(20, 100, -0.5, 30), 0.01,
         CSpiroNLCalibration::Status::NO_STROKE},
        {"a file without a step line", Stroke(20, 100, 0.5, 30), -1, CSpiroNLCalibration::Status::NO_STEP},
        {"a step of 0", Stroke(20, 100, 0.5, 30), 0, CSpiroNLCalibration::Status::NO_STEP},
        {"a tiny step: the table would pass its cap", Stroke(20, 100, 0.5, 30), 1e-9,
         CSpiroNLCalibration::Status::CURVE_TOO_LONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpiroCurveState state;
        // The table must not be empty: Update would then load the default curve with its own step
        // of 0.01, and the step under test would never be used.
        state.curve = {0.04, 0.04, 0.04};
        state.step_voltage = c.step;
        state.version = 1;
        // Neither the initial scale of 1 nor a result of these strokes, so a scale that was reset
        // or recomputed would be noticed.
        state.nl_scale = 1.25;
        const auto result = CSpiroNLCalibration::Update(c.values, Syringe(), state);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(state.nl_scale, 1.25);
        // Update may need a longer table while it works, but on a refusal none of that growth may
        // reach the caller's state.
        EXPECT_EQ(state.curve.size(), 3u);
        EXPECT_EQ(state.step_voltage, c.step);
        EXPECT_EQ(state.version, 1);
    }
    // Starting from an empty table, a run without a stroke keeps it empty too.
    CSpiroCurveState empty;
    const auto result = CSpiroNLCalibration::Update(std::vector<double>(50, 0.0), Syringe(), empty);
    EXPECT_EQ(result.status, CSpiroNLCalibration::Status::NO_STROKE);
    // The default curve that an empty table calls for must not stay behind when no stroke is
    // found, or the state would look as if it held a chosen curve.
    EXPECT_TRUE(empty.curve.empty());
    EXPECT_EQ(empty.nl_scale, 1);
}

TEST(SpiroNLCalibration, ATypedBaselineIsNotSubtractedAgain)
{
    CSpiroNLCalibration::Input typed = Syringe();
    // The only difference from the other input, so the two results below depend on the baseline
    // choice alone.
    typed.baseline_from_start = false;
    CSpiroCurveState from_start;
    CSpiroCurveState as_given;
    // An offset of 0.25 over the whole run: the first seconds take it away (the same sum as
    // without it), a typed baseline (already subtracted by the caller) does not.
    std::vector<double> values = Stroke(40, 100, 0.5, 30);
    // The offset lies on the rest as well as on the plateau, giving 0.25 and 0.75. If it is not
    // taken away, the signal has no zero to return to and no stroke can end.
    for (double& v : values)
        v += 0.25;
    const auto a = CSpiroNLCalibration::Update(values, Syringe(), from_start);
    const auto b = CSpiroNLCalibration::Update(values, typed, as_given);
    EXPECT_EQ(a.status, CSpiroNLCalibration::Status::CALIBRATED);
    EXPECT_NEAR(a.largest_sum, 194.95319f, 1e-3);
    EXPECT_EQ(b.status, CSpiroNLCalibration::Status::NO_STROKE) << "never back to zero";
}

namespace {

// A state holding a good curve, as after an earlier Load.
CSpiroCurveState GoodState()
{
    // Step, table, scale and name differ from what the files below hold, so a value that was kept
    // can be told from one that was loaded.
    CSpiroCurveState state;
    state.step_voltage = 0.02;
    state.curve = {0.04, 0.041, 0.042};
    state.version = 2;
    state.nl_scale = 1.25;
    state.name = wxT("earlier");
    return state;
}

void WriteText(const wxString& path, const char* text)
{
    // Binary mode writes the line ends as given, also on Windows, so the parser sees the same
    // bytes on each platform.
    wxFFile file(path, wxT("wb"));
    // A failed ASSERT leaves only this helper, not the test that called it; that test goes on and
    // fails later at Load.
    ASSERT_TRUE(file.IsOpened());
    file.Write(wxString::FromUTF8(text));
}

} // namespace

TEST(SpiroNLCalibration, LoadReplacesTheCurveAndKeepsTheScale)
{
    zvotest::TempDir folder;
    CFlowCalData data;
    data.step = 0.005;
    data.conductance = {0.039, 0.0391, 0.0392, 0.0393};
    const wxString path = folder.File("head 2600.zvofcd");
    // Write gives 0 on success. Without the file the checks on Load would say nothing, so the test
    // stops here.
    ASSERT_EQ(CFlowCalFile::Write(path, data), 0);

    CSpiroCurveState state = GoodState();
    EXPECT_EQ(CSpiroNLCalibration::Load(path, state), CSpiroNLCalibration::LoadStatus::LOADED);
    EXPECT_DOUBLE_EQ(state.step_voltage, 0.005);
    EXPECT_EQ(state.curve, data.conductance);
    EXPECT_EQ(state.version, 2);
    // The scale is not part of the file; it stays until the next calibration against a syringe.
    EXPECT_DOUBLE_EQ(state.nl_scale, 1.25);
    // The name is the file's name without folder and extension; the blank inside it is kept.
    EXPECT_EQ(state.name, wxT("head 2600"));

    // A file without a version line gives version 1.
    const wxString old_file = folder.File("old.zvofcd");
    WriteText(old_file, "FLOW_CAL_STEP_VOLTAGE, 0.01\nFLOW_CAL_CONDUCTANCE_VCTR, 1, 2, \nEND_FLOW_CAL_FILE\n");
    // The state still holds version 2 from the first file, so the 1 below shows that a missing
    // version line sets the value and does not leave the old one.
    EXPECT_EQ(CSpiroNLCalibration::Load(old_file, state), CSpiroNLCalibration::LoadStatus::LOADED);
    EXPECT_EQ(state.version, 1);
    // The comma after the last number ends the list and adds no third entry.
    EXPECT_EQ(state.curve, (std::vector<double>{1, 2}));
    EXPECT_EQ(state.name, wxT("old"));
}

TEST(SpiroNLCalibration, LoadKeepsTheCurveOfFilesItCannotUse)
{
    zvotest::TempDir folder;
    CFlowCalData data;
    data.step = 0.005;
    data.conductance = {0.039};
    // The content is a valid curve, so the refusal can come only from the extension, which is
    // compared with regard to case.
    const wxString capitals = folder.File("head.ZVOFCD");
    ASSERT_EQ(CFlowCalFile::Write(capitals, data), 0);
    const wxString stepless = folder.File("stepless.zvofcd");
    WriteText(stepless, "FLOW_CAL_VERSION:2\nFLOW_CAL_CONDUCTANCE_VCTR, 1, 2, \n");
    const wxString zero_step = folder.File("zero.zvofcd");
    // This file has no version line, which would give version 1 when loaded. The kept version 2
    // therefore shows that the state is not changed halfway before the step is refused.
    WriteText(zero_step, "FLOW_CAL_STEP_VOLTAGE, 0\nFLOW_CAL_CONDUCTANCE_VCTR, 1, 2, \n");
    const wxString no_table = folder.File("empty.zvofcd");
    WriteText(no_table, "FLOW_CAL_VERSION:2\nFLOW_CAL_STEP_VOLTAGE, 0.01\nFLOW_CAL_CONDUCTANCE_VCTR, \n");

    struct Case
    {
        const char* name;
        wxString path;
        CSpiroNLCalibration::LoadStatus status;
    };
    // The name is judged before the disk is touched: "head" does not exist, yet it is reported as
    // not a curve file, while the missing file with the right extension is unreadable. An absent
    // step, a step of 0 and an empty table share one status, as none of them leaves a usable
    // curve.
    const Case cases[] = {
        {"capitals in the extension", capitals, CSpiroNLCalibration::LoadStatus::NOT_A_CURVE_FILE},
        {"no extension", folder.File("head"), CSpiroNLCalibration::LoadStatus::NOT_A_CURVE_FILE},
        {"a file that is not there", folder.File("missing.zvofcd"), CSpiroNLCalibration::LoadStatus::UNREADABLE},
        {"no step line", stepless, CSpiroNLCalibration::LoadStatus::NO_CURVE},
        {"a step of 0", zero_step, CSpiroNLCalibration::LoadStatus::NO_CURVE},
        {"an empty table", no_table, CSpiroNLCalibration::LoadStatus::NO_CURVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new good state for each case, so a value damaged by one file cannot hide or cause a
        // failure in the next.
        CSpiroCurveState state = GoodState();
        EXPECT_EQ(CSpiroNLCalibration::Load(c.path, state), c.status);
        // A second, untouched copy serves as the expected state, so the values stand in one place,
        // and changing GoodState needs no change here.
        const CSpiroCurveState good = GoodState();
        EXPECT_DOUBLE_EQ(state.step_voltage, good.step_voltage);
        EXPECT_EQ(state.curve, good.curve);
        EXPECT_EQ(state.version, good.version);
        EXPECT_DOUBLE_EQ(state.nl_scale, good.nl_scale);
        EXPECT_EQ(state.name, good.name);
    }
}
