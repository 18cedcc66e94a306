#include "CPowerDlg.h"

#include "CCompChannelSettings.h"
#include "CPowerBandGrid.h"
#include "CStepSpin.h"
#include "CFnSetupTrace.h"
#include "CZvoBaseChart.h"
#include "ZvoThousandths.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CPowerDlg, CZvoDialog);

namespace {

// The lowest high cut-off the field offers.
constexpr double LOWEST_HIGH_CUTOFF = 0.001;

wxSpinCtrlDouble* CutoffSpin(wxWindow* parent, int id, const wxString& text, double initial)
{
    auto* spin =
        new wxSpinCtrlDouble(parent, id, text, wxDefaultPosition, wxSize(75, -1), wxSP_ARROW_KEYS, 0, 100, initial, 1);
    CStepSpin::FitWidth(spin);
    return spin;
}

} // namespace

CPowerDlg::CPowerDlg() = default;

CPowerDlg::CPowerDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                     long style)
{
    Create(parent, id, caption, pos, size, style);
}

const wxArrayString& CPowerDlg::TimeWindowStrings()
{
    static const wxArrayString strings = [] {
        wxArrayString texts;
        texts.Add(_("Corresponds to 0.1 s Window"));
        texts.Add(_("Corresponds to 1 s Window"));
        texts.Add(_("Corresponds to 10 s Window"));
        texts.Add(_("Corresponds to 100 s Window"));
        return texts;
    }();
    return strings;
}

void CPowerDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* grid = new wxFlexGridSizer(0, 4, 0, 0);
    grid->AddGrowableCol(2);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Frequency Resolution :"), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_RIGHT),
              0, wxALIGN_RIGHT | cell, 5);
    // Read-only: only the four resolutions the computation knows can be chosen.
    const wxString resolutions[CPowerBandGrid::NUM_RESOLUTIONS] = {_("10 Hz"), _("1 Hz"), _("0.1 Hz"), _("0.01 Hz")};
    m_resolution_combo = new wxComboBox(this, ID_POWER_FREQ_RESOLUTION_COMBOBOX, resolutions[1], wxDefaultPosition,
                                        wxDefaultSize, CPowerBandGrid::NUM_RESOLUTIONS, resolutions, wxCB_READONLY);
    m_resolution_combo->SetSelection(1);
    grid->Add(m_resolution_combo, 0, cell, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Low Cutoff"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
              wxALIGN_RIGHT | cell, 5);
    m_low_spin = CutoffSpin(this, ID_FILTER_LOW_FREQ_SPINCTRL, wxT("0"), 0);
    grid->Add(m_low_spin, 0, cell, 5);

    m_time_window_label = new wxStaticText(this, ID_POWER_TIME_WINDOW_LABEL, TimeWindowStrings()[1]);
    grid->Add(m_time_window_label, 0, cell, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE), 0,
              wxALIGN_CENTER_HORIZONTAL | cell, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("High Cutoff"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
              wxALIGN_RIGHT | cell, 5);
    m_high_spin = CutoffSpin(this, ID_FILTER_HIGH_FREQ_SPINCTRL, wxT("100"), 100);
    grid->Add(m_high_spin, 0, cell, 5);

    m_chart = new CZvoBaseChart(this, ID_POWER_GRAPH, wxDefaultPosition, wxSize(500, 100), wxBORDER_SUNKEN,
                                wxT("Power Graph"));
    top->Add(m_chart, 1, wxEXPAND | wxALL, 5);

    auto* axis = new wxBoxSizer(wxHORIZONTAL);
    top->Add(axis, 0, wxEXPAND, 0);
    axis->Add(new wxStaticText(this, wxID_STATIC, _("0"), wxDefaultPosition, wxDefaultSize, wxALIGN_LEFT), 1,
              wxALIGN_CENTER_VERTICAL, 0);
    m_middle_label = new wxStaticText(this, ID_POWER_MIDDLE_FREQ_LABEL, _("Static text"), wxDefaultPosition,
                                      wxDefaultSize, wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    axis->Add(m_middle_label, 1, wxALIGN_CENTER_VERTICAL, 0);
    m_max_label = new wxStaticText(this, ID_POWER_MAX_FREQ_LABEL, _("Static text"), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    axis->Add(m_max_label, 1, wxALIGN_CENTER_VERTICAL, 0);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Frequency")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

// ---- Filling.

void CPowerDlg::SetDialogParameters(CCompChannelSettings* record)
{
    m_chart->m_graph_style = 1;
    const double* p = record->m_parameters;
    m_low_cutoff = NearestThousandth(p[2]);
    m_high_cutoff = NearestThousandth(p[1]);
    m_max_frequency = 0.5 * p[0];
    m_resolution_index = CPowerBandGrid::ShownIndex(p[4]);
    m_resolution_combo->SetSelection(m_resolution_index);
    m_middle_label->SetLabel(wxString::Format(wxT("%.0f"), m_max_frequency * 0.5));
    m_max_label->SetLabel(wxString::Format(wxT("%.0f"), m_max_frequency));
    UpdateGraph();
    Refresh();
}

void CPowerDlg::UpdateGraph()
{
    const CPowerBandGrid grid(m_resolution_index);
    m_steps_per_hertz = static_cast<float>(grid.StepsPerHertz());
    grid.Apply(m_low_cutoff, m_high_cutoff);
    ShowCutoffs();
    m_time_window_label->SetLabel(TimeWindowStrings()[static_cast<size_t>(m_resolution_index)]);

    const int64_t n = CPowerBandGrid::PreviewPoint(m_max_frequency);
    const int64_t a = CPowerBandGrid::PreviewPoint(m_low_cutoff);
    const int64_t b = CPowerBandGrid::PreviewPoint(m_high_cutoff);
    FillPreview(n, a, b);
    m_chart->UpdateData(m_preview.data(), static_cast<int>(n), 1, nullptr);
    m_chart->SetCursors(static_cast<float>(a), static_cast<float>(b));
}

void CPowerDlg::ShowCutoffs()
{
    const double step = CPowerBandGrid(m_resolution_index).Step();
    const double top = std::max(m_max_frequency, 0.0);
    CStepSpin::SetRange(m_low_spin, 0, top, step);
    CStepSpin::SetRange(m_high_spin, LOWEST_HIGH_CUTOFF, std::max(top, LOWEST_HIGH_CUTOFF), step);
    CStepSpin::SetValue(m_low_spin, m_low_cutoff);
    CStepSpin::SetValue(m_high_spin, m_high_cutoff);
    CStepSpin::FitWidth(m_low_spin);
    CStepSpin::FitWidth(m_high_spin);
}

void CPowerDlg::FillPreview(int64_t n, int64_t a, int64_t b)
{
    // Each point is written once: at the top sampling speed the preview has ten million.
    const int64_t first = std::min(a, n);
    const int64_t end = std::clamp(b, first, n);
    m_preview.clear();
    m_preview.reserve(static_cast<size_t>(n));
    m_preview.insert(m_preview.end(), static_cast<size_t>(first), 0.0f);
    m_preview.insert(m_preview.end(), static_cast<size_t>(end - first), 1.0f);
    m_preview.insert(m_preview.end(), static_cast<size_t>(n - end), 0.0f);
}

// ---- Changes.

void CPowerDlg::OnPowerFreqResolutionComboboxSelected(wxCommandEvent&)
{
    const int selected = m_resolution_combo->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    m_resolution_index = selected;
    UpdateGraph();
}

void CPowerDlg::OnFilterLowFreqSpinctrlUpdated(wxSpinDoubleEvent&)
{
    m_low_cutoff = CStepSpin::Value(m_low_spin);
    m_high_cutoff = CStepSpin::Value(m_high_spin);
    UpdateGraph();
}

void CPowerDlg::OnFilterHighFreqSpinctrlUpdated(wxSpinDoubleEvent& event)
{
    OnFilterLowFreqSpinctrlUpdated(event);
}

void CPowerDlg::OnCursorsChange(wxCommandEvent&)
{
    const double per_hertz = CPowerBandGrid::PREVIEW_POINTS_PER_HERTZ;
    m_low_cutoff = NearestThousandth(m_chart->m_cursor_location[0] / per_hertz);
    m_high_cutoff = NearestThousandth(m_chart->m_cursor_location[1] / per_hertz);
    UpdateGraph();
}

// ---- Reading back.

void CPowerDlg::GetCompChSettingsFromDialog(CCompChannelSettings* record)
{
    double low = m_low_cutoff;
    double high = m_high_cutoff;
    // The computation takes its bins between 0 and half the sampling speed.
    CPowerBandGrid(m_resolution_index).Bound(low, high, m_max_frequency);
    double* p = record->m_parameters;
    p[2] = low;
    p[1] = high;
    const int selected = m_resolution_combo->GetSelection();
    p[4] = selected == wxNOT_FOUND ? m_resolution_index : selected;
    CFnSetupTrace::StoredParameters("CPowerDlg", *record);
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CPowerDlg, CZvoDialog)
    EVT_COMBOBOX(ID_POWER_FREQ_RESOLUTION_COMBOBOX, CPowerDlg::OnPowerFreqResolutionComboboxSelected)
    EVT_SPINCTRLDOUBLE(ID_FILTER_LOW_FREQ_SPINCTRL, CPowerDlg::OnFilterLowFreqSpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(ID_FILTER_HIGH_FREQ_SPINCTRL, CPowerDlg::OnFilterHighFreqSpinctrlUpdated)
    EVT_COMMAND(ID_POWER_GRAPH, wxEVT_ZVO_CHART_CURSORS_MOVE, CPowerDlg::OnCursorsChange)
wxEND_EVENT_TABLE()
