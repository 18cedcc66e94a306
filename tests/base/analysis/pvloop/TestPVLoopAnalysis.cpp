// The pressure-volume loop module's analysis over the checked loops: the ESPVR and EDPVR in
// both modes, the pressure-volume areas, E(t) and Emax, the average loop, and the pass that
// builds the point lists, ranges and regressions, on hand tables with known answers.
#include "CAutoMarkCalculation.h"
#include "CPVLoopAnalysis.h"
#include "CPVLoopArea.h"
#include "CPVLoopElastance.h"
#include "CPVLoopRelations.h"
#include "CPVLoopSeries.h"
#include "FunctionParser.h"
#include "PVLoopAverage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Row = CAutoMarkCalculation::PVLoopRow;

// Hand-made loop results as four parallel vectors, entry i of each belonging to loop i, so they
// must stay equal in length.
struct Points
{
    std::vector<double> esp, esv, edp, edv;
    // Stores pointers to this object's vectors in the input, not copies, so the Points must
    // outlive the Run that reads them. A temporary such as Occlusion(3).Input(...) lasts just long
    // enough when it stands inside the Run call itself.
    CPVLoopRelations::Input Input(int espvr_fit, int edpvr_fit) const
    {
        CPVLoopRelations::Input in;
        in.esp = &esp;
        in.esv = &esv;
        in.edp = &edp;
        in.edv = &edv;
        in.espvr_fit = espvr_fit;
        in.edpvr_fit = edpvr_fit;
        // Volume runs from 0 to 100 and pressure from 0 to 150; curve points come back as
        // fractions of these spans, so a point (0.5, 0.5) is 50 uL at 75 mmHg.
        in.range = PVLoopGraphRange{100.0, 0.0, 150.0, 0.0};
        // Dereferences the result of max_element, so at least one loop is needed here.
        in.max_esv = *std::max_element(esv.begin(), esv.end());
        return in;
    }
};

// Five loops with ES points on P = 2 V - 20 and ED points on P = 0.5 exp(0.05 V).
Points Occlusion(size_t n = 5)
{
    Points p;
    for (size_t i = 0; i < n; ++i) {
        // Loop 0 gives ESV 20 and ESP 20, loop 4 gives ESV 36 and ESP 52; the distinct volumes
        // keep both fits solvable.
        const double esv = 20.0 + 4.0 * double(i);
        const double edv = 50.0 + 5.0 * double(i);
        p.esv.push_back(esv);
        p.esp.push_back(2.0 * esv - 20.0);
        p.edv.push_back(edv);
        p.edp.push_back(0.5 * std::exp(0.05 * edv));
    }
    return p;
}

// Compiles a reported expression with V as its one variable and evaluates it at v. Going through
// the parser shows that the text is usable as a formula, not just that it looks right.
double Evaluate(const wxString& expression, double v)
{
    FunctionParser parser;
    parser.Parse(expression.wc_str(), 1, int('V'));
    return parser.Eval(&v);
}

TEST(PVLoopRelations, ALinearEspvrAndAnExponentialEdpvrThroughExactPoints)
{
    const Points p = Occlusion();
    CPVLoopRelations relations;
    relations.Run(p.Input(CPVLoopRelations::ESPVR_LINEAR, CPVLoopRelations::EDPVR_EXPONENTIAL));
    ASSERT_TRUE(relations.m_new_espvr);
    ASSERT_TRUE(relations.m_new_edpvr);
    // V0 is where the line reaches zero pressure: 20 / 2 = 10.
    EXPECT_NEAR(relations.m_v0, 10.0, 1e-9);
    EXPECT_EQ(relations.m_espvr_text, "2.000000*V + -20.000000");
    // At 60 uL the curve is 0.5 * exp(3), about 10.04. The tolerance is wider than for V0 because
    // the text carries the coefficients with six decimals only, and the rounding of the exponent
    // is multiplied by 60.
    EXPECT_NEAR(Evaluate(relations.m_edpvr_text, 60.0), 0.5 * std::exp(3.0), 1e-3);
    EXPECT_TRUE(relations.m_occlusion_text.StartsWith("ESPVR:\n  Equation: \tP = 2.000000*V + -20.000000\n    R Value "
                                                      "= \t1.000\n    SSE = \t0.000\n    Intercept(V0) = \t10.000\n"));
    EXPECT_NE(relations.m_occlusion_text.Find("EDPVR:\n    Equation: \tP = 0.500000exp(0.050000*V)"), wxNOT_FOUND);
    EXPECT_TRUE(relations.m_occlusion_text.EndsWith(
        "    dimensionless chamber stiffness index calculation requires ventricular wall volume\n"));
    // Curve points: the linear ESPVR over the whole graph, inside 0 to 1.
    ASSERT_FALSE(relations.m_espvr_pts.empty());
    // Turns each fraction back into a volume (x * 100), puts it on the line and divides by the 150
    // mmHg span, so a point that was clipped to the edge and not left out would fail here.
    for (const CycleGraphPoint& point : relations.m_espvr_pts) {
        EXPECT_GE(point.y, 0.0);
        EXPECT_LE(point.y, 1.0);
        EXPECT_NEAR(point.y, (2.0 * point.x * 100.0 - 20.0) / 150.0, 1e-12);
    }
    // From V0 (pressure 0) to 85 uL (150 mmHg, the top of the graph).
    EXPECT_NEAR(relations.m_espvr_pts.front().x, 0.10, 1e-12);
    EXPECT_NEAR(relations.m_espvr_pts.back().x, 0.85, 1e-12);
}

