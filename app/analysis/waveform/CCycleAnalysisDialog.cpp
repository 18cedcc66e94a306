// Creation, binding, the graph menu, the axis handlers, the raw-data chart and the channel
// choices of the cycle analysis dialogs.
#include "CCycleAnalysisDialog.h"

#include "AnalysisSetupPages.h"
#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CFlatRange.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"
#include "ZvoSaturatingCast.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/ctrlsub.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

// Carries the frame of a cycle dialog from creation and document binding to the raw-data chart,
// the axis ranges and the summary text. A module fills m_trace_buffer and calls ShowTwoTraces or
// ShowRawTraces, which raise m_raw_data_changed; TakeCursorSelection then turns the chart's
// cursors into the selection that SelectionSummary reports. Axis changes and channel reloads only
// set flags or ranges here and leave detection and drawing to other methods. The chart methods use
// m_document unchecked, so a document must be bound before them.
CCycleAnalysisDialog::CCycleAnalysisDialog(int type) : m_cycle_type(type)
{
    SetAnalysisType(type);
}

bool CCycleAnalysisDialog::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    return CreateModuleWindow(parent, id, caption, pos, size, style);
}

bool CCycleAnalysisDialog::UpdateDialogWithData(CPlxDocument* doc)
{
    // A failed binding returns before the summary is touched, so its old text stays.
    if (!BindAndLoadDocument(doc, m_cycle_type))
        return false;
    if (m_results_text)
        m_results_text->Clear();
    return true;
}

// ---- The graph menu and the axis handlers.

void CCycleAnalysisDialog::AppendGraphMenuItems(wxMenu&) {}

void CCycleAnalysisDialog::OnGraphMenu(wxCommandEvent&)
{
    ShowGraphMenu([this](wxMenu& menu) {
        AppendGraphMenuItems(menu);
        AppendYAxisScaleItems(menu);
    });
}

void CCycleAnalysisDialog::OnDisplayChecklistboxToggled(wxCommandEvent& event)
{
    OnUpdateGraph(event);
}

CCalculationsDialogBase::AxisRange CCycleAnalysisDialog::GraphAxisRange(bool vertical)
{
    if (m_graph_view != 0)
        return {};
    // The range holds pointers to the dialog's own members, maximum before minimum, so a change
    // made through it reaches the next drawing without being copied back.
    return vertical ? AxisRange{&m_y_max, &m_y_min, &m_y_auto} : AxisRange{&m_graph_x_max, &m_graph_x_min, &m_x_auto};
}

bool CCycleAnalysisDialog::AutoScaleGraphAxis(bool vertical)
{
    // Without a loaded channel there is no range to take: nothing changes.
    if (m_graph_view != 0 || (vertical && !m_chart_channel))
        return false;
    CCalculationsDialogBase::AutoScaleGraphAxis(vertical);
    if (vertical) {
        m_y_max = m_chart_channel->GetYMax();
        m_y_min = m_chart_channel->GetYMin();
    } else {
        m_graph_x_max = static_cast<double>(m_window_length);
        m_graph_x_min = 0.0;
    }
    return true;
}

// `taken` decides only for an automatic change; any other change ignores it and goes by the view
// alone.
void CCycleAnalysisDialog::AfterGraphAxisChange(bool, AxisChange how, bool taken)
{
    // The other views have no ranges of their own: they are not redrawn.
    if (how == AxisChange::Automatic ? taken : m_graph_view == 0)
        m_update_graph = true;
}

// ---- The raw-data chart.

void CCycleAnalysisDialog::ShowTwoTraces(double y_max, double y_min, const std::deque<float>& values)
{
    // A range set by hand is kept: the channel's range and the fallback below apply only while the
    // Y axis is automatic.
    if (m_y_auto) {
        m_y_max = y_max;
        m_y_min = y_min;
        // A channel whose display range holds none of its values (a lymphatic pressure of 80 to
        // 105 mmHg on a display of -5 to 5) would open a blank graph: the values' own range,
        // with the margins a channel's auto-scale gives, instead.
        const double low = std::min(y_min, y_max);
        // The two bounds are sorted because a display may have its maximum below its minimum;
        // unsorted, the test below would then find no value inside.
        const double high = std::max(y_min, y_max);
        // One value inside the range is enough to keep it. An empty series gives false, which also
        // keeps the dereferences of minmax_element's results below valid.
        const bool none_shown = !values.empty() && std::none_of(values.begin(), values.end(), [low, high](float v) {
            return double(v) >= low && double(v) <= high;
        });
        if (none_shown) {
            const auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
            // A tenth of the spread goes on each side: values from 80 to 105 give a margin of 2.5
            // and a range of 77.5 to 107.5.
            const double margin = 0.1 * (double(*largest) - double(*smallest));
            m_y_max = double(*largest) + margin;
            m_y_min = double(*smallest) - margin;
            // With constant values, say all 90, the margin is 0 and both bounds arrive here as 90.
            CFlatRange::Open(m_y_max, m_y_min);
        }
    }
    ShowRawTraces(2);
}

