/*
 * Keeps numbers and check marks in two parallel vectors and lets wxVListBox ask for the height and
 * drawing of the rows it needs. Clicks on a box and the space bar meet in ToggleByUser, which
 * changes the state first and sends the events afterwards. Input that is not a toggle is skipped
 * on to the base class, which does the ordinary selecting and scrolling.
 */
#include "CVirtualCheckList.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

const int ROW_MARGIN = 2;

} // namespace

CVirtualCheckList::CVirtualCheckList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_THEME)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    Bind(wxEVT_LEFT_DOWN, &CVirtualCheckList::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &CVirtualCheckList::OnKeyDown, this);
}

void CVirtualCheckList::SetRows(std::vector<int> numbers, std::vector<bool> checked)
{
    // The marks are cut or padded to the numbers' length, so that one row index fits both vectors.
    checked.resize(numbers.size(), false);
    m_numbers.swap(numbers);
    m_checked.swap(checked);
    SetSelection(wxNOT_FOUND);
    SetItemCount(m_numbers.size());
    Refresh();
}

wxString CVirtualCheckList::GetString(unsigned row) const
{
    return row < m_numbers.size() ? wxString::Format(wxT("%d"), m_numbers[row]) : wxString();
}

bool CVirtualCheckList::IsChecked(unsigned row) const
{
    return row < m_checked.size() && m_checked[row];
}

void CVirtualCheckList::Check(unsigned row, bool check)
{
    if (row >= m_checked.size() || m_checked[row] == check)
        return;
    m_checked[row] = check;
    RefreshRow(row);
}

wxSize CVirtualCheckList::BoxSize() const
{
    // The renderer takes a non-const window, though it is only asked for a size here.
    return wxRendererNative::Get().GetCheckBoxSize(const_cast<CVirtualCheckList*>(this));
}

wxCoord CVirtualCheckList::OnMeasureItem(size_t) const
{
    return RowHeight();
}

wxCoord CVirtualCheckList::RowHeight() const
{
    // Zero means not measured yet. A text of 16 pixels and a box of 13 give 16 + 2 * 2 = 20.
    if (m_row_height <= 0)
        m_row_height = std::max(GetCharHeight(), BoxSize().y) + 2 * ROW_MARGIN;
    return m_row_height;
}

bool CVirtualCheckList::SetFont(const wxFont& font)
{
    // Dropped before the base takes the font, so that the next measuring does not return the old
    // height.
    m_row_height = 0;
    return wxVListBox::SetFont(font);
}

void CVirtualCheckList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    const wxSize box = BoxSize();
    const wxRect box_rect(rect.x + ROW_MARGIN, rect.y + (rect.height - box.y) / 2, box.x, box.y);
    const int flags = IsChecked(static_cast<unsigned>(n)) ? static_cast<int>(wxCONTROL_CHECKED) : 0;
    wxRendererNative::Get().DrawCheckBox(const_cast<CVirtualCheckList*>(this), dc, box_rect, flags);
    dc.SetTextForeground(IsSelected(n) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                       : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
    const wxString text = GetString(static_cast<unsigned>(n));
    // GetRight is the last pixel inside the box, hence the 1 before the gap.
    dc.DrawText(text, box_rect.GetRight() + 1 + 2 * ROW_MARGIN, rect.y + (rect.height - dc.GetCharHeight()) / 2);
}

void CVirtualCheckList::OnLeftDown(wxMouseEvent& event)
{
    const int row = VirtualHitTest(event.GetPosition().y);
    // The box with a margin on both sides counts as the box: with a 13 pixel box, x from 0 to 16
    // toggles.
    if (row == wxNOT_FOUND || event.GetPosition().x >= ROW_MARGIN + BoxSize().x + ROW_MARGIN) {
        event.Skip();
        return;
    }
    // The event is not skipped here, so the base does not take the focus for this click.
    SetFocus();
    ToggleByUser(row);
}

void CVirtualCheckList::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE || GetSelection() == wxNOT_FOUND) {
        event.Skip();
        return;
    }
    ToggleByUser(GetSelection());
}

void CVirtualCheckList::ToggleByUser(int row)
{
    // SetSelection from code sends no event, so the selection is announced here, and only when it
    // changes.
    if (GetSelection() != row) {
        SetSelection(row);
        SendSelectedEvent();
    }
    // Flipped before the event goes out, so a handler that calls IsChecked sees the new mark.
    Check(static_cast<unsigned>(row), !IsChecked(static_cast<unsigned>(row)));
    wxCommandEvent toggled(wxEVT_CHECKLISTBOX, GetId());
    toggled.SetEventObject(this);
    toggled.SetInt(row);
    ProcessWindowEvent(toggled);
}
