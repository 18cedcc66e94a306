/*
 * Keeps the marks of a recording as a list of rows that can be sorted, edited and deleted, and
 * hands the result back as one list. Fill must come first: it separates the listed marks from the
 * rest, builds the channel choices and sorts. Row numbers lead through m_rows to positions in
 * m_marks, so whatever reorders or deletes entries has to end in RebuildRows. Sorting works on
 * small keys with positions and moves the entries only once the order is known.
 */
#include "CMarkListModel.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The invalid time of day is the only sign of deletion, so an entry that arrives with one takes no
// row either.
bool IsDeleted(const MarkValueTime& entry)
{
    return !entry.m_time_of_day.IsValid();
}

int TextLength(const wxString& text)
{
    return static_cast<int>(text.length());
}

// The toolkit's strings have no move operations, so sorting the entries themselves copies
// their texts at every step. The entries are ordered through their positions instead, and
// each one is then carried to its place once, its texts swapped over.
void TakeEntry(MarkValueTime& to, MarkValueTime& from)
{
    // With its texts swapped out first, the plain assignment copies only empty strings. The source
    // is left without its texts, so each entry may be taken only once.
    wxString text, extra_text;
    text.swap(from.m_text);
    extra_text.swap(from.m_extra_text);
    to = from;
    to.m_text.swap(text);
    to.m_extra_text.swap(extra_text);
}

void PlaceEntries(std::vector<MarkValueTime>& marks, const std::vector<size_t>& positions)
{
    // The positions must name each entry exactly once; a position left out would lose its mark.
    std::vector<MarkValueTime> sorted(marks.size());
    for (size_t k = 0; k < positions.size(); ++k)
        TakeEntry(sorted[k], marks[positions[k]]);
    marks.swap(sorted);
}

// The sort key of every entry is made once, beside its position, so that a comparison
// reads two keys next to each other rather than two whole entries. Descending puts b
// before a where the ascending order puts a before b, as the orderings above do, so equal
// keys keep their order either way.
template <typename Key, typename MakeKey>
std::vector<size_t> StableOrder(const std::vector<MarkValueTime>& marks, MakeKey make_key, bool ascending)
{
    std::vector<std::pair<Key, size_t>> keyed;
    keyed.reserve(marks.size());
    for (size_t k = 0; k < marks.size(); ++k)
        keyed.emplace_back(make_key(marks[k]), k);
    using Keyed = std::pair<Key, size_t>;
    // Only the keys are compared, never the positions. Descending swaps the operands instead of
    // reversing the result: keys 5, 5, 7 at positions 0, 1, 2 give 2, 0, 1.
    if (ascending)
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return b.first < a.first; });
    std::vector<size_t> positions(keyed.size());
    for (size_t k = 0; k < keyed.size(); ++k)
        positions[k] = keyed[k].second;
    return positions;
}

// The characters of a text as its comparison reads them: code unit by code unit, then the
// shorter first, as the toolkit's string comparison does.
std::wstring_view TextKey(const MarkValueTime& entry)
{
    // The view points into the entry's own text and copies nothing. It holds only while the
    // entries stay untouched, which is so because StableOrder returns plain positions before
    // PlaceEntries starts to move texts.
    return std::wstring_view(entry.m_text.wx_str(), entry.m_text.length());
}

} // namespace

bool sort_assending_mark_by_time(const MarkValueTime& a, const MarkValueTime& b)
{
    return a.m_time < b.m_time;
}

bool sort_decending_mark_by_time(const MarkValueTime& a, const MarkValueTime& b)
{
    // Equal times give false here as well as in the ascending version, as the standard sorts
    // demand of an ordering.
    return a.m_time > b.m_time;
}

bool sort_assending_mark_by_value(const MarkValueTime& a, const MarkValueTime& b)
{
    return a.m_text.compare(b.m_text) < 0;
}

bool sort_decending_mark_by_value(const MarkValueTime& a, const MarkValueTime& b)
{
    return a.m_text.compare(b.m_text) > 0;
}

bool sort_assending_mark_by_channel(const MarkValueTime& a, const MarkValueTime& b)
{
    return a.m_channel < b.m_channel;
}

bool sort_decending_mark_by_channel(const MarkValueTime& a, const MarkValueTime& b)
{
    return a.m_channel > b.m_channel;
}