TEST(PVLoopRelations, TooFewLoopsForTheFitMakeNoRelationAndKeepTheExpressions)
{
    CPVLoopRelations relations;
    relations.m_espvr_text = wxT("3*V");
    // Three loops are too few for the quadratic ESPVR. The exponential EDPVR makes do with two, as
    // the last run shows, yet it is not made either: a shortage in one fit holds back both
    // relations and leaves the report empty.
    relations.Run(Occlusion(3).Input(CPVLoopRelations::ESPVR_QUADRATIC, CPVLoopRelations::EDPVR_EXPONENTIAL));
    EXPECT_FALSE(relations.m_new_espvr);
    EXPECT_FALSE(relations.m_new_edpvr);
    EXPECT_TRUE(relations.m_occlusion_text.empty());
    // The expression from before the run must survive, since a run without new relations has
    // nothing to replace it with.
    EXPECT_EQ(relations.m_espvr_text, "3*V");
    relations.Run(Occlusion(2).Input(CPVLoopRelations::ESPVR_LINEAR, CPVLoopRelations::EDPVR_EXPONENTIAL));
    EXPECT_TRUE(relations.m_new_espvr);
    EXPECT_TRUE(relations.m_new_edpvr);
}

TEST(PVLoopRelations, ANegativePressureSwitchesToTheShiftedExponential)
{
    Points p = Occlusion();
    p.edp[0] = -1.0;
    CPVLoopRelations::Input in = p.Input(CPVLoopRelations::ESPVR_LINEAR, CPVLoopRelations::EDPVR_EXPONENTIAL);
    // The lowest pressure is handed over on its own and is not read from edp, so it has to be set
    // to match the changed point.
    in.min_pmin = -1.0;
    CPVLoopRelations relations;
    relations.Run(in);
    const wxString& text = relations.m_occlusion_text;
    const int espvr = text.Find("ESPVR:");
    const int switching = text.Find("Negative Pressures: Switching to Exponential Fit with constant.\n");
    const int edpvr = text.Find("EDPVR:");
    // Find returns wxNOT_FOUND, which is -1, for a missing text. The presence of the switching
    // line is asserted first because the order check against ESPVR would mean nothing without it.
    ASSERT_NE(switching, wxNOT_FOUND);
    EXPECT_LT(espvr, switching);
    EXPECT_LT(switching, edpvr);
    // With a lowest pressure of -1 the curve is shifted by 2: the lowest point becomes -1 + 2 = 1,
    // which has a logarithm, and the shift is taken off again in the reported equation.
    EXPECT_NE(text.Find(") - 2\n"), wxNOT_FOUND);
    ASSERT_TRUE(relations.m_new_edpvr);
    // The expression the parser compiles is the reported curve, shift included.
    std::vector<double> raised = p.edp;
    for (double& v : raised)
        v += 2.0;
    // The expression has the form a*exp(b*V)+-2, so a is the text before the first star, and b
    // lies between the first bracket and the star after it.
    const wxString prefix = relations.m_edpvr_text.BeforeFirst('*');
    double a = 0.0;
    ASSERT_TRUE(prefix.ToCDouble(&a));
    const double b = std::stod(relations.m_edpvr_text.AfterFirst('(').BeforeFirst('*').ToStdString());
    // The coefficients are read from the same text that the parser compiles, so their rounding
    // cancels out and the tolerance can be tight.
    EXPECT_NEAR(Evaluate(relations.m_edpvr_text, 70.0), a * std::exp(b * 70.0) - 2.0, 1e-9);
    // The shift is appended as an added negative number, hence the plus and minus side by side.
    EXPECT_TRUE(relations.m_edpvr_text.EndsWith("*V)+-2"));
}

