// The ticks and labels of the axis panel, through its pure computation.
#include "CAxisPanel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// CAxisPanel's static computations are tested here without a window: Request builds the input,
// ComputeTicks turns it into labels, values, positions and minor ticks, and the tests compare
// these with tables or bounds. The step in a request is the start step of its range, which
// ComputeTicks refines and strides to suit the space. Tests of unusual steps overwrite it after
// Request has returned. Slots states how many labels fit, which is the measure for the bounds, and
// label positions are fractions of the range counted from the minimum.
CAxisTickRequest Request(int type, int width, int height, double max, double min, bool is_time, int divisions = 2,
                         int text_height = 15)
{
    CAxisTickRequest request;
    request.axis_type = type;
    request.width = width;
    request.height = height;
    request.max = max;
    request.min = min;
    request.step = CAxisPanel::StartStep(max - min, is_time);
    request.text_height = text_height;
    request.num_minor_divisions = divisions;
    request.is_time = is_time;
    return request;
}

std::vector<std::string> Texts(const CAxisTicks& ticks)
{
    std::vector<std::string> texts;
    for (const wxString& label : ticks.m_labels)
        texts.push_back(label.ToStdString());
    return texts;
}

// A difference in size ends this helper before the loop could read past the shorter list.
// ASSERT_EQ leaves just the helper, so the calling test goes on.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

// A label takes 70 pixels of width on a horizontal axis, or the text height plus two pixels on a
// vertical one. The division drops the remainder: 200 pixels at height 15 give 200 / 17 = 11
// slots, and 69 pixels of width give none.
int Slots(const CAxisTickRequest& request)
{
    return request.axis_type == AXIS_HORIZONTAL ? request.width / 70 : request.height / (request.text_height + 2);
}

} // namespace

TEST(AxisTicks, StartSteps)
{
    struct Case
    {
        double range;
        bool is_time;
        double step;
    };
    // Time ranges start with a thousandth below 1 s, then with a second, a minute and an hour; the
    // bounds 60 and 3600 still take the smaller step. Value ranges jump at 10: 9.99 starts with
    // 0.1 and 10 with 10. A range that is zero, negative, infinite or not a number gets 0.1, so
    // the step stays usable.
    const std::vector<Case> cases = {
        {0.5, true, 0.001},
        {1, true, 1},
        {60, true, 1},
        {61, true, 60},
        {3600, true, 60},
        {3601, true, 3600},
        {10, false, 10},
        {9.99, false, 0.1},
        {1, false, 0.1},
        {0.5, false, 0.1},
        {0.05, false, 0.01},
        {150, false, 100},
        {1000, false, 1000},
        {0, false, 0.1},
        {-3, false, 0.1},
        {std::numeric_limits<double>::infinity(), false, 0.1},
        {std::numeric_limits<double>::quiet_NaN(), false, 0.1},
    };
    for (const Case& test : cases)
        EXPECT_DOUBLE_EQ(CAxisPanel::StartStep(test.range, test.is_time), test.step)
            << test.range << (test.is_time ? " s" : "");
}

