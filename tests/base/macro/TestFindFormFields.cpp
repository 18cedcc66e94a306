// The Find dialog's Time and Mark pages as cursor searches and back, the fields that each
// search option uses, and the threshold levels of its preview charts.
#include "CFindCalculation.h"
#include "CFindFormFields.h"
#include "CThresholdLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Form = CFindFormFields;

TEST(FindFormFields, TimeAndMarkPagesBecomeTheCursorSearches)
{
    // On the Time page cursor 1 gets the repeat interval and cursor 2 the selected length, both in
    // seconds: every 2 minutes is 120 and half an hour is 1800. On the Mark page cursor 1 uses
    // option 4 at minus the seconds before, and cursor 2 lies the whole length further on: 1
    // before and 4 after give -1 and 5.
    struct Case
    {
        const char* what;
        int mode;
        Form form;
        int option1, option2;
        double offset1, offset2;
        const char* mark1;
    };
    Form time;
    time.select = 30;
    time.every = 2;
    time.every_unit = Form::UNIT_MINUTES;
    Form hours;
    hours.select = 0.5;
    hours.select_unit = Form::UNIT_HOURS;
    hours.every = 1;
    hours.every_unit = Form::UNIT_HOURS;
    Form mark;
    mark.mark_text = wxT("Stim");
    mark.seconds_before = 1;
    mark.seconds_after = 4;
    const Case cases[] = {
        {"Select 30 s every 2 min", Form::MODE_TIME, time, 0, 0, 120, 30, "old"},
        {"Select half an hour every hour", Form::MODE_TIME, hours, 0, 0, 3600, 1800, "old"},
        {"Mark Stim 1 s before and 4 s after", Form::MODE_MARK, mark, 4, 0, -1, 5, "Stim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting values differ from the results, so a field that is not written shows. The
        // Time page leaves both marks alone, and the Mark page replaces just the mark of cursor 1.
        CFindCursorEntry cursor1{9, 7, wxT("old")};
        CFindCursorEntry cursor2{9, 7, wxT("two")};
        EXPECT_TRUE(c.form.ToCursorSearches(c.mode, cursor1, cursor2));
        EXPECT_EQ(cursor1.option, c.option1);
        EXPECT_EQ(cursor2.option, c.option2);
        EXPECT_DOUBLE_EQ(cursor1.offset, c.offset1);
        EXPECT_DOUBLE_EQ(cursor2.offset, c.offset2);
        EXPECT_EQ(cursor1.mark, c.mark1);
        EXPECT_EQ(cursor2.mark, "two");
    }
    // Advanced and unknown modes leave the searches as they are.
    for (int mode : {static_cast<int>(Form::MODE_ADVANCED), 7, -1}) {
        CFindCursorEntry cursor1{9, 7, wxT("old")};
        CFindCursorEntry cursor2{9, 7, wxT("two")};
        EXPECT_FALSE(time.ToCursorSearches(mode, cursor1, cursor2));
        EXPECT_EQ(cursor1.option, 9);
        EXPECT_EQ(cursor2.offset, 7);
    }
}

TEST(FindFormFields, LeavingAdvancedFillsBothPagesFromTheSearches)
{
    Form form;
    // The mark text has to outlast the call, while the hours unit must not: offsets are in
    // seconds, and -1 shown under hours would mean another time.
    form.mark_text = wxT("kept");
    form.every_unit = Form::UNIT_HOURS;
    // Both pages are filled from the same two offsets. The seconds before are the negated first
    // offset, 1, and the seconds after are the sum of both, 5 - 1 = 4. The Time page takes the raw
    // numbers, even a negative interval.
    form.FromCursorSearches({4, -1, wxT("Stim")}, {0, 5, wxString()});
    EXPECT_EQ(form.seconds_before, 1);
    EXPECT_EQ(form.seconds_after, 4);
    EXPECT_EQ(form.every, -1);
    EXPECT_EQ(form.select, 5);
    EXPECT_EQ(form.every_unit, Form::UNIT_SECONDS);
    EXPECT_EQ(form.select_unit, Form::UNIT_SECONDS);
    EXPECT_EQ(form.mark_text, "kept");
    // Back to Mark without edits gives the same searches.
    CFindCursorEntry cursor1, cursor2;
    form.ToCursorSearches(Form::MODE_MARK, cursor1, cursor2);
    EXPECT_EQ(cursor1.offset, -1);
    EXPECT_EQ(cursor2.offset, 5);

    form.FromCursorSearches({0, 90, wxString()}, {0, 10, wxString()});
    EXPECT_EQ(form.every, 90);
    EXPECT_EQ(form.select, 10);
}

// A dialog reopened in its remembered mode shows the stored search, so confirming it
// unedited stores the same one again.
TEST(FindFormFields, ThePagesOfTheRecordsModeComeFromTheRecord)
{
    struct Case
    {
        int mode;
        double every, select, before, after;
        const char* text;
    };
    // Time and Mark fill their own page and leave the other at its defaults. Advanced and the
    // unknown mode 9 fill both pages but leave the mark text empty, although the record holds
    // "Stim".
    const Case cases[] = {
        {Form::MODE_TIME, 120, 30, 0, 0, ""},
        {Form::MODE_MARK, 0, 0, 1, 4, "Stim"},
        {Form::MODE_ADVANCED, -1, 5, 1, 4, ""},
        {9, -1, 5, 1, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CFindCalculation find;
        find.m_find_dialog_mode = c.mode;
        find.m_find_cur1_mark = wxT("Stim");
        if (c.mode == Form::MODE_TIME) {
            find.m_find_cur1_offset = 120;
            find.m_find_cur2_offset = 30;
        } else {
            find.m_find_cur1_offset = -1;
            find.m_find_cur2_offset = 5;
        }
        Form form;
        form.FromRecord(find);
        EXPECT_EQ(form.every, c.every);
        EXPECT_EQ(form.select, c.select);
        EXPECT_EQ(form.seconds_before, c.before);
        EXPECT_EQ(form.seconds_after, c.after);
        EXPECT_EQ(form.mark_text, c.text);
        CFindCursorEntry cursor1, cursor2;
        // Advanced and mode 9 have no page to convert, so the way back to the record's offsets is
        // checked for Time and Mark.
        if (form.ToCursorSearches(c.mode, cursor1, cursor2)) {
            EXPECT_EQ(cursor1.offset, find.m_find_cur1_offset);
            EXPECT_EQ(cursor2.offset, find.m_find_cur2_offset);
        }
    }
}

TEST(FindFormFields, FieldsOfEachOptionAndUnits)
{
    // The index is the search option: 0 to 3 use no field, 4 uses the mark, and 5 to 12 use a
    // channel.
    const Form::Fields expected[] = {
        Form::FIELDS_NONE,    Form::FIELDS_NONE,    Form::FIELDS_NONE,    Form::FIELDS_NONE,    Form::FIELDS_MARK,
        Form::FIELDS_CHANNEL, Form::FIELDS_CHANNEL, Form::FIELDS_CHANNEL, Form::FIELDS_CHANNEL, Form::FIELDS_CHANNEL,
        Form::FIELDS_CHANNEL, Form::FIELDS_CHANNEL, Form::FIELDS_CHANNEL};
    for (int option = 0; option <= 12; ++option)
        EXPECT_EQ(Form::FieldsOf(option), expected[option]) << option;
    // The options on either side of the table must give no fields rather than read past it.
    EXPECT_EQ(Form::FieldsOf(-1), Form::FIELDS_NONE);
    EXPECT_EQ(Form::FieldsOf(13), Form::FIELDS_NONE);
    EXPECT_EQ(Form::SecondsPer(0), 1);
    EXPECT_EQ(Form::SecondsPer(1), 60);
    EXPECT_EQ(Form::SecondsPer(2), 3600);
    // An unknown unit counts as seconds, so a conversion never multiplies by zero here.
    EXPECT_EQ(Form::SecondsPer(-1), 1);
}

TEST(ThresholdLevel, ValuesAndLevelsOverTheChannelsScale)
{
    // A level runs from -1 at ymin to 1 at ymax: 2 * (value - ymin) / (ymax - ymin) - 1. For 5 on
    // -10 to 10 that is 2 * 15 / 20 - 1 = 0.5. Values off the scale are not clamped, so 20 gives
    // level 2.
    struct Case
    {
        double value, ymin, ymax;
        float level;
    };
    const Case cases[] = {
        {-10, -10, 10, -1},
        {10, -10, 10, 1},
        {0, -10, 10, 0},
        {5, -10, 10, 0.5f},
        {2.5, 0, 10, -0.5f},
        {20, -10, 10, 2},
        {0.1, 0, 0.3, static_cast<float>(0.2 / 0.3 - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // No row expects 99, so an output that was never written fails.
        float level = 99;
        ASSERT_TRUE(CThresholdLevel::ToLevel(c.value, c.ymin, c.ymax, level));
        EXPECT_EQ(level, c.level);
        double value = 99;
        ASSERT_TRUE(CThresholdLevel::ToValue(c.level, c.ymin, c.ymax, value));
        // The level is a float, and its rounding error grows with the height of the scale, so the
        // tolerance does too.
        EXPECT_NEAR(value, c.value, 1e-6 * (c.ymax - c.ymin));
    }
}

TEST(ThresholdLevel, AScaleWithoutHeightHasNoLevels)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A height of zero would divide by zero. NaN compares unequal to everything, itself included,
    // so a plain test for equal limits would not catch the last two scales.
    for (const auto& scale : {std::pair<double, double>{5, 5}, {0, 0}, {nan, 1}, {0, nan}}) {
        float level = 0.25f;
        double value = 3;
        EXPECT_FALSE(CThresholdLevel::ToLevel(1, scale.first, scale.second, level));
        EXPECT_FALSE(CThresholdLevel::ToValue(0.5f, scale.first, scale.second, value));
        // After a refusal both outputs keep the caller's values, so a caller may go on using its
        // old level.
        EXPECT_EQ(level, 0.25f);
        EXPECT_EQ(value, 3);
    }
}

} // namespace
