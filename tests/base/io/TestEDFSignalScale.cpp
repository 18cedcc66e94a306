// The scale of an EDF export's signal: the physical range's ends as the header keeps them,
// read back by EDFlib, and the nearest digital value of a physical one.
#include "CEDFSignalScale.h"
#include "ZvoTestSupport.h"

#include <edflib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A file of one-sample signals with these scales, and the ranges EDFlib reads back.
std::vector<std::pair<double, double>> HeaderRanges(const wxString& path, const std::vector<CEDFSignalScale>& scales)
{
    std::vector<std::pair<double, double>> ranges;
    const int n = static_cast<int>(scales.size());
    const int handle = edfopen_file_writeonly(path.utf8_str().data(), EDFLIB_FILETYPE_EDFPLUS, n);
    if (handle < 0)
        return ranges;
    for (int i = 0; i < n; ++i) {
        edf_set_samplefrequency(handle, i, 1);
        edf_set_physical_maximum(handle, i, scales[static_cast<size_t>(i)].PhysicalMax());
        edf_set_physical_minimum(handle, i, scales[static_cast<size_t>(i)].PhysicalMin());
        edf_set_digital_maximum(handle, i, CEDFSignalScale::DIGITAL_MAX);
        edf_set_digital_minimum(handle, i, CEDFSignalScale::DIGITAL_MIN);
    }
    for (int i = 0; i < n; ++i) {
        int zero = 0;
        edfwrite_digital_samples(handle, &zero);
    }
    edfclose_file(handle);
    edf_hdr_struct header;
    const int read = edfopen_file_readonly(path.utf8_str().data(), &header, EDFLIB_DO_NOT_READ_ANNOTATIONS);
    if (read < 0)
        return ranges;
    for (int i = 0; i < header.edfsignals; ++i)
        ranges.emplace_back(header.signalparam[i].phys_min, header.signalparam[i].phys_max);
    edfclose_file(read);
    return ranges;
}

// EDFlib cuts a range end to eight characters (2787.747 becomes 2787.746, 148.2345678
// becomes 148.2345): the scale's ends are the ones a reader finds in the header, so that
// its samples mean what the writer meant, and they hold the whole range.
TEST(EDFSignalScale, TheRangeEndsAreTheHeadersAndHoldTheRange)
{
    const std::vector<std::pair<double, double>> ranges = {
        {-30, 148.2345678},
        {-1.2345678, 3.3333333},
        {-0.5134, 2787.747},
        {0.0001, 0.00012},
        {-5e-6, 5e-6},
        {-32767.5, 99999.99},
        {-9999999, 99999999},
        {5, 5},
        {-0.3, 0.3},
        {12.5, -7.25},
        {0, 0},
        {-949.327, -34.8893},
    };
    std::vector<CEDFSignalScale> scales;
    for (const auto& [lo, hi] : ranges) {
        scales.emplace_back(lo, hi);
        ASSERT_TRUE(scales.back().IsValid()) << lo << " " << hi;
    }
    zvotest::TempDir dir;
    const std::vector<std::pair<double, double>> header = HeaderRanges(dir.File("ranges.edf"), scales);
    ASSERT_EQ(header.size(), ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i) {
        SCOPED_TRACE(i);
        const CEDFSignalScale& scale = scales[i];
        // EDFlib's reader may land one unit in the last place beside the writer's value.
        EXPECT_NEAR(header[i].first, scale.PhysicalMin(), 1e-14 * std::abs(scale.PhysicalMin()));
        EXPECT_NEAR(header[i].second, scale.PhysicalMax(), 1e-14 * std::abs(scale.PhysicalMax()));
        EXPECT_LE(scale.PhysicalMin(), std::min(ranges[i].first, ranges[i].second));
        EXPECT_GE(scale.PhysicalMax(), std::max(ranges[i].first, ranges[i].second));
        EXPECT_GT(scale.PhysicalMax(), scale.PhysicalMin());
        EXPECT_DOUBLE_EQ(scale.Step(), (scale.PhysicalMax() - scale.PhysicalMin()) / 65534);
    }
    // The ends move out by little where eight characters allow it.
    EXPECT_NEAR(scales[0].PhysicalMax(), 148.2345678, 1e-3);
    EXPECT_NEAR(scales[1].PhysicalMin(), -1.2345678, 1e-4);
    EXPECT_NEAR(scales[4].PhysicalMax(), 5e-6, 1e-7);
}

TEST(EDFSignalScale, RangesTheHeaderCannotHoldAreInvalid)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [lo, hi] : std::vector<std::pair<double, double>>{
             {0, 1.5e8}, {-1e7 - 1, 0}, {0, 1e305}, {-1e305, 0}, {0, inf}, {-inf, 0}, {nan, 1}, {0, nan}}) {
        EXPECT_FALSE(CEDFSignalScale(lo, hi).IsValid()) << lo << " " << hi;
    }
}

// On a scale of one unit per step (-32767 ... 32767) a value goes to the nearest step,
// halves away from zero, never toward zero as a cut would; beyond the range it stays at
// the range's end, and a value that is not a number is a gap at the minimum.
TEST(EDFSignalScale, AValueBecomesTheNearestDigitalValue)
{
    const CEDFSignalScale unit(-32767, 32767);
    ASSERT_TRUE(unit.IsValid());
    ASSERT_DOUBLE_EQ(unit.Step(), 1.0);
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double physical;
        int digital;
    } rows[] = {
        {0, 0},           {1.4, 1},         {1.6, 2},         {-1.4, -1},
        {-1.6, -2},       {2.5, 3},         {-2.5, -3},       {0.49, 0},
        {-0.49, 0},       {32766.6, 32767}, {32767.4, 32767}, {40000, 32767},
        {-40000, -32767}, {inf, 32767},     {-inf, -32767},   {std::numeric_limits<double>::quiet_NaN(), -32767},
    };
    for (const auto& row : rows)
        EXPECT_EQ(unit.Digital(row.physical), row.digital) << row.physical;

    // A scale whose zero lies between steps: the nearest step is found from the reader's
    // own formula, physical = step x (digital + offset).
    const CEDFSignalScale ecg(-1.5, 2);
    ASSERT_TRUE(ecg.IsValid());
    const double offset = ecg.PhysicalMax() / ecg.Step() - CEDFSignalScale::DIGITAL_MAX;
    for (double physical : {-1.5, -1.2345, -0.145, 0.0, 0.0001, 0.377, 1.99999, 2.0}) {
        const int digital = ecg.Digital(physical);
        EXPECT_LE(std::abs(ecg.Step() * (digital + offset) - physical), 0.5 * ecg.Step() * (1 + 1e-9)) << physical;
    }
}

} // namespace
