// The simple front ends of the Find dialog (its Time and Mark pages) and how they become the
// two cursor searches of the find settings.
#pragma once

#include <wx/string.h>

class CFindCalculation;

// What one cursor's search shows in the dialog: the option, the offset in seconds after
// "+" and the mark text.
struct CFindCursorEntry
{
    int option = 0;
    double offset = 0;
    wxString mark;
};

// The fields of the Time page ("Select" a length "Every" an interval, each with a unit)
// and of the Mark page (a mark text and the seconds before and after the mark), with the
// rules that turn them into the two cursor searches and back. No windows: the dialog
// copies its controls in and out.
class CFindFormFields
{
public:
    enum Mode
    {
        MODE_TIME = 0,
        MODE_MARK = 1,
        MODE_ADVANCED = 2,
    };
    enum Unit
    {
        UNIT_SECONDS = 0,
        UNIT_MINUTES = 1,
        UNIT_HOURS = 2,
    };
    // The search options of both cursors.
    enum Option
    {
        OPTION_OLD_CURSOR1 = 0, // cursor 2: the new cursor 1
        OPTION_OLD_CURSOR2 = 1,
        OPTION_BLOCK_START = 2,
        OPTION_BLOCK_END = 3,
        OPTION_MARK = 4,
        OPTION_NEXT_MAX = 5,
        OPTION_LAST = 12,
    };
    // Which of a cursor's fields an option uses.
    enum Fields
    {
        FIELDS_NONE,    // old cursors, block start and end
        FIELDS_MARK,    // the mark text
        FIELDS_CHANNEL, // channel, thresholds and chart: the extremes and crossings
    };

    static Fields FieldsOf(int option);
    // Seconds in one unit of the unit list; 1 for an index outside it.
    static double SecondsPer(int unit);

    // Time and Mark: the two cursor searches these fields stand for. Time: both from the old
    // and the new cursor 1, cursor 1 on by "Every" and cursor 2 "Select" after it. Mark:
    // cursor 1 the seconds before the next mark holding the text, cursor 2 the seconds after
    // it. Any other mode leaves the searches alone and returns false.
    bool ToCursorSearches(int mode, CFindCursorEntry& cursor1, CFindCursorEntry& cursor2) const;
    // The fields of both pages from the two searches, so that a change to Time or Mark
    // starts from them: "Every" and "Select" the two offsets in seconds, the Mark page's
    // seconds before and after the mark from them; the mark text stays.
    void FromCursorSearches(const CFindCursorEntry& cursor1, const CFindCursorEntry& cursor2);
    // The fields of the record's mode from the record, so that confirming a dialog opened
    // on it without edits stores the same search: Time the two offsets, Mark also cursor 1's
    // mark text, Advanced (and any other mode) both pages as FromCursorSearches.
    void FromRecord(const CFindCalculation& find);

    // Time page.
    double select = 0;
    int select_unit = UNIT_SECONDS;
    double every = 0;
    int every_unit = UNIT_SECONDS;
    // Mark page.
    wxString mark_text;
    double seconds_before = 0;
    double seconds_after = 0;

private:
    void TimeFrom(double offset1, double offset2);
    void MarkFrom(double offset1, double offset2);
};