// The caller must have filled m_trace_buffer with num_traces traces of m_trace_points points each
// before this call.
void CCycleAnalysisDialog::ShowRawTraces(int num_traces)
{
    const int n = SaturatingCast<int>(static_cast<double>(m_trace_points));
    m_data_chart->SetNumCursors(2, true, 1, false);
    m_data_chart->UpdateData(m_trace_buffer.data(), n, num_traces, nullptr);
    long first = -1;
    long second = -1;
    // The cursors come from the main window, so positions the user set on this chart are replaced;
    // a caller that wants to keep them reads CursorPositions before and calls
    // RestoreCursorPositions after.
    m_document->GetDisplayWindow().GetCursorPosition(first, second);
    m_data_chart->SetCursors(static_cast<float>(first), static_cast<float>(second));
    m_raw_data_changed = true;
}

void CCycleAnalysisDialog::CursorPositions(float& first, float& second) const
{
    first = m_data_chart->m_cursor_location[0];
    second = m_data_chart->m_cursor_location[1];
}

void CCycleAnalysisDialog::RestoreCursorPositions(float first, float second)
{
    m_data_chart->SetCursors(first, second);
}

// More than a getter: it overwrites m_selection_length and, with a valid data start,
// m_start_date_time, which SelectionSummary reads later.
CycleSelection CCycleAnalysisDialog::TakeCursorSelection()
{
    float first = 0.0f;
    float second = 0.0f;
    CursorPositions(first, second);
    const CycleSelection selection = CycleSelection::FromCursors(first, second, m_trace_points);
    const float rate = m_document->GetDisplayWindow().m_current_display_speed;
    const wxDateTime& start = m_document->GetDisplayWindow().m_data_start_time;
    // The selection's offset in milliseconds is added to the start of the data. Without a valid
    // start the member keeps its value.
    if (start.IsValid())
        m_start_date_time = start.GetValue().GetValue() + selection.StartMilliseconds(rate);
    m_selection_length = selection.Duration(rate);
    return selection;
}

// ---- The set-up panel.