TEST(PVLoopRelations, TheConstantFitStartsFromTheLastResultAndAFailureStartsAfresh)
{
    Points p = Occlusion(6);
    // Lifts the ED points to P = 0.5 exp(0.05 V) + 3, a curve that needs the third coefficient.
    for (size_t i = 0; i < p.edp.size(); ++i)
        p.edp[i] = 0.5 * std::exp(0.05 * p.edv[i]) + 3.0;
    const CPVLoopRelations::Input in =
        p.Input(CPVLoopRelations::ESPVR_LINEAR, CPVLoopRelations::EDPVR_EXPONENTIAL_CONSTANT);
    CPVLoopRelations relations;
    // The three members are both the starting point and the result of the fit. They are set near
    // the answer (0.5, 0.05, 3), as an earlier run would have left them.
    relations.m_edpvr_a = 0.4;
    relations.m_edpvr_b = 0.04;
    relations.m_edpvr_c = 2.0;
    relations.Run(in);
    ASSERT_TRUE(relations.m_new_edpvr);
    EXPECT_NEAR(relations.m_edpvr_a, 0.5, 1e-4);
    EXPECT_NEAR(relations.m_edpvr_b, 0.05, 1e-5);
    EXPECT_NEAR(relations.m_edpvr_c, 3.0, 1e-3);
    const wxString first = relations.m_edpvr_text;
    // The second run starts from the converged coefficients and must stay there, so repeating the
    // analysis does not make the reported curve drift.
    relations.Run(in);
    EXPECT_EQ(relations.m_edpvr_text, first);

    // A fit that meets values it cannot evaluate: no curve, a report line, a fresh start.
    p.edp[2] = NAN;
    relations.Run(p.Input(CPVLoopRelations::ESPVR_LINEAR, CPVLoopRelations::EDPVR_EXPONENTIAL_CONSTANT));
    EXPECT_FALSE(relations.m_new_edpvr);
    EXPECT_TRUE(relations.m_edpvr_pts.empty());
    EXPECT_NE(relations.m_occlusion_text.Find("EDPVR: the exponential fit with constant failed\n"), wxNOT_FOUND);
    // The start values return to 1, 1 and 0. Keeping the coefficients of a failed fit could spoil
    // the start of the next one.
    EXPECT_EQ(relations.m_edpvr_a, 1.0);
    EXPECT_EQ(relations.m_edpvr_b, 1.0);
    EXPECT_EQ(relations.m_edpvr_c, 0.0);
}

