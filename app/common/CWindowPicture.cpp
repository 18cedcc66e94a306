/*
 * Makes bitmaps of windows, either by drawing them anew into a memory DC or by copying their
 * pixels from the screen. The drawn way walks the window tree: a control of a known kind is
 * painted whole by DrawControl, and any other window gets its background and then its shown
 * children. Positions are passed down in the picture's coordinates, so each level adds its own
 * offset. Kinds are told apart by dynamic_cast, and the first match wins.
 */
#include "CWindowPicture.h"

#include "CAxisPanel.h"
#include "CZvoBaseChart.h"
#include "zvoBitmapButton.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// A text in the middle of the rectangle's height, from its left edge plus `indent`.
void DrawTextIn(wxDC& dc, const wxString& text, const wxRect& rect, int indent, const wxFont& font,
                const wxColour& colour)
{
    // Keeps a long text from running over the neighbouring controls.
    wxDCClipper clip(dc, rect);
    dc.SetFont(font);
    dc.SetTextForeground(colour);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, rect.x + indent, rect.y + (rect.height - extent.y) / 2);
}

// The control's own part; false for a window whose children make it up.
bool DrawControl(wxDC& dc, wxWindow* window, const wxPoint& at)
{
    const wxRect rect(at, window->GetSize());
    if (auto* button = dynamic_cast<zvoBitmapButton*>(window)) {
        // The button draws from its own 0,0, so the origin is moved to its place and then put back
        // for the windows that follow.
        dc.SetDeviceOrigin(at.x, at.y);
        button->Render(dc);
        dc.SetDeviceOrigin(0, 0);
    } else if (auto* label = dynamic_cast<wxStaticText*>(window)) {
        CWindowPicture::DrawLabel(dc, *label, at);
    } else if (auto* grid = dynamic_cast<wxGrid*>(window)) {
        CWindowPicture::DrawGridLabels(dc, *grid, at);
    } else if (auto* axis = dynamic_cast<CAxisPanel*>(window)) {
        // The axis may not have its bitmap yet; it is asked to update first, and nothing is drawn
        // if there is still none.
        if (!axis->m_bitmap.IsOk())
            axis->UpdateLabels();
        if (axis->m_bitmap.IsOk())
            dc.DrawBitmap(axis->m_bitmap, at);
    } else if (auto* chart = dynamic_cast<CZvoBaseChart*>(window)) {
        // The chart is not asked for a bitmap while its client area is empty.
        if (chart->GetClientSize().x > 0 && chart->GetClientSize().y > 0)
            dc.DrawBitmap(chart->GetBitmap(), at);
    } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
        dc.SetPen(wxPen(wxColour(160, 160, 160)));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(rect);
        DrawTextIn(dc, combo->GetValue(), rect, 4, combo->GetFont(), *wxBLACK);
    } else if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
        // At most 13 pixels, centred in the height: a control 21 high puts the box 4 pixels down.
        const int box = std::min(rect.height, 13);
        const wxRect square(at.x, at.y + (rect.height - box) / 2, box, box);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(square);
        if (check->GetValue()) {
            // DrawLine leaves out its end point, so in a 13 pixel box both strokes of the cross
            // cover pixels 2 to 10.
            dc.DrawLine(square.GetLeft() + 2, square.GetTop() + 2, square.GetRight() - 1, square.GetBottom() - 1);
            dc.DrawLine(square.GetRight() - 2, square.GetTop() + 2, square.GetLeft() + 1, square.GetBottom() - 1);
        }
        DrawTextIn(dc, check->GetLabelText(), rect, box + 4, check->GetFont(), check->GetForegroundColour());
    } else {
        // Tells DrawWindow to paint the background and go on to the children.
        return false;
    }
    return true;
}

// A 24-bit picture of the window's client size, at least one pixel each way.
wxBitmap ClientSizedPicture(const wxWindow& window)
{
    const wxSize size = window.GetClientSize();
    // A bitmap of zero width or height would not be valid to draw into.
    return wxBitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
}

} // namespace

wxBitmap CWindowPicture::Of(wxWindow* window)
{
    wxBitmap picture = ClientSizedPicture(*window);
    wxMemoryDC dc(picture);
    DrawWindow(dc, window, wxPoint(0, 0));
    // The bitmap must leave the DC before it is handed out, as it may not be used freely while
    // selected.
    dc.SelectObject(wxNullBitmap);
    return picture;
}

