/*
 * Edits a filter's parameters on a working copy and previews the response that copy designs.
 * SetDialogParameters fills the controls, held cut-offs and copy, then draws; it needs the
 * controls from CreateControls. Field changes and cursor moves all end in UpdateGraph, which
 * writes the current values into the copy, raises the order if needed and redraws. The cut-offs
 * live in two members in Hz, set from the record, the fields or the cursors. In the parameter
 * array, index 0 is the sampling speed, 1 the high cut-off, 2 the low one, 3 the order and 4 the
 * window.
 */
#include "CFilterDlg.h"

#include "CFnSetupTrace.h"
#include "CFormGrid.h"
#include "CFrequencyAxis.h"
#include "CStepSpin.h"
#include "CZvoBaseChart.h"
#include "CZvoFilter.h"
#include "ZvoThousandths.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CFilterDlg, CZvoDialog);

namespace {

// The cut-offs are held to 0.001 Hz, and the fields show that much.
constexpr unsigned CUTOFF_DIGITS = 3;

// The list entry of a stored window; "Hamming Window(default)" for one without an entry.
int WindowOf(double stored)
{
    // Written as a negated range test so that NaN, which fails every comparison, also falls back
    // to entry 0 and never reaches the cast.
    if (!(stored >= 0 && stored < CFilterDlg::NUM_WINDOWS))
        return 0;
    return static_cast<int>(std::trunc(stored));
}

// The preview point of a frequency: its share of the Nyquist frequency times the points.
float PointOf(double hertz, int points, double nyquist)
{
    // Guards the division for a sampling speed of 0 and also catches NaN.
    if (!(nyquist > 0))
        return 0;
    // With 512 points and a Nyquist frequency of 500 Hz, 100 Hz gives 102.4 and so point 102.
    return static_cast<float>(std::trunc(hertz * points / nyquist));
}

} // namespace

CFilterDlg::CFilterDlg() = default;