void CMarkListModel::Fill(const std::vector<MarkValueTime>& marks, const std::map<int, wxString>& labels,
                          wxDateTime file_start, bool show_image_marks)
{
    // The marks passed in must not be this model's own lists, since these are cleared before the
    // argument is read.
    m_file_start_time = file_start;
    m_marks.clear();
    m_other_marks.clear();
    for (const MarkValueTime& entry : marks)
        (entry.Isvisible(show_image_marks) ? m_marks : m_other_marks).push_back(entry);
    m_channel_labels.clear();
    m_channel_indices.clear();
    m_channel_labels.Add(_("All"));
    // Labels and indices run in parallel, entry for entry. Position 0 is "All" with channel -1,
    // and SetCell and ChannelLabel depend on that pairing.
    m_channel_indices.push_back(-1);
    for (const auto& label : labels) {
        m_channel_indices.push_back(label.first);
        m_channel_labels.Add(label.second);
    }
    m_sort_column = COL_TIME;
    m_sort_ascending = true;
    // SortEntries is called directly because SortByLabel would see the time column as clicked
    // again and turn the order to descending.
    SortEntries(COL_TIME, true);
}

std::vector<MarkValueTime> CMarkListModel::Result() const
{
    std::vector<MarkValueTime> result = m_marks;
    result.insert(result.end(), m_other_marks.begin(), m_other_marks.end());
    // Being stable, the sort puts listed marks before unlisted ones of the same time.
    std::stable_sort(result.begin(), result.end(), sort_assending_mark_by_time);
    return result;
}

wxString CMarkListModel::Cell(int row, int column) const
{
    // A row out of range gives an empty cell, and an unknown column does the same below.
    if (row < 0 || row >= RowCount())
        return wxString();
    const MarkValueTime& entry = EntryOfRow(row);
    switch (column) {
    case COL_TIME:
        return FormatTimeOfDay(entry.m_time_of_day);
    case COL_FILE_TIME:
        return wxString::Format(wxT("%f"), FileSeconds(entry));
    case COL_MARK:
        return entry.m_text;
    case COL_CHANNEL:
        return ChannelLabel(entry.m_channel);
    case COL_SHOW:
        return entry.m_display_length != 0 ? wxT("1") : wxT("0");
    case COL_VALUE:
        return wxString::Format(wxT("%f"), entry.m_channel_value);
    default:
        return wxString();
    }
}

void CMarkListModel::SetCell(int row, int column, const wxString& value)
{
    if (row < 0 || row >= RowCount())
        return;
    MarkValueTime& entry = EntryOfRow(row);
    switch (column) {
    case COL_SHOW:
        // The display length doubles as the show flag: 0 hides, and the full text length shows. A
        // mark with an empty text therefore stays at 0.
        entry.m_display_length = value == wxT("0") ? 0 : TextLength(entry.m_text);
        break;
    case COL_CHANNEL: {
        // The match is case-sensitive and takes the first equal label. Choosing "All" stores
        // channel -1.
        const int choice = m_channel_labels.Index(value, true);
        if (choice != wxNOT_FOUND)
            entry.m_channel = m_channel_indices[static_cast<size_t>(choice)];
        break;
    }
    case COL_MARK:
        entry.m_text = value;
        // The length follows the new text: a shown "ab" changed to "abcd" goes from 2 to 4. The
        // rows are not sorted again after an edit, so the mark keeps its row.
        if (entry.m_display_length > 0)
            entry.m_display_length = TextLength(value);
        break;
    default:
        break;
    }
}

void CMarkListModel::SortByLabel(int column)
{
    if (column < 0 || column >= COL_COUNT)
        return;
    // After Fill, a click on the time column sorts descending, and a click on the mark column then
    // starts ascending again.
    m_sort_ascending = column == m_sort_column ? !m_sort_ascending : true;
    m_sort_column = column;
    SortEntries(column, m_sort_ascending);
}

void CMarkListModel::SortEntries(int column, bool ascending)
{
    switch (column) {
    case COL_TIME:
    // Both time columns sort by m_time, the recording time, not by the clock time they display.
    // Deleted entries are sorted along with the others.
    case COL_FILE_TIME:
        PlaceEntries(m_marks, StableOrder<double>(
                                  m_marks, [](const MarkValueTime& entry) { return entry.m_time; }, ascending));
        break;
    case COL_MARK:
        PlaceEntries(m_marks, StableOrder<std::wstring_view>(m_marks, TextKey, ascending));
        break;
    case COL_CHANNEL:
        PlaceEntries(m_marks, StableOrder<int32_t>(
                                  m_marks, [](const MarkValueTime& entry) { return entry.m_channel; }, ascending));
        break;
    default:
        break;
    }
    // The old positions no longer fit once the entries have moved.
    RebuildRows();
}

