// The base of the program's own grid tables of texts.
#pragma once

#include <wx/grid.h>

#include <algorithm>
#include <vector>

// What a table of texts does alike however it keeps its cells. The derived table keeps the
// cells; the base keeps the row, column and corner labels, carries out the row and column
// changes (the derived table moves its cells through the hooks below) and tells the grid
// that shows the table of each. GUI thread only.
class CTextGridTable : public wxGridTableBase
{
public:
    // An insertion past the end inserts at the end. A deletion that starts past the end is
    // refused (false); one that runs past the end stops there.
    bool InsertRows(size_t pos, size_t count) override;
    bool AppendRows(size_t count) override;
    bool DeleteRows(size_t pos, size_t count) override;
    bool InsertCols(size_t pos, size_t count) override;
    bool AppendCols(size_t count) override;
    bool DeleteCols(size_t pos, size_t count) override;

    // As in the toolkit's own table, a label once set is kept even when empty, and the
    // labels before it that were never set keep the defaults they had. A label that was
    // never set is the grid's default.
    void SetRowLabelValue(int row, const wxString& label) override;
    void SetColLabelValue(int col, const wxString& label) override;
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;
    void SetCornerLabelValue(const wxString& label) override;
    wxString GetCornerLabelValue() const override;

protected:
    // What the labels at and after an insertion do: move on with their rows or columns,
    // the inserted ones getting none, or go back to the defaults, which follow the new order.
    enum class LabelsAtInsertion
    {
        MOVE_ON,
        DEFAULTS
    };
    // What a label set past the last one stored leaves on the places between: the defaults
    // they show, or empty labels.
    enum class LabelGaps
    {
        DEFAULTS,
        EMPTY
    };

    explicit CTextGridTable(LabelsAtInsertion at_insertion) : m_at_insertion(at_insertion) {}

    // The cells' side of a change, with pos inside the table or at its end and a count
    // that fits: the derived table makes room for empty cells or drops them, and counts
    // its rows and columns anew.
    virtual void InsertRowCells(size_t pos, size_t count) = 0;
    virtual void DeleteRowCells(size_t pos, size_t count) = 0;
    virtual void InsertColCells(size_t pos, size_t count) = 0;
    virtual void DeleteColCells(size_t pos, size_t count) = 0;

    // The label stored for a row; null where none is.
    const wxString* StoredRowLabel(int row) const;
    // Stores a label of a row or a column at a place from 0 on (a negative one is ignored).
    void StoreRowLabel(int row, const wxString& label, LabelGaps gaps);
    void StoreColLabel(int col, const wxString& label, LabelGaps gaps);

    // Tells the grid, if one shows the table, of a change (a wxGRIDTABLE_NOTIFY_* message).
    void Notify(int message, int first, int second);
    // Erases up to count items from pos, as many as there are.
    template <typename Items> static void EraseRange(Items& items, size_t pos, size_t count)
    {
        if (pos < items.size())
            items.erase(items.begin() + long(pos), items.begin() + long(std::min(pos + count, items.size())));
    }

private:
    enum class Axis
    {
        ROWS,
        COLUMNS
    };
    struct AxisNotes;
    static const AxisNotes& Notes(Axis axis);
    size_t Count(Axis axis);
    void InsertCells(Axis axis, size_t pos, size_t count);
    bool Insert(Axis axis, size_t pos, size_t count);
    bool Append(Axis axis, size_t count);
    bool Delete(Axis axis, size_t pos, size_t count);

    LabelsAtInsertion m_at_insertion;
    std::vector<wxString> m_row_labels;
    std::vector<wxString> m_col_labels;
    wxString m_corner_label;
};
