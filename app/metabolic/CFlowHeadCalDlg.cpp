/*
 * Calibrates a flow head from the recorded strokes between two cursors. Picking a channel finds it
 * in the document, shows it in the flow chart and sets the cursors; the calibrate button gathers
 * these and the spin values into one input for CFlowHeadCalibration::Run. Its result stays in
 * m_result, from which the calibration chart is drawn and, after a successful run, the file is
 * written. SetDialogParameters has to come first, as it supplies the document and the sampling
 * speed.
 */
#include "CFlowHeadCalDlg.h"

#include "CAxisPanel.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CFlowCalFile.h"
#include "CFileChooser.h"
#include "CPlxDocument.h"
#include "CSourceChannelList.h"
#include "CStepSpin.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"
#include "ZvoErrorCodes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CFlowHeadCalDlg, CZvoDialog);

wxBEGIN_EVENT_TABLE(CFlowHeadCalDlg, CZvoDialog) EVT_BUTTON(ID_CALIBRATE, CFlowHeadCalDlg::OnCalibrateFlowHead)
    EVT_COMBOBOX(ID_FLOW_CHANNEL, CFlowHeadCalDlg::OnFlowChannelChanged) wxEND_EVENT_TABLE()

        namespace
{

    const wxString AXIS_FORMAT = wxT("%4.2f");

    // Serves both for the baseline's seconds and for the syringe's liters: 0 to 100 in steps of 1.
    // The starting 5 is replaced by SetDialogParameters.
    wxSpinCtrlDouble* LitreSpin(wxWindow * parent, wxWindowID id)
    {
        auto* spin = new wxSpinCtrlDouble(parent, id, wxT("5"), wxDefaultPosition, wxSize(75, -1), wxSP_ARROW_KEYS, 0,
                                          100, 5, 1);
        CStepSpin::SetRange(spin, 0, 100, 1);
        CStepSpin::FitWidth(spin);
        return spin;
    }

} // namespace

CFlowHeadCalDlg::CFlowHeadCalDlg()
{
    Init();
}

// Init nulls the control pointers, so it must not run after Create.
CFlowHeadCalDlg::CFlowHeadCalDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CFlowHeadCalDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    if (!CreateUnfitted(parent, id, caption, pos, size, style))
        return false;
    Centre();
    return true;
}

// Only the control pointers are reset here. The document, the channel and the last result have
// their initial values in the class.
void CFlowHeadCalDlg::Init()
{
    m_flow_chart = nullptr;
    m_channel_choice = nullptr;
    m_baseline_spin = nullptr;
    m_volume_spin = nullptr;
    m_vertical_axis = nullptr;
    m_cal_chart = nullptr;
    m_horizontal_axis = nullptr;
}

void CFlowHeadCalDlg::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_flow_chart = new CZvoBaseChart(this, ID_FLOW_CHART, wxDefaultPosition, wxSize(-1, 150), wxSUNKEN_BORDER);
    column->Add(m_flow_chart, 0, wxGROW | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 1, wxGROW | wxALL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 1, wxGROW | wxALL, 5);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    // The cells fill row by row, three to a row, so the order of the Add calls is the layout.
    auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
    left->Add(grid, 0, wxALIGN_LEFT | wxALL, 0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Flow Channel")), 0, centred, 5);
    m_channel_choice = new wxComboBox(this, ID_FLOW_CHANNEL, _("Channel 1"), wxDefaultPosition, wxDefaultSize, 0,
                                      nullptr, wxCB_READONLY);
    grid->Add(m_channel_choice, 0, centred, 5);
    // Fills the third cell of the first row; without it the baseline label would move up beside
    // the channel list.
    grid->Add(new wxStaticText(this, wxID_STATIC, wxT(" ")), 0, centred, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Baseline: Use first")), 0, centred, 5);
    m_baseline_spin = LitreSpin(this, ID_BASELINE_SPIN);
    grid->Add(m_baseline_spin, 0, centred, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("seconds as zero")), 0, centred, 5);

    auto* calibrate_row = new wxBoxSizer(wxHORIZONTAL);
    left->Add(calibrate_row, 0, wxALIGN_LEFT | wxALL, 5);
    calibrate_row->Add(new wxButton(this, ID_CALIBRATE, _("Calibrate difference between cursors to")), 0, centred, 5);
    m_volume_spin = LitreSpin(this, ID_VOLUME_SPIN);
    calibrate_row->Add(m_volume_spin, 0, centred, 5);
    calibrate_row->Add(new wxStaticText(this, wxID_STATIC, _("Liters")), 0, centred, 5);

    // Vertical axis and chart above, corner and horizontal axis below. The axis panels share the
    // chart's 300 pixels, and the 50 by 50 corner keeps the horizontal axis under the chart.
    auto* right = new wxFlexGridSizer(2, 2, 0, 0);
    row->Add(right, 0, wxALIGN_TOP | wxALL, 0);
    m_vertical_axis = new CAxisPanel(this, ID_VERTICAL_AXIS, wxDefaultPosition, wxSize(50, 300));
    right->Add(m_vertical_axis, 0, wxALL, 0);
    m_cal_chart = new CXYDataChart(this, ID_CAL_CHART, wxDefaultPosition, wxSize(300, 300));
    right->Add(m_cal_chart, 0, wxALL, 0);
    right->Add(new wxPanel(this, ID_CORNER, wxDefaultPosition, wxSize(50, 50)), 0, wxALL, 0);
    m_horizontal_axis = new CAxisPanel(this, ID_HORIZONTAL_AXIS, wxDefaultPosition, wxSize(300, 50));
    right->Add(m_horizontal_axis, 0, wxALL, 0);
    // The chart gets its axis panels only here, once both exist.
    m_cal_chart->m_x_axis_panel = m_horizontal_axis;
    m_cal_chart->m_y_axis_panel = m_vertical_axis;

    AddOkCancelRow(column, wxALIGN_RIGHT | wxALL);
}

