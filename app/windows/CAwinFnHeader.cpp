/*
 * Turns a function list into grid columns plus a trailing "Add Function" column, and keeps a
 * scroll bar and the values below in step. Update is the centre: it reads the list, takes the
 * widths from its entries, has Layout work out the bar, remakes the grid and then passes the first
 * visible column to the value rows. ShowLabelMenu and Pick form the edit path, which ends in
 * another Update, while ColumnResized writes a dragged width back into the list. The list pointer
 * is the one the last Update fetched, so Update must run before menus or resizing can reach an
 * entry.
 */
#include "CAwinFnHeader.h"

#include "AppResources.h"
#include "CDisplayScaling.h"
#include "CMainChartPanel.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "FN_STRUCT.h"

#include <wx/menu.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int FN_HEADER_LABEL_HEIGHT = 19;

// Leaves out the last edge, which belongs to "Add Function", and counts an edge only when it lies
// strictly inside the grid. Edges 50, 100, 150, 230 in a grid 120 wide give 2; no edges give 0.
int CountFittingColumns(const std::vector<int>& rights, int grid_width)
{
    int count = 0;
    const int functions = int(rights.size()) - 1;
    while (count < functions && rights[size_t(count)] < grid_width)
        ++count;
    return count;
}

} // namespace

CAwinFnHeader::BarLayout CAwinFnHeader::Layout(const std::vector<int>& rights, int grid_width, int first,
                                               ThumbRule rule)
{
    BarLayout layout;
    const int columns = int(rights.size());
    layout.range = columns;
    const int right = rights.empty() ? 0 : rights.back();
    // Everything fits: the position goes back to 0 and the thumb equals the range, which leaves
    // nothing to scroll.
    if (right <= grid_width) {
        layout.first = 0;
        layout.thumb = columns;
        return layout;
    }
    // The list may have shrunk since the bar was last set, so an old position is held to the last
    // column.
    layout.first = std::min(std::max(first, 0), std::max(columns - 1, 0));
    // Proportional example: 8 columns 600 wide in a grid of 300 give a thumb of 300 * 8 / 600 = 4.
    // The product is taken in long long so that it cannot overflow int.
    if (rule == ThumbRule::FittingColumns)
        layout.thumb = CountFittingColumns(rights, grid_width);
    else
        layout.thumb = int((long long)grid_width * columns / right);
    return layout;
}

CAwinFnHeader::FunctionList CAwinFnHeader::AnalysisFunctions(CPlxDocument* document)
{
    // The lambdas keep the bare document pointer, so the document must outlive the header; a null
    // document gives a null list and ignores edits.
    FunctionList functions;
    functions.list = [document]() { return document ? &document->GetAwinFnMap() : nullptr; };
    functions.add_replace = [document](int menu_id, int column) {
        if (document)
            document->AddReplaceAwinFn(column, menu_id);
    };
    functions.create_menu = &AppResources::CreateAWinFunctionMenu;
    functions.delete_menu_id = DELETE_MENU_ID;
    return functions;
}

CAwinFnHeader::CAwinFnHeader(FunctionList functions, CSweepGrid* grid, wxScrollBar* bar,
                             std::function<void(int)> value_rows, ThumbRule rule, int rows)
    : m_functions(std::move(functions)), m_grid(grid), m_bar(bar), m_value_rows(std::move(value_rows)), m_rule(rule),
      m_rows(rows)
{
}

CAwinFnHeader::CAwinFnHeader(CPlxDocument* document, CSweepGrid* grid, wxScrollBar* bar, CMainChartPanel* strips,
                             ThumbRule rule)
    : CAwinFnHeader(
          AnalysisFunctions(document), grid, bar, [strips](int first) { strips->UpdateFnGrid(first); }, rule)
{
}

