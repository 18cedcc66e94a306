/*
 * Finds a parallel volume or conductance from the displayed pressure and volume data between two
 * cursors. A channel choice gathers both traces again and, if the channels differ, calculates; a
 * cursor move calculates on the traces already held. CSalineBolusCalibration does the arithmetic,
 * and this class shows the outcome in the table, labels and scatter chart. The figure waits in
 * m_parallel_value until GetSettings writes it to the record, so the caller decides whether it is
 * stored. The subtype must be set before the controls are built, and SetDialogParameters must run
 * before the dialog is of use.
 */
#include "CPvloopVolCalDlg.h"

#include "CFormGrid.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CSheetGrid.h"
#include "CSourceChannelList.h"
#include "CTraceLog.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"
#include "ChannelTitles.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CPvloopVolCalDlg, CChannelSetupDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CPvloopVolCalDlg, CChannelSetupDialog)
    EVT_COMBOBOX(ID_PRESSURE_LIST, CPvloopVolCalDlg::OnChChanged)
    EVT_COMBOBOX(ID_VOLUME_LIST, CPvloopVolCalDlg::OnChChanged)
    EVT_COMMAND(ID_RAW_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CPvloopVolCalDlg::OnCursorsMove)
    EVT_BUTTON(ID_EXPORT, CPvloopVolCalDlg::OnExport)
wxEND_EVENT_TABLE()
    // clang-format on

    CPvloopVolCalDlg::CPvloopVolCalDlg()
{
    Init();
}