TEST(PVLoopRelations, AnOcclusionSetGivesV0AAndCAndUnusableLoopsStayOutOfTheMeans)
{
    Points p;
    p.esp = {40.0, 50.0};
    // With V0 at 10 the first loop gives 40 / (30 - 10) = 2, while the second would divide 50 by
    // zero. Were it counted in the mean, the slope would not be finite.
    p.esv = {30.0, 10.0}; // the second lies at V0: no elastance of its own
    p.edp = {4.0, -2.0};  // the second has no logarithm
    p.edv = {10.0, 20.0};
    CPVLoopRelations::Input in = p.Input(CPVLoopRelations::ESPVR_LINEAR, CPVLoopRelations::EDPVR_EXPONENTIAL);
    in.use_occlusion_set = true;
    // With A and C given, only the exponent is left to find: the first loop gives ln(4 / 2) / 10 =
    // 0.069315, and the second would need the logarithm of -2 / 2.
    in.ref_edpvr_a = 2.0;
    in.ref_edpvr_c = 0.0;
    in.wall_volume = 200.0f;
    CPVLoopRelations relations;
    // In this mode V0 is an input that the caller sets before Run, and the run must leave it
    // alone. The intercept follows from it as -2 * 10 = -20.
    relations.m_v0 = 10.0;
    relations.Run(in);
    EXPECT_EQ(relations.m_espvr_text, "2.000000*V + -20.000000");
    EXPECT_EQ(relations.m_edpvr_text, "2.000000*exp(0.069315*V)");
    EXPECT_EQ(relations.m_v0, 10.0);
    // The stiffness index is the exponent times the wall volume, 0.0693147 * 200 = 13.863. It is
    // formed from the unrounded exponent, not from the six decimals in the expression.
    EXPECT_NE(relations.m_occlusion_text.Find(wxString::Format("index = \t%.3f\n", std::log(2.0) / 10.0 * 200.0)),
              wxNOT_FOUND);

    // No usable loop at all: no relation, and the report says so.
    Points none;
    // The same relations object still has V0 at 10, so this loop lies at V0, and its ED pressure
    // is negative: each relation loses its only loop.
    none.esp = {40.0};
    none.esv = {10.0};
    none.edp = {-3.0};
    none.edv = {10.0};
    CPVLoopRelations::Input empty = none.Input(CPVLoopRelations::ESPVR_LINEAR, CPVLoopRelations::EDPVR_EXPONENTIAL);
    empty.use_occlusion_set = true;
    relations.Run(empty);
    EXPECT_FALSE(relations.m_new_espvr);
    EXPECT_FALSE(relations.m_new_edpvr);
    EXPECT_NE(relations.m_occlusion_text.Find("ESPVR: no checked loop can be used\n"), wxNOT_FOUND);
    EXPECT_NE(relations.m_occlusion_text.Find("EDPVR: no checked loop can be used\n"), wxNOT_FOUND);
}

TEST(PVLoopRelations, AFlatEspvrKeepsV0AndExpressionsIgnoreTheUsersDecimalComma)
{
    Points p = Occlusion();
    // Equal pressures give a slope of 0, and V0 = -intercept / slope has no value, so the earlier
    // 7 has to stay.
    for (double& esp : p.esp)
        esp = 55.5;
    CPVLoopRelations relations;
    relations.m_v0 = 7.0;
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer that saved
    // points to.
    const std::string before = saved ? saved : "C";
    // Returns null and changes nothing when the locale is not installed; the flag remembers
    // whether the run really met a decimal comma.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    relations.Run(p.Input(CPVLoopRelations::ESPVR_LINEAR, CPVLoopRelations::EDPVR_EXPONENTIAL));
    // The locale belongs to the whole process, so it is put back before the checks and before
    // other tests run.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(relations.m_v0, 7.0);
    EXPECT_EQ(relations.m_espvr_text, "0.000000*V + 55.500000");
    EXPECT_EQ(relations.m_edpvr_text.Find(','), wxNOT_FOUND);
    // The checks above have run by now, but without the locale they say nothing about the comma,
    // so the test is reported as skipped rather than passed.
    if (!comma)
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
}

// ---- The areas.

std::vector<double> AreaRow(double esp, double esv, double edv, double ejection, double loop, double peak, double hr)
{
    // Entries not set below stay 0, so a result entry such as the PVA starts at 0 until a run
    // fills it.
    std::vector<double> row(Row::PV_ROW_SIZE, 0.0);
    row[Row::PV_ROW_ESP] = esp;
    row[Row::PV_ROW_ESV] = esv;
    row[Row::PV_ROW_EDV] = edv;
    row[Row::PV_ROW_EJECTION_AREA] = ejection;
    row[Row::PV_ROW_LOOP_AREA] = loop;
    row[Row::PV_ROW_PEAK] = peak;
    row[Row::PV_ROW_HEART_RATE] = hr;
    return row;
}

