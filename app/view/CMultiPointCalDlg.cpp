/*
 * Lets the user build a table of measured against wanted values and fit a calibration equation to
 * it. Moving the cursors on the trace turns the stretch between them into one number, the convert
 * button puts that number and its calibrated value in a new row, and the fit button hands the rows
 * to m_fit and shows the equation and curve it returns. SetDialogParameters loads a stored
 * definition into the controls and GetSettings writes the controls back, so both must agree on the
 * subtype numbers and on the layout of m_extra_parameters. The table's cells are the working copy
 * of the points: fitting, storing and text export each read them afresh through GetTableRows.
 */
#include "CMultiPointCalDlg.h"

#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CFileChooser.h"
#include "CFormGrid.h"
#include "CWindowPicture.h"
#include "ZvoErrorCodes.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>

// The run-time class information creates the object without arguments, which is why the class has
// a default constructor. Such an object has no window until Create is called on it.
wxIMPLEMENT_DYNAMIC_CLASS(CMultiPointCalDlg, CZvoDialog);

wxBEGIN_EVENT_TABLE(CMultiPointCalDlg, CZvoDialog)
    EVT_BUTTON(ID_MPCAL_CONVERT_BUTTON, CMultiPointCalDlg::OnMpcalConvertButtonClick)
        EVT_BUTTON(ID_MPCAL_FIT_BUTTON, CMultiPointCalDlg::OnMpcalFitButtonClick)
            EVT_BUTTON(ID_MPCAL_EXPORT_BUTTON, CMultiPointCalDlg::OnMpcalExportButtonClick)
                EVT_COMBOBOX(ID_MPCAL_FORM_COMBO, CMultiPointCalDlg::OnEqChanged)
                    EVT_COMMAND(ID_MPCAL_TRACE_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CMultiPointCalDlg::OnCursorsChange)
                        EVT_GRID_CMD_CELL_RIGHT_CLICK(ID_MPCAL_TABLE, CMultiPointCalDlg::OnTableRightClickMenu)
                            EVT_MENU(ID_MPCAL_DELETE_ROWS, CMultiPointCalDlg::DeleteSelectedRows) wxEND_EVENT_TABLE()

                                namespace
{

    // The normalised points of the fit in the chart's point type.
    std::vector<wxPoint2DDouble> MpcalChartPoints(const std::vector<CMultiPointCalFit::Point>& points)
    {
        std::vector<wxPoint2DDouble> out;
        out.reserve(points.size());
        for (const auto& p : points)
            out.emplace_back(p.first, p.second);
        return out;
    }

} // namespace

CMultiPointCalDlg::CMultiPointCalDlg() = default;

CMultiPointCalDlg::CMultiPointCalDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