// ---- Filling.

void CFlowHeadCalDlg::SetDialogParameters(CPlxDocument* document)
{
    // Without a document the sampling speed is 0, the channel list is empty and the flow chart is
    // hidden, and the calibrate button then does nothing.
    m_document = document;
    m_sampling_speed = document ? static_cast<double>(document->GetSamplingSpeed()) : 0;
    m_channel_choice->Clear();
    if (document) {
        std::map<int, wxString> titles;
        document->GetChTitlesMap(titles);
        // The map is ordered by mapped index, and so is the list. Each entry carries its index,
        // from which FlowChannelChanged finds the channel again.
        for (const auto& [mapped, title] : titles)
            CSourceChannelList::Append(m_channel_choice, title, mapped);
    }
    if (m_channel_choice->GetCount() > 0)
        m_channel_choice->SetSelection(0);
    CStepSpin::SetValue(m_baseline_spin, 10);
    CStepSpin::SetValue(m_volume_spin, 3);
    // Selecting the first entry from code sends no event, so the channel is taken over here. This
    // needs m_document and the filled list.
    FlowChannelChanged();
    ResetCalibrationChart();
    m_cal_chart->SetNumCursors(0, false, 1, false);
}

// Draws a level line at half height until a run has given a curve. The vertical axis shows the
// range held in m_axis_bottom and m_axis_top, 0.05 to 0.1 before the first run.
void CFlowHeadCalDlg::ResetCalibrationChart()
{
    m_measured_series = {wxPoint2DDouble(0, 0.5), wxPoint2DDouble(1, 0.5)};
    m_fitted_series.clear();
    m_series = {&m_measured_series};
    m_colours = {*wxBLACK};
    m_styles = {0};
    m_cal_chart->UpdateData(m_series, m_colours, m_styles);
    m_vertical_axis->SetTitleAndScaling(_("FlowHead Calibration Curve x100"), m_axis_top, m_axis_bottom, AXIS_VERTICAL,
                                        5, false, AXIS_FORMAT, *wxBLACK);
    m_horizontal_axis->SetTitleAndScaling(_("Flow"), 1, 0, AXIS_HORIZONTAL, 5, false, AXIS_FORMAT, *wxBLACK);
}

// Makes the selected entry the channel to calibrate. Without a selection, a document or a matching
// channel, m_channel is null and the number of points 0, and OnCalibrateFlowHead relies on that
// null.
void CFlowHeadCalDlg::FlowChannelChanged()
{
    const int selected = m_channel_choice->GetSelection();
    m_mapped_index = selected == wxNOT_FOUND ? -1 : CSourceChannelList::MappedIndexAt(m_channel_choice, selected);
    m_channel =
        m_document && selected != wxNOT_FOUND ? m_document->FindDsplChannelByMappedIndex(m_mapped_index) : nullptr;
    if (m_channel) {
        m_flow_chart->Show();
        m_flow_chart->SetNumCursors(2, false, 1, false);
        m_flow_chart->SetDsplChannelAndMarker(m_channel, nullptr);
        m_num_points = m_channel->Window().m_num_data_points;
        // The cursors start 2% in from either end: with 5000 points they stand at 100 and 4900.
        // Integer division puts both at 0 for a single point.
        m_flow_chart->SetCursors(static_cast<float>(m_num_points / 50), static_cast<float>(49 * m_num_points / 50));
    } else {
        m_flow_chart->Hide();
        m_num_points = 0;
    }
    Layout();
}