// The axes a user meets: labels, their texts and positions, on value and time axes.
TEST(AxisTicks, LabelsOfValueAndTimeAxes)
{
    struct Case
    {
        const char* name;
        CAxisTickRequest request;
        std::vector<double> values;
        // From a minute on a time label reads as minutes and seconds behind a leading space, and
        // the seconds are not padded: 72 gives " 1:12" and 120 gives " 2:0". Below that the unit
        // is spelled out, except for a plain "0".
        std::vector<std::string> texts;
    };
    // Two minutes show the whole path. The start step is 60 and there are 700 / 70 = 10 slots, so
    // 5 per step, which refines it to 12. Ten steps of 12 in 10 slots need a stride of 10 / 10 + 1
    // = 2, hence labels every 24 seconds. Half a second has 500 steps of 0.001, and 500 / 10 + 1 =
    // 51 gives the labels at 51 msec.
    const std::vector<Case> cases = {
        {"vertical -5 to 5 in 200 pixels",
         Request(AXIS_VERTICAL, 60, 200, 5, -5, false),
         {-4, -2, 0, 2, 4},
         {"-4", "-2", "0", "2", "4"}},
        {"rotated labels take the same ticks",
         Request(AXIS_VERTICAL_ROTATED, 60, 200, 5, -5, false),
         {-4, -2, 0, 2, 4},
         {"-4", "-2", "0", "2", "4"}},
        {"two minutes in 700 pixels",
         Request(AXIS_HORIZONTAL, 700, 40, 120, 0, true),
         {0, 24, 48, 72, 96, 120},
         {"0", "24 sec", "48 sec", " 1:12", " 1:36", " 2:0"}},
        {"ten seconds in 700 pixels",
         Request(AXIS_HORIZONTAL, 700, 40, 10, 0, true),
         {0, 2, 4, 6, 8, 10},
         {"0", "2 sec", "4 sec", "6 sec", "8 sec", "10 sec"}},
        {"half a second in 700 pixels",
         Request(AXIS_HORIZONTAL, 700, 40, 0.5, 0, true),
         {0, 0.051, 0.102, 0.153, 0.204, 0.255, 0.306, 0.357, 0.408, 0.459},
         {"0", "51 msec", "102 msec", "153 msec", "204 msec", "255 msec", "306 msec", "357 msec", "408 msec",
          "459 msec"}},
        {"0 to 1 in 140 pixels", Request(AXIS_HORIZONTAL, 140, 40, 1, 0, false), {0, 0.6}, {"0", "0.6"}},
        {"equal ends", Request(AXIS_HORIZONTAL, 700, 40, 3, 3, false), {}, {}},
        {"too narrow for a label", Request(AXIS_HORIZONTAL, 69, 40, 10, 0, false), {}, {}},
        {"too low for a label", Request(AXIS_VERTICAL, 60, 16, 10, 0, false), {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const CAxisTicks ticks = CAxisPanel::ComputeTicks(test.request);
        ExpectNear(ticks.m_label_values, test.values, 1e-9);
        EXPECT_EQ(Texts(ticks), test.texts);
        // This is 0 for the equal ends, but that case expects no labels, so the loop that divides
        // by it does not run.
        const double range = test.request.max - test.request.min;
        ASSERT_EQ(ticks.m_label_positions.size(), test.values.size());
        for (size_t i = 0; i < test.values.size(); ++i)
            EXPECT_NEAR(ticks.m_label_positions[i], (test.values[i] - test.request.min) / range, 1e-9);
        // Without labels there must be no minor ticks either, whether the range is empty or the
        // panel has no slot, as with 69 / 70 or 16 / 17.
        if (test.values.empty()) {
            EXPECT_TRUE(ticks.m_minor_ticks.empty());
        }
    }
}

// The step is refined by how many label slots each start step has: a fifth from 5 slots,
// a quarter at 4, a half at 2 and 3; the stride then spreads the labels over the slots.
TEST(AxisTicks, TheStepFollowsTheSlotsPerStep)
{
    struct Case
    {
        int width;
        std::vector<double> values;
    };
    for (const Case& test : {Case{70, {0}}, Case{140, {0, 10}}, Case{210, {0, 5, 10}}, Case{280, {0, 5, 10}},
                             Case{350, {0, 4, 8}}, Case{700, {0, 2, 4, 6, 8, 10}}}) {
        SCOPED_TRACE(test.width);
        // The values agree with a stride of steps / slots + 1 in whole numbers. At 280 pixels 4
        // slots give a step of 2.5, and 4 / 4 + 1 = 2 makes it a label every 5. At 70 pixels the
        // one slot leaves the step at 10, and a stride of 2 reaches past the maximum, so 0 stands
        // alone.
        ExpectNear(CAxisPanel::ComputeTicks(Request(AXIS_HORIZONTAL, test.width, 40, 10, 0, false)).m_label_values,
                   test.values, 1e-12);
    }
}

// A vertical axis holds one label per text height and two pixels, measured by the last
// drawing: taller texts give fewer labels.
TEST(AxisTicks, TheTextHeightSetsTheVerticalSlots)
{
    struct Case
    {
        int text_height;
        std::vector<double> values;
    };
    for (const Case& test : {Case{15, {-4, -2, 0, 2, 4}}, Case{38, {-4, 0, 4}}, Case{98, {-5, 5}}, Case{199, {}}}) {
        SCOPED_TRACE(test.text_height);
        // On 200 pixels a height of 38 gives 200 / 40 = 5 slots, a step of 2 and a stride of 2:
        // -4, 0, 4. A height of 98 gives 2 slots and a step of 5, again with a stride of 2: -5 and
        // 5. With 199 no slot is left.
        const CAxisTickRequest request = Request(AXIS_VERTICAL, 60, 200, 5, -5, false, 2, test.text_height);
        ExpectNear(CAxisPanel::ComputeTicks(request).m_label_values, test.values, 1e-12);
    }
}

// The minor ticks run from the label below the minimum to the maximum, each run starting
// on its label.
TEST(AxisTicks, MinorTicksBetweenTheLabels)
{
    struct Case
    {
        const char* name;
        CAxisTickRequest request;
        std::vector<double> minor;
    };
    // The lists are fractions of the range. Labels from -4 to 4 lie 2 apart, so two divisions put
    // a tick every 1, or 0.1 of the range, and one division leaves just the places of the labels.
    // Ticks at a label's own place are part of the list. A count below one is taken as one, which
    // keeps the spacing between ticks defined.
    const std::vector<Case> cases = {
        {"halves of -5 to 5",
         Request(AXIS_VERTICAL, 60, 200, 5, -5, false, 2),
         {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
        {"one division", Request(AXIS_VERTICAL, 60, 200, 5, -5, false, 1), {0.1, 0.3, 0.5, 0.7, 0.9}},
        {"no division counts as one", Request(AXIS_VERTICAL, 60, 200, 5, -5, false, 0), {0.1, 0.3, 0.5, 0.7, 0.9}},
        {"a negative count counts as one",
         Request(AXIS_VERTICAL, 60, 200, 5, -5, false, -3),
         {0.1, 0.3, 0.5, 0.7, 0.9}},
        {"two minutes",
         Request(AXIS_HORIZONTAL, 700, 40, 120, 0, true, 2),
         {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectNear(CAxisPanel::ComputeTicks(test.request).m_minor_ticks, test.minor, 1e-9);
    }
}

// Where max / step leaves the 64-bit integers the labels count in whole units of the
// range's own values.
TEST(AxisTicks, TheSixtyFourBitFallback)
{
    CAxisTickRequest request = Request(AXIS_HORIZONTAL, 700, 40, 1e15, 1e15 - 1e5, false);
    // 1e15 / 1e-4 is 1e19, beyond the 9.2e18 or so that a signed 64-bit integer holds. The step is
    // set by hand to get there.
    request.step = 1e-4;
    const CAxisTicks ticks = CAxisPanel::ComputeTicks(request);
    // Near 1e15 neighbouring doubles are 0.125 apart, so the value is compared to within half a
    // unit rather than with the small tolerances used elsewhere.
    ExpectNear(ticks.m_label_values, {1e15 - 1e5}, 0.5);
    ExpectNear(ticks.m_label_positions, {0}, 1e-9);
    ExpectNear(ticks.m_minor_ticks, {0}, 1e-9);
}

// Ranges that no label fits: nothing, and nothing undefined on the way.
TEST(AxisTicks, RangesWithoutLabels)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        double max;
        double min;
        double step;
    };
    // The ends of 1e308 and -1e308 are finite, but their difference overflows to infinity. 2e30 /
    // 10 gives more steps than 64 bits can count. In the last case 0 lies inside the range, and
    // still no label is made because not one whole step fits.
    const std::vector<Case> cases = {
        {"maximum not a number", nan, 0, 1},
        {"infinite minimum", 1, -inf, 1},
        {"infinite ends", inf, -inf, 1},
        {"range of the doubles", 1e308, -1e308, 1},
        {"more steps than integers", 1e30, -1e30, 10},
        {"reversed range", -5, 5, 1},
        {"no step", 5, -5, 0},
        {"step not a number", 5, -5, nan},
        {"negative step", 5, -5, -1},
        {"range shorter than a step", 0.5, 0, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (int type : {AXIS_HORIZONTAL, AXIS_VERTICAL}) {
            CAxisTickRequest request = Request(type, 700, 200, test.max, test.min, false);
            // Request has filled in a usable step even for a bad range, so the step under test has
            // to be put in afterwards.
            request.step = test.step;
            const CAxisTicks ticks = CAxisPanel::ComputeTicks(request);
            EXPECT_TRUE(ticks.m_labels.empty());
            EXPECT_TRUE(ticks.m_label_values.empty());
            EXPECT_TRUE(ticks.m_minor_ticks.empty());
        }
    }
}

// Whatever the numbers, a computation ends with at most one label per slot and one more,
// and a bounded run of minor ticks: values so far from zero that a minor step no longer
// moves the cursor, a step left from an earlier range, damaged division counts.
TEST(AxisTicks, EveryComputationEndsBounded)
{
    struct Case
    {
        double max;
        double min;
        double step;
        int divisions;
    };
    // At 1e16 neighbouring doubles are 2 apart, so adding a thousandth of a step of 10 gives the
    // same number again, and a loop that waits for the cursor to pass the maximum would not end.
    // The step of 1e-8 over a range of 10 makes a billion steps, and two billion divisions would
    // do the same to the minor ticks.
    const std::vector<Case> cases = {
        {1e16, 1e16 - 10, 10, 2},
        {1e16, 1e16 - 10, 10, 1000},
        {-1e16 + 10, -1e16, 10, 2},
        {1e15, -1e15, 1e7, 3},
        {5, -5, 1e-8, 2},
        {5, -5, 10, 2000000000},
        {1e300, 1e300 - 1e290, 1e290, 5},
        {3, 2.9999999999, 1e-11, 7},
    };
    for (const Case& test : cases) {
        for (int type : {AXIS_HORIZONTAL, AXIS_VERTICAL, AXIS_VERTICAL_ROTATED}) {
            SCOPED_TRACE(::testing::Message() << test.max << " " << test.min << " step " << test.step << " type "
                                              << type << " divisions " << test.divisions);
            CAxisTickRequest request = Request(type, 2000, 1200, test.max, test.min, false, test.divisions);
            request.step = test.step;
            const CAxisTicks ticks = CAxisPanel::ComputeTicks(request);
            const size_t slots = static_cast<size_t>(Slots(request));
            EXPECT_LE(ticks.m_labels.size(), slots + 1);
            EXPECT_EQ(ticks.m_labels.size(), ticks.m_label_values.size());
            EXPECT_EQ(ticks.m_labels.size(), ticks.m_label_positions.size());
            // The limit is generous but finite: the horizontal axis has 2000 / 70 = 28 slots, so
            // at most 31 * 2001 + 8 = 62039 minor ticks. A division count of two billion passes
            // only if it is cut down.
            EXPECT_LE(ticks.m_minor_ticks.size(), (slots + 3) * 2001 + 8);
        }
    }
}

// Over ordinary ranges and sizes the labels never outnumber the slots by more than one and
// lie inside the range in rising order.
TEST(AxisTicks, LabelsStayInsideTheRange)
{
    for (bool is_time : {false, true}) {
        for (double range : {0.003, 0.7, 1.0, 9.5, 10.0, 37.0, 120.0, 999.0, 5000.0, 86400.0}) {
            for (int length : {70, 150, 333, 700, 1500}) {
                SCOPED_TRACE(::testing::Message() << range << (is_time ? " s " : " ") << length);
                const CAxisTickRequest request = Request(AXIS_HORIZONTAL, length, 40, range, 0, is_time);
                const CAxisTicks ticks = CAxisPanel::ComputeTicks(request);
                EXPECT_LE(ticks.m_labels.size(), static_cast<size_t>(Slots(request)) + 1);
                for (size_t i = 0; i < ticks.m_label_positions.size(); ++i) {
                    // The small margin takes in rounding from the division by the range; a label a
                    // whole step outside would still fail.
                    EXPECT_GE(ticks.m_label_positions[i], -1e-9);
                    EXPECT_LE(ticks.m_label_positions[i], 1 + 1e-9);
                    if (i > 0) {
                        // Strictly rising also means that no value is labelled twice.
                        EXPECT_GT(ticks.m_label_values[i], ticks.m_label_values[i - 1]);
                    }
                }
            }
        }
    }
}

namespace {

// The value a label text stands for: its number times its unit letter.
double ReadLabel(const std::string& text)
{
    size_t used = 0;
    // stod stops at the first character that does not belong to the number and reports its index,
    // so "0.5m" gives 0.5 and leaves "m" as the unit letter. A text that does not begin with a
    // number throws, which fails the test.
    const double number = std::stod(text, &used);
    const std::string letter = text.substr(used);
    if (letter == "K")
        return number * 1e3;
    if (letter == "M")
        return number * 1e6;
    if (letter == "m")
        return number * 1e-3;
    if (letter == "u")
        return number * 1e-6;
    // Whatever is left apart from the four known letters has to be empty; a spelled-out unit such
    // as " sec" fails here.
    EXPECT_EQ(letter, "") << text;
    return number;
}

// Counts the digits between the point and the unit letter or the end: 4 for "2.7580", 1 for
// "1.0m", 0 for "2K". The cast is needed because isdigit is undefined for negative char values.
size_t DecimalsOf(const std::string& text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return 0;
    size_t end = point + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - point - 1;
}

} // namespace

// Nearly flat signals, tiny and huge values: every label reads its own value, neighbours
// never read alike, one axis carries one number of decimals and no zero that every label
// would end in, and the texts stay short enough for the panel beside a strip.
TEST(AxisTicks, ValueLabelsTellNeighboursApart)
{
    // The minimum comes before the maximum here, the other way round from Request, so the call
    // below names them in reverse. An empty first_texts leaves the exact wording unchecked while
    // the general rules still hold.
    struct Case
    {
        const char* name;
        double min;
        double max;
        std::vector<std::string> first_texts; // the first labels, as a user reads them
    };
    const std::vector<Case> cases = {
        {"nearly flat", 2.758, 2.760, {"2.7580", "2.7582", "2.7584"}},
        {"zero to four", 0, 4, {"0", "0.4", "0.8"}},
        {"a millionth either side", -1e-6, 1e-6, {"-1.0u", "-0.8u", "-0.6u"}},
        {"a unit above a hundred thousand", 1e5, 1e5 + 1, {}},
        {"five either side", -5, 5, {"-4", "-2", "0"}},
        {"thousands", 0, 20000, {"0", "2K", "4K"}},
        {"millivolts", 0, 0.005, {"0", "0.5m", "1.0m"}},
    };
    for (const Case& test : cases) {
        for (const int type : {AXIS_VERTICAL, AXIS_HORIZONTAL}) {
            SCOPED_TRACE(std::string(test.name) + (type == AXIS_VERTICAL ? ", vertical" : ", horizontal"));
            const CAxisTicks ticks =
                CAxisPanel::ComputeTicks(Request(type, 700, 200, test.max, test.min, false, 2, 15));
            const std::vector<std::string> texts = Texts(ticks);
            // Three labels are needed before the spacing can be read from the first two and
            // neighbours compared.
            ASSERT_GE(texts.size(), 3u);
            // The texts listed are those of the 11 vertical slots. The 10 horizontal ones can lead
            // to another stride: 0 to 4 has 40 steps of 0.1, and 40 / 11 + 1 = 4 gives 0.4 where
            // 40 / 10 + 1 = 5 gives 0.5.
            if (type == AXIS_VERTICAL && !test.first_texts.empty()) {
                EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + test.first_texts.size()),
                          test.first_texts);
            }
            const double spacing = ticks.m_label_values[1] - ticks.m_label_values[0];
            size_t decimals = std::string::npos;
            bool some_last_digit_not_zero = false;
            for (size_t i = 0; i < texts.size(); ++i) {
                EXPECT_LE(texts[i].size(), 9u) << texts[i];
                // The text may differ from its value by a thousandth of the spacing at most. For
                // 2.7580 and 2.7582 that is 2e-7, so a label that had rounded away a digit it
                // needs would fail.
                EXPECT_NEAR(ReadLabel(texts[i]), ticks.m_label_values[i], spacing * 1e-3) << texts[i];
                if (i > 0) {
                    EXPECT_NE(texts[i], texts[i - 1]);
                }
                // Zero is written without decimals and without a unit letter, even between labels
                // such as "0.5m", so it says nothing about the axis's number of decimals.
                if (texts[i] == "0")
                    continue;
                // npos means that no label but zero has been met yet. The first one sets the
                // number of decimals the others must share.
                if (decimals == std::string::npos)
                    decimals = DecimalsOf(texts[i]);
                EXPECT_EQ(DecimalsOf(texts[i]), decimals) << texts[i];
                // The last digit is searched for from the end, because a unit letter may follow
                // it. In "0.5m" and "1.0m" the 5 is enough to justify the decimal for the whole
                // axis.
                const size_t digits_end = texts[i].find_last_of("0123456789");
                some_last_digit_not_zero |= texts[i][digits_end] != '0';
            }
            // Without decimals a final zero belongs to the number itself, as in "20K", so the rule
            // applies only to axes that show decimals.
            if (decimals != std::string::npos && decimals > 0) {
                EXPECT_TRUE(some_last_digit_not_zero) << "every label ends in a zero";
            }
        }
    }
}
