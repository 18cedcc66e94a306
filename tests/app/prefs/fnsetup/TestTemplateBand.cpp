// The template-match band without windows: loading and storing the 3N values, the fixed
// band, block and freehand moves, reset and the scaled traces; the freehand move against
// an outside computation.
#include "FnSetupHarness.h"

#include "CTemplateBand.h"

#include <gtest/gtest.h>
#include <wx/file.h>

#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

using Curve = CTemplateBand::Curve;
using Floats = std::vector<float>;
using Values = std::vector<double>;

namespace {

CCompChannelSettings BandRecord(double n, Values extra)
{
    CCompChannelSettings record;
    record.m_function_type = 16;
    record.m_parameters[2] = n;
    record.m_extra_parameters = std::move(extra);
    return record;
}

} // namespace

// N is the smaller of param2 and a third of the extra parameters; the offsets come from the
// stored curves; storing gives back the 3N values and N.
TEST(TemplateBand, LoadAndStoreTheThreeCurves)
{
    struct Case
    {
        const char* name;
        double n;
        Values extra;
        Floats templ, high, low;
    };
    const Case cases[] = {
        {"new record", 0, {}, {}, {}, {}},
        {"three points", 3, {1, 2, 3, 2, 3, 5, 0, 1, 3}, {1, 2, 3}, {1, 1, 2}, {-1, -1, 0}},
        {"param2 above a third", 5, {1, 2, 3, 2, 3, 5, 0, 1, 3, 7}, {1, 2, 3}, {1, 1, 2}, {-1, -1, 0}},
        {"param2 below a third", 2.9, {1, 2, 3, 4, 5, 6}, {1, 2}, {2, 2}, {4, 4}},
        {"no number", std::nan(""), {1, 2, 3}, {}, {}, {}},
        {"negative", -2, {1, 2, 3}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTemplateBand band;
        band.Load(BandRecord(c.n, c.extra));
        EXPECT_EQ(band.Template(), c.templ);
        EXPECT_EQ(band.HighOffsets(), c.high);
        EXPECT_EQ(band.LowOffsets(), c.low);
        CCompChannelSettings stored = BandRecord(99, {9});
        band.Store(stored);
        EXPECT_EQ(stored.m_parameters[2], static_cast<double>(c.templ.size()));
        ASSERT_EQ(stored.m_extra_parameters.size(), 3 * c.templ.size());
        for (size_t i = 0; i < c.templ.size(); ++i) {
            EXPECT_EQ(stored.m_extra_parameters[i], c.templ[i]);
            EXPECT_EQ(stored.m_extra_parameters[c.templ.size() + i], c.templ[i] + c.high[i]);
            EXPECT_EQ(stored.m_extra_parameters[2 * c.templ.size() + i], c.templ[i] + c.low[i]);
        }
    }
}

// A new template has a band of width 0; the fixed band, block moves, reset and the scaled
// traces over a display range.
TEST(TemplateBand, MovesShapeOneCurveAtATime)
{
    CTemplateBand band;
    band.Load(BandRecord(3, {1, 2, 3, 2, 3, 5, 0, 1, 3}));
    band.SetTemplate({0, 5, 10});
    EXPECT_EQ(band.HighOffsets(), Floats({0, 0, 0}));
    EXPECT_EQ(band.LowOffsets(), Floats({0, 0, 0}));
    band.SetFixed(1.5f);
    EXPECT_EQ(band.HighOffsets(), Floats({1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(band.LowOffsets(), Floats({-1.5f, -1.5f, -1.5f}));
    band.BlockMove(Curve::LOW, 0.5f);
    EXPECT_EQ(band.LowOffsets(), Floats({-1, -1, -1}));
    EXPECT_EQ(band.HighOffsets(), Floats({1.5f, 1.5f, 1.5f}));
    band.Reset(Curve::HIGH);
    EXPECT_EQ(band.HighOffsets(), Floats({0, 0, 0}));
    std::deque<float> templ, high, low;
    ASSERT_TRUE(band.Scale(0, 10, templ, high, low));
    EXPECT_EQ(std::vector<float>(templ.begin(), templ.end()), Floats({0, 0.5f, 1}));
    EXPECT_EQ(std::vector<float>(low.begin(), low.end()), Floats({-0.1f, 0.4f, 0.9f}));
    // Without a span nothing is scaled and the traces keep what they held.
    EXPECT_FALSE(band.Scale(5, 5, templ, high, low));
    EXPECT_EQ(templ.size(), 3u);
    CTemplateBand empty;
    EXPECT_FALSE(empty.Scale(0, 10, templ, high, low));
}

// The freehand move against python3 (tests/tools/template_freehand_check.py): a Gaussian
// bump of delta at x0 with standard deviation n points, over a table of x0, n and delta,
// including a centre outside the template.
TEST(TemplateBand, FreehandMoveAgreesWithAnOutsideComputation)
{
    struct Move
    {
        int x0, n;
        double delta;
        int count;
    };
    const Move moves[] = {{50, 1, 2.5, 100},   {50, 10, -3.25, 100},  {0, 100, 1e3, 400},
                          {-20, 7, 0.125, 60}, {999, 30, -0.5, 1000}, {3, 2, 1e-3, 5}};
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(17);
    for (const Move& m : moves) {
        CTemplateBand band;
        band.SetTemplate(Floats(static_cast<size_t>(m.count), 1.0f));
        band.FreehandMove(Curve::HIGH, m.x0, m.n, m.delta);
        EXPECT_EQ(band.LowOffsets(), Floats(static_cast<size_t>(m.count), 0.0f));
        text << m.x0 << " " << m.n << " " << m.delta << " " << m.count << "\n";
        for (const float offset : band.HighOffsets())
            text << offset << " ";
        text << "\n";
    }
    zvotest::TempDir dir;
    const wxString path = dir.File(wxT("moves.txt"));
    {
        wxFile out(path, wxFile::write);
        ASSERT_TRUE(out.IsOpened());
        ASSERT_TRUE(out.Write(wxString::FromUTF8(text.str())));
    }
    EXPECT_TRUE(zvotest::fnsetup::OutsideCheckPasses(wxT("template_freehand_check.py"), {path}));
}
