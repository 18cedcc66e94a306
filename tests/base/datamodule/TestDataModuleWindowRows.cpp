// The XY, online XY and FFT rows between the cursors.
#include "../display/DisplayChannelTestSupport.h"
#include "DataModuleTestPeer.h"

#include "CDisplayChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

// Every function of a category from 0 to count - 1.
std::vector<FN_STRUCT> CategoryFunctions(int category, int count)
{
    std::vector<FN_STRUCT> list(static_cast<size_t>(count));
    for (int f = 0; f < count; ++f) {
        list[static_cast<size_t>(f)].category_index = category;
        list[static_cast<size_t>(f)].subtype_index = f;
    }
    return list;
}

std::vector<std::string> RowTexts(const wxArrayString& row)
{
    std::vector<std::string> texts;
    for (const wxString& text : row)
        texts.push_back(text.utf8_string());
    return texts;
}

std::string F4(double v)
{
    return wxString::Format("%.4f", v).utf8_string();
}

class WindowRows : public ::testing::Test
{
public:
    void SetUp() override { module->GetDisplayWindow().m_value_format_str = "%.4f"; }
    void Points(std::initializer_list<float> xs, std::initializer_list<float> ys)
    {
        zvodisplaytest::Fill(x, xs);
        zvodisplaytest::Fill(y, ys);
    }
    void Cursors(long c1, long c2)
    {
        module->GetDisplayWindow().m_num_cursors = 2;
        module->GetDisplayWindow().m_cursor1_point_index = c1;
        module->GetDisplayWindow().m_cursor2_point_index = c2;
    }
    std::vector<std::string> XYRow(int category, int count)
    {
        P::m_xy_functions(*module) = CategoryFunctions(category, count);
        return RowTexts(module->GetXYwinValueVector(&x, &y));
    }

    // The channels are the module's document's: they show its window.
    std::unique_ptr<CDataModule> module = std::make_unique<CDataModule>();
    CChannelUnitsSettings units = zvodisplaytest::MakeUnits(100, -100);
    CDisplayChannel x{module->GetDisplayWindow(), 0, 0, &units, nullptr};
    CDisplayChannel y{module->GetDisplayWindow(), 1, 0, &units, nullptr};
};

} // namespace

// y = x² + 2 over x = 0 .. 5, cursors at 0 and 4: the walk takes the points 0 to 3, and the
// segment from the first point to the second adds no area and no length.
TEST_F(WindowRows, XYRowOverAParabola)
{
    Points({0, 1, 2, 3, 4, 5}, {2, 3, 6, 11, 18, 27});
    Cursors(0, 4);
    const double length = std::sqrt(10.0) + std::sqrt(26.0);
    EXPECT_EQ(XYRow(0, 16), (std::vector<std::string>{F4(2), F4(18), F4(0), F4(4), F4(16), F4(4), F4(11), F4(2),
                                                      F4(5.5), F4(9), F4(3), F4(0), F4(1.5), F4(3), F4(length), "-"}));
    EXPECT_EQ(XYRow(1, 6), (std::vector<std::string>{F4(1), F4(9), F4(5), F4(1), F4(3), "-"}));
    // Areas of the segments 1-2 and 2-3: 4.5 + 8.5.
    EXPECT_EQ(XYRow(2, 5), (std::vector<std::string>{F4(13 - 3 * 2), F4(13), F4(13 - 3 * 2), F4(13), "-"}));
    EXPECT_EQ(XYRow(-1, 1), (std::vector<std::string>{"-"}));
}

TEST_F(WindowRows, XYLoopAndVerticalSlopes)
{
    // The walk turns back on x: the signed area is the loop, the absolute one the sum.
    Points({0, 1, 2, 3, 2, 1}, {1, 1, 2, 2, 3, 3});
    Cursors(0, 5);
    EXPECT_EQ(XYRow(2, 4), (std::vector<std::string>{F4(6 - 4 * 1), F4(6), F4(6 - 4 * 1), F4(1)}));
    // x stands still after the first slope: maximum and mean have no number, the minimum has.
    Points({0, 1, 1, 1, 1, 2}, {0, 1, 2, 3, 4, 6});
    Cursors(0, 4);
    EXPECT_EQ(XYRow(1, 5), (std::vector<std::string>{F4(1), F4(2), "Inf.", F4(1), "Inf."}));
    // A vertical step at a cursor has no slope either.
    Cursors(1, 3);
    EXPECT_EQ(XYRow(1, 1), (std::vector<std::string>{"Inf."}));
}

TEST_F(WindowRows, XYRowWithoutCursorsOrChannels)
{
    Points({0, 1, 2, 3, 4, 5}, {2, 3, 6, 11, 18, 27});
    // Reversed cursors walk nothing: the cursor values stand, sums and means are 0.
    Cursors(4, 1);
    EXPECT_EQ(XYRow(0, 15), (std::vector<std::string>{F4(18), F4(3), F4(4), F4(1), F4(-15), F4(-3), F4(18), F4(18),
                                                      F4(0), F4(0), F4(4), F4(4), F4(0), F4(0), F4(0)}));
    Cursors(2, -1);
    EXPECT_EQ(XYRow(0, 3), (std::vector<std::string>{"-", "-", "-"}));
    Cursors(2, 4);
    EXPECT_TRUE(module->GetXYwinValueVector(nullptr, &y).empty());
    EXPECT_TRUE(module->GetXYwinValueVector(&x, nullptr).empty());
}

