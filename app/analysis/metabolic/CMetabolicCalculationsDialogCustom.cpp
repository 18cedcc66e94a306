// The two custom graphs of the metabolic analysis dialog (16 and 17), their plot buttons and
// row colours, and the double click on any graph that picks the row under the pointer.
#include "CMetabolicCalculationsDialog.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "CMultiYAxisPanel.h"
#include "CXYDataChart.h"
#include "MetabolicGraphPlacing.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/panel.h>

#include <algorithm>

using namespace metabolic_graph;

namespace {

constexpr double AUTO_MAX_START = -10000000;
constexpr double AUTO_MIN_START = 10000000;
constexpr int CUSTOM_ROWS = 4;

// A Ymax or Ymin cell: its number, or nothing for "Auto" and any text that is no number in
// the user's number format.
bool FixedLimit(const wxString& text, double& value)
{
    // Compared with the translated word, so a table cell has to hold "Auto" in the program's
    // current language to match here.
    if (text == _("Auto"))
        return false;
    return wxString(text).Trim(true).Trim(false).ToDouble(&value) && std::isfinite(value);
}

// Text other than the translated "Dot" or "Bar", an empty cell included, gives a thin line.
int SeriesStyle(const wxString& type)
{
    if (type == _("Dot"))
        return DOTS;
    if (type == _("Bar"))
        return FILLED;
    return THIN_LINE;
}

// Text typed into a cell that is still being edited is not yet in the grid, so GetCellValue would
// return the old entry. A null sheet is accepted.
void SaveOpenEditor(wxGrid* sheet)
{
    if (sheet && sheet->IsCellEditControlShown())
        sheet->SaveEditControlValue();
}

} // namespace

// Starts at 2 to pass over the selection and time columns. If two columns share a label, the lower
// one wins; on -1 the drawing leaves that table row out.
int CMetabolicCalculationsDialog::ColumnOfShortLabel(const wxString& label) const
{
    for (int k = 2; k < m_num_parameters; ++k) {
        if (m_short_labels[k] == label)
            return k;
    }
    return -1;
}

void CMetabolicCalculationsDialog::OnPlotCustomGraph(wxCommandEvent&)
{
    PlotCustomGraph(0);
}

void CMetabolicCalculationsDialog::OnPlotCustomGraph2(wxCommandEvent&)
{
    PlotCustomGraph(1);
}

void CMetabolicCalculationsDialog::PlotCustomGraph(int index)
{
    m_CustomGraphIndex = index;
    // Index and view are set before drawing, because Draw_Custom_Graph returns early when there
    // are no result rows and the choice would otherwise be lost.
    m_graph_view = 16 + index;
    SaveOpenEditor(m_CustomYSheet[size_t(index)]);
    Draw_Custom_Graph();
    m_graph_panel->Layout();
}