TEST(PVLoopArea, TheWorkedExampleAndTheHeartRateFromThePeaks)
{
    FunctionParser espvr, edpvr;
    espvr.Parse(L"2*V - 20", 1, int('V'));
    edpvr.Parse(L"0.5*exp(0.05*V)", 1, int('V'));
    // The last two arguments are the ES pressure and volume of the loop, the same 40 and 30 as in
    // the rows below.
    const double crossing = CPVLoopArea::CrossingVolume(espvr, edpvr, 40.0, 30.0);
    EXPECT_NEAR(crossing, 10.41, 0.005);
    // The exact area under 2V - 20 from 10.41 to 30 is 20 * 20 - 0.41 * 0.41 = 399.83, and a
    // trapezoid sum has no error on a straight line.
    EXPECT_NEAR(CPVLoopArea::Trapezoid(espvr, crossing, 30.0), 399.83, 0.005);
    EXPECT_NEAR(CPVLoopArea::Trapezoid(edpvr, crossing, 60.0), 189.08, 0.005);
    // The two rows differ only in their peak sample, 1000 and 1500, so that the heart rate alone
    // can tell them apart.
    std::vector<std::vector<double>> rows = {AreaRow(40, 30, 60, 1800, 1000, 1000, 77),
                                             AreaRow(40, 30, 60, 1800, 1000, 1500, 77)};
    CPVLoopArea::Run(rows, espvr, edpvr, 1000.0f, true);
    // The first loop has no earlier peak to measure from and keeps its 77. The second is 500
    // samples later, 0.5 s at 1000 points per second, which gives 60 / 0.5 = 120.
    EXPECT_EQ(rows[0][Row::PV_ROW_HEART_RATE], 77.0);
    EXPECT_DOUBLE_EQ(rows[1][Row::PV_ROW_HEART_RATE], 120.0);
    // Area under the ESPVR plus ejection area minus area under the EDPVR: 399.83 + 1800 - 189.08 =
    // 2010.75. Dividing by the factor takes the stored energy back to mmHg times uL.
    EXPECT_NEAR(rows[0][Row::PV_ROW_PVA] / CPVLoopArea::ENERGY_FACTOR, 2010.75, 0.005);
    // Loop area over total area in percent: 1000 / 2010.75 = 49.73.
    EXPECT_NEAR(rows[0][Row::PV_ROW_EFFICIENCY], 49.73, 0.005);
    EXPECT_DOUBLE_EQ(rows[0][Row::PV_ROW_STROKE_WORK], 1000 * CPVLoopArea::ENERGY_FACTOR);
    // The potential energy is what remains of the total area after the stroke work.
    EXPECT_NEAR(rows[0][Row::PV_ROW_POTENTIAL_ENERGY], (2010.75 - 1000) * CPVLoopArea::ENERGY_FACTOR, 1e-6);
}

TEST(PVLoopArea, WithoutRelationsOrWithoutAPositiveAreaThereIsNoValue)
{
    FunctionParser zero;
    zero.Parse(L"0*V", 1, int('V'));
    std::vector<std::vector<double>> rows = {AreaRow(40, 30, 60, 0, 500, 10, 100)};
    // Both curves are zero and so is the ejection area, so the total is 0. That is a valid PVA,
    // but the efficiency would divide by it and gets the marker instead.
    CPVLoopArea::Run(rows, zero, zero, 1000.0f, true);
    EXPECT_EQ(rows[0][Row::PV_ROW_PVA], 0.0);
    EXPECT_EQ(rows[0][Row::PV_ROW_EFFICIENCY], CPVLoopArea::NO_VALUE);
    // The same rows run again without relations: the 0 stored as PVA by the run above must be
    // overwritten, or an old result would pass for a new one.
    CPVLoopArea::Run(rows, zero, zero, 1000.0f, false);
    for (size_t entry : {size_t(Row::PV_ROW_PVA), size_t(Row::PV_ROW_POTENTIAL_ENERGY), size_t(Row::PV_ROW_EFFICIENCY)})
        EXPECT_EQ(rows[0][entry], CPVLoopArea::NO_VALUE) << entry;
    // Stroke work needs the loop area alone, so it is there with or without the relations.
    EXPECT_DOUBLE_EQ(rows[0][Row::PV_ROW_STROKE_WORK], 500 * CPVLoopArea::ENERGY_FACTOR);
}

// ---- E(t) and Emax.

