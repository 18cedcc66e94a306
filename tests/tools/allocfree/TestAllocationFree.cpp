// Counts the allocations made while the per-sample filters, the transform and the online
// evaluators of computed channels run.
#include "CChannelUnitsSettings.h"
#include "CComputedDataChannel.h"
#include "CIIRBesselFilter.h"
#include "CMark.h"
#include "CZvoFFT.h"
#include "CZvoFilter.h"
#include "CZvoOnlineBPCalc.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineMBCartCalc.h"
#include "CZvoOnlineMixingChamberCalc.h"
#include "CZvoOnlineOSBCalc.h"
#include "CZvoOnlinePVLoopCalc.h"
#include "MovingAverageFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Atomic because operator new can be called from any thread, and one that allocates while counting
// is on is counted too.
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

// Backs every replaced operator new below. It must take memory from malloc, since using new here
// would recurse. A request is counted before it is tried, so one that fails counts as well.
void* Allocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, while operator new must
    // give a non-null pointer for size 0. Asking for 1 byte settles both.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Allocations made by body.
template <class Body> long AllocationsOf(Body&& body)
{
    // The count is cleared before the flag goes up, and the flag drops before the result is read,
    // so only body's own span is measured. Calls must not be nested, because an inner one would
    // clear the count and switch counting off for the outer one.
    g_allocations = 0;
    g_counting = true;
    body();
    g_counting = false;
    return g_allocations.load();
}

// A repeatable test signal: a slow wave of about 628 samples plus a fast one of about 9. It stays
// between 0.7 and 3.3, with Sample(0) = 2.0, so it is never zero or negative, which matters to
// evaluators that divide or take a logarithm.
double Sample(int i)
{
    return std::sin(i * 0.01) + 0.3 * std::sin(i * 0.7) + 2.0;
}

} // namespace

// Replacing the global operators also catches allocations hidden in library code, such as a
// std::vector that grows inside a filter. Direct calls of malloc do not pass through here and are
// not counted.
void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // This form reports failure by returning null. The exception has to be caught here, because
    // leaving a noexcept function with it would end the program.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
// The deletes must be replaced along with the news, since memory from malloc has to go back
// through free. Null is accepted, as free ignores it. Releases are not counted.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
// Compilers may call the sized forms when they know the object's size. free needs no size, so it
// is ignored.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

TEST(AllocationFree, IirClockIn)
{
    CIIRBesselFilter low;
    low.SetOnlineFilter(0.01, 1000, 0, 0);
    CIIRBesselFilter notch;
    // The literals are doubles, so the arguments are 0.05 and 0.06; integer division would make
    // both 0.
    notch.SetNotchFilter(50.0 / 1000, 60.0 / 1000);
    // Set-up is finished before this call, so whatever it allocates stays out of the count. The
    // low-pass output feeds the notch, so one run covers both filters, one sample at a time.
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 10000; ++i)
                      notch.ClockIn(low.ClockIn(Sample(i)));
              }),
              0);
}

TEST(AllocationFree, IirHighPassThroughItsStartUp)
{
    CIIRBesselFilter high;
    high.SetOnlineFilter(0.001, 1000, 1, 1); // 500 samples collected first
    // The 500 start-up samples are fed inside the counted run on purpose: the zero then covers the
    // collecting, the switch to normal filtering and the 9500 samples that follow.
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 10000; ++i)
                      high.HPFClockIn(Sample(i));
              }),
              0);
}

TEST(AllocationFree, FirSampleBySample)
{
    CZvoFilter band;
    band.SetParameters(1000, 10, 40, 201, 0);
    CZvoFilter high;
    high.SetParameters(1000, 0.5f, 500, 2001, 0);
    CZvoFilter average(15);
    // The three filters share one count, so a failure here does not tell which of them allocated.
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 10000; ++i) {
                      band.FilterData(Sample(i));
                      high.FilterHPData(Sample(i));
                      average.FilterData(Sample(i));
                  }
              }),
              0);
}

