// The marks dialog's list without windows: which marks are listed, the stable sorts and
// their directions, rows over deleted entries, the cell edits and what goes back.
#include "CMark.h"
#include "CMarkListModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Model = CMarkListModel;

// A fixed start makes the clock texts predictable: a mark at 1.5 s shows as 10:00:01.500.
const wxDateTime LIST_START(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);

// The display length is the length of the text, so an entry with a text is shown and one with an
// empty text counts as hidden unless the test changes it. The id lets a test recognise a mark
// after sorts and edits.
MarkValueTime ListEntry(double time, const wxString& text, int channel = -1, int id = 0)
{
    MarkValueTime entry;
    entry.m_time = time;
    entry.m_text = text;
    entry.m_channel = channel;
    entry.m_display_length = static_cast<int32_t>(text.length());
    // The clock time follows the file time without pauses; tests that need the two to differ set
    // it afterwards.
    entry.m_time_of_day = LIST_START + wxTimeSpan::Milliseconds(static_cast<long>(time * 1000));
    entry.m_mark_id = id;
    return entry;
}

std::map<int, wxString> ListLabels()
{
    // There is no label for -1, the index of all channels; the model adds "All" itself.
    return {{2, wxT("A3:ECG")}, {128, wxT("C1:Rate")}};
}

// Each text is followed by a space, so the expected strings end in one. Only rows are read, so
// deleted and unlisted marks do not appear.
std::string ListTexts(const Model& model)
{
    std::string texts;
    for (int row = 0; row < model.RowCount(); ++row)
        texts += model.Cell(row, Model::COL_MARK).ToStdString() + " ";
    return texts;
}

// Time 5 a, 1 b, 5 c, 3 d (ids 0 to 3): a and c share a time.
Model FourMarks()
{
    // The marks are given out of order: Fill sorts them by time to b, d, a, c, and a stays before
    // c at the shared time 5.
    Model model;
    model.Fill({ListEntry(5, wxT("a"), 2, 0), ListEntry(1, wxT("b"), 128, 1), ListEntry(5, wxT("c"), -1, 2),
                ListEntry(3, wxT("d"), 2, 3)},
               ListLabels(), LIST_START);
    return model;
}

TEST(MarkListModel, HiddenAndRegionMarksAreNotListedButGoBack)
{
    // A mark is left out for one of three reasons here: a display length of 0, the type 900, or
    // the type 2000 while image marks are switched off. The length -3 is not 0, so that mark is
    // listed.
    MarkValueTime hidden = ListEntry(1, wxT("hidden"));
    hidden.m_display_length = 0;
    MarkValueTime region = ListEntry(2, wxT("region"));
    region.m_type = 900;
    MarkValueTime image = ListEntry(3, wxT("image"));
    image.m_type = 2000;
    MarkValueTime negative = ListEntry(4, wxT("shown"));
    negative.m_display_length = -3;
    Model model;
    model.Fill({negative, hidden, region, image}, ListLabels(), LIST_START, false);
    EXPECT_EQ(ListTexts(model), "shown ");
    EXPECT_EQ(model.m_other_marks.size(), 3u);
    // The result joins the listed marks with those set aside and is in time order, so the hidden
    // mark at 1 s comes first and the shown one, given first, comes last.
    const std::vector<MarkValueTime> back = model.Result();
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].m_text, "hidden");
    EXPECT_EQ(back[3].m_text, "shown");
    // With the image marks shown, the image is listed.
    Model shown;
    shown.Fill({negative, image}, ListLabels(), LIST_START, true);
    // Nothing was set aside, so both marks are in the list.
    EXPECT_EQ(shown.m_other_marks.size(), 0u);
}