TEST(PVLoopElastance, EachStepIsTheSlopeAcrossTheLoopsAndEmaxItsLargest)
{
    // Three loops of 200 points at r = 1000 and HR 300: E(t) = 1 + sin(pi t / 200), V0 = 5.
    const double v0 = 5.0;
    std::deque<float> pressure, volume;
    std::vector<std::vector<double>> rows;
    for (int k = 0; k < 3; ++k) {
        std::vector<double> row(Row::PV_ROW_SIZE, 0.0);
        row[Row::PV_ROW_HEART_RATE] = 300.0;
        row[Row::PV_ROW_ED] = double(pressure.size());
        rows.push_back(row);
        for (int t = 0; t < 200; ++t) {
            // At any one step the loops lie 10 uL apart, which gives the regression its spread. At
            // t = 100 the volumes are 30, 40 and 50 and the pressures 50, 70 and 90: a slope of 2.
            const double v = 40.0 + 10.0 * k - 0.1 * t;
            volume.push_back(float(v));
            // The pressure is worked out from the volume as rounded to float, the value the
            // analysis will read, so that rounding does not tilt the slopes.
            pressure.push_back(float((1.0 + std::sin(M_PI * t / 200.0)) * (double(float(v)) - v0)));
        }
    }
    const std::vector<bool> checked = {true, true, true};
    CPVLoopElastance elastance;
    CPVLoopElastance::Input in;
    in.rows = &rows;
    in.checked = &checked;
    in.pressure = &pressure;
    in.volume = &volume;
    in.num_points = int64_t(pressure.size());
    in.v0 = v0;
    in.rate = 1000.0f;
    wxString report;
    elastance.Run(in, report);
    // One beat at heart rate 300 lasts 60 / 300 = 0.2 s, which is 200 points at this rate.
    EXPECT_EQ(elastance.m_emax_steps, 200);
    // Both ends of the beat are stored, steps 0 to 200, so there is one value more than there are
    // steps.
    ASSERT_EQ(elastance.m_elastance_values.size(), 201u);
    for (size_t t = 0; t < 200; ++t)
        EXPECT_NEAR(elastance.m_elastance_values[t], 1.0 + std::sin(M_PI * double(t) / 200.0), 1e-4) << t;
    EXPECT_NEAR(elastance.m_emax_value, 2.0, 1e-4);
    EXPECT_EQ(elastance.m_emax_step, 100);
    EXPECT_EQ(report, wxString::Format("Emax = \t%.3f\t at \t100\t msec after ED\n", elastance.m_emax_value));

    // One checked loop has no slope: nothing stored, Emax 0 at 0 msec.
    const std::vector<bool> one = {false, true, false};
    in.checked = &one;
    report.clear();
    elastance.Run(in, report);
    EXPECT_TRUE(elastance.m_elastance_values.empty());
    EXPECT_EQ(report, "Emax = \t0.000\t at \t0\t msec after ED\n");
    // A first loop without a heart rate has no step.
    rows[0][Row::PV_ROW_HEART_RATE] = 0.0;
    in.checked = &checked;
    elastance.Run(in, report);
    EXPECT_TRUE(elastance.m_elastance_values.empty());
    EXPECT_LT(elastance.m_emax_steps, 0);
}

// ---- The average loop.

// The million-tick walk, literally.
std::vector<int64_t> WalkedSamples(int64_t a, int64_t b)
{
    // Points that the walk does not reach keep -1. With 2999 samples q is 333 and the walk ends at
    // tick 998668, before point 999 is due at tick 999001, so the direct rule must give -1 there
    // too.
    std::vector<int64_t> taken(1000, -1);
    taken[0] = a;
    // Ticks per sample, rounded down; b must be greater than a.
    const int64_t q = 1000000 / (b - a);
    int64_t next_advance = q, next_take = 1000, held = a, p = 0;
    for (int64_t l = 0; l < 1000000; ++l) {
        // The advance comes before the take, so a point due in the same tick gets the new sample.
        // Swapping the two blocks would shift such points back by one.
        if (l > next_advance) {
            next_advance += q;
            ++held;
        }
        if (l > next_take) {
            next_take += 1000;
            ++p;
            taken[size_t(p)] = held;
        }
        // Checked after the take, so the end sample b can still be handed to a point in the tick
        // that reaches it.
        if (held == b)
            break;
    }
    return taken;
}

TEST(PVLoopAverage, TheDirectRuleTakesTheSamplesOfTheMillionTickWalk)
{
    std::vector<int64_t> lengths;
    for (int64_t n = 1; n <= 200; ++n)
        lengths.push_back(n);
    for (int64_t n = 201; n <= 3000; n += 37)
        lengths.push_back(n);
    // Lengths around 500, 1000 and 3000, where the rounded-down q changes or the samples begin to
    // outnumber the points.
    for (int64_t n : {499, 500, 501, 999, 1000, 1001, 1500, 2999, 3000})
        lengths.push_back(n);
    const int64_t a = 1234;
    for (int64_t n : lengths) {
        const std::vector<int64_t> walked = WalkedSamples(a, a + n);
        // Starts at 1 because the walk sets point 0 to the first sample without the rule.
        for (int64_t p = 1; p < 1000; ++p)
            ASSERT_EQ(PVLoopAverage::SampleOfPoint(a, a + n, p), walked[size_t(p)]) << n << " point " << p;
    }
    // Here q is 2000 and point 7 is taken at tick 7001, after advances at ticks 2001, 4001 and
    // 6001: sample 3.
    EXPECT_EQ(PVLoopAverage::SampleOfPoint(0, 500, 7), 3);
    // Here q is 666, and the 1500th advance falls on tick 666 * 1500 + 1 = 999001, the very tick
    // that takes point 999, so the point gets the end sample.
    EXPECT_EQ(PVLoopAverage::SampleOfPoint(0, 1500, 999), 1500);
}