CFilterDlg::CFilterDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                       long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CFilterDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    CFormGrid form(this, top, wxEXPAND | wxALL, 4);
    form.Sizer()->AddGrowableCol(2);
    form.AddLabel(_("Filter Window Function :"));
    const wxString windows[NUM_WINDOWS] = {_("Hamming Window(default)"), _("Rectangular Window"),
                                           _("Bartlett Window"),         _("Hanning Window "),
                                           _("Blackman Window"),         _("Blackman-Harris Window")};
    m_window_combo = new wxComboBox(this, ID_FILTER_TYPE_COMBOBOX, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    NUM_WINDOWS, windows, wxCB_READONLY);
    form.AddField(m_window_combo);
    // The limits and values given to the three spin fields here only last until
    // SetDialogParameters sets those of the channel.
    m_low_spin = form.AddRow(_("Low Cutoff (High Pass)"),
                             CStepSpin::CreateField(this, ID_FILTER_LOW_FREQ_SPINCTRL, wxT("0"), 0, 100000, 0));
    m_order_spin =
        form.AddRow(_("Filter Order ( odd number)"),
                    CStepSpin::CreateField(this, ID_FILTER_ORDER_SPINCTRL, wxT("101"), MIN_ORDER, MAX_ORDER, 101));
    m_high_spin = form.AddRow(_("High Cutoff (Low Pass)"),
                              CStepSpin::CreateField(this, ID_FILTER_HIGH_FREQ_SPINCTRL, wxT("100"), 0, 100000, 100));

    m_chart = new CZvoBaseChart(this, ID_FILTER_GRAPH, wxDefaultPosition, wxSize(600, 150), wxBORDER_SUNKEN);
    // Proportion 1 gives the chart the extra height when the dialog grows.
    top->Add(m_chart, 1, wxEXPAND | wxALL, 5);
    const auto axis =
        CFrequencyAxis::Add(this, top,
                            {{{ID_FILTER_LEFT_FREQ_LABEL, _("0"), wxALIGN_LEFT | wxST_NO_AUTORESIZE},
                              {ID_FILTER_MIDDLE_FREQ_LABEL, _("0"), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE},
                              {ID_FILTER_RIGHT_FREQ_LABEL, _("0"), wxALIGN_RIGHT | wxST_NO_AUTORESIZE}}});
    m_left_label = axis[0];
    m_middle_label = axis[1];
    m_right_label = axis[2];
    top->Add(new wxStaticText(this, wxID_STATIC, _("Frequences in Color are passed while those in white are blocked")),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

// ---- Filling.

void CFilterDlg::SetDialogParameters(CCompChannelSettings* record)
{
    m_chart->m_graph_style = 1;
    const double* p = record->m_parameters;
    m_low_freq = NearestThousandth(p[2]);
    m_high_freq = NearestThousandth(p[1]);
    m_nyquist_freq = p[0] * 0.5;
    // Keeps the upper limit from falling below the 0.001 that the high cut-off starts at, which
    // would turn its range round when the sampling speed is 0.
    const double top = std::max(m_nyquist_freq, 0.001);
    // Digits and ranges are set before the values, because a spin control fits a value to the
    // limits in force at that moment.
    m_low_spin->SetDigits(CUTOFF_DIGITS);
    m_low_spin->SetIncrement(10);
    m_low_spin->SetRange(0, top);
    m_high_spin->SetDigits(CUTOFF_DIGITS);
    m_high_spin->SetIncrement(0.01);
    m_high_spin->SetRange(0.001, top);
    m_order_spin->SetIncrement(2);
    m_order_spin->SetRange(MIN_ORDER, MAX_ORDER);
    CStepSpin::SetValue(m_low_spin, m_low_freq);
    CStepSpin::SetValue(m_high_spin, m_high_freq);
    CStepSpin::FitWidth(m_low_spin);
    CStepSpin::FitWidth(m_high_spin);
    m_window_combo->SetSelection(WindowOf(p[4]));
    CStepSpin::SetValue(m_order_spin, p[3]);
    m_left_label->SetLabel(wxT("0"));
    CFrequencyAxis::Show(m_middle_label, m_right_label, m_nyquist_freq);
    // The copy has to be taken before UpdateGraph, which overwrites parameters 1 to 4 but relies
    // on the sampling speed at index 0 from the record. Window and order must already be in their
    // controls, as they are read back from there.
    m_comp_settings = *record;
    UpdateGraph();
    Refresh();
}

int CFilterDlg::SelectedWindow() const
{
    const int selected = m_window_combo->GetSelection();
    // No selection counts as the first entry, the same fallback that WindowOf uses.
    return selected == wxNOT_FOUND ? 0 : selected;
}

double CFilterDlg::MinimumOrder(double speed, double low, double high)
{
    double minimum = 0;
    for (const double f : {low, high}) {
        // A cut-off of 0 asks for no taps and would divide by zero. At a speed of 1000 Hz,
        // cut-offs of 30 and 100 Hz give 34 (from 34.33) and 11, so the result is 34.
        if (f > 0)
            minimum = std::max(minimum, std::trunc(speed / f + 1));
    }
    return minimum;
}

void CFilterDlg::UpdateGraph()
{
    m_filter_response.clear();
    double* p = m_comp_settings.m_parameters;
    p[2] = m_low_freq;
    p[1] = m_high_freq;
    p[4] = SelectedWindow();
    p[3] = m_order_spin->GetValue();
    // Twice the Nyquist frequency is the sampling speed again.
    const double minimum = MinimumOrder(2 * m_nyquist_freq, m_low_freq, m_high_freq);
    // The order is only ever raised: a larger one chosen by the user stays. The copy takes the
    // minimum directly and the field is then set to show it.
    if (minimum > p[3]) {
        p[3] = minimum;
        CStepSpin::SetValue(m_order_spin, minimum);
    }
    const int n = DesignPreview();
    m_chart->UpdateData(m_filter_response.data(), n, 1, nullptr);
    // The cursors depend on the number of points just designed, so they are placed after the data.
    // An empty preview puts both at 0.
    m_chart->SetCursors(PointOf(m_low_freq, n, m_nyquist_freq), PointOf(m_high_freq, n, m_nyquist_freq));
}

// Fills m_filter_response by one of two routes, depending on the order in the copy. A negative
// result from the filter becomes 0, so the caller can use the return value as a point count.
int CFilterDlg::DesignPreview()
{
    const double* p = m_comp_settings.m_parameters;
    // The copy's order can exceed the field's MAX_ORDER, since UpdateGraph writes the minimum into
    // it unbounded: a cut-off of 0.001 Hz at 48000 Hz asks for about 48 million taps.
    if (p[3] <= MAX_PREVIEW_TAPS) {
        CZvoFilter filter(&m_comp_settings);
        return std::max(0, filter.imp_response(m_filter_response, -1));
    }
    // The order that a very low cut-off asks for is beyond what a preview can transform: the
    // same cut-offs with the most taps the preview designs.
    CZvoFilter filter;
    // Only this temporary filter gets the reduced tap count; the copy keeps the order that the
    // cut-offs ask for.
    filter.SetParameters(static_cast<float>(p[0]), static_cast<float>(p[2]), static_cast<float>(p[1]), MAX_PREVIEW_TAPS,
                         static_cast<int>(p[4]));
    return std::max(0, filter.imp_response(m_filter_response, -1));
}

// ---- Changes.

void CFilterDlg::OnFilterTypeComboboxSelected(wxCommandEvent&)
{
    UpdateGraph();
}

void CFilterDlg::OnFilterLowFreqSpinctrlUpdated(wxSpinDoubleEvent&)
{
    // Both cut-offs are read whichever field changed, which lets the handler of the high field
    // simply call this one.
    m_low_freq = NearestThousandth(m_low_spin->GetValue());
    m_high_freq = NearestThousandth(m_high_spin->GetValue());
    UpdateGraph();
}

void CFilterDlg::OnFilterOrderSpinctrlUpdated(wxSpinDoubleEvent&)
{
    UpdateGraph();
}

void CFilterDlg::OnFilterHighFreqSpinctrlUpdated(wxSpinDoubleEvent& event)
{
    OnFilterLowFreqSpinctrlUpdated(event);
}

void CFilterDlg::OnCursorsChange(wxCommandEvent&)
{
    const double n = static_cast<double>(m_filter_response.size());
    // Without a response there is no scale to turn a cursor position into a frequency.
    if (n <= 0)
        return;
    // The reverse of PointOf: point 102 of 512 at a Nyquist frequency of 500 Hz gives 99.609 Hz.
    // Frequencies set by cursor therefore move in steps of one preview point.
    m_low_freq = NearestThousandth(m_nyquist_freq * m_chart->m_cursor_location[0] / n);
    m_high_freq = NearestThousandth(m_nyquist_freq * m_chart->m_cursor_location[1] / n);
    // The fields have to follow the cursors, since the next change in either field reads both
    // cut-offs from them.
    CStepSpin::SetValue(m_low_spin, m_low_freq);
    CStepSpin::SetValue(m_high_spin, m_high_freq);
    UpdateGraph();
}

// ---- Reading back.

void CFilterDlg::GetCompChSettingsFromDialog(CCompChannelSettings* record)
{
    double* p = record->m_parameters;
    // The cut-offs come from the held members, which the field and cursor handlers keep up to
    // date. Index 0 is left as it is, because the dialog does not edit the sampling speed.
    p[2] = m_low_freq;
    p[1] = m_high_freq;
    p[4] = SelectedWindow();
    p[3] = m_order_spin->GetValue();
    CFnSetupTrace::StoredParameters("CFilterDlg", *record);
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CFilterDlg, CZvoDialog)
    EVT_COMBOBOX(ID_FILTER_TYPE_COMBOBOX, CFilterDlg::OnFilterTypeComboboxSelected)
    EVT_SPINCTRLDOUBLE(ID_FILTER_LOW_FREQ_SPINCTRL, CFilterDlg::OnFilterLowFreqSpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(ID_FILTER_ORDER_SPINCTRL, CFilterDlg::OnFilterOrderSpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(ID_FILTER_HIGH_FREQ_SPINCTRL, CFilterDlg::OnFilterHighFreqSpinctrlUpdated)
    EVT_COMMAND(ID_FILTER_GRAPH, wxEVT_ZVO_CHART_CURSORS_MOVE, CFilterDlg::OnCursorsChange)
wxEND_EVENT_TABLE()