TEST(MarkListModel, CellsOfARow)
{
    Model model;
    MarkValueTime entry = ListEntry(1.5, wxT("Stim"), 2);
    entry.m_channel_value = 0.25;
    entry.m_time_of_day = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 1, 500);
    model.Fill({entry, ListEntry(2, wxT("Off"), 77)}, ListLabels(), LIST_START);
    EXPECT_EQ(model.Cell(0, Model::COL_TIME), "10:00:01.500");
    // The expected text is formatted the same way as the cell, so the check does not depend on the
    // decimal separator of the locale.
    EXPECT_EQ(model.Cell(0, Model::COL_FILE_TIME), wxString::Format(wxT("%f"), 1.5));
    EXPECT_EQ(model.Cell(0, Model::COL_MARK), "Stim");
    EXPECT_EQ(model.Cell(0, Model::COL_CHANNEL), "A3:ECG");
    EXPECT_EQ(model.Cell(0, Model::COL_SHOW), "1");
    EXPECT_EQ(model.Cell(0, Model::COL_VALUE), wxString::Format(wxT("%f"), 0.25));
    // A channel outside the choices shows "All" and keeps its index.
    EXPECT_EQ(model.Cell(1, Model::COL_CHANNEL), "All");
    EXPECT_EQ(model.Result()[1].m_channel, 77);
    ASSERT_EQ(model.m_channel_labels.size(), 3u);
    EXPECT_EQ(model.m_channel_labels[0], "All");
    // Labels and indices run in parallel: choice 0 is "All" with -1, and the labelled channels
    // follow in the order of their index.
    EXPECT_EQ(model.m_channel_indices, (std::vector<int>{-1, 2, 128}));
}

// Label clicks: the remembered column flips, another one sorts ascending, equal keys keep
// their order, "Show" and "Channel Value" only move the remembered column.
TEST(MarkListModel, LabelClicksSortStably)
{
    // Fill leaves the time column remembered as ascending, so the first click on it already sorts
    // descending.
    Model model = FourMarks();
    EXPECT_EQ(ListTexts(model), "b d a c ");
    struct Step
    {
        int column;
        const char* texts;
        bool ascending;
    } steps[] = {
        {Model::COL_TIME, "a c d b ", false},     {Model::COL_TIME, "b d a c ", true},
        {Model::COL_MARK, "a b c d ", true},      {Model::COL_MARK, "d c b a ", false},
        {Model::COL_CHANNEL, "c d a b ", true},   {Model::COL_CHANNEL, "b d a c ", false},
        {Model::COL_SHOW, "b d a c ", true},      {Model::COL_TIME, "b d a c ", true},
        {Model::COL_FILE_TIME, "b d a c ", true}, {Model::COL_FILE_TIME, "a c d b ", false},
        {Model::COL_VALUE, "a c d b ", true},
    };
    // The steps share one model, so each order depends on the one before. Descending by time gives
    // "a c d b" and not "c a d b", because equal times are not reversed. The first click on the
    // channel starts from "d c b a", which puts d before a on their shared channel 2. After the
    // click on "Show" the time column is no longer the remembered one, so the next click on it
    // sorts ascending instead of flipping.
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "column " << s.column << " to " << s.texts);
        model.SortByLabel(s.column);
        EXPECT_EQ(ListTexts(model), s.texts);
        EXPECT_EQ(model.m_sort_ascending, s.ascending);
        EXPECT_EQ(model.m_sort_column, s.column);
    }
}