void CFlowHeadCalDlg::OnFlowChannelChanged(wxCommandEvent&)
{
    FlowChannelChanged();
}

// ---- Calibrating.

void CFlowHeadCalDlg::OnCalibrateFlowHead(wxCommandEvent&)
{
    // No channel means no run: the last result, its status and the chart stay as they are.
    if (!m_channel)
        return;
    CFlowHeadCalInput input;
    CDisplayChannel* channel = m_channel;
    // The calibration reads its samples through this function, by cursor position in the displayed
    // window, so num_points has to be the same window's count.
    input.value = [channel](long i) { return channel->GetOfflineValueAtCursor(i); };
    input.num_points = m_num_points;
    int mode = 1;
    int points = 0;
    std::vector<float> cursors;
    m_flow_chart->GetCursorLocations(mode, cursors, points);
    // A cursor the chart does not report counts as position 0.
    input.cursor1 = cursors.size() > 0 ? cursors[0] : 0;
    input.cursor2 = cursors.size() > 1 ? cursors[1] : 0;
    input.sampling_speed = m_sampling_speed;
    input.baseline_time = CStepSpin::Value(m_baseline_spin);
    input.syringe_volume = CStepSpin::Value(m_volume_spin);
    // A channel without unit settings is taken with a slope of 1.
    input.slope = m_channel->m_units_settings ? m_channel->m_units_settings->m_slope : 1.0;
    input.model = m_document ? m_document->DataModule().GetDeviceModelNumber() : 0;
    m_status = CFlowHeadCalibration::Run(input, m_result);
    m_table_length = CFlowHeadCalibration::BINS;
    // The chart is redrawn before the outcome is looked at, so a failed run shows its tables too,
    // and the user sees the curve before being asked for a file.
    RedrawCalibrationChart();
    if (m_status == CFlowHeadCalibration::Status::CALIBRATED)
        SaveCalCurve();
    else
        ReportUnusable();
}

// Bottom and top are written only on success; on false they keep their values, which
// RedrawCalibrationChart depends on. Measured factors of 0.0006 and 0.0010 become 0.06 and 0.10,
// which gives a bottom of 0.06 and a top of 0.10 + 0.2 × 0.04 = 0.108.
bool CFlowHeadCalDlg::FactorRange(double& bottom, double& top) const
{
    bool filled = false;
    double high = 0;
    double low = 0;
    // Bin 0 is left out of the range, although it is drawn.
    for (size_t k = 1; k < m_result.counts.size() && k < m_result.measured.size(); ++k) {
        if (!(m_result.counts[k] > 0))
            continue;
        const double factor = 100 * m_result.measured[k];
        high = filled ? std::max(high, factor) : factor;
        low = filled ? std::min(low, factor) : factor;
        filled = true;
    }
    // Equal factors would make a range of zero height, and the chart's scaling divides by that
    // height.
    if (!filled || !(high > low))
        return false;
    bottom = low;
    top = high + 0.2 * (high - low);
    return true;
}