// The controls are children of the dialog, which destroys them with itself, so the member pointers
// own nothing. The other methods use these pointers unchecked and need this method to have run
// first.
void CMultiPointCalDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_trace_chart = new CZvoBaseChart(this, ID_MPCAL_TRACE_CHART, wxDefaultPosition, wxSize(700, 150));
    top->Add(m_trace_chart, 0, wxGROW | wxALL, 5);

    auto* readout = new wxBoxSizer(wxHORIZONTAL);
    top->Add(readout, 0, wxGROW | wxALL, 5);
    m_convert_button = new wxButton(this, ID_MPCAL_CONVERT_BUTTON, _("Convert"));
    readout->Add(m_convert_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The selected index goes to Readout as its statistic, so the order of these texts has to
    // follow the STAT_ values.
    const wxString statistics[] = {_("Mean"), _("Max"), _("Min"), _("V2-V1")};
    m_statistic_combo = new wxComboBox(this, ID_MPCAL_STATISTIC_COMBO, statistics[0], wxDefaultPosition, wxDefaultSize,
                                       4, statistics, wxCB_READONLY);
    m_statistic_combo->SetSelection(STAT_MEAN);
    readout->Add(m_statistic_combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    readout->Add(new wxStaticText(this, wxID_STATIC, _("between cursors :")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_current_text = new wxTextCtrl(this, ID_MPCAL_CURRENT_TEXT, wxEmptyString);
    readout->Add(m_current_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    readout->Add(new wxStaticText(this, wxID_STATIC, _("to")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_calibrated_text = new wxTextCtrl(this, ID_MPCAL_CALIBRATED_TEXT, wxEmptyString);
    readout->Add(m_calibrated_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_units_ctrl = new wxTextCtrl(this, ID_MPCAL_UNITS_TEXT, _("Volts"), wxDefaultPosition, wxSize(50, -1));
    readout->Add(m_units_ctrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    top->Add(middle, 0, wxGROW | wxALL, 5);
    m_table =
        new wxGrid(this, ID_MPCAL_TABLE, wxDefaultPosition, wxSize(250, 250), wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    m_table->CreateGrid(0, 2);
    m_table->SetColLabelValue(0, _("Current Value"));
    m_table->SetColLabelValue(1, _("Calibrated Value"));
    middle->Add(m_table, 0, wxGROW | wxALL, 5);

    auto* column = new wxBoxSizer(wxVERTICAL);
    middle->Add(column, 1, wxGROW | wxALL, 5);
    m_xy_chart = new CXYDataChart(this, ID_MPCAL_XY_CHART, wxDefaultPosition, wxSize(-1, 200), wxSUNKEN_BORDER);
    column->Add(m_xy_chart, 0, wxGROW | wxALL, 5);
    auto* fit_row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(fit_row, 0, wxGROW | wxALL, 0);
    m_fit_button = new wxButton(this, ID_MPCAL_FIT_BUTTON, _("Fit"));
    fit_row->Add(m_fit_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The index of a text here is the form number given to the fit and, for all but the
    // polynomial, the subtype that is stored. Moving an entry would change the meaning of
    // definitions already stored.
    const wxString forms[] = {_("y = m*x+ c ;eq."), _("Polynomial eq."), _("y = a*ln(x) + b; eq."),
                              _("y = a*exp(b*x);  eq."), _("y = a*exp(b*x)+ c; eq.")};
    m_form_combo =
        new wxComboBox(this, ID_MPCAL_FORM_COMBO, forms[0], wxDefaultPosition, wxDefaultSize, 5, forms, wxCB_READONLY);
    m_form_combo->SetSelection(0);
    fit_row->Add(m_form_combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_order_label = new wxStaticText(this, ID_MPCAL_ORDER_LABEL, _("of order"));
    fit_row->Add(m_order_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The range 2 to 10 means that a polynomial set here is stored as subtype 102 to 110.
    m_order_spin = new wxSpinCtrl(this, ID_MPCAL_ORDER_SPIN, wxT("2"), wxDefaultPosition, wxSize(50, -1),
                                  wxSP_ARROW_KEYS, 2, 10, 2);
    fit_row->Add(m_order_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fit_row->Add(new wxStaticText(this, wxID_STATIC, _("to data")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_equation_ctrl = new wxTextCtrl(this, ID_MPCAL_EQUATION_TEXT, _("Equation:"), wxDefaultPosition, wxSize(-1, 50),
                                     wxTE_MULTILINE | wxTE_READONLY);
    column->Add(m_equation_ctrl, 0, wxGROW | wxALL, 5);
    m_r_label = new wxStaticText(this, ID_MPCAL_R_LABEL, _("R Value: "));
    column->Add(m_r_label, 0, wxALIGN_LEFT | wxALL, 5);
    m_sse_label = new wxStaticText(this, ID_MPCAL_SSE_LABEL, _("Sum of Squared Errors: "));
    column->Add(m_sse_label, 0, wxALIGN_LEFT | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_export_button = new wxButton(this, ID_MPCAL_EXPORT_BUTTON, _("Export"));
    buttons->Add(m_export_button, 0, wxALL, 5);
    CFormGrid::AddCancelOk(this, buttons, wxALL, wxALL);

    // The first form is selected at the start and has no order. The two controls appear when a
    // polynomial is loaded or chosen.
    m_order_label->Hide();
    m_order_spin->Hide();
}

// Fills the dialog from a stored definition; without a definition it leaves the dialog as it is.
// The channel and the units may both be null. The channel pointer is kept and read at later cursor
// moves, so the channel must outlive the dialog's use of it.
void CMultiPointCalDlg::SetDialogParameters(CCompChannelSettings* definition, CDisplayChannel* channel,
                                            const CChannelUnitsSettings* units)
{
    if (!definition)
        return;
    // Kept apart from the text shown in m_equation_ctrl. If the user never fits, GetSettings
    // stores this expression back unchanged.
    m_equation_text = definition->m_expression;
    m_display_channel = channel;
    const int subtype = definition->m_subtype;
    // A polynomial carries its order in the subtype: 103 selects the polynomial form with order 3.
    // A subtype below 101 is itself the index in the form list, and the spin control then gets 2
    // as its starting order.
    const bool polynomial = subtype >= 101;
    m_form_combo->SetSelection(polynomial ? CMultiPointCalFit::FORM_POLYNOMIAL : subtype);
    m_order_spin->SetValue(polynomial ? subtype - 100 : 2);
    m_order_label->Show(polynomial);
    m_order_spin->Show(polynomial);
    // Without units the control shows what m_units_text already held.
    if (units)
        m_units_text = units->m_units;
    m_units_ctrl->SetValue(m_units_text);

    if (channel) {
        m_trace_chart->SetNumCursors(2, false, 1, false);
        m_trace_chart->m_graph_style = 5;
        m_trace_chart->SetDsplChannelAndMarker(channel, nullptr);
        m_xy_chart->SetNumCursors(0, false, 1, false);
        m_xy_chart->m_graph_style = 4;
    } else {
        // With no channel there is no trace to measure, and OnCursorsChange returns at once.
        // Current values can still be typed by hand.
        m_trace_chart->Hide();
    }

    // The points lie as two halves, first the current values and then the calibrated ones. With
    // {1, 2, 10, 20} n is 2 and the rows become (1, 10) and (2, 20).
    const std::vector<double>& extra = definition->m_extra_parameters;
    const int n = static_cast<int>(extra.size() / 2);
    // Old rows go first, so that a second call replaces the points instead of adding to them.
    if (m_table->GetNumberRows() > 0)
        m_table->DeleteRows(0, m_table->GetNumberRows());
    m_table->AppendRows(n);
    m_table->SetColMinimalAcceptableWidth(0);
    m_table->SetRowLabelSize(30);
    m_table->SetColSize(0, 80);
    m_table->SetColSize(1, 120);
    for (int i = 0; i < n; ++i) {
        m_table->SetCellValue(i, 0, wxString::Format("%f", extra[static_cast<size_t>(i)]));
        m_table->SetCellValue(i, 1, wxString::Format("%f", extra[static_cast<size_t>(n + i)]));
    }
    // m_row_count is set again wherever this class adds, deletes, fits or stores rows, to stay
    // equal to the grid's row count.
    m_row_count = n;
    Layout();
    // Done after the controls were shown or hidden, since a sizer leaves no room for hidden ones.
    // The fitted size also becomes the smallest the user can give the dialog.
    if (GetSizer()) {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Refresh();
}

std::vector<std::pair<wxString, wxString>> CMultiPointCalDlg::GetTableRows() const
{
    std::vector<std::pair<wxString, wxString>> rows;
    const int n = m_table->GetNumberRows();
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        rows.emplace_back(m_table->GetCellValue(i, 0), m_table->GetCellValue(i, 1));
    return rows;
}

// Returns the zero-based index of the first row in which either cell fails to read as a number, or
// -1 if there is none. An empty table has no such row and passes.
int CMultiPointCalDlg::FirstRowWithoutNumber(const std::vector<std::pair<wxString, wxString>>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        double value = 0;
        if (!CMultiPointCalFit::ReadCell(rows[i].first, value) || !CMultiPointCalFit::ReadCell(rows[i].second, value))
            return static_cast<int>(i);
    }
    return -1;
}

// The message counts rows from 1, as the grid's row labels do, while the index counts from 0.
bool CMultiPointCalDlg::CheckTableNumbers()
{
    const int row = FirstRowWithoutNumber(GetTableRows());
    if (row < 0)
        return true;
    // A cell without a number would silently repeat the row above it in the fit and in the
    // stored calibration: the user mends the row first.
    wxMessageBox(wxString::Format(_("Row %d of the table does not hold two numbers."), row + 1), _("Error Dialog"),
                 wxOK | wxICON_ERROR, this);
    return false;
}

// The dialog's standard OK handling calls this and stays open when it returns false, so a bad row
// keeps the user here with the message. The base transfer is not reached in that case.
bool CMultiPointCalDlg::TransferDataFromWindow()
{
    return CheckTableNumbers() && wxDialog::TransferDataFromWindow();
}

// Writes the dialog's state into the compound channel at the index. Every check comes before the
// first write, so a false return leaves the settings untouched. Unlike CheckTableNumbers it shows
// no message and leaves the refusal to the caller.
bool CMultiPointCalDlg::GetSettings(CAcquisitionSettings* settings, int index)
{
    if (!settings || index < 0 || static_cast<size_t>(index) >= settings->m_comp_settings.size())
        return false;
    const std::vector<std::pair<wxString, wxString>> rows = GetTableRows();
    if (FirstRowWithoutNumber(rows) >= 0)
        return false;
    // The calibration list is checked separately, as it may be shorter than the list of
    // definitions. The units are then not stored, but the rest is.
    if (static_cast<size_t>(index) < settings->m_comp_calibration.size())
        settings->m_comp_calibration[static_cast<size_t>(index)].m_units = m_units_ctrl->GetValue();
    CCompChannelSettings& definition = settings->m_comp_settings[static_cast<size_t>(index)];
    const int form = m_form_combo->GetSelection();
    // The reverse of the decoding in SetDialogParameters: a polynomial of order 3 is stored as
    // 103, another form as its index.
    definition.m_subtype = form == CMultiPointCalFit::FORM_POLYNOMIAL ? 100 + m_order_spin->GetValue() : form;
    definition.m_expression = m_equation_text;
    const size_t n = rows.size();
    m_row_count = static_cast<int>(n);
    // Two halves again: rows (1, 10) and (2, 20) are stored as {1, 2, 10, 20}, with row i at i and
    // n + i. The results of ReadCell need no test here, because the same texts were read
    // successfully above.
    definition.m_extra_parameters.assign(2 * n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        CMultiPointCalFit::ReadCell(rows[i].first, definition.m_extra_parameters[i]);
        CMultiPointCalFit::ReadCell(rows[i].second, definition.m_extra_parameters[n + i]);
    }
    return true;
}

// Reduces the points between two cursors to one number. Returns false and leaves the result alone
// when the cursors fall on the same point or either lies outside the data.
bool CMultiPointCalDlg::Readout(float cursor1, float cursor2, int num_points, int statistic,
                                const std::function<double(long)>& value, double& result)
{
    // Positions lose their fraction and are then put in order, so it does not matter which cursor
    // is on the left. Cursors at 7.9 and 3.2 give a = 3 and b = 7.
    const long c1 = static_cast<long>(cursor1);
    const long c2 = static_cast<long>(cursor2);
    const long a = std::min(c1, c2);
    const long b = std::max(c1, c2);
    // b itself must be a valid index, not just the end of a range, because the difference reads
    // value(b).
    if (b - a <= 0 || a < 0 || a >= num_points || b >= num_points)
        return false;
    switch (statistic) {
    case STAT_MEAN: {
        float sum = 0;
        // The point under the right cursor is left out: for 3 and 7 the points 3, 4, 5 and 6 are
        // added and divided by 4. The sum is rounded to float after each addition, so changing its
        // type can change the last digits of the result.
        for (long i = a; i < b; ++i)
            sum = static_cast<float>(static_cast<double>(sum) + value(i));
        result = static_cast<double>(sum) / static_cast<double>(b - a);
        return true;
    }
    case STAT_MAX:
    case STAT_MIN: {
        // Starts from the first point rather than from zero, so that data wholly below or wholly
        // above zero gives a right extreme. As with the mean, point b is not looked at.
        float best = static_cast<float>(value(a));
        for (long i = a + 1; i < b; ++i) {
            const float v = static_cast<float>(value(i));
            best = statistic == STAT_MAX ? std::max(best, v) : std::min(best, v);
        }
        result = best;
        return true;
    }
    case STAT_V2_V1:
        // Right minus left after the ordering above, so the sign follows the data and not which
        // cursor was dragged where.
        result = value(b) - value(a);
        return true;
    default:
        result = 0;
        return true;
    }
}

// Refreshes the current value at each cursor move, using the statistic selected at that moment.
void CMultiPointCalDlg::OnCursorsChange(wxCommandEvent&)
{
    if (!m_display_channel)
        return;
    int mode = 0;
    int num_points = 0;
    std::vector<float> locations;
    m_trace_chart->GetCursorLocations(mode, locations, num_points);
    if (locations.size() < 2)
        return;
    CDisplayChannel* channel = m_display_channel;
    double result = 0;
    // The limit is the point count of the channel's display window, not the num_points the chart
    // returned. If Readout refuses the positions, the text keeps its last value.
    if (Readout(
            locations[0], locations[1], channel->Window().m_num_data_points, m_statistic_combo->GetSelection(),
            [channel](long i) { return channel->GetOfflineValueAtCursor(i); }, result))
        m_current_text->SetValue(wxString::Format("%f", result));
}

// The two texts are copied as they stand, even when empty or not numeric. CheckTableNumbers
// catches such a row later, at the fit or at OK.
void CMultiPointCalDlg::OnMpcalConvertButtonClick(wxCommandEvent&)
{
    m_table->AppendRows(1);
    const int row = m_table->GetNumberRows() - 1;
    m_table->SetCellValue(row, 0, m_current_text->GetValue());
    m_table->SetCellValue(row, 1, m_calibrated_text->GetValue());
    m_row_count = m_table->GetNumberRows();
}

void CMultiPointCalDlg::OnEqChanged(wxCommandEvent&)
{
    const bool polynomial = m_form_combo->GetSelection() == CMultiPointCalFit::FORM_POLYNOMIAL;
    m_order_label->Show(polynomial);
    m_order_spin->Show(polynomial);
    Layout();
}

void CMultiPointCalDlg::OnTableRightClickMenu(wxGridEvent& event)
{
    wxMenu menu;
    menu.Append(ID_MPCAL_DELETE_ROWS, _("Delete Selected Rows"));
    AppResources::ShowPopupMenu(this, menu, ScreenToClient(wxGetMousePosition()));
    event.Skip(false);
}

// Deletes one unbroken range that spans all selected blocks. With zero-based rows 1 to 2 and row 5
// selected, top is 1, bottom is 5 and height is 5; the question reads "Delete Rows 2 through 6?",
// and the rows between the blocks go too.
void CMultiPointCalDlg::DeleteSelectedRows(wxCommandEvent&)
{
    const wxGridBlocks blocks = m_table->GetSelectedBlocks();
    // -1 stands for no block seen yet. With nothing selected top stays -1, the height becomes 0
    // and no question is asked.
    int top = -1;
    int bottom = -1;
    for (const wxGridBlockCoords& block : blocks) {
        top = top < 0 ? block.GetTopRow() : std::min(top, block.GetTopRow());
        bottom = std::max(bottom, block.GetBottomRow());
    }
    const int height = top < 0 ? 0 : bottom - top + 1;
    if (height <= 0)
        return;
    const wxString question = wxString::Format(_("Delete Rows %d through %d?"), top + 1, top + height);
    if (!AskYesNo(_("Delete Rows"), question))
        return;
    m_table->DeleteRows(top, height);
    m_row_count = m_table->GetNumberRows();
}

// Runs the fit and shows as much as its outcome allows. With too few rows it ends without a
// message, and the shown results stay as they were.
void CMultiPointCalDlg::OnMpcalFitButtonClick(wxCommandEvent&)
{
    if (!CheckTableNumbers())
        return;
    const std::vector<std::pair<wxString, wxString>> rows = GetTableRows();
    m_row_count = static_cast<int>(rows.size());
    // The fit object takes the present equation in and hands its own back in the same member. The
    // dialog copies it only after the stopped case has returned, so a stopped fit leaves
    // m_equation_text as it was.
    m_fit.m_equation_text = m_equation_text;
    const CMultiPointCalFit::Outcome outcome =
        m_fit.Fit(rows, m_form_combo->GetSelection(), static_cast<double>(m_order_spin->GetValue()));
    if (outcome == CMultiPointCalFit::FIT_TOO_FEW_ROWS)
        return;
    // A negative value means that the fit set no order. This comes before the stopped case, so the
    // control shows the order also when the fit then stops.
    if (m_fit.m_order_set >= 0)
        m_order_spin->SetValue(m_fit.m_order_set);
    m_r_label->Show(m_fit.m_r_shown);
    if (outcome == CMultiPointCalFit::FIT_STOPPED) {
        if (m_fit.m_message_is_error)
            wxMessageBox(m_fit.m_message, _("Error Dialog"), wxOK | wxICON_ERROR, this);
        else
            wxMessageBox(m_fit.m_message, _("Message"), wxOK | wxICON_INFORMATION, this);
        // The R label may just have been shown or hidden, so the layout is needed on this way out
        // as well.
        Layout();
        return;
    }
    m_equation_text = m_fit.m_equation_text;
    if (!m_fit.m_r_text.empty())
        m_r_label->SetLabel(m_fit.m_r_text);
    // An outcome other than done can still reach this point. It has updated the equation and
    // perhaps the R text, but the chart, the shown equation and the error sum keep the previous
    // fit.
    if (outcome == CMultiPointCalFit::FIT_DONE)
        ShowFitResults();
    Layout();
}

// Copies the finished fit into members and draws it. Only valid after FIT_DONE, as it takes
// whatever m_fit holds.
void CMultiPointCalDlg::ShowFitResults()
{
    m_current_values = m_fit.m_x;
    m_calibrated_values = m_fit.m_y;
    m_fitted_values = m_fit.m_fitted;
    m_sse_label->SetLabel(m_fit.m_sse_text);
    m_equation_ctrl->SetValue(m_fit.m_display_text);
    m_data_points = MpcalChartPoints(m_fit.m_data_points);
    m_curve_points = MpcalChartPoints(m_fit.m_curve_points);
    m_empty_points.clear();
    // The series are pointers to member vectors, so they stay valid after this method returns.
    // Colours go by position: points black, the empty series light grey, the fitted curve blue.
    m_series = {&m_data_points, &m_empty_points, &m_curve_points};
    m_series_colours = {*wxBLACK, *wxLIGHT_GREY, *wxBLUE};
    m_xy_chart->UpdateData(m_series, m_series_colours, std::vector<int>());
}

// Builds a heading, one tab-separated line for each row, an empty line, and then the equation, R
// and error texts. The cells are written as typed, without a check that they are numbers.
wxString CMultiPointCalDlg::ExportText(const std::vector<std::pair<wxString, wxString>>& rows, const wxString& equation,
                                       const wxString& r_text, const wxString& sse_text)
{
    wxString text = _("Current Value") + "\t" + _("Calibrated Value") + "\n";
    for (const auto& row : rows)
        text += row.first + "\t" + row.second + "\n";
    text += "\n" + equation + "\n" + r_text + "\n" + sse_text + "\n";
    return text;
}

bool CMultiPointCalDlg::ExportTable(const wxString& path)
{
    // Binary mode keeps the line ends as a single newline on every platform.
    FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return false;
    const std::string bytes(
        ExportText(GetTableRows(), m_equation_ctrl->GetValue(), m_r_label->GetLabel(), m_sse_label->GetLabel())
            .utf8_str());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may reach the disk only then and a full disk may show up only
    // here.
    return std::fclose(file) == 0 && written;
}

// Saves the table as text or the dialog as a picture, depending on the chosen file type.
void CMultiPointCalDlg::OnMpcalExportButtonClick(wxCommandEvent&)
{
    // The file gets the extension of its format: an offered one typed selects the format,
    // any other is replaced.
    const CFileChooser::Answer answer = CFileChooser::Choose(
        this, CFileChooser::FileRequest(_("Choose a file"), wxT("ExportedData"),
                                        _("Text(*.txt)|*.txt|jpeg image(*.jpg)|*.jpg|png image(*.png)|*.png"),
                                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, CFileChooser::Extension::REPLACE));
    if (answer.result != wxID_OK)
        return;
    // The index follows the order of the offered types: 0 is text, 1 is jpeg, 2 is png. A value
    // outside that range is moved to the nearest of them.
    const int filter = std::clamp(answer.filter_index, 0, 2);
    const wxString& path = answer.path;
    bool done = false;
    if (filter <= 0) {
        done = ExportTable(path);
        if (done)
            wxMessageBox(_("File Exported."), _("Message"), wxOK | wxICON_INFORMATION, this);
    } else {
        // wxImage can save only in formats whose handler is registered, so the handlers are added
        // if either one is absent.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG) || !wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxInitAllImageHandlers();
        const wxImage image = GetScreenBitmap().ConvertToImage();
        done = image.IsOk() && image.SaveFile(path, filter == 1 ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG);
    }
    // A file that cannot be written must not look exported.
    if (!done)
        ShowError(ERROR_OPENING_FOR_WRITING);
}

// Refresh only marks the window for painting; Update carries the painting out at once. Without it
// the picture could be taken before the dialog has been redrawn.
wxBitmap CMultiPointCalDlg::GetScreenBitmap()
{
    Refresh();
    Update();
    return CWindowPicture::FromScreen(this);
}