// A sort moves whole entries: every field, both texts included, stays with its mark.
TEST(MarkListModel, SortsCarryEveryFieldOfAnEntry)
{
    std::vector<MarkValueTime> entries;
    for (int k = 0; k < 6; ++k) {
        // The times fall as k grows, and (k * 5) % 6 gives the texts 0, 5, 4, 3, 2, 1, so sorting
        // by time and by text needs real moves. The other fields differ from entry to entry, so a
        // field left behind by a move shows up.
        MarkValueTime entry = ListEntry(10 - k, wxString::Format(wxT("mark %d"), (k * 5) % 6), k % 2 ? 2 : 128, k);
        entry.m_extra_text = wxString::Format(wxT("extra %d"), k);
        entry.m_channel_value = 0.5 * k;
        entry.m_colour_index = 10 + k;
        entry.m_extra_value = 20 + k;
        entries.push_back(entry);
    }
    Model model;
    model.Fill(entries, ListLabels(), LIST_START);
    // The second click on the mark column sorts it descending, so both directions are covered.
    for (const int column : {Model::COL_MARK, Model::COL_MARK, Model::COL_CHANNEL, Model::COL_TIME}) {
        model.SortByLabel(column);
        ASSERT_EQ(model.m_marks.size(), entries.size());
        for (const MarkValueTime& entry : model.m_marks) {
            // The id is the position in the given list, so it finds the original whatever the
            // present order.
            const MarkValueTime& given = entries.at(static_cast<size_t>(entry.m_mark_id));
            SCOPED_TRACE(testing::Message() << "column " << column << ", mark " << entry.m_mark_id);
            EXPECT_EQ(entry.m_text, given.m_text);
            EXPECT_EQ(entry.m_extra_text, given.m_extra_text);
            EXPECT_EQ(entry.m_time, given.m_time);
            EXPECT_EQ(entry.m_channel, given.m_channel);
            EXPECT_EQ(entry.m_channel_value, given.m_channel_value);
            EXPECT_EQ(entry.m_time_of_day, given.m_time_of_day);
            EXPECT_EQ(entry.m_colour_index, given.m_colour_index);
            EXPECT_EQ(entry.m_extra_value, given.m_extra_value);
        }
    }
}

// Texts that share a start, that are the start of another, that differ only in case or
// in a character beyond the first 16 bits, an empty one and a line break, with times and
// channels that repeat: after every click the rows are those of a plain stable sort of the
// previous rows by the click's ordering, also after a text was edited between clicks.
TEST(MarkListModel, ClicksOrderRowsAsAPlainStableSortDoes)
{
    const char* const texts[] = {
        "Stimulus 10", "Stimulus 9",         "Stimulus",     "",     "a",  "a ",         "A", "aB", "ab", "\xC3\xA9",
        "e",           "\xF0\x9F\x98\x80 x", "\xEF\xBF\xBD", "b\nc", "zz", "Stimulus 10"};
    const int channels[] = {-1, 2, 128};
    std::vector<MarkValueTime> entries;
    // The factors mix the three sequences: there are 13 times, 16 texts, each used four times, and
    // 3 channels. Many keys are therefore equal, which is where a sort that is not stable would
    // differ.
    for (int k = 0; k < 64; ++k) {
        entries.push_back(
            ListEntry(((k * 5) % 13) * 0.5, wxString::FromUTF8(texts[(k * 7) % 16]), channels[(k * 11) % 3], k));
        entries.back().m_display_length = 1; // the empty text shown too
    }
    Model model;
    model.Fill(entries, ListLabels(), LIST_START);
    using Order = bool (*)(const MarkValueTime&, const MarkValueTime&);
    std::vector<MarkValueTime> expected = entries;
    // Fill sorts by time, so the expected list has to start from the same order; otherwise the
    // ties of the later clicks would differ.
    std::stable_sort(expected.begin(), expected.end(), static_cast<Order>(sort_assending_mark_by_time));
    // The order given with each click is the one its direction must lead to: descending for a
    // second click in a row on the same column, otherwise ascending.
    struct Click
    {
        int column;
        Order order;
    } clicks[] = {
        {Model::COL_MARK, sort_assending_mark_by_value},      {Model::COL_MARK, sort_decending_mark_by_value},
        {Model::COL_CHANNEL, sort_assending_mark_by_channel}, {Model::COL_MARK, sort_assending_mark_by_value},
        {Model::COL_TIME, sort_assending_mark_by_time},       {Model::COL_TIME, sort_decending_mark_by_time},
        {Model::COL_CHANNEL, sort_assending_mark_by_channel}, {Model::COL_CHANNEL, sort_decending_mark_by_channel},
        {Model::COL_MARK, sort_assending_mark_by_value},      {Model::COL_FILE_TIME, sort_assending_mark_by_time},
        {Model::COL_MARK, sort_assending_mark_by_value},
    };
    int step = 0;
    for (const Click& click : clicks) {
        // Every third step an edit gives the first row's mark a text that sorts first.
        if (++step % 3 == 0) {
            // The edit happens between clicks without sorting the rows again. The next sort by
            // text has to use the new text and not one prepared from the old.
            const wxString edited = wxString::Format(wxT("Stimulus 1%d"), step);
            // The id identifies the mark in the expected list, where the same edit is made; the
            // text cannot, as several marks share it.
            const int64_t id = model.EntryOfRow(0).m_mark_id;
            model.SetCell(0, Model::COL_MARK, edited);
            for (MarkValueTime& entry : expected)
                if (entry.m_mark_id == id)
                    entry.m_text = edited;
        }
        model.SortByLabel(click.column);
        std::stable_sort(expected.begin(), expected.end(), click.order);
        SCOPED_TRACE(testing::Message() << "click " << step << " on column " << click.column);
        ASSERT_EQ(model.RowCount(), static_cast<int>(expected.size()));
        // Ids are compared because texts, times and channels all repeat and would hide two equal
        // marks that changed places.
        for (int row = 0; row < model.RowCount(); ++row)
            ASSERT_EQ(model.EntryOfRow(row).m_mark_id, expected[static_cast<size_t>(row)].m_mark_id) << "row " << row;
    }
}

