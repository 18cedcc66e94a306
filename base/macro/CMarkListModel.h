// The marks of a recording as the marks dialog lists them, without windows.
#pragma once

#include "MarkValueTime.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

// The listed marks in row order, the marks never listed (hidden, artifact regions, images
// while they are not shown) kept aside unchanged, and the channel choices. A deleted mark
// stays among the listed entries with an invalid time of day, so that the document removes
// its mark, and takes no row: row r is the r-th entry not deleted. Every sort is stable, so
// marks that compare equal keep their order. GUI thread only.
class CMarkListModel
{
public:
    enum Column
    {
        COL_TIME = 0,
        COL_FILE_TIME,
        COL_MARK,
        COL_CHANNEL,
        COL_SHOW,
        COL_VALUE,
        COL_COUNT,
    };

    // Splits the list into listed and unlisted entries, sorts the listed ones by time
    // and makes the channel choices: "All" first, then the label of each channel
    // ("A3:ECG") in ascending mapped index.
    // `show_image_marks`: whether image and media marks go among the visible ones.
    void Fill(const std::vector<MarkValueTime>& marks, const std::map<int, wxString>& labels, wxDateTime file_start,
              bool show_image_marks = true);
    // The listed entries, deleted ones included and still flagged, then the unlisted,
    // sorted by time.
    std::vector<MarkValueTime> Result() const;

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    MarkValueTime& EntryOfRow(int row) { return m_marks[static_cast<size_t>(m_rows[static_cast<size_t>(row)])]; }
    const MarkValueTime& EntryOfRow(int row) const
    {
        return m_marks[static_cast<size_t>(m_rows[static_cast<size_t>(row)])];
    }
    // The text of a cell as the grid shows it: "Time" as hours to milliseconds of the
    // local clock, "File Time" the clock seconds since the file start and "Channel Value"
    // with six fraction digits in the user's locale, "Show" "1" or "0".
    wxString Cell(int row, int column) const;
    // A cell edited by the user: "Mark" takes the text (a shown mark stays shown in full,
    // a hidden one hidden), "Channel" a label of the choices (other texts leave the
    // channel), "Show" "0" or anything else. Other columns take nothing.
    void SetCell(int row, int column, const wxString& value);

    // A click on a column label: the same column as before flips the direction, another
    // sorts ascending; "Show" and "Channel Value" only remember the column.
    void SortByLabel(int column);
    void ShowAll();
    void HideAll();
    // Flags the entries of the rows as deleted; the number of rows removed.
    int DeleteRows(const std::vector<int>& rows);
    // The times of the first and the last of the rows (ascending rows): -1.0 for none, the
    // end -1.0 when only one row is given. False when no row is given.
    bool GoToTimes(const std::vector<int>& rows, double& start, double& end) const;

    // The label of a channel: its choice, else "All".
    wxString ChannelLabel(int channel) const;
    // Seconds of clock time from the file start to the entry's time of day; 0 without both.
    double FileSeconds(const MarkValueTime& entry) const;
    // Hours to milliseconds of the local clock; empty for an invalid time.
    static wxString FormatTimeOfDay(const wxDateTime& time);
    static std::string TimeOfDayText(const wxDateTime& time);

    std::vector<MarkValueTime> m_marks;
    std::vector<MarkValueTime> m_other_marks;
    wxArrayString m_channel_labels;
    std::vector<int> m_channel_indices;
    int m_sort_column = COL_TIME;
    bool m_sort_ascending = true;
    wxDateTime m_file_start_time;

private:
    void SortEntries(int column, bool ascending);
    void RebuildRows();

    // The position in m_marks of each row's entry.
    std::vector<int> m_rows;
};

// The six orderings of the sorts; true when a comes before b.
bool sort_assending_mark_by_time(const MarkValueTime& a, const MarkValueTime& b);
bool sort_decending_mark_by_time(const MarkValueTime& a, const MarkValueTime& b);
bool sort_assending_mark_by_value(const MarkValueTime& a, const MarkValueTime& b);
bool sort_decending_mark_by_value(const MarkValueTime& a, const MarkValueTime& b);
bool sort_assending_mark_by_channel(const MarkValueTime& a, const MarkValueTime& b);
bool sort_decending_mark_by_channel(const MarkValueTime& a, const MarkValueTime& b);