wxNotebook* CCycleAnalysisDialog::CreateNotebookSetupPanel(int notebook_id, int calculate_id, int status_id,
                                                           long cycle_list_style, wxStaticText*& status)
{
    constexpr int border = 3;
    wxBoxSizer* row = nullptr;
    wxBoxSizer* left = nullptr;
    // The call hands back the row and the left column through its reference arguments; the lines
    // below add to both.
    wxNotebook* notebook = AddSetupNotebookRow(row, notebook_id, left, border, border);
    AddActionRow(m_setup_panel, left, calculate_id, _("Calculate"), status_id, status, border);
    Bind(wxEVT_BUTTON, &CCycleAnalysisDialog::OnCalculateButtonClick, this, calculate_id);

    // Order matters from here: the sizer lays its items out as they are added, so the line stands
    // between the notebook's column and the cycle list.
    row->Add(new wxStaticLine(m_setup_panel, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxALL, border);
    AddCycleListColumn(row, cycle_list_style);
    return notebook;
}

void CCycleAnalysisDialog::AddCycleListColumn(wxBoxSizer* row, long cycle_list_style)
{
    m_cycle_list = AddCheckListColumn(m_setup_panel, row, _("Cycles \nSelected"), ID_CYCLE_LIST, cycle_list_style);
}

wxCheckListBox* CCycleAnalysisDialog::CreateShowOnGraphPage(wxWindow* notebook, int page_id, int list_id,
                                                            const wxArrayString& items, wxPanel*& page)
{
    constexpr int border = 3;
    wxBoxSizer* sizer = nullptr;
    page = AnalysisSetupPages::ColumnPage(notebook, page_id, sizer);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Show on Graph"));
    sizer->Add(box, 1, wxEXPAND | wxALL, border);
    auto* list = new wxCheckListBox(box->GetStaticBox(), list_id, wxDefaultPosition, wxDefaultSize, items, wxLB_SINGLE);
    box->Add(list, 1, wxEXPAND | wxALL, border);
    // Bound on the dialog, not on the list: a check list toggle is a command event and travels up
    // through the parent windows.
    Bind(wxEVT_CHECKLISTBOX, &CCycleAnalysisDialog::OnDisplayChecklistboxToggled, this, list_id);
    return list;
}

// ---- The settings record.

void CCycleAnalysisDialog::SaveFirstChannel(const wxItemContainer& choice, size_t num_settings)
{
    m_calc_data.m_channels.resize(1, -1);
    // Settings past num_settings are dropped and new ones start at 0.0: a record of two settings
    // resized to three keeps both and gets 0.0 as the third.
    m_calc_data.m_parameters.resize(num_settings, 0.0);
    // With no channel to choose (a document without channels) the record keeps its own.
    const int channel = SelectedChannel(choice);
    if (channel != NO_CHANNEL)
        m_calc_data.m_channels[0] = channel;
}

void CCycleAnalysisDialog::SetThresholds(double derivative_max, double derivative_min, double sensitivity)
{
    // A higher sensitivity brings both levels closer to zero: extremes of 12 and -8 with a
    // sensitivity of 4 give 3 and -2.
    m_upper_threshold = static_cast<float>(derivative_max / sensitivity);
    m_lower_threshold = static_cast<float>(derivative_min / sensitivity);
}

// ---- The panes and the summary.

void CCycleAnalysisDialog::ShowGraphPane()
{
    if (!m_setup_splitter->IsSplit()) {
        // Unsplit hides the pane it removes, so the panel has to be shown again before it is put
        // back.
        m_graph_panel->Show();
        m_setup_splitter->SplitVertically(m_setup_panel, m_graph_panel);
    }
    // Runs for a pane already split too, so a sash the user moved returns to the middle.
    m_setup_splitter->SetSashPosition(m_setup_splitter->GetClientSize().GetWidth() / 2);
}

void CCycleAnalysisDialog::HideGraphPane()
{
    // Naming the graph panel makes it the pane that goes; it is hidden, not destroyed, so
    // ShowGraphPane can reuse it.
    if (m_setup_splitter->IsSplit())
        m_setup_splitter->Unsplit(m_graph_panel);
}

wxString CCycleAnalysisDialog::SelectionSummary(const wxString& start_label, const wxString& before_stop) const
{
    // Without a known start time (a display that never had data) the times are left blank.
    const bool known = m_start_date_time != std::numeric_limits<int64_t>::min();
    auto clock = [known](int64_t ms) {
        return known ? wxDateTime(wxLongLong(ms)).Format(wxT("%Y-%m-%d    %H:%M:%S.%l\n")) : wxString(wxT("\n"));
    };
    // The sum is made in floating point and saturated below, so an extreme start or length cannot
    // overflow a 64-bit integer.
    const double stop_ms =
        static_cast<double>(m_start_date_time) + static_cast<double>(CycleSelection::Milliseconds(m_selection_length));
    wxString text = start_label + clock(m_start_date_time);
    text += wxString::Format(_("Selection Duration:\t%g\tsec\n"), m_selection_length);
    text += before_stop;
    text += _("Selection Stop: ") + clock(SaturatingCast<int64_t>(stop_ms));
    return text;
}

// ---- Channel choices and stored settings.

CDisplayChannel* CCycleAnalysisDialog::DisplayChannelOf(int mapped_index)
{
    // The range check comes before the lookup, so a stored -1, meaning no channel, ends as null.
    if (!m_document || mapped_index < 0 || mapped_index > 255)
        return nullptr;
    return m_document->FindDsplChannelByMappedIndex(mapped_index);
}

int CCycleAnalysisDialog::StoredWhole(const std::vector<double>& values, size_t i, int fallback)
{
    return i < values.size() ? SaturatingCast<int>(values[i]) : fallback;
}

int CCycleAnalysisDialog::StoredChannel(const std::vector<int32_t>& channels, size_t i, int fallback)
{
    // The fallback replaces only a missing entry; a stored -1 is returned as it is.
    return i < channels.size() ? channels[i] : fallback;
}