// Row r is the r-th entry not deleted, through deletes and sorts.
TEST(MarkListModel, RowsSkipDeletedEntries)
{
    Model model = FourMarks();
    // Both numbers refer to the rows before the call. Deleting row 0 first and then counting again
    // would make row 2 the mark c instead of a.
    EXPECT_EQ(model.DeleteRows({0, 2}), 2); // b and a
    EXPECT_EQ(ListTexts(model), "d c ");
    // Row 1 is now c, the second entry that is still there, although deleted entries remain
    // between them in the list.
    model.SetCell(1, Model::COL_MARK, wxT("cc"));
    EXPECT_EQ(model.EntryOfRow(1).m_mark_id, 2);
    model.SortByLabel(Model::COL_MARK);
    EXPECT_EQ(ListTexts(model), "cc d ");
    EXPECT_EQ(model.DeleteRows({}), 0);
    // Only two rows are left, so row 5 does not exist; it is passed over and not counted.
    EXPECT_EQ(model.DeleteRows({5}), 0);
    // Deleted marks still go back, recognisable by their invalid time of day. They keep their
    // place by time, so the deleted b at 1 s is first.
    const std::vector<MarkValueTime> back = model.Result();
    ASSERT_EQ(back.size(), 4u);
    int deleted = 0;
    for (const MarkValueTime& entry : back)
        deleted += entry.m_time_of_day.IsValid() ? 0 : 1;
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(back[0].m_time, 1);
    EXPECT_FALSE(back[0].m_time_of_day.IsValid());
}

