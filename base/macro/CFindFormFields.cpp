/*
 * Converts the Time and Mark fields into a pair of cursor searches and back. The second offset
 * counts from the new cursor 1, not from the mark or the old cursor, and both directions of the
 * conversion depend on that.
 */
#include "CFindFormFields.h"

#include "CFindCalculation.h"

CFindFormFields::Fields CFindFormFields::FieldsOf(int option)
{
    if (option == OPTION_MARK)
        return FIELDS_MARK;
    // Relies on the channel options being numbered without a gap from OPTION_NEXT_MAX to
    // OPTION_LAST.
    if (option >= OPTION_NEXT_MAX && option <= OPTION_LAST)
        return FIELDS_CHANNEL;
    return FIELDS_NONE;
}

double CFindFormFields::SecondsPer(int unit)
{
    switch (unit) {
    case UNIT_MINUTES:
        return 60;
    case UNIT_HOURS:
        return 3600;
    default:
        return 1;
    }
}

bool CFindFormFields::ToCursorSearches(int mode, CFindCursorEntry& cursor1, CFindCursorEntry& cursor2) const
{
    switch (mode) {
    case MODE_TIME:
        cursor1.option = OPTION_OLD_CURSOR1;
        cursor2.option = OPTION_OLD_CURSOR1;
        cursor1.offset = every * SecondsPer(every_unit);
        cursor2.offset = select * SecondsPer(select_unit);
        return true;
    case MODE_MARK:
        cursor1.option = OPTION_MARK;
        cursor2.option = OPTION_OLD_CURSOR1;
        cursor1.offset = -seconds_before;
        // Cursor 1 already lies before the mark, so cursor 2 must cross both spans: 2 seconds
        // before and 3 after give offsets -2 and 5. MarkFrom reverses this as 2 and -2 + 5 = 3.
        cursor2.offset = seconds_before + seconds_after;
        cursor1.mark = mark_text;
        return true;
    default:
        return false;
    }
}

void CFindFormFields::TimeFrom(double offset1, double offset2)
{
    every = offset1;
    select = offset2;
    // The offsets are in seconds, so the units must be reset with them: 2 minutes comes back as
    // 120 seconds.
    every_unit = UNIT_SECONDS;
    select_unit = UNIT_SECONDS;
}

void CFindFormFields::MarkFrom(double offset1, double offset2)
{
    seconds_before = -offset1;
    seconds_after = offset1 + offset2;
}

void CFindFormFields::FromCursorSearches(const CFindCursorEntry& cursor1, const CFindCursorEntry& cursor2)
{
    TimeFrom(cursor1.offset, cursor2.offset);
    MarkFrom(cursor1.offset, cursor2.offset);
}

void CFindFormFields::FromRecord(const CFindCalculation& find)
{
    const double offset1 = find.m_find_cur1_offset;
    const double offset2 = find.m_find_cur2_offset;
    switch (find.m_find_dialog_mode) {
    case MODE_TIME:
        TimeFrom(offset1, offset2);
        break;
    case MODE_MARK:
        mark_text = find.m_find_cur1_mark;
        MarkFrom(offset1, offset2);
        break;
    // Both pages get the offsets here, but the mark text stays.
    default:
        TimeFrom(offset1, offset2);
        MarkFrom(offset1, offset2);
        break;
    }
}