TEST(AllocationFree, MovingAverage)
{
    MovingAverageFilter f(64);
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 10000; ++i)
                      f.AddData(Sample(i));
              }),
              0);
}

TEST(AllocationFree, Transform)
{
    // The lengths have different factors: powers of two (16, 1024, 65536), 210 = 2*3*5*7 with no
    // repeated factor, 5929 = 7*7*11*11 with only odd ones, and the mixed 1000 and 6000. A
    // transform may take another path, with other work storage, for each kind.
    for (int n : {16, 210, 1000, 1024, 5929, 6000, 65536}) {
        std::vector<double> re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
        // The two arrays differ, because both sines are odd: Sample(-i) equals 4 - Sample(i).
        for (int i = 0; i < n; ++i)
            re[static_cast<size_t>(i)] = Sample(i), im[static_cast<size_t>(i)] = Sample(-i);
        // A new engine for each length keeps storage left from an earlier length from hiding an
        // allocation. Nothing is prepared here, so the count covers the first transform of that
        // length.
        CZvoFFT engine;
        EXPECT_EQ(AllocationsOf([&] { engine.fft(re.data(), im.data(), n); }), 0) << n;
    }
}

// A prepared length allocates when it is prepared, never in its transforms (complex, on
// either layout, and of real input, whole or up to the middle bin).
TEST(AllocationFree, PreparedTransform)
{
    for (int n : {16, 210, 1000, 1024, 5929, 6000, 65536, 100000}) {
        // packed holds n pairs in 2 * n doubles, with real parts at even indexes and imaginary
        // parts at odd ones. It may start as zeros because no transform result is looked at.
        std::vector<double> re(static_cast<size_t>(n)), im(static_cast<size_t>(n)), packed(2 * static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            re[static_cast<size_t>(i)] = Sample(i), im[static_cast<size_t>(i)] = Sample(-i);
        CZvoFFT engine;
        // Both preparations must come before the counted run, since they are where allocation is
        // expected: one for the complex transforms, one for the real ones.
        engine.Plan(n);
        engine.PlanReal(n);
        EXPECT_EQ(AllocationsOf([&] {
                      engine.fft(re.data(), im.data(), n);
                      // The size of the last argument is the step between successive values: 1 for
                      // separate arrays, 2 for the interleaved pairs, where the imaginary part
                      // starts one double further on. Its sign sets the direction, so packed is
                      // transformed both ways.
                      engine.sing(re.data(), im.data(), n, n, n, 1);
                      engine.sing(packed.data(), packed.data() + 1, n, n, n, -2);
                      engine.sing(packed.data(), packed.data() + 1, n, n, n, 2);
                      engine.RealFft(re.data(), im.data(), n);
                      // Integer division gives the middle bin: 8 for n = 16 and 2964 for the odd
                      // length 5929.
                      engine.RealFftUpTo(re.data(), im.data(), n, n / 2);
                  }),
                  0)
            << n;
    }
}

// Every online evaluator, set up through the channel's factory, over 100 000 frames of a
// square wave in ch2 and a varying ch1, with absolute and with percent thresholds.
TEST(AllocationFree, OnlineEvaluators)
{
    struct Row
    {
        int type, subtype;
    };
    const Row rows[] = {
        {0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 9}, {1, 10}, {1, 13}, {1, 14}, {1, 15},
    };
    // The settings keep plain pointers to these two objects, so they are declared outside the
    // loops and outlive every channel that is set up with them.
    CChannelUnitsSettings measured, timing;
    std::vector<float> frame(256, 0.0f);
    for (const Row& row : rows) {
        // With -1 the thresholds 0.5 and -0.5 are absolute levels; 50 selects the percent form.
        // Each row runs once with either, on a new channel.
        for (const double level : {-1.0, 50.0}) {
            CCompChannelSettings d;
            d.m_function_type = row.type;
            d.m_subtype = row.subtype;
            d.m_source_channels[0] = 3;
            d.m_source_channels[1] = 4;
            d.m_source_units[0] = &measured;
            d.m_source_units[1] = &timing;
            d.m_parameters[1] = 0.5;
            d.m_parameters[2] = -0.5;
            d.m_parameters[3] = level;
            d.m_parameters[4] = 20;
            CComputedDataChannel channel(128);
            channel.SetOnlineCompChannelSettings(d, 1000, nullptr);
            // The evaluator is obtained from the channel and is not deleted here; it is used only
            // while the channel is alive.
            CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
            // ASSERT rather than EXPECT, because the counted loop dereferences fn and the test has
            // to stop here if it is null.
            ASSERT_NE(fn, nullptr);
            float sum = 0.0f;
            EXPECT_EQ(AllocationsOf([&] {
                          for (int i = 0; i < 100000; ++i) {
                              frame[3] = static_cast<float>(Sample(i));
                              // The wave holds -4 for frames 0 to 36 and 4 for frames 37 to 73, a
                              // period of 74 frames. It passes both thresholds in each period,
                              // over 1300 times in the run, so the evaluators work through many
                              // complete events.
                              frame[4] = (i / 37) % 2 ? 4.0f : -4.0f;
                              sum += fn->Eval(frame.data());
                          }
                      }),
                      0)
                << row.type << "/" << row.subtype << " level " << level;
            // Infinity or NaN in any result stays in the sum, so this one check covers all 100 000
            // values.
            EXPECT_TRUE(std::isfinite(sum));
        }
    }
}

// The envelope, digital inputs, cross-time, event markers and correct response (reading
// the marks under their mutex), sonomicrometry, pulse oximetry and the score, through the
// channel's factory, over 100 000 frames: a pulse word in ch1 for the digital inputs,
// voltages that step through the event numbers for the event markers.
TEST(AllocationFree, EventAndSensorEvaluators)
{
    struct Row
    {
        int type, subtype;
        double p1, p2, p3, p4;
    };
    std::vector<Row> rows = {{1, 16, 0.5, -0.5, -1, -1}, {1, 16, 0.5, -0.5, 50, 20}, {15, 0, 0.05, 0.01, 4, -1},
                             {20, 0, 0, 0, 0, 0},        {20, 1, 0, 0, 0, 0},        {22, 0, 0, 0, 0, 0},
                             {24, 0, 0.5, 0, 0.1, 1}};
    // The third parameter alternates with the subtype: 1 for odd ones, 0 for even ones.
    for (int subtype = 0; subtype <= 6; ++subtype)
        rows.push_back({14, subtype, 5, 2, subtype % 2 ? 1.0 : 0.0, 0.2});
    for (int subtype = 0; subtype <= 4; ++subtype)
        rows.push_back({19, subtype, 500, 20, 0, 0});
    CChannelUnitsSettings measured, timing;
    std::vector<CMark> marks = {CMark(wxT("Left"), 0, 10, -1, true, MARK_EVENT),
                                CMark(wxT("Right"), 0, 20, -1, true, MARK_EVENT)};
    // Handed to the channel together with the marks. Both are declared before the loop, so they
    // outlive each channel that refers to them. No other thread takes the mutex here, so its lock
    // is never contended.
    std::mutex marks_mutex;
    std::vector<float> frame(256, 0.0f);
    for (const Row& row : rows) {
        CCompChannelSettings d;
        d.m_function_type = row.type;
        d.m_subtype = row.subtype;
        d.m_source_channels[0] = 3;
        d.m_source_channels[1] = 4;
        d.m_source_channels[2] = 5;
        d.m_source_units[0] = &measured;
        d.m_source_units[1] = &timing;
        d.m_parameters[1] = row.p1;
        d.m_parameters[2] = row.p2;
        d.m_parameters[3] = row.p3;
        d.m_parameters[4] = row.p4;
        d.m_extra_parameters = {0, 0, 0.02, 1, 0, 0.01, 2, -0.01, 0.02, 0, 0, 0, 1};
        // Type 19 gets the names of the two marks, each followed by the character 0x1D, the last
        // one included. The first literal is wrapped in wxString so that + joins text instead of
        // doing pointer arithmetic.
        d.m_expression = row.type == 19 ? wxString(wxT("Left")) + wxUniChar(0x1D) + wxT("Right") + wxUniChar(0x1D)
                                        : wxString(wxT("A+B/C"));
        CComputedDataChannel channel(128);
        ASSERT_EQ(channel.SetOnlineCompChannelSettings(d, 1000, &marks, &marks_mutex), 0);
        CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
        ASSERT_NE(fn, nullptr);
        double sum = 0;
        EXPECT_EQ(AllocationsOf([&] {
                      for (int i = 0; i < 100000; ++i) {
                          const float x = static_cast<float>(Sample(i));
                          // Types 14 and 19 get a staircase of eight levels, 0 to 4.55 in steps of
                          // 0.65, each held for 7 frames. Frame 50 gives 50 / 7 = 7 and so 4.55;
                          // frame 56 starts again at 0.
                          frame[3] = row.type == 14 || row.type == 19 ? static_cast<float>((i / 7) % 8) * 0.65f : x;
                          frame[4] = (i / 37) % 2 ? 4.0f : -4.0f;
                          // Stays between 1.7 and 4.3, so the third source never comes near zero.
                          frame[5] = x + 1;
                          sum += fn->Eval(frame.data());
                      }
                  }),
                  0)
            << row.type << "/" << row.subtype;
        EXPECT_TRUE(std::isfinite(sum)) << row.type << "/" << row.subtype;
    }
}

// The integral (every rule and reset mode, with a baseline time), the derivative, the three
// linearised sensors, the baseline correction; the filter, smoothing, band and notch
// channels, channel math and multi-point calibration, and the spirometer volumes (every
// evaluator the selection can choose, with the reset modes and the measured pressure); and
// the gas-exchange, cardiac and spectral evaluators, each through the channel's factory; the
// band powers and the index over 500 spectra each (a window of 1000 samples every 200 frames).
TEST(AllocationFree, SignalEvaluators)
{
    struct Row
    {
        int type, subtype;
        // The members with defaults let a row stop early: without them it has p4 = 0, no extra
        // parameters and the expression "A".
        double p1, p2, p3, p4 = 0;
        std::vector<double> extra = {};
        const wchar_t* expression = L"A";
    };
    std::vector<Row> rows = {{3, 0, 0, 0, 0},        {21, 0, 0, 1, 0},   {21, 1, 1, 1, 0},
                             {21, 2, 0, 2000, 9000}, {24, 2, 0.5, 0, 0}, {24, 2, 0, 0, 0}};
    // Four rules by six modes give 24 rows. The cast is required, because braces do not allow an
    // int variable to narrow to double.
    for (int rule = 0; rule <= 3; ++rule) {
        for (int mode = 0; mode <= 5; ++mode)
            rows.push_back({2, rule, 0.05, static_cast<double>(mode), 0.5});
    }
    for (const int subtype : {3, 4, 5, 6, 9})
        rows.push_back({4, subtype, 1, 2, 0});
    for (const int subtype : {0, 1, 2, 3, 4, 8})
        rows.push_back({11, subtype, 1, 2, 0});
    for (const int subtype : {7, 8, 9, 10, 11, 12, 13, 15, 16})
        rows.push_back({12, subtype, 1, 2, 0});
    // The shared set of 13 values. quartic and table are copies, so changing them leaves body as
    // it is for the rows added last. table also gains six values at indexes 13 to 18, which makes
    // 19.
    const std::vector<double> body = {760, 22, 9.5, 0, 34, 50, 0, 0.1, 1, 1, 0, 0, 1};
    std::vector<double> quartic = body;
    quartic[10] = quartic[11] = 1;
    std::vector<double> table = body;
    table[3] = 3;
    table[11] = 1;
    table.insert(table.end(), {1, 1.05, 1.1, 1.15, 1.2, 1.25});
    // The row whose expression cannot be parsed belongs here: set-up must still return 0 for it,
    // and its evaluator must give finite values without allocating.
    rows.insert(rows.end(), {
                                {7, 0, 60, 0, 51, 0},
                                {7, 0, 40, 5, 201, 0},
                                {7, 0, 30, 90, 61, 4},
                                {7, 0, 500, 30, 61, 0},
                                {7, 1, 50, 1, 1, 0},
                                {7, 2, 40, 5, 0, 0},
                                {8, 0, 0, 0, 11, 0},
                                {8, 0, 3, 0, 15, 2},
                                {5, 0, 0, 0, 0, 0, {}, L"2*A^2-log(A)"},
                                {6, 0, 0, 0, 0, 0, {3, 4, 3, 4}, L"A+B*C-D/(E+1)+sqrt(abs(F))*G-H+T"},
                                {6, 0, 0, 0, 0, 0, {}, L"not an expression"},
                                {4, 8, 0, 0, 0.2, 0, table},
                            });
    // Together with the type 12 rows above, these complete subtypes 0 to 16.
    for (int band : {0, 1, 2, 3, 4, 5, 6, 14})
        rows.push_back({12, band, 0, 0, 0});
    for (int mode = 0; mode <= 3; ++mode) {
        rows.push_back({4, 0, 0.5, static_cast<double>(mode), 0.2, 0.1, body});
        rows.push_back({4, 2, 0.5, static_cast<double>(mode), 0.2, 0, quartic});
        rows.push_back({4, 7, 0.5, static_cast<double>(mode), 0.2, 0, table});
    }
    CChannelUnitsSettings measured;
    std::vector<float> frame(256, 0.0f);
    for (const Row& row : rows) {
        CCompChannelSettings d;
        d.m_function_type = row.type;
        d.m_subtype = row.subtype;
        for (int k = 0; k < 4; ++k)
            d.m_source_channels[k] = 3 + k;
        d.m_source_units[0] = &measured;
        d.m_parameters[1] = row.p1;
        d.m_parameters[2] = row.p2;
        d.m_parameters[3] = row.p3;
        d.m_parameters[4] = row.p4;
        // Rows that bring their own extra parameters keep them; an empty list is replaced just
        // below, whatever the row's type.
        d.m_extra_parameters = row.extra;
        d.m_expression = row.expression;
        // The gas-exchange rows take body weight and inspired O2 from the extra parameters.
        if (row.extra.empty())
            d.m_extra_parameters = {70, 20.93};
        CComputedDataChannel channel(128);
        ASSERT_EQ(channel.SetOnlineCompChannelSettings(d, 1000, nullptr), 0);
        CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
        ASSERT_NE(fn, nullptr);
        double sum = 0;
        EXPECT_EQ(AllocationsOf([&] {
                      for (int i = 0; i < 100000; ++i) {
                          frame[3] = static_cast<float>(Sample(i));
                          // The shifts of 17, 33 and 50 samples keep the sources from moving in
                          // step, and the offsets make them change sign: about -1.3 to 1.3 here,
                          // -0.8 to 1.8 and -1.8 to 0.8 in the next two. The first source stays
                          // positive, which log(A) needs.
                          frame[4] = static_cast<float>(Sample(i + 17) - 2);
                          frame[5] = static_cast<float>(Sample(i + 33) - 1.5);
                          frame[6] = static_cast<float>(Sample(i + 50) - 2.5);
                          sum += fn->Eval(frame.data());
                      }
                  }),
                  0)
            << row.type << "/" << row.subtype << " " << row.p2;
        EXPECT_TRUE(std::isfinite(sum)) << row.type << "/" << row.subtype;
    }
}

// The blood-pressure and pressure-volume loop calculators over beats, with rows by beats,
// by time and with percent thresholds.
TEST(AllocationFree, OnlineCalculators)
{
    CChannelUnitsSettings pressure;
    pressure.m_display_min = 0;
    pressure.m_display_max = 150;
    std::vector<float> frame(256, 0.0f);
    for (const int type : {CZvoOnlineCalcData::TYPE_PV_LOOP, CZvoOnlineCalcData::TYPE_BP_FIRST}) {
        for (const int average : {1, 4, -1}) {
            for (const double percent : {0.0, 1.0}) {
                CZvoOnlineCalcData record;
                record.m_type = type;
                record.m_average = average;
                record.m_sampling_rate = 1000;
                record.m_channels = {3, 4};
                // The first value switches to percent thresholds. Over the display range of 0 to
                // 150, 60 and 40 percent come to 90 and 60, the same levels as the absolute pair.
                record.m_params = {percent, percent != 0 ? 60.0 : 90.0, percent != 0 ? 40.0 : 60.0};
                record.m_units1 = &pressure;
                // Declared after the record, so it is destroyed first and the pointer it was given
                // stays valid for its whole life. It is also created before counting starts, so
                // building it costs nothing in the count.
                std::unique_ptr<CZvoOnlineGenericCalcFn> calculator;
                if (type == CZvoOnlineCalcData::TYPE_PV_LOOP)
                    calculator = std::make_unique<CZvoOnlinePVLoopCalc>(&record);
                else
                    calculator = std::make_unique<CZvoOnlineBPCalc>(&record);
                int beats = 0;
                EXPECT_EQ(AllocationsOf([&] {
                              for (int i = 0; i < 100000; ++i) {
                                  const double phase = (i % 700) / 700.0;
                                  // The first 40 percent of a beat, 280 of its 700 frames, is a
                                  // half sine from 50 up to 110 at frame 140. std::min then holds
                                  // the sine's argument at pi, which keeps the rest at 50. Each
                                  // beat therefore rises through 90 and falls through 60.
                                  frame[3] = static_cast<float>(50 + 60 * std::sin(M_PI * std::min(phase / 0.4, 1.0)));
                                  frame[4] = static_cast<float>(80 - 40 * std::sin(M_PI * phase));
                                  beats += calculator->Eval(frame.data()) ? 1 : 0;
                              }
                          }),
                          0)
                    << type << " " << average << " " << percent;
                // The run holds 142 whole beats. The limit of 100 also applies to an average of 4,
                // so Eval has to return true more often than once in four beats, which would give
                // only about 35. It also proves that the zero count was taken while beats were
                // being found.
                EXPECT_GT(beats, 100) << type << " " << average << " " << percent;
            }
        }
    }
}

// The breath-by-breath calculator over breaths of 700 frames, one and four breaths a row,
// absolute and percent thresholds.
TEST(AllocationFree, MetabolicCalculator)
{
    CChannelUnitsSettings co2;
    co2.m_display_min = 0;
    co2.m_display_max = 8;
    std::vector<float> frame(256, 0.0f);
    for (const double breaths : {1.0, 4.0}) {
        for (const double percent : {0.0, 1.0}) {
            CZvoOnlineCalcData record;
            record.m_type = CZvoOnlineCalcData::TYPE_METABOLIC;
            record.m_sampling_rate = 1000;
            record.m_channels = {3, 4, 5};
            // The percent pair, 40 and 15 of a range of 0 to 8, comes to 3.2 and 1.2, close to the
            // absolute 3 and 1. The last value is the number of breaths a row.
            record.m_params = {percent, percent != 0 ? 40.0 : 3.0, percent != 0 ? 15.0 : 1.0, 20.93, 0.03, 70, breaths};
            record.m_units1 = &co2;
            // Runs before counting starts, so anything it allocates is left out of the count.
            record.PresetData(13);
            CZvoOnlineMBCartCalc calculator(&record);
            int rows = 0;
            EXPECT_EQ(AllocationsOf([&] {
                          for (int i = 0; i < 100000; ++i) {
                              const double phase = (i % 700) / 700.0;
                              // CO2 stays at 0.04 for the first half of a breath, then follows a
                              // half sine that peaks at 5 at phase 0.75, passing both thresholds
                              // on the way up and down. It is set before frame[3], which is
                              // derived from it: 20.86 in the first half, 15.9 at the peak.
                              frame[4] =
                                  static_cast<float>(phase > 0.5 ? 5 * std::sin(M_PI * (phase - 0.5) * 2) : 0.04);
                              frame[3] = static_cast<float>(20.9 - frame[4]);
                              frame[5] = static_cast<float>(0.6 * std::sin(M_PI * phase));
                              rows += calculator.Eval(frame.data()) ? 1 : 0;
                          }
                      }),
                      0)
                << breaths << " " << percent;
            // Of 142 whole breaths, four a row leave about 35 rows, so one limit of 20 suits both
            // settings.
            EXPECT_GT(rows, 20) << breaths << " " << percent;
        }
    }
}

// The mixing-chamber calculator with and without its optional channels, periods of 0.7 s;
// the vital-signs calculator over windows of one minute at 500 per second, which transforms
// each window in place.
TEST(AllocationFree, MixingChamberAndVitalSignsCalculators)
{
    std::vector<float> frame(256, 0.0f);
    // The longer list has zeros at indexes 5 to 7, which keep channel 8 at index 8.
    for (const std::vector<int32_t>& channels :
         {std::vector<int32_t>{3, 4, 5}, std::vector<int32_t>{3, 4, 5, 6, 7, 0, 0, 0, 8}}) {
        CZvoOnlineCalcData record;
        record.m_type = CZvoOnlineCalcData::TYPE_MIXING_CHAMBER;
        record.m_sampling_rate = 1000;
        record.m_channels = channels;
        record.m_params = {0.7, 20.93, 0.03, 70};
        CZvoOnlineMixingChamberCalc calculator(&record);
        EXPECT_EQ(AllocationsOf([&] {
                      for (int i = 0; i < 100000; ++i) {
                          frame[3] = static_cast<float>(16.5 + 0.1 * Sample(i));
                          frame[4] = static_cast<float>(4.2 + 0.1 * Sample(i + 3));
                          frame[5] = static_cast<float>(i) * 0.001f;
                          frame[6] = frame[7] = frame[8] = static_cast<float>(Sample(i + 9));
                          calculator.Eval(frame.data());
                      }
                  }),
                  0)
            << channels.size();
        // A period of 0.7 s is 700 frames at 1000 per second, and 100 000 / 700 = 142.9, so 142
        // periods are complete at the end.
        EXPECT_EQ(record.m_values[0], 142);
    }
    CChannelUnitsSettings pulse, co2;
    pulse.m_display_min = -1;
    pulse.m_display_max = 1;
    co2.m_display_min = 0;
    co2.m_display_max = 8;
    CZvoOnlineCalcData record;
    record.m_type = CZvoOnlineCalcData::TYPE_VITAL_SIGNS;
    record.m_sampling_rate = 500;
    record.m_channels = {3, 4, 5};
    record.m_params = {0, 50, 10, 0};
    record.m_units1 = &pulse;
    record.m_units2 = &co2;
    CZvoOnlineOSBCalc calculator(&record);
    int windows = 0;
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 100000; ++i) {
                      // A pulse every 433 frames at 500 per second is one in 0.866 s, about 69 a
                      // minute. The CO2 wave below repeats every 2100 frames, or 4.2 s, about 14 a
                      // minute.
                      frame[3] = (i % 433) < 40 ? 0.9f : -0.8f;
                      frame[4] = (i % 2100) < 900 ? 5.0f : 0.3f;
                      frame[5] = 97;
                      windows += calculator.Eval(frame.data()) ? 1 : 0;
                  }
              }),
              0);
    // 100 000 frames at 500 per second last 200 s: three full minutes, with the remaining 20 s
    // giving no window.
    EXPECT_EQ(windows, 3);
}