// Editing a shown text sets the display length to that of the new text, 6 for "longer". A length
// of 0 or below stays as it is, so an edit cannot make a hidden mark visible. "Show" sets the
// length of the present text, 5 for "Begin". A channel must match a label exactly, including case.
TEST(MarkListModel, CellEditsByColumn)
{
    struct Case
    {
        const char* what;
        int display_length;
        int column;
        const char* value;
        const char* text;
        int channel;
        int length;
    } cases[] = {
        {"shown text edit", 5, Model::COL_MARK, "longer", "longer", 2, 6},
        {"hidden text edit", 0, Model::COL_MARK, "longer", "longer", 2, 0},
        {"negative length stays", -5, Model::COL_MARK, "xy", "xy", 2, -5},
        {"hide", 5, Model::COL_SHOW, "0", "Begin", 2, 0},
        {"show", 0, Model::COL_SHOW, "1", "Begin", 2, 5},
        {"channel choice", 5, Model::COL_CHANNEL, "C1:Rate", "Begin", 128, 5},
        {"all channels", 5, Model::COL_CHANNEL, "All", "Begin", -1, 5},
        {"typed text matches nothing", 5, Model::COL_CHANNEL, "a3:ecg", "Begin", 2, 5},
        {"file time takes nothing", 5, Model::COL_FILE_TIME, "9", "Begin", 2, 5},
        {"value takes nothing", 5, Model::COL_VALUE, "9", "Begin", 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarkValueTime entry = ListEntry(1, wxT("Begin"), 2);
        entry.m_display_length = c.display_length;
        Model model;
        model.Fill({entry}, ListLabels(), LIST_START);
        if (model.RowCount() == 0) {
            // A hidden mark is not listed; show it first as the dialog would have.
            entry.m_display_length = 1;
            model.Fill({entry}, ListLabels(), LIST_START);
            // The entry is changed through the reference after Fill, since only Fill decides which
            // marks are listed; the row stays although its length is now 0.
            model.EntryOfRow(0).m_display_length = c.display_length;
        }
        model.SetCell(0, c.column, wxString::FromUTF8(c.value));
        EXPECT_EQ(model.EntryOfRow(0).m_text, c.text);
        EXPECT_EQ(model.EntryOfRow(0).m_channel, c.channel);
        EXPECT_EQ(model.EntryOfRow(0).m_display_length, c.length);
    }
}

TEST(MarkListModel, ShowAllAndHideAll)
{
    Model model = FourMarks();
    // Hiding sets the display lengths to 0 but keeps the rows, so the loop below still visits all
    // four.
    model.HideAll();
    for (int row = 0; row < model.RowCount(); ++row)
        EXPECT_EQ(model.Cell(row, Model::COL_SHOW), "0");
    // The mark is hidden during this edit, so its length stays 0. ShowAll then has to take the
    // length from the new text, which gives 6, while the other marks return to 1.
    model.SetCell(0, Model::COL_MARK, wxT("longer"));
    model.ShowAll();
    EXPECT_EQ(model.EntryOfRow(0).m_display_length, 6);
    EXPECT_EQ(model.EntryOfRow(1).m_display_length, 1);
}

TEST(MarkListModel, GoToTimesOfTheFirstAndLastRow)
{
    Model model = FourMarks(); // b 1, d 3, a 5, c 5
    // The start is the time of the first selected row and the end that of the last one; rows
    // between them do not matter. With a single row the end is -1.
    struct Case
    {
        std::vector<int> rows;
        bool found;
        double start, end;
    } cases[] = {
        {{}, false, -1, -1},
        {{1}, true, 3, -1},
        {{0, 1, 3}, true, 1, 5},
        {{9}, false, -1, -1},
    };
    for (const Case& c : cases) {
        // Starting from 0 shows that both times are set to -1 even when no row is found.
        double start = 0, end = 0;
        EXPECT_EQ(model.GoToTimes(c.rows, start, end), c.found);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

// The file time is clock time since the file start, pauses between blocks included.
TEST(MarkListModel, FileTimeCountsClockTime)
{
    MarkValueTime entry = ListEntry(2, wxT("late"));
    // The mark is at 2 s in its own time but 90 s after the start by the clock, and the file time
    // must follow the clock.
    entry.m_time_of_day = LIST_START + wxTimeSpan::Seconds(90);
    Model model;
    model.Fill({entry}, ListLabels(), LIST_START);
    EXPECT_DOUBLE_EQ(model.FileSeconds(model.EntryOfRow(0)), 90);
    // Without a valid file start there is nothing to count from, and the file time is 0.
    Model no_start;
    no_start.Fill({entry}, ListLabels(), wxInvalidDateTime);
    EXPECT_DOUBLE_EQ(no_start.FileSeconds(no_start.EntryOfRow(0)), 0);
    // The date is dropped and the milliseconds are padded to three digits, so 7 ms is ".007". An
    // invalid time, as a deleted mark has, gives an empty text.
    EXPECT_EQ(Model::FormatTimeOfDay(wxDateTime(1, wxDateTime::Jan, 2025, 23, 59, 59, 7)), "23:59:59.007");
    EXPECT_EQ(Model::FormatTimeOfDay(wxInvalidDateTime), "");
}

} // namespace