void CMarkListModel::RebuildRows()
{
    // With three entries and the middle one deleted, the rows become 0 and 2.
    m_rows.clear();
    m_rows.reserve(m_marks.size());
    for (size_t k = 0; k < m_marks.size(); ++k)
        if (!IsDeleted(m_marks[k]))
            m_rows.push_back(static_cast<int>(k));
}

void CMarkListModel::ShowAll()
{
    for (MarkValueTime& entry : m_marks)
        entry.m_display_length = TextLength(entry.m_text);
}

void CMarkListModel::HideAll()
{
    for (MarkValueTime& entry : m_marks)
        entry.m_display_length = 0;
}

int CMarkListModel::DeleteRows(const std::vector<int>& rows)
{
    int removed = 0;
    // The rows are rebuilt only after the loop, so all the given numbers refer to the list as it
    // was before the call. A row given twice is caught by the deleted test and counted once.
    for (const int row : rows) {
        if (row < 0 || row >= RowCount())
            continue;
        MarkValueTime& entry = EntryOfRow(row);
        if (IsDeleted(entry))
            continue;
        entry.m_time_of_day = wxInvalidDateTime;
        ++removed;
    }
    RebuildRows();
    return removed;
}

bool CMarkListModel::GoToTimes(const std::vector<int>& rows, double& start, double& end) const
{
    start = -1.0;
    end = -1.0;
    bool first = true;
    // The first valid row sets the start, and each later one overwrites the end: rows 2, 5 and 9
    // give the times of rows 2 and 9. Rows out of range are skipped.
    for (const int row : rows) {
        if (row < 0 || row >= RowCount())
            continue;
        (first ? start : end) = EntryOfRow(row).m_time;
        first = false;
    }
    return !first;
}

wxString CMarkListModel::ChannelLabel(int channel) const
{
    // The search starts at 1 to pass over "All". An unknown channel falls back to it, even before
    // Fill has made any choices.
    for (size_t k = 1; k < m_channel_indices.size(); ++k)
        if (m_channel_indices[k] == channel)
            return m_channel_labels[k];
    return m_channel_labels.empty() ? _("All") : m_channel_labels[0];
}

double CMarkListModel::FileSeconds(const MarkValueTime& entry) const
{
    if (!entry.m_time_of_day.IsValid() || !m_file_start_time.IsValid())
        return 0;
    // The difference is taken in whole milliseconds, so 1500 gives 1.5. An entry before the file
    // start gives a negative value.
    return (entry.m_time_of_day - m_file_start_time).GetMilliseconds().ToDouble() / 1000.0;
}

wxString CMarkListModel::FormatTimeOfDay(const wxDateTime& time)
{
    // The text holds only digits, colons and a dot, so reading it as ASCII loses nothing.
    return wxString::FromAscii(TimeOfDayText(time).c_str());
}

std::string CMarkListModel::TimeOfDayText(const wxDateTime& time)
{
    if (!time.IsValid())
        return std::string();
    // The C library's local clock: the toolkit's own formatting costs too much over a
    // long recording's marks.
    const wxLongLong ms = time.GetValue();
    wxLongLong seconds = ms / 1000;
    int milliseconds = static_cast<int>((ms % 1000).ToLong());
    // Division rounds toward zero, so times before 1970 leave a negative remainder: -250 ms gives
    // second 0 and -250, corrected to second -1 and 750 ms.
    if (milliseconds < 0) {
        milliseconds += 1000;
        seconds -= 1;
    }
    const std::time_t clock = static_cast<std::time_t>(seconds.GetValue());
    std::tm local{};
    // When the C library cannot convert the time, the toolkit's formatting takes over with the
    // same layout.
    if (!localtime_r(&clock, &local))
        return std::string(time.Format(wxT("%H:%M:%S.%l")).utf8_str());
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                                     local.tm_sec, milliseconds);
    return std::string(text, static_cast<size_t>(length));
}