// Points past the display's point count or past a channel's buffer read 0, in the walk as at
// the cursors: the row equals that of the same points with zeros there.
TEST_F(WindowRows, XYSpanPastTheHeldPoints)
{
    const auto whole_row = [this] {
        std::vector<std::string> row = XYRow(0, 15);
        for (int category = 1; category <= 2; ++category) {
            const std::vector<std::string> more = XYRow(category, 5);
            row.insert(row.end(), more.begin(), more.end());
        }
        return row;
    };
    Cursors(1, 5);
    Points({0, 1, 2, 3, 0, 0}, {2, 3, 6, 11, 0, 0});
    const std::vector<std::string> zeros_after_four = whole_row();
    Points({0, 1, 2, 3, 0, 0}, {2, 3, 6, 11, 18, 27});
    const std::vector<std::string> x_zeros_after_four = whole_row();
    ASSERT_NE(zeros_after_four, x_zeros_after_four);

    Points({0, 1, 2, 3, 4, 5}, {2, 3, 6, 11, 18, 27});
    module->GetDisplayWindow().m_num_data_points = 4;
    EXPECT_EQ(whole_row(), zeros_after_four);
    zvodisplaytest::Fill(y, {2, 3, 6, 11, 18, 27});
    zvodisplaytest::Fill(x, {0, 1, 2, 3});
    module->GetDisplayWindow().m_num_data_points = 6;
    EXPECT_EQ(whole_row(), x_zeros_after_four);
}

// The online row reads the rings from their oldest point on, across the ring's end.
TEST_F(WindowRows, OnlineXYRowFromAWrappedRing)
{
    std::deque<float> xs;
    std::deque<float> ys;
    for (int i = 0; i < 10; ++i) {
        xs.push_back(static_cast<float>(i));
        ys.push_back(static_cast<float>(2 * i));
    }
    x.SetOnlineData(&xs, 10, 10, nullptr);
    y.SetOnlineData(&ys, 10, 10, nullptr);
    module->GetDisplayWindow().m_buffer_start_index = 7;
    // The live cursors come in order whatever their numbering: points 1 to 4 are the ring's
    // 8, 9, 0 and 1.
    Cursors(5, 1);
    P::m_online_xy_functions(*module) = CategoryFunctions(0, 14);
    const std::vector<std::string> row = RowTexts(module->GetOnlineXYwinValueVector(&x, &y));
    EXPECT_EQ(row, (std::vector<std::string>{F4(16), F4(4), F4(8), F4(2), F4(-12), F4(-6), F4(18), F4(0), F4(9), F4(18),
                                             F4(9), F4(0), F4(4.5), F4(9)}));
    // The stored row is left as it was.
    EXPECT_TRUE(P::m_xy_values(*module).empty());
    module->GetDisplayWindow().m_num_cursors = 1;
    EXPECT_EQ(RowTexts(module->GetOnlineXYwinValueVector(&x, &y)), std::vector<std::string>(14, "-"));
}

// Bins 1 to 5 of {1, 4, 9, 2, 8, 1, 0, 3}: maximum 9 at 2, minimum 1 at 5, sum 24, centroid
// 65 / 24, median at 2 (4 + 9 passes 12), and the peak above 4.5 from bin 1 to bin 3.
TEST_F(WindowRows, FFTRowOverASmallSpectrum)
{
    P::m_current_max_speed(*module) = 1000;
    P::m_fft_functions(*module) = CategoryFunctions(0, 16);
    P::m_fft_functions(*module).push_back(CategoryFunctions(1, 2)[0]);
    P::m_fft_functions(*module).push_back(CategoryFunctions(1, 2)[1]);
    std::vector<double> spectrum = {1, 4, 9, 2, 8, 1, 0, 3};
    const auto hz = [](double bin) { return 1000 * bin / 16; };
    EXPECT_EQ(
        RowTexts(module->GetFFTwinValueVector(&x, spectrum, 1, 6)),
        (std::vector<std::string>{F4(4), F4(0), F4(hz(1)), F4(hz(6)), F4(-4), F4(hz(5)), F4(9), F4(1), F4(4.8), F4(8),
                                  F4(hz(2)), F4(hz(5)), F4(hz(65.0 / 24)), F4(hz(2)), F4(2), "-", F4(24), "-"}));
    // An end beyond the spectrum is its last bin.
    const std::vector<std::string> clamped = RowTexts(module->GetFFTwinValueVector(&x, spectrum, 1, 100));
    EXPECT_EQ(clamped[1], F4(3));
    EXPECT_EQ(clamped[3], F4(hz(7)));
    EXPECT_EQ(clamped[7], F4(0));
    EXPECT_EQ(clamped[8], F4(4));
    // No span between the cursors: no mean, no power between them.
    const std::vector<std::string> empty = RowTexts(module->GetFFTwinValueVector(&x, spectrum, 3, 3));
    EXPECT_EQ(empty[8], F4(0));
    EXPECT_EQ(empty[12], F4(0));
    EXPECT_EQ(empty[16], F4(0));
}

TEST_F(WindowRows, FFTRowWithoutCursorsChannelOrSpectrum)
{
    P::m_fft_functions(*module) = CategoryFunctions(0, 3);
    std::vector<double> spectrum = {1, 2, 3};
    std::vector<double> none;
    const std::vector<std::string> dashes(3, "-");
    EXPECT_EQ(RowTexts(module->GetFFTwinValueVector(nullptr, spectrum, 0, 2)), dashes);
    EXPECT_EQ(RowTexts(module->GetFFTwinValueVector(&x, spectrum, -1, 2)), dashes);
    EXPECT_EQ(RowTexts(module->GetFFTwinValueVector(&x, spectrum, 0, -1)), dashes);
    EXPECT_EQ(RowTexts(module->GetFFTwinValueVector(&x, none, 0, 2)), dashes);
    EXPECT_EQ(RowTexts(module->GetFFTwinValueVector(&x, spectrum, 3, 5)), dashes);
}
