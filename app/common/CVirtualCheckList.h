// A check list of numbered rows that draws only the rows in sight.
#pragma once

#include <wx/vlbox.h>

#include <cstdint>
#include <vector>

// A list of a hundred thousand rows fills at once: the rows are kept as numbers and check
// marks, and a row's text is made when the row is drawn. It reads and behaves as a check
// list box of single selection: a selection sends wxEVT_LISTBOX, a click on a row's box
// or the space bar on the selected row flips its mark, selects the row and then sends
// wxEVT_CHECKLISTBOX with the row in its integer. Setting a mark from code sends nothing.
// GUI thread only.
class CVirtualCheckList : public wxVListBox
{
public:
    CVirtualCheckList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);

    // The rows, each showing its number in decimal, with their marks (as many as the
    // numbers, missing ones unchecked); the selection goes.
    void SetRows(std::vector<int> numbers, std::vector<bool> checked);
    unsigned GetCount() const { return static_cast<unsigned>(m_numbers.size()); }
    wxString GetString(unsigned row) const;
    bool IsChecked(unsigned row) const;
    void Check(unsigned row, bool check = true);
    // A new font measures the rows again.
    bool SetFont(const wxFont& font) override;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // Selects the row as a click would, flips its mark and tells the owner.
    void ToggleByUser(int row);
    wxSize BoxSize() const;
    // Every row's height, the text's or the box's: asked once, not for every row the list
    // measures (a theme look-up each).
    wxCoord RowHeight() const;
    mutable wxCoord m_row_height = 0;

    std::vector<int> m_numbers;
    std::vector<bool> m_checked;
};
