#include "CPowerDlg.h"

#include "CCompChannelSettings.h"
#include "CPowerBandGrid.h"
#include "CFnSetupTrace.h"
#include "CFormGrid.h"
#include "CFrequencyAxis.h"
#include "CStepSpin.h"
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

    CFormGrid form(this, top, wxEXPAND | wxALL, 4);
    form.Sizer()->AddGrowableCol(2);
    // The labels' texts stand at the right of their cells.
    const auto label = [&](const wxString& text) {
        form.AddField(new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                      CFormGrid::LABEL_FLAGS);
    };
    label(_("Frequency Resolution :"));
    // Read-only: only the four resolutions the computation knows can be chosen.
    const wxString resolutions[CPowerBandGrid::NUM_RESOLUTIONS] = {_("10 Hz"), _("1 Hz"), _("0.1 Hz"), _("0.01 Hz")};
    m_resolution_combo = new wxComboBox(this, ID_POWER_FREQ_RESOLUTION_COMBOBOX, resolutions[1], wxDefaultPosition,
                                        wxDefaultSize, CPowerBandGrid::NUM_RESOLUTIONS, resolutions, wxCB_READONLY);
    m_resolution_combo->SetSelection(1);
    form.AddField(m_resolution_combo);
    label(_("Low Cutoff"));
    m_low_spin = CStepSpin::CreateField(this, ID_FILTER_LOW_FREQ_SPINCTRL, wxT("0"), 0, 100, 0);
    form.AddField(m_low_spin);

    m_time_window_label = new wxStaticText(this, ID_POWER_TIME_WINDOW_LABEL, TimeWindowStrings()[1]);
    form.AddField(m_time_window_label);
    form.AddField(new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE),
                  wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL);
    label(_("High Cutoff"));
    m_high_spin = CStepSpin::CreateField(this, ID_FILTER_HIGH_FREQ_SPINCTRL, wxT("100"), 0, 100, 100);
    form.AddField(m_high_spin);

    m_chart = new CZvoBaseChart(this, ID_POWER_GRAPH, wxDefaultPosition, wxSize(500, 100), wxBORDER_SUNKEN,
                                wxT("Power Graph"));
    top->Add(m_chart, 1, wxEXPAND | wxALL, 5);
    const auto axis =
        CFrequencyAxis::Add(this, top,
                            {{{wxID_STATIC, _("0"), wxALIGN_LEFT},
                              {ID_POWER_MIDDLE_FREQ_LABEL, _("Static text"), wxALIGN_CENTRE | wxST_NO_AUTORESIZE},
                              {ID_POWER_MAX_FREQ_LABEL, _("Static text"), wxALIGN_RIGHT | wxST_NO_AUTORESIZE}}});
    m_middle_label = axis[1];
    m_max_label = axis[2];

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
    CFrequencyAxis::Show(m_middle_label, m_max_label, m_max_frequency);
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