// Copies what the window shows at the moment, so unlike Of it takes in controls of every kind but
// needs the window on screen.
wxBitmap CWindowPicture::FromScreen(wxWindow* window)
{
    wxBitmap picture = ClientSizedPicture(*window);
    const wxSize size = window->GetClientSize();
    wxMemoryDC memory(picture);
    wxClientDC client(window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return picture;
}

void CWindowPicture::DrawWindow(wxDC& dc, wxWindow* window, const wxPoint& at)
{
    // A known control ends the walk here; its own children are not visited.
    if (DrawControl(dc, window, at))
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(window->GetBackgroundColour()));
    // Painted before the children, which would otherwise be covered.
    dc.DrawRectangle(wxRect(at, window->GetClientSize()));
    const wxPoint origin = at + window->GetClientAreaOrigin();
    for (wxWindow* child : window->GetChildren()) {
        // Dialogs and frames owned by the window are among its children too, but are no part of
        // its face. A child at 5,5 in a panel whose client area starts at 10,20 is drawn at 15,25.
        if (child->IsShown() && !child->IsTopLevel())
            DrawWindow(dc, child, origin + child->GetPosition());
    }
}

void CWindowPicture::DrawLabel(wxDC& dc, const wxStaticText& label, const wxPoint& at)
{
    const wxSize size = label.GetSize();
    wxDCClipper clip(dc, wxRect(at, size));
    dc.SetFont(label.GetFont());
    dc.SetTextForeground(label.GetForegroundColour());
    // The label text without its mnemonic marks, as the control shows it.
    const wxString text = label.GetLabelText();
    const wxSize extent = dc.GetTextExtent(text);
    int x = at.x;
    // In a label 100 wide, a text of 40 starts at 60 when right-aligned and at 30 when centred;
    // without either flag it starts at the left edge.
    if (label.HasFlag(wxALIGN_RIGHT))
        x = at.x + size.x - extent.x;
    else if (label.HasFlag(wxALIGN_CENTRE_HORIZONTAL))
        x = at.x + (size.x - extent.x) / 2;
    dc.DrawText(text, x, at.y + (size.y - extent.y) / 2);
}

// Paints the column labels and the first row only, in the grid's default colours. Columns past the
// grid's width are cut by the clipping.
void CWindowPicture::DrawGridLabels(wxDC& dc, wxGrid& grid, const wxPoint& at)
{
    const wxSize size = grid.GetSize();
    wxDCClipper clip(dc, wxRect(at, size));
    const int label_height = grid.GetColLabelSize();
    // Zero when the grid has no rows, which leaves out everything drawn for the row below.
    const int row_height = grid.GetNumberRows() > 0 ? grid.GetRowSize(0) : 0;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(grid.GetLabelBackgroundColour()));
    dc.DrawRectangle(at.x, at.y, size.x, label_height);
    if (row_height > 0) {
        dc.SetBrush(wxBrush(grid.GetDefaultCellBackgroundColour()));
        dc.DrawRectangle(at.x, at.y + label_height, size.x, row_height);
    }
    dc.SetFont(grid.GetLabelFont());
    dc.SetPen(wxPen(grid.GetGridLineColour()));
    // The columns start to the right of the row labels' strip.
    int x = at.x + grid.GetRowLabelSize();
    for (int col = 0; col < grid.GetNumberCols(); ++col) {
        const int width = grid.GetColSize(col);
        // A hidden column has width 0; it gets no text or line and does not move `x`.
        if (width <= 0)
            continue;
        dc.SetTextForeground(grid.GetLabelTextColour());
        const wxString text = grid.GetColLabelValue(col);
        wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, x + (width - extent.x) / 2, at.y + (label_height - extent.y) / 2);
        if (row_height > 0) {
            dc.SetTextForeground(grid.GetDefaultCellTextColour());
            const wxString cell = grid.GetCellValue(0, col);
            extent = dc.GetTextExtent(cell);
            dc.DrawText(cell, x + (width - extent.x) / 2, at.y + label_height + (row_height - extent.y) / 2);
        }
        x += width;
        // `x` is already the next column's start, so the line falls on the last pixel of this one.
        dc.DrawLine(x - 1, at.y, x - 1, at.y + label_height + row_height);
    }
}