void CMetabolicCalculationsDialog::Draw_Custom_Graph()
{
    const size_t g = m_CustomGraphIndex == 1 ? 1 : 0;
    wxGrid* sheet = m_CustomYSheet[g];
    m_num_cycles = int(std::min<size_t>(m_cycle_values.size(), size_t(INT32_MAX)));
    if (m_num_cycles == 0 || !sheet)
        return;
    ClearGraphSeries();
    // Indexed by table row, not by drawing order. These are members because m_graph_series keeps
    // pointers to them after this method returns.
    std::vector<wxPoint2DDouble>* points[CUSTOM_ROWS] = {&m_Points1, &m_Points2, &m_Points3, &m_Points4};
    for (auto* p : points)
        p->clear();
    // A choice naming no column (an item list that no longer fits the mode) plots time.
    const int x_item = m_CustomXChoice[g]->GetSelection();
    // Item 0 is time and item i is column i + 1. With 21 parameters, items 1 to 19 give columns 2
    // to 20; item 20 or no selection (-1) falls back to time.
    const int c = x_item >= 1 && x_item + 1 < m_num_parameters ? x_item + 1 : m_ColTime;
    // OnGraphDoubleClick reads this column, together with m_x_min and m_x_max, to turn a click
    // back into a row.
    m_GraphXCol = c;
    const bool time_x = c == m_ColTime;
    if (time_x) {
        SetTimeBounds();
    } else {
        // The bounds start reversed so that the first finite value replaces both: a first value of
        // 5 makes maximum and minimum 5.
        m_x_max = AUTO_MAX_START;
        m_x_min = AUTO_MIN_START;
    }
    SaveOpenEditor(sheet);
    struct Used
    {
        int row;
        int column;
        double max;
        double min;
    };
    // This list, the axes, the styles and the colours grow together, one entry per table row that
    // names a column, so entry n of each describes the same curve. With rows 0 and 2 in use, entry
    // 1 is row 2 and its points are in m_Points3.
    std::vector<Used> used;
    std::vector<CYaxisData> axes;
    std::vector<int> styles;
    for (int r = 0; r < CUSTOM_ROWS && r < sheet->GetNumberRows(); ++r) {
        const int k = ColumnOfShortLabel(sheet->GetCellValue(r, 0));
        if (k < 0)
            continue;
        styles.push_back(SeriesStyle(sheet->GetCellValue(r, 2)));
        const wxColour colour = size_t(r) < m_CustomColours.size() ? m_CustomColours[size_t(r)] : *wxBLACK;
        m_graph_colours.push_back(colour);
        Used u{r, k, AUTO_MAX_START, AUTO_MIN_START};
        const bool fixed_max = FixedLimit(sheet->GetCellValue(r, 3), u.max);
        const bool fixed_min = FixedLimit(sheet->GetCellValue(r, 4), u.min);
        // Ranges come from every result row, checked or not, so unchecking a row removes its
        // points without rescaling the axes. A limit typed by the user is not widened by the data.
        for (const std::vector<double>& row : m_cycle_values) {
            const double v = Cell(row, k);
            if (std::isfinite(v)) {
                if (!fixed_max)
                    u.max = std::max(u.max, v);
                if (!fixed_min)
                    u.min = std::min(u.min, v);
            }
            const double x = Cell(row, c);
            if (!time_x && std::isfinite(x)) {
                m_x_max = std::max(m_x_max, x);
                m_x_min = std::min(m_x_min, x);
            }
        }
        used.push_back(u);
        axes.push_back(Axis(m_short_labels[k], u.max, u.min, colour));
    }
    // Needs a second pass, since a point can be placed only once the full X and Y ranges are
    // known. Each curve is placed within its own range, which lets quantities of very different
    // size share one chart.
    for (int i = 0; i < m_num_cycles; ++i) {
        if (!m_cycle_list || unsigned(i) >= m_cycle_list->GetCount() || !m_cycle_list->IsChecked(unsigned(i)))
            continue;
        const int grid_row = m_units_row + i;
        if (m_results_table && grid_row < m_results_table->GetNumberRows())
            m_results_table->SetCellValue(grid_row, 0, _("Yes"));
        const std::vector<double>& row = m_cycle_values[size_t(i)];
        const double x = Place(Cell(row, c), m_x_min, m_x_max);
        for (const Used& u : used)
            Append(*points[u.row], x, Place(Cell(row, u.column), u.min, u.max));
    }
    for (const Used& u : used)
        m_graph_series.push_back(points[u.row]);
    m_graph_markers = styles;
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers);
    m_y_axis_panel->Hide();
    m_multi_y_axis_panel->Show();
    m_multi_y_axis_panel->SetYAxisData(axes, true);
    m_graph_panel->Layout();
    // No column to widen a value axis: show the plain unit range rather than the start values.
    if (!time_x && m_x_max < m_x_min) {
        m_x_max = 1;
        m_x_min = 0;
    }
    m_x_axis_panel->SetTitleAndScaling(m_short_labels[c], m_x_max, time_x ? 0.0 : m_x_min, AXIS_HORIZONTAL, 5, time_x,
                                       time_x ? wxT("%4.2f") : wxT("%g"), *wxBLACK);
    m_xy_chart->SetNumCursors(0, false, 1, false);
    // Set here too, so that the view number also matches when this method runs without a plot
    // button.
    m_graph_view = 16 + int(g);
}

void CMetabolicCalculationsDialog::OnCustomYAxisDoubleClick(wxGridEvent& event)
{
    const int r = event.GetRow();
    if (event.GetCol() != 1 || r < 0 || size_t(r) >= m_CustomColours.size())
        return;
    m_CustomColours[size_t(r)] = AppResources::ChangeColor(this, m_CustomColours[size_t(r)]);
    // The colours are shared by both graphs, so both tables show them.
    for (wxGrid* sheet : m_CustomYSheet) {
        if (sheet && r < sheet->GetNumberRows()) {
            sheet->SetCellBackgroundColour(r, 1, m_CustomColours[size_t(r)]);
            sheet->ForceRefresh();
        }
    }
    // Only requests the redraw; the new colour is read from m_CustomColours when the graph is next
    // drawn.
    m_update_graph = true;
    SaveParameterData();
}

void CMetabolicCalculationsDialog::OnGraphDoubleClick(wxCommandEvent&)
{
    if (m_cycle_values.size() < 2 || !m_cycle_list)
        return;
    // The click arrives as a fraction of the chart's width. On an axis from 0 to 200, a click at
    // 0.25 gives v = 50 and t = 2, so rows strictly between 48 and 52 qualify.
    const double f = m_xy_chart->m_dclick_x;
    const double v = m_x_min + f * (m_x_max - m_x_min);
    const double t = (m_x_max - m_x_min) / 100;
    const float lo = float(v - t);
    const float hi = float(v + t);
    const int n = int(std::min<size_t>(m_cycle_values.size(), m_cycle_list->GetCount()));
    for (int i = 0; i < n; ++i) {
        if (!m_cycle_list->IsChecked(unsigned(i)))
            continue;
        const double x = Cell(m_cycle_values[size_t(i)], m_GraphXCol);
        // The first match in row order is taken, even if a later row is nearer. A NaN fails both
        // comparisons, and without a match the selection stays as it was.
        if (x > lo && x < hi) {
            m_cycle_list->SetSelection(i);
            return;
        }
    }
}
