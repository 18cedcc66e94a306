/*
 * Keeps a column-only grid whose labels are replaced and sized in bulk. A rebuild runs
 * SetColumnLabels first, then LabelWidths, then SetColumnWidths or SetColumnWidthsFrom, since the
 * widths must match the columns that exist by then. Measured text widths are kept between rebuilds
 * for as long as the label font stays the same.
 */
#include "CSweepGrid.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {

// Room beside a label's text, as the grid leaves it when it sizes a column to its label.
constexpr int SWEEP_LABEL_MARGIN = 8;

} // namespace

CSweepGrid::CSweepGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
    : wxGrid(parent, id, pos, size, style, name)
{
    // The window's own sweep scroll bar moves the columns.
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
}

// Needs a table already attached to the grid. The count checks avoid deleting from position 0 of
// an empty table, which is out of range.
void CSweepGrid::SetColumnLabels(const wxArrayString& labels)
{
    BeginBatch();
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    if (GetNumberCols() > 0)
        DeleteCols(0, GetNumberCols());
    if (!labels.empty())
        AppendCols(int(labels.size()));
    for (size_t i = 0; i < labels.size(); ++i)
        GetTable()->SetColLabelValue(int(i), labels[i]);
    EndBatch();
}

std::vector<int> CSweepGrid::LabelWidths(const wxArrayString& labels, int min_width)
{
    const wxFont font = GetLabelFont();
    // IsSameAs compares shared font data, not looks: an equal font made separately only costs a
    // new measurement.
    if (!m_measured_font.IsSameAs(font)) {
        m_text_widths.clear();
        m_measured_font = font;
    }
    std::vector<int> widths;
    widths.reserve(labels.size());
    wxClientDC dc(GetGridColLabelWindow());
    dc.SetFont(font);
    for (const wxString& label : labels) {
        auto known = m_text_widths.find(label);
        if (known == m_text_widths.end()) {
            wxCoord width = 0;
            wxCoord height = 0;
            dc.GetMultiLineTextExtent(label, &width, &height);
            known = m_text_widths.emplace(label, int(width)).first;
        }
        // A text of 30 pixels gives 38.
        widths.push_back(std::max(min_width, known->second + SWEEP_LABEL_MARGIN));
    }
    return widths;
}

// Fills the grid's own width and right-edge arrays: 0, 40, 30 gives the edges 0, 40, 70. A list of
// another length than the column count changes nothing.
void CSweepGrid::SetColumnWidths(const std::vector<int>& widths)
{
    if (widths.size() != size_t(GetNumberCols()))
        return;
    m_colWidths.clear();
    m_colRights.clear();
    int right = 0;
    for (int width : widths) {
        right += width;
        m_colWidths.push_back(width);
        m_colRights.push_back(right);
    }
    CalcDimensions();
    if (GetGridColLabelWindow())
        GetGridColLabelWindow()->Refresh();
}

// With first = 2, the widths 40, 30, 50 become 0, 0, 50.
void CSweepGrid::SetColumnWidthsFrom(int first, std::vector<int> widths, int min_width)
{
    for (int i = 0; i < int(widths.size()); ++i) {
        const bool hidden = i < first;
        SetColMinimalWidth(i, hidden ? 0 : min_width);
        if (hidden)
            widths[size_t(i)] = 0;
    }
    SetColumnWidths(widths);
}

// The last edge is the total width; no widths give no edges.
std::vector<int> CSweepGrid::RightEdges(const std::vector<int>& widths)
{
    std::vector<int> rights(widths.size());
    int right = 0;
    for (size_t i = 0; i < widths.size(); ++i)
        rights[i] = right += widths[i];
    return rights;
}