// The wall-stress evaluator through the channel's factory.
TEST(AllocationFree, WallStressEvaluator)
{
    CCompChannelSettings d;
    d.m_function_type = 17;
    d.m_subtype = 5;
    d.m_source_channels[0] = 3;
    d.m_source_channels[1] = 4;
    d.m_source_channels[2] = 5;
    CComputedDataChannel channel(128);
    ASSERT_EQ(channel.SetOnlineCompChannelSettings(d, 1000, nullptr), 0);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    // Filled with ones, so the second and third sources stay at 1 while only the first one varies,
    // from 100.7 to 103.3.
    std::vector<float> frame(256, 1.0f);
    double sum = 0;
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 100000; ++i) {
                      frame[3] = static_cast<float>(100 + Sample(i));
                      sum += fn->Eval(frame.data());
                  }
              }),
              0);
    EXPECT_TRUE(std::isfinite(sum));
}

// The template match at 10 and 200 points, over a signal that matches it now and then, and
// the time-shifted copy.
TEST(AllocationFree, TemplateAndTimeShiftEvaluators)
{
    std::vector<float> frame(256, 0.0f);
    for (const int length : {10, 200, 0}) {
        CCompChannelSettings d;
        // A length of 0 stands for the time-shift evaluator, type 18; its extra parameters then
        // stay empty.
        d.m_function_type = length > 0 ? 16 : 18;
        d.m_source_channels[0] = 3;
        d.m_parameters[1] = 0.25;
        d.m_parameters[2] = length;
        // Three blocks of equal length follow one another, all 2.0, then all 3.5, then all 0.5,
        // which gives 30 values for 10 points and 600 for 200.
        d.m_extra_parameters.assign(static_cast<size_t>(length), 2.0);
        d.m_extra_parameters.insert(d.m_extra_parameters.end(), static_cast<size_t>(length), 3.5);
        d.m_extra_parameters.insert(d.m_extra_parameters.end(), static_cast<size_t>(length), 0.5);
        CComputedDataChannel channel(128);
        ASSERT_EQ(channel.SetOnlineCompChannelSettings(d, 1000, nullptr), 0);
        CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
        ASSERT_NE(fn, nullptr);
        int hits = 0;
        EXPECT_EQ(AllocationsOf([&] {
                      for (int i = 0; i < 100000; ++i) {
                          // Each sample is held for 3 frames. For 4000 of every 5000 frames the
                          // signal lies between 0.7 and 3.3, inside the 0.5 to 3.5 of the blocks
                          // above; adding 5 for the other 1000 lifts it out of that range, so
                          // matches come and go.
                          frame[3] = static_cast<float>(Sample(i / 3) + (i % 5000 < 4000 ? 0.0 : 5.0));
                          hits += fn->Eval(frame.data()) != 0.0f;
                      }
                  }),
                  0)
            << length;
        // Shows that the evaluator was really producing output while allocations were counted. The
        // shifted copy passes too, because its source is never zero.
        EXPECT_GT(hits, 1000) << length;
    }
}

TEST(AllocationFree, CountingSeesAnAllocation)
{
    // The pointer itself is volatile, so the store must take place and the compiler cannot drop
    // the new as unused. This test backs all the others: their zeros mean something only if the
    // replaced operators are really in use.
    static std::vector<double>* volatile kept = nullptr;
    EXPECT_GT(AllocationsOf([&] { kept = new std::vector<double>(100, 1.0); }), 0);
    delete kept;
}