void CFlowHeadCalDlg::RedrawCalibrationChart()
{
    // A run that filled no bin (or only bins of one factor) has no range of its own: the
    // chart keeps the last one it could show.
    FactorRange(m_axis_bottom, m_axis_top);
    const double w = m_result.step;
    // Stays above 0, since the range starts as 0.05 to 0.1 and FactorRange replaces it only by one
    // whose top exceeds its bottom.
    const double span = m_axis_top - m_axis_bottom;
    m_measured_series.clear();
    m_fitted_series.clear();
    for (size_t k = 0; k < m_result.measured.size() && k < m_result.fitted.size(); ++k) {
        // Bin k lands at k / BINS, so the curve runs from 0 to just under 1 whatever the step; the
        // step matters only for the axis scale below.
        const double x = (static_cast<double>(k) * w) / (CFlowHeadCalibration::BINS * w);
        // Scaled so that the axis bottom is 0 and its top 1: with a range of 0.06 to 0.108, a
        // measured factor of 0.00084 becomes 0.084 and lands at 0.5. The fitted curve uses the
        // same scale but has no part in choosing the range, so it may leave it.
        m_measured_series.emplace_back(x, (100 * m_result.measured[k] - m_axis_bottom) / span);
        m_fitted_series.emplace_back(x, (100 * m_result.fitted[k] - m_axis_bottom) / span);
    }
    // The chart is handed pointers to the member vectors, which outlive this call as local ones
    // would not.
    m_series = {&m_measured_series, &m_fitted_series};
    m_colours = {*wxBLACK, *wxBLUE};
    m_styles = {0, 2};
    m_cal_chart->UpdateData(m_series, m_colours, m_styles);
    m_vertical_axis->SetTitleAndScaling(_("FlowHead Calibration Curve x100"), m_axis_top, m_axis_bottom, AXIS_VERTICAL,
                                        5, false, AXIS_FORMAT, *wxBLACK);
    m_horizontal_axis->SetTitleAndScaling(_("Flow"), CFlowHeadCalibration::BINS * w, 0, AXIS_HORIZONTAL, 5, false,
                                          AXIS_FORMAT, *wxBLACK);
    m_cal_chart->SetNumCursors(0, false, 1, false);
}

void CFlowHeadCalDlg::ReportUnusable() const
{
    wxString why;
    // Called only when the status is not CALIBRATED; whatever has no text of its own gets the
    // general one.
    switch (m_status) {
    case CFlowHeadCalibration::Status::NO_STROKE:
        why = _("No syringe stroke was found between the cursors.\nPlace the cursors around the strokes and "
                "calibrate again.");
        break;
    case CFlowHeadCalibration::Status::NO_ACCEPTED:
        why = _("No stroke between the cursors came close enough to the syringe volume.\nCheck the volume and the "
                "strokes and calibrate again.");
        break;
    default:
        why = _("No calibration curve could be fitted to the strokes between the cursors.");
        break;
    }
    // The message box wants a non-const parent, hence the cast; the dialog's own members are not
    // changed.
    wxMessageBox(why + wxT("\n") + _("No calibration file is offered."), _("FlowHead Calibration"),
                 wxOK | wxICON_WARNING, const_cast<CFlowHeadCalDlg*>(this));
}

// ---- Saving.

bool CFlowHeadCalDlg::SaveCalCurve()
{
    // False covers a cancelled choice, a refused replacement and a failed write. The result is
    // left untouched in each case, so the same curve can be offered again.
    CFileChooser::Request request;
    request.message = _("Choose a file");
    request.file_name = _("FlowHeadCalibration.zvofcd");
    request.wildcard = _("FlowHead Calibration file (*.zvofcd)|*.zvofcd");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    // The file's own extension is given below, and asked about there.
    request.extension = CFileChooser::Extension::KEEP;
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result != wxID_OK)
        return false;
    const wxString chosen = answer.path;
    // From here on only this path counts, for the question, the writing and the error message.
    const wxString path = CFlowCalFile::WithExtension(chosen);
    // The file dialog asked about the name chosen, not about the one the file gets.
    if (path != chosen && wxFileName::FileExists(path) &&
        !AskYesNo(_("FlowHead Calibration"),
                  wxString::Format(_("%s already exists.\nDo you want to replace it?"), path)))
        return false;
    CFlowCalData data;
    data.step = m_result.step;
    const size_t length = static_cast<size_t>(m_table_length);
    // The file's conductance is the fitted curve, with the measured one stored beside it. The
    // minimum keeps the copy inside the vector: a length of 100 with 80 values copies 80.
    data.conductance.assign(m_result.fitted.begin(),
                            m_result.fitted.begin() + std::min(length, m_result.fitted.size()));
    data.measured.assign(m_result.measured.begin(),
                         m_result.measured.begin() + std::min(length, m_result.measured.size()));
    data.coefficients = m_result.coefficients;
    int code = 0;
    {
        // The inner block ends the busy cursor before an error message can appear.
        wxBusyCursor busy;
        code = CFlowCalFile::Write(path, data);
    }
    // Any code but 0 is a failed write, and the message names the path that was tried.
    if (code != 0) {
        wxMessageBox(wxString::Format(_("%s could not be written: the calibration is not saved."), path),
                     _("Error Dialog"), wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}