TEST(PVLoopAverage, TheMeanOfTheCheckedLoopsClosedByItsFirstPoint)
{
    std::deque<float> pressure, volume;
    for (int i = 0; i < 1000; ++i) {
        // Two identical ramps of 500 points, so their mean equals either loop and can be read off
        // directly.
        pressure.push_back(float(i % 500));
        volume.push_back(float(2 * (i % 500)));
    }
    const PVLoopGraphRange range{1000.0, 0.0, 500.0, 0.0};
    // One start more than there are loops: the last entry closes the second loop.
    const std::vector<int> starts = {0, 500, 1000};
    const std::vector<CycleGraphPoint> average = PVLoopAverage::Compute(starts, {true, true}, pressure, volume, range);
    ASSERT_EQ(average.size(), 1001u);
    EXPECT_EQ(average[1000].x, average[0].x);
    EXPECT_EQ(average[1000].y, average[0].y);
    // Point 7 of a 500-point loop is sample 3, with pressure 3 on a span of 500.
    EXPECT_NEAR(average[7].y, 3.0 / 500.0, 1e-12);
    EXPECT_TRUE(PVLoopAverage::Compute(starts, {false, false}, pressure, volume, range).empty());
    // A graph range without span puts every point in the middle.
    const std::vector<CycleGraphPoint> flat =
        PVLoopAverage::Compute(starts, {true, false}, pressure, volume, PVLoopGraphRange{1.0, 1.0, 2.0, 2.0});
    EXPECT_EQ(flat[10].x, 0.5);
    EXPECT_EQ(flat[10].y, 0.5);
}

// ---- The pass.