int CAwinFnHeader::Update()
{
    m_list = m_functions.list();
    wxArrayString labels;
    if (m_list)
        for (const FN_STRUCT& function : *m_list)
            labels.Add(function.function_name);
    const wxString add_label = _("Add Function");
    labels.Add(add_label);

    // Widths come from the entries and not from the grid, where scrolled-out columns stand at 0
    // and would spoil the edges.
    std::vector<int> widths = FunctionWidths(m_list);
    widths.push_back(m_grid->LabelWidths(wxArrayString(1, &add_label), 0).front());
    const BarLayout layout = Layout(CSweepGrid::RightEdges(widths), m_grid->GetSize().GetWidth(),
                                    m_bar ? m_bar->GetThumbPosition() : 0, m_rule);
    const int first = m_bar ? layout.first : 0;
    ShowColumns(m_grid, labels, widths, first, int(FN_HEADER_LABEL_HEIGHT * CDisplayScaling::Of(m_grid)), m_rows);
    if (m_bar) {
        m_bar->SetScrollbar(layout.first, layout.thumb, layout.range, layout.thumb, true);
        m_bar->Show();
    }
    // Comes last because ShowColumns has just remade the columns and rows that the values go into.
    if (m_value_rows)
        m_value_rows(first);
    return first;
}

void CAwinFnHeader::LineUpValueStrip(CSweepGrid* strip, const std::vector<FN_STRUCT>* list, int first, int label_height)
{
    const std::vector<int> widths = FunctionWidths(list);
    ShowColumns(strip, wxArrayString(widths.size(), wxEmptyString), widths, first, label_height, 0);
}

std::vector<int> CAwinFnHeader::FunctionWidths(const std::vector<FN_STRUCT>* list)
{
    std::vector<int> widths;
    if (list)
        for (const FN_STRUCT& function : *list)
            widths.push_back(std::max(MIN_COLUMN_WIDTH, function.column_width));
    return widths;
}

void CAwinFnHeader::ShowColumns(CSweepGrid* grid, const wxArrayString& labels, const std::vector<int>& widths,
                                int first, int label_height, int rows)
{
    grid->BeginBatch();
    grid->SetColumnLabels(labels);
    if (rows > 0)
        grid->AppendRows(rows);
    grid->SetColLabelSize(label_height);
    grid->SetRowLabelSize(1);
    // wxGrid turns down widths below its acceptable minimum, so this must precede the widths for
    // narrow columns to be accepted.
    grid->SetColMinimalAcceptableWidth(0);
    grid->SetColumnWidthsFrom(first, widths, MIN_COLUMN_WIDTH);
    grid->EndBatch();
}

void CAwinFnHeader::ShowLabelMenu(wxWindow* host, int& column) const
{
    if (column < 0)
        return;
    wxMenu menu;
    BuildMenu(menu, column, m_list ? int(m_list->size()) : 0, m_functions);
    AppResources::ShowPopupMenu(host, menu);
}

int CAwinFnHeader::Pick(int menu_id, int column)
{
    m_functions.add_replace(menu_id == m_functions.delete_menu_id ? -1 : menu_id, column);
    return Update();
}

bool CAwinFnHeader::ColumnResized(int column, int first)
{
    // The size is read before StoreWidth checks the column, so column must exist in the grid.
    if (!StoreWidth(m_list, column, m_grid->GetColSize(column)))
        return false;
    if (m_value_rows)
        m_value_rows(first);
    return true;
}

void CAwinFnHeader::BuildMenu(wxMenu& menu, int& column, int functions, const FunctionList& kind)
{
    // With 3 functions, columns 0 to 2 get "Delete"; column 3, "Add Function", becomes -1.
    if (column >= 0 && column < functions) {
        menu.Append(kind.delete_menu_id, _("Delete"));
        menu.AppendSeparator();
    } else {
        column = -1;
    }
    kind.create_menu(&menu);
}

bool CAwinFnHeader::StoreWidth(std::vector<FN_STRUCT>* list, int column, int width)
{
    if (!list || column < 0 || column >= int(list->size()))
        return false;
    (*list)[size_t(column)].column_width = width;
    return true;
}
