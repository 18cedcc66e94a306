#include "CAwinFnHeader.h"

#include "AppResources.h"
#include "CMainChartPanel.h"
#include "CPlxDocument.h"
#include "CPlurimondConstants.h"
#include "CSweepGrid.h"
#include "FN_STRUCT.h"

#include <wx/menu.h>
#include <wx/scrolbar.h>

#include <algorithm>

namespace {

constexpr int FN_HEADER_LABEL_HEIGHT = 19;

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
    if (right <= grid_width) {
        layout.first = 0;
        layout.thumb = columns;
        return layout;
    }
    layout.first = std::min(std::max(first, 0), std::max(columns - 1, 0));
    if (rule == ThumbRule::FittingColumns)
        layout.thumb = CountFittingColumns(rights, grid_width);
    else
        layout.thumb = int((long long)grid_width * columns / right);
    return layout;
}

CAwinFnHeader::CAwinFnHeader(CPlxDocument* document, CSweepGrid* grid, wxScrollBar* bar, CMainChartPanel* strips,
                             ThumbRule rule)
    : m_document(document), m_grid(grid), m_bar(bar), m_strips(strips), m_rule(rule)
{
}

int CAwinFnHeader::Update()
{
    m_list = &m_document->GetAwinFnMap();
    const std::vector<FN_STRUCT>* list = m_list;
    const int functions = list ? int(list->size()) : 0;
    wxArrayString labels;
    for (int i = 0; i < functions; ++i)
        labels.Add((*list)[size_t(i)].function_name);
    const wxString add_label = _("Add Function");
    labels.Add(add_label);

    m_grid->BeginBatch();
    m_grid->SetColumnLabels(labels);
    m_grid->SetColLabelSize(int(FN_HEADER_LABEL_HEIGHT * CPlurimondConstants::m_display_scaling));
    m_grid->SetRowLabelSize(1);
    m_grid->SetColMinimalAcceptableWidth(0);

    std::vector<int> widths;
    widths.reserve(size_t(functions) + 1);
    for (int i = 0; i < functions; ++i)
        widths.push_back(std::max(MIN_COLUMN_WIDTH, (*list)[size_t(i)].column_width));
    widths.push_back(m_grid->LabelWidths(wxArrayString(1, &add_label), 0).front());
    const BarLayout layout =
        Layout(CSweepGrid::RightEdges(widths), m_grid->GetSize().GetWidth(), m_bar->GetThumbPosition(), m_rule);
    m_grid->SetColumnWidthsFrom(layout.first, widths, MIN_COLUMN_WIDTH);
    m_grid->EndBatch();

    m_bar->SetScrollbar(layout.first, layout.thumb, layout.range, layout.thumb, true);
    m_bar->Show();
    m_strips->UpdateFnGrid(layout.first);
    return layout.first;
}

void CAwinFnHeader::ShowLabelMenu(wxWindow* host, int& column) const
{
    if (column < 0)
        return;
    wxMenu menu;
    BuildMenu(menu, column, m_list ? int(m_list->size()) : 0);
    AppResources::ShowPopupMenu(host, menu);
}

int CAwinFnHeader::Pick(int menu_id, int column)
{
    m_document->AddReplaceAwinFn(column, menu_id == DELETE_MENU_ID ? -1 : menu_id);
    return Update();
}

bool CAwinFnHeader::ColumnResized(int column, int first)
{
    if (!StoreWidth(m_list, column, m_grid->GetColSize(column)))
        return false;
    m_strips->UpdateFnGrid(first);
    return true;
}

void CAwinFnHeader::BuildMenu(wxMenu& menu, int& column, int functions)
{
    if (column >= 0 && column < functions) {
        menu.Append(DELETE_MENU_ID, _("Delete"));
        menu.AppendSeparator();
    } else {
        column = -1;
    }
    AppResources::CreateAWinFunctionMenu(&menu);
}

bool CAwinFnHeader::StoreWidth(std::vector<FN_STRUCT>* list, int column, int width)
{
    if (!list || column < 0 || column >= int(list->size()))
        return false;
    (*list)[size_t(column)].column_width = width;
    return true;
}