TEST(PVLoopAnalysis, RegressionsLinesAndMarginsOverTheCheckedLoops)
{
    // Four loops of 100 points; the third unchecked.
    CPVLoopSeries series;
    std::vector<float> trace;
    std::vector<float> p(400), v(400), scaled(400, 0.5f);
    // Pressure climbs from 10 to 109 in each loop and volume from 50 to 99; the remainder is taken
    // before the halving.
    for (size_t i = 0; i < 400; ++i) {
        p[i] = float(10 + i % 100);
        v[i] = float(50 + i % 100 / 2);
    }
    series.TakeValues(p, scaled, v, scaled, nullptr, 150, 0, 100, 0, 1000.0f, trace);
    std::vector<std::vector<double>> rows;
    for (int k = 0; k < 4; ++k) {
        // The entries grow linearly with k, so a regression over any two or more of these loops
        // has an exact answer.
        std::vector<double> row(Row::PV_ROW_SIZE, 0.0);
        row[Row::PV_ROW_EDV] = 60.0 + 10.0 * k;
        row[Row::PV_ROW_ESV] = 30.0 + k;
        row[Row::PV_ROW_ESP] = 80.0 + 5.0 * k;
        row[Row::PV_ROW_EDP] = 8.0;
        row[Row::PV_ROW_MAX_VOLUME] = 65.0 + 10.0 * k;
        row[Row::PV_ROW_MAX_DPDT] = 3000.0 + 100.0 * k;
        row[Row::PV_ROW_STROKE_WORK] = (1000.0 + 50.0 * k) * 133.0 / 1000000.0;
        row[Row::PV_ROW_PVA] = 2.0 + 0.5 * k;
        row[Row::PV_ROW_MIN_DPDT_INDEX] = 100.0 * k + 60;
        row[Row::PV_ROW_LAST_FIT_SAMPLE] = 100.0 * k + 70;
        rows.push_back(row);
    }
    const std::vector<int> starts = {0, 100, 200, 300, 400};
    const std::vector<bool> checked = {true, true, false, true};
    CPVLoopAnalysis pass;
    CPVLoopAnalysis::Input in;
    in.rows = &rows;
    in.starts = &starts;
    in.checked = &checked;
    in.selected = 2;
    in.series = &series;
    in.show[CPVLoopAnalysis::SHOW_EES_EA] = true;
    in.range = PVLoopGraphRange{100.0, 0.0, 150.0, 0.0};
    int tau_bound = 15;
    // The bound goes in as 15 and is changed through the reference.
    pass.Collect(in, tau_bound);
    EXPECT_EQ(rows[2][Row::PV_ROW_BEAT], 0.0);
    // The entry is a flag for a checked loop, not a running number: the last loop is the third
    // checked one and still has 1.
    EXPECT_EQ(rows[3][Row::PV_ROW_BEAT], 1.0);
    EXPECT_EQ(pass.m_sel_edv, (std::vector<double>{60, 70, 90}));
    // Three checked loops of 100 points; the unchecked one adds nothing here or to the regression
    // lists.
    EXPECT_EQ(pass.m_loop_pts.size(), 300u);
    EXPECT_EQ(pass.m_current_loop_pts.size(), 100u);
    EXPECT_EQ(pass.m_ees_ea_pts.size(), 2u);
    EXPECT_EQ(pass.m_cursor_labels.size(), 5u);
    // The pressure 60 points into each loop is 70: a drop of 62 mmHg to EDP.
    EXPECT_EQ(tau_bound, 62);
    wxString report;
    // Works on the lists that Collect has filled, so the two calls must keep this order.
    ASSERT_TRUE(pass.Regress(in, report));
    // In mmHg times uL the stroke work is 1000 + 50k at an EDV of 60 + 10k: slope 50 / 10 = 5 and
    // intercept 1000 - 5 * 60 = 700.
    EXPECT_NEAR(pass.m_prsw_slope, 5.0, 1e-9);
    EXPECT_NEAR(pass.m_prsw_intercept, 700.0, 1e-6);
    // EDV from 60 to 90, widened by a tenth of its span.
    EXPECT_NEAR(pass.m_prsw_xmin, 57.0, 1e-9);
    EXPECT_NEAR(pass.m_prsw_xmax, 93.0, 1e-9);
    EXPECT_NEAR(pass.m_dpmax_edv_xmin, 57.0, 1e-9);
    ASSERT_EQ(pass.m_prsw_line_pts.size(), 100u);
    EXPECT_NEAR(pass.m_prsw_line_pts[99].x, 0.99, 1e-12);
    // The reported intercept is the one on the volume axis, -700 / 5 = -140, whereas the member
    // holds the 700 of the equation.
    EXPECT_TRUE(report.StartsWith("PRSW (mmHg):\n    Equation: \ty = 5.000x + 700.000\n    R Value = \t1.000\n    "
                                  "Intercept = \t-140.000"));
    EXPECT_NE(report.Find("Max dP vs EDV:"), wxNOT_FOUND);
    EXPECT_LT(report.Find("PVA vs EDV:"), report.Find("PVA vs ESP:"));

    // One checked loop: no PRSW line, the pass stops there.
    const std::vector<bool> single = {false, true, false, false};
    in.checked = &single;
    pass.Collect(in, tau_bound);
    report.clear();
    EXPECT_FALSE(pass.Regress(in, report));
    EXPECT_TRUE(report.empty());
}

TEST(PVLoopAnalysis, AGraphRangeWithoutSpanGivesMiddlePointsAndNoLine)
{
    // First a volume range and then a value range of zero width; either would divide by zero when
    // the line is scaled, so no points are made.
    EXPECT_TRUE(CPVLoopAnalysis::LinePoints(1.0, 0.0, 5.0, 5.0, 0.0, 1.0).empty());
    EXPECT_TRUE(CPVLoopAnalysis::LinePoints(1.0, 0.0, 0.0, 1.0, 3.0, 3.0).empty());
    EXPECT_EQ(PVLoopGraphRange::Fraction(7.0, 2.0, 2.0), 0.5);
    // A limit that is not a number counts as no span and gives the middle as well.
    EXPECT_EQ(PVLoopGraphRange::Fraction(7.0, 0.0, NAN), 0.5);
    double slope = 0, intercept = 0, r = 0;
    // Equal abscissas make a vertical line without a slope, so the fit reports failure.
    EXPECT_FALSE(CPVLoopAnalysis::FitLine({60, 60, 60}, {1, 2, 3}, slope, intercept, r));
}

} // namespace