CPvloopVolCalDlg::CPvloopVolCalDlg(wxWindow* parent, int subtype, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
    : CPvloopVolCalDlg()
{
    // The delegated constructor has already run Init. The subtype comes before Create because
    // CreateControls words the volume list's label by it.
    m_sub_fn_type = subtype;
    Create(parent, id, caption, pos, size, style);
}

bool CPvloopVolCalDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // Stops command events, such as those of the lists and buttons, from travelling on to the
    // parent window, which is itself a dialog with handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CPvloopVolCalDlg::Init()
{
    // The scatter chart is drawn in scaled values, not channel units, so this line of equal EDV
    // and ESV holds for every channel and is set only once.
    m_identity_line = {wxPoint2DDouble(-1, -1), wxPoint2DDouble(1, 1)};
    // Holds until ChannelChange takes the units of the volume channel.
    m_units = wxT("uL");
}

void CPvloopVolCalDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_raw_chart = new CZvoBaseChart(this, ID_RAW_CHART, wxDefaultPosition, wxSize(600, 100),
                                    wxBORDER_SUNKEN | wxFIXED_MINSIZE, wxT("Raw PVLoop Graph"));
    m_raw_chart->SetNumCursors(2, true, 1, false);
    top->Add(m_raw_chart, 0, wxALL, 2);
    top->Add(new wxStaticText(
                 this, wxID_STATIC,
                 _("Using the 2 curspors, select the region corresponding to the injection of the saline bolus.")),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    top->Add(columns, 1, wxGROW | wxALL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 1, wxGROW | wxALL, 5);
    CFormGrid lists(this, left, wxGROW | wxALL, 2, 0);
    // Adds one labelled list to the form grid and returns it, so that both lists share the same
    // layout.
    const auto list = [this, &lists](int id, const wxString& label) {
        lists.AddField(new wxStaticText(this, wxID_STATIC, label, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                       CFormGrid::LABEL_FLAGS);
        wxComboBox* combo = lists.ChoiceList(id);
        lists.AddField(combo, wxGROW | wxALL, 1);
        return combo;
    };
    m_pressure_list = list(ID_PRESSURE_LIST, _("Pressure Channel"));
    m_volume_list = list(ID_VOLUME_LIST, IsConductance() ? _("Conductance Channel") : _("Volume Channel"));
    m_table = new CSheetGrid(this, ID_RESULT_TABLE, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    left->Add(m_table, 1, wxGROW | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 1, wxGROW | wxALL, 5);
    m_xy_chart = new CXYDataChart(this, ID_XY_CHART, wxDefaultPosition, wxSize(-1, 200), wxBORDER_NONE,
                                  wxT("Parallel Volume Graph"));
    right->Add(m_xy_chart, 1, wxGROW | wxALL, 5);
    const auto label = [this, right](const wxString& text, int proportion) {
        auto* l = new wxStaticText(this, wxID_STATIC, text);
        right->Add(l, proportion, wxGROW | wxALL, 2);
        return l;
    };
    m_equation_label = label(_("Equation:"), 0);
    m_r_label = label(_("R Value: "), 0);
    m_sse_label = label(_("R Value: "), 0);
    m_parallel_label = label(_("Parallel Volume:"), 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_EXPORT, _("Export")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
}

// ---- Filling.

void CPvloopVolCalDlg::SetDialogParameters(CAcquisitionSettings* settings, CPlxDocument* document, int index,
                                           float alpha)
{
    m_alpha = alpha;
    m_document = document;
    // This comes first because it picks the channel that ChannelEntry later returns to
    // GetSettings.
    const CCompChannelSettings& record = SetUpChannel(*settings, index);
    // OK without a calculation keeps the stored parallel value.
    m_parallel_value = record.m_parameters[1];
    const std::map<int, wxString> titles = ChannelTitlesOf(settings);
    m_pressure_list->Clear();
    m_volume_list->Clear();
    // The map is in ascending order of mapped index, so the loop can stop at the first entry that
    // is not below this channel's own. With index 3 it stops at 131 or above, and 130 is the last
    // that can be offered. This keeps the channel from being its own source.
    for (const auto& [mapped, title] : titles) {
        if (mapped >= 128 + index)
            break;
        CSourceChannelList::Append(m_pressure_list, title, mapped);
        // The volume list gets just the stored source channel, already selected, while the
        // pressure list offers every channel the loop reaches. If the stored source is not among
        // the titles, the volume list stays empty.
        if (mapped == record.m_source_channels[0]) {
            CSourceChannelList::Append(m_volume_list, title, mapped);
            m_volume_list->SetSelection(0);
        }
        // The entry was appended just above, so it is the last in the list.
        if (mapped == record.m_source_channels[1])
            m_pressure_list->SetSelection(static_cast<int>(m_pressure_list->GetCount()) - 1);
    }
    m_xy_chart->SetNumCursors(0, true, 1, false);
    ChannelChange();
    // ChannelChange has to run first, since it sets the number of points. With 1000 points the
    // cursors start at 300 and 600.
    m_raw_chart->SetCursors(static_cast<float>(0.3 * m_num_points), static_cast<float>(0.6 * m_num_points));
}

namespace {

int BolusSelectedIndex(const wxComboBox* list)
{
    // No selection counts as mapped index 0; the item number is never used to look up an entry
    // when it is wxNOT_FOUND.
    const int item = list->GetSelection();
    return item == wxNOT_FOUND ? 0 : CSourceChannelList::MappedIndexAt(list, item);
}

} // namespace

void CPvloopVolCalDlg::OnChChanged(wxCommandEvent&)
{
    ChannelChange();
}

void CPvloopVolCalDlg::ChannelChange()
{
    // Each early return leaves the traces, the limits and the last result as they were.
    if (!m_document)
        return;
    CDisplayChannel* pressure = m_document->FindDsplChannelByMappedIndex(BolusSelectedIndex(m_pressure_list));
    CDisplayChannel* volume = m_document->FindDsplChannelByMappedIndex(BolusSelectedIndex(m_volume_list));
    if (!pressure || !volume)
        return;
    // Both traces are read over the same number of points, so equal positions belong to the same
    // moment of the display.
    m_num_points = m_document->GetDisplayWindow().m_num_data_points;
    std::vector<float> p(static_cast<size_t>(m_num_points));
    std::vector<float> v(static_cast<size_t>(m_num_points));
    for (int i = 0; i < m_num_points; ++i) {
        p[static_cast<size_t>(i)] = pressure->GetScaledDataForGraph(i);
        v[static_cast<size_t>(i)] = volume->GetScaledDataForGraph(i);
    }
    m_graph_data = CSalineBolusCalibration::Traces(p, v);
    // The limits come from the volume channel alone; the calculation receives them along with the
    // traces.
    m_ymax = static_cast<float>(volume->GetYMax());
    m_ymin = static_cast<float>(volume->GetYMin());
    m_raw_chart->SetNumCursors(2, true, 1, false);
    m_raw_chart->UpdateData(m_graph_data.data(), m_num_points, 2, nullptr);
    // The units are taken before the calculation, which prints them in the result label.
    m_units = volume->m_units;
    // A channel plotted against itself has no loops, so the chart is updated but no calculation is
    // made.
    if (pressure != volume)
        CalculateParallelVolume();
}

// ---- The calculation.

void CPvloopVolCalDlg::OnCursorsMove(wxCommandEvent&)
{
    CalculateParallelVolume();
}

void CPvloopVolCalDlg::CalculateParallelVolume()
{
    // A cursor event may arrive before any channel has been read.
    if (m_graph_data.empty())
        return;
    CSalineBolusCalibration::Result result;
    m_status = CSalineBolusCalibration::Calculate(m_graph_data, m_raw_chart->m_cursor_location[0],
                                                  m_raw_chart->m_cursor_location[1], m_ymax, m_ymin, m_alpha, result);
    // With too few cycles between the cursors, the labels, table, chart and m_parallel_value keep
    // the last outcome, and only m_status changes.
    if (m_status == CSalineBolusCalibration::Status::TOO_FEW_CYCLES)
        return;
    // Here the label tells the user why there is no figure, but m_parallel_value still holds the
    // previous one, which is what GetSettings would write.
    if (m_status == CSalineBolusCalibration::Status::NOT_FINITE) {
        m_parallel_label->SetLabel(
            IsConductance() ? _("No parallel conductance: the cycles give no line that meets the line of identity.")
                            : _("No parallel volume: the cycles give no line that meets the line of identity."));
        return;
    }
    // Reached only with a usable result, so m_result never holds the figures of a failed attempt.
    m_result = result;
    // The values were divided by alpha; the conductance channel stores Gp itself.
    m_parallel_value = IsConductance() ? result.parallel * static_cast<double>(m_alpha) : result.parallel;

    // One row for each cycle found. The number changes as the cursors move, so the sheet is set up
    // anew on each calculation.
    const int rows = static_cast<int>(result.cycles.size());
    m_table->CreateSheet(rows, 2);
    m_table->SetRowLabelSize(30);
    m_table->SetColLabelValue(0, _("EDV"));
    m_table->SetColLabelValue(1, _("ESV"));
    m_table->SetColMinimalWidth(0, 40);
    m_table->SetColMinimalWidth(1, 40);
    m_table->SetColSize(0, 100);
    m_table->SetColSize(1, 120);
    for (int k = 0; k < rows; ++k) {
        m_table->SetCellText(k, 0, wxString::Format(wxT("%f"), result.cycles[static_cast<size_t>(k)].edv));
        m_table->SetCellText(k, 1, wxString::Format(wxT("%f"), result.cycles[static_cast<size_t>(k)].esv));
    }

    // With alpha 0.5 and a result of 40, the conductance channel shows and stores 20, while the
    // volume channel shows and stores 40. The equation is not multiplied back: its intercept stays
    // on the scale of the values divided by alpha.
    if (IsConductance()) {
        // The value the record gets, which the set-up dialog then shows.
        m_parallel_label->SetLabel(wxString::Format(_("Parallel Conductance = %f %s"), m_parallel_value, m_units));
        m_equation_label->SetLabel(wxString::Format(_("Equation: Ges = %f*Ged + %f"), result.slope, result.intercept));
    } else {
        m_parallel_label->SetLabel(wxString::Format(_("Parallel Volume = %f %s"), result.parallel, m_units));
        m_equation_label->SetLabel(wxString::Format(_("Equation: Ves = %f*Ved + %f"), result.slope, result.intercept));
    }
    m_r_label->SetLabel(wxString::Format(_("R Value = %f"), result.r));
    m_sse_label->SetLabel(wxString::Format(_("Sum of Squared Errors = %f"), result.sse));

    // Both axes use the same shift and scale, which keeps the line of identity at y = x. With
    // bottom 10 and span 40, a cycle with EDV 40 and ESV 20 is drawn at (0.75, 0.25).
    const double w = result.bottom;
    const double t = result.top;
    const double u = result.span;
    m_scatter_points.clear();
    for (const auto& c : result.cycles)
        m_scatter_points.emplace_back(static_cast<float>((static_cast<float>(c.edv) - w) / u),
                                      static_cast<float>((static_cast<float>(c.esv) - w) / u));
    // The fitted line is evaluated at bottom and top and then scaled like the points. With bottom
    // 10, top 50, span 40, slope 0.5 and intercept 10, it runs from (0, 0.25) to (1, 0.625).
    m_fit_line = {wxPoint2DDouble(0, (result.slope * w + result.intercept - w) / u),
                  wxPoint2DDouble(1, (result.slope * t + result.intercept - w) / u)};
    // The series are pointers to members, so the data outlive this call. Colours go by position:
    // black for the cycles, grey for the empty series, green for identity and blue for the fit;
    // the two lists must be kept in step.
    m_series = {&m_scatter_points, &m_no_points, &m_identity_line, &m_fit_line};
    m_colours = {wxColour(0, 0, 0), wxColour(192, 192, 192), wxColour(0, 255, 0), wxColour(0, 0, 255)};
    m_xy_chart->UpdateData(m_series, m_colours, {});
}

void CPvloopVolCalDlg::OnExport(wxCommandEvent&)
{
    wxLogMessage(_("Not Yet Implemented"));
}

// ---- Reading back.

void CPvloopVolCalDlg::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& record = ChannelEntry(*settings);
    // Source 0 is the volume and source 1 the pressure, the same way round as SetDialogParameters
    // reads them.
    CSourceChannelList::ReadSelected(m_volume_list, record.m_source_channels[0]);
    CSourceChannelList::ReadSelected(m_pressure_list, record.m_source_channels[1]);
    // Parameter 1 is also where SetDialogParameters found the stored value, so without a
    // successful calculation the same figure goes back.
    record.m_parameters[1] = m_parallel_value;
    // The record is complete by now; what follows only writes the trace.
    if (!CTraceLog::IsEnabled())
        return;
    TraceGetSettings();
    CTraceLog::Append(wxString::Format(wxT("CPvloopVolCalDlg::GetSettings: ch1 = %d, ch2 = %d \n"),
                                       record.m_source_channels[0], record.m_source_channels[1]));
}
