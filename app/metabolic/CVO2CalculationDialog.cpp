/*
 * Builds the set-up window of one computed gas channel, fills it from that channel's record and
 * writes the choices back. Once the controls exist, SetDialogParameters keeps the record and the
 * document, fills the lists and calls GasChChanged, which takes the gas channel's display range
 * and sets the fields, the chart and its cursors. From then on fields and cursors follow each
 * other: a moved cursor rewrites the fields, an edited field moves the cursors. The two sides meet
 * in percent of the range held in m_range, and absolute mode converts to or from it. GetSettings
 * finally stores the fields.
 */
#include "CVO2CalculationDialog.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CSourceChannelList.h"
#include "CStepSpin.h"
#include "CTraceLog.h"
#include "CZvoBaseChart.h"

#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "pictures/threshold.xpm"

wxIMPLEMENT_DYNAMIC_CLASS(CVO2CalculationDialog, CChannelSetupDialog);

// The threshold and tolerance fields share one handler because a change of either moves both
// cursors. Weight and inhaled concentration need no entry, as nothing reads them before
// GetSettings.
wxBEGIN_EVENT_TABLE(CVO2CalculationDialog, CChannelSetupDialog)
    EVT_CHOICE(ID_GAS_CHOICE, CVO2CalculationDialog::OnGasComboboxSelected)
        EVT_CHOICE(ID_VOLUME_CHOICE, CVO2CalculationDialog::OnVolumeComboboxSelected)
            EVT_RADIOBUTTON(ID_PERCENT_RADIO, CVO2CalculationDialog::OnFnprefPeriodicPercentRadiobuttonSelected)
                EVT_RADIOBUTTON(ID_ABSOLUTE_RADIO, CVO2CalculationDialog::OnFnprefPeriodicAbsValueRadiobuttonSelected)
                    EVT_COMMAND(ID_PREVIEW_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CVO2CalculationDialog::OnCursorsChange)
                        EVT_SPINCTRLDOUBLE(ID_THRESHOLD_SPIN, CVO2CalculationDialog::OnSpinctrlUpdated)
                            EVT_SPINCTRLDOUBLE(ID_TOLERANCE_SPIN, CVO2CalculationDialog::OnSpinctrlUpdated)
                                wxEND_EVENT_TABLE()

                                    namespace
{

    // Only marked for translation here, since no language is loaded yet when constants are
    // initialised; wxGetTranslation looks the text up at each use.
    const char* const PERCENT_UNITS = wxTRANSLATE("Percentage of data viewed in graph");
    constexpr double THRESHOLD_PERCENT_STEP = 0.01;
    constexpr double TOLERANCE_PERCENT_STEP = 0.001;
    // Without a scale to take them from, absolute levels keep any value the record holds.
    constexpr double UNSCALED_LIMIT = 1e9;
    constexpr double UNSCALED_STEP = 0.001;

    // Range, value and width go through CStepSpin once more after construction, the same helper
    // with which the dialog later reads and changes these fields. The range goes in before the
    // value, so that the value is judged against its own limits.
    wxSpinCtrlDouble* NumberSpin(wxWindow * parent, wxWindowID id, double minimum, double maximum, double initial,
                                 double step, int width)
    {
        auto* spin = new wxSpinCtrlDouble(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                          wxSP_ARROW_KEYS, minimum, maximum, initial, step);
        CStepSpin::SetRange(spin, minimum, maximum, step);
        CStepSpin::SetValue(spin, initial);
        CStepSpin::FitWidth(spin, width);
        return spin;
    }

} // namespace

// The run-time class information of wxWidgets needs a default constructor. It makes no controls,
// so the control pointers stay null and the filling methods must not be called yet.
CVO2CalculationDialog::CVO2CalculationDialog() = default;

CVO2CalculationDialog::CVO2CalculationDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    // Called from this constructor's own body, where virtual calls already reach this class, so
    // the CreateControls below is the one that runs. From a base class constructor it would not be
    // found.
    Create(parent, id, caption, pos, size, style);
}

void CVO2CalculationDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    // The cells fill row by row, three to a row: label, control, unit. Rows without a unit need a
    // spacer in the third cell, or the following controls would all move up by one cell.
    auto* grid = new wxFlexGridSizer(4, 3, 0, 0);
    column->Add(grid, 0, wxALIGN_LEFT | wxALL, 5);
    m_gas_label = new wxStaticText(this, wxID_STATIC, _("Oxygen Channel"));
    grid->Add(m_gas_label, 0, centred, 5);
    m_gas_choice = new wxChoice(this, ID_GAS_CHOICE);
    grid->Add(m_gas_choice, 0, centred, 5);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Volume Channel")), 0, centred, 5);
    m_volume_choice = new wxChoice(this, ID_VOLUME_CHOICE);
    grid->Add(m_volume_choice, 0, centred, 5);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Weight")), 0, centred, 5);
    m_weight_spin = NumberSpin(this, ID_WEIGHT_SPIN, 1, 650, 100, 1, 75);
    grid->Add(m_weight_spin, 0, centred, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Kg")), 0, centred, 5);
    m_inhaled_label = new wxStaticText(this, wxID_STATIC, _("O2 Conc. in Inhaled Air"));
    grid->Add(m_inhaled_label, 0, centred, 5);
    // Hundredths, so that 20.93 % oxygen and 0.04 % carbon dioxide are held as typed.
    m_inhaled_spin = NumberSpin(this, ID_INHALED_SPIN, 0, 30, 21, 0.01, 75);
    grid->Add(m_inhaled_spin, 0, centred, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("%")), 0, centred, 5);

    auto* mode = new wxBoxSizer(wxHORIZONTAL);
    column->Add(mode, 0, wxALIGN_LEFT | wxALL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    mode->Add(left, 0, wxALIGN_TOP | wxALL, 5);
    // wxRB_GROUP opens the group and the absolute button, created next without that flag, joins
    // it. Selecting one therefore clears the other, on which the mode tests of m_percent_radio
    // alone depend.
    m_percent_radio = new wxRadioButton(this, ID_PERCENT_RADIO, _("Use percentage of Max and Mean"), wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
    m_percent_radio->SetValue(true);
    left->Add(m_percent_radio, 0, wxALIGN_LEFT | wxALL, 5);
    m_absolute_radio = new wxRadioButton(this, ID_ABSOLUTE_RADIO, _("Use absolute values"));
    left->Add(m_absolute_radio, 0, wxALIGN_LEFT | wxALL, 5);
    auto* levels = new wxFlexGridSizer(2, 3, 0, 0);
    left->Add(levels, 0, wxALIGN_LEFT | wxALL, 0);
    levels->Add(new wxStaticText(this, wxID_STATIC, _("Threshold")), 0, centred, 5);
    m_threshold_spin = NumberSpin(this, ID_THRESHOLD_SPIN, 0, 100, 50, THRESHOLD_PERCENT_STEP, 75);
    levels->Add(m_threshold_spin, 0, centred, 5);
    m_threshold_units = new wxStaticText(this, wxID_STATIC, wxGetTranslation(PERCENT_UNITS));
    levels->Add(m_threshold_units, 0, centred, 5);
    levels->Add(new wxStaticText(this, wxID_STATIC, _("Tolerance")), 0, centred, 5);
    m_tolerance_spin = NumberSpin(this, ID_TOLERANCE_SPIN, 0, 100, 2, TOLERANCE_PERCENT_STEP, 75);
    levels->Add(m_tolerance_spin, 0, centred, 5);
    m_tolerance_units = new wxStaticText(this, wxID_STATIC, wxGetTranslation(PERCENT_UNITS));
    levels->Add(m_tolerance_units, 0, centred, 5);
    mode->Add(new wxStaticBitmap(this, wxID_STATIC, wxBitmap(threshold_xpm), wxDefaultPosition, wxSize(172, 139)), 0,
              wxALIGN_TOP | wxALL, 5);

    m_chart = new CZvoBaseChart(this, ID_PREVIEW_CHART, wxDefaultPosition, wxSize(500, 100), wxSUNKEN_BORDER);
    // The chart is the only item of the column with a stretch factor, so it takes the extra height
    // when the window grows.
    column->Add(m_chart, 1, wxGROW | wxALL, 5);
    AddOkCancelRow(column, wxALIGN_RIGHT | wxALL);
}

// ---- Filling.

void CVO2CalculationDialog::SetDialogParameters(CPlxDocument* document, CAcquisitionSettings* settings, int index)
{
    m_document = document;
    // This points at the caller's record rather than a copy, so the settings must outlive the
    // dialog's use of it.
    m_record = &SetUpChannel(*settings, index);
    std::map<int, wxString> titles;
    settings->GetChTitlesMap(titles);
    // The mapped index of this computed channel itself, handed to both lists as the bound for the
    // sources they offer.
    const int below = CAcquisitionSettings::FIRST_COMPUTED_INDEX + index;
    CSourceChannelList::Offer(m_gas_choice, m_record->m_source_channels[0], titles, below);
    CSourceChannelList::Offer(m_volume_choice, m_record->m_source_channels[1], titles, below);
    // Subtype 4 is the carbon dioxide channel and 3 the oxygen channel. Other subtypes keep the
    // oxygen labels given in CreateControls.
    if (m_record->m_subtype == 4) {
        m_gas_label->SetLabel(_("Carbon Dioxide Channel"));
        m_inhaled_label->SetLabel(_("CO2 Conc. in Inhaled Air"));
    } else if (m_record->m_subtype == 3) {
        m_gas_label->SetLabel(_("Oxygen Channel"));
        m_inhaled_label->SetLabel(_("O2 Conc. in Inhaled Air"));
    }
    const std::vector<double>& extra = m_record->m_extra_parameters;
    // Weight comes first, inhaled concentration second. With fewer than two values the fields keep
    // their starting values of 100 kg and 21 %.
    if (extra.size() >= 2) {
        CStepSpin::SetValue(m_weight_spin, extra[0]);
        CStepSpin::SetValue(m_inhaled_spin, extra[1]);
    }
    // Needs the document, the record and the filled gas list from above.
    GasChChanged();
    // Sized only now, because the labels may have changed length and a hidden chart takes no room
    // in the sizer.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Refresh();
}

void CVO2CalculationDialog::GasChChanged()
{
    int mapped = m_record ? m_record->m_source_channels[0] : 0;
    CSourceChannelList::ReadSelected(m_gas_choice, mapped);
    CDisplayChannel* channel = m_document ? m_document->FindDsplChannelByMappedIndex(mapped) : nullptr;
    m_units = channel ? channel->m_units : wxString();
    // Without a display channel both ends become 0. That range has no height and so is not usable,
    // which keeps later conversions from working with the previous channel's scale.
    m_range.top = channel ? static_cast<float>(channel->GetYMax()) : 0.0F;
    m_range.bottom = channel ? static_cast<float>(channel->GetYMin()) : 0.0F;
    const bool shown = channel && m_range.Usable();
    m_chart->Show(shown);
    if (shown) {
        m_chart->SetNumCursors(2, false, 2, false);
        m_chart->SetDsplChannelAndMarker(channel, nullptr);
    }
    if (!m_record)
        return;
    // p[1] is the upper level and p[2] the lower one, in channel units; p[3] and p[4] are
    // threshold and tolerance in percent. A negative p[3] marks a record set in absolute values.
    double* p = m_record->m_parameters;
    if (p[3] < 0) {
        // The absolute limits must be in place before the values are set. Levels of 6 and 4 show
        // as threshold 5 and tolerance 2, and GetSettings turns these back into 6 and 4.
        ShowAbsoluteFields();
        CStepSpin::SetValue(m_threshold_spin, (p[1] + p[2]) / 2);
        CStepSpin::SetValue(m_tolerance_spin, p[1] - p[2]);
        m_absolute_radio->SetValue(true);
        // PercentValues asks the radio buttons which unit the fields hold, so it may run only
        // after the absolute button is set. Otherwise channel units would be taken for
        // percentages.
        double threshold = 0;
        double tolerance = 0;
        if (shown && PercentValues(threshold, tolerance))
            PlaceCursors(threshold, tolerance);
    } else {
        ShowPercentFields();
        CStepSpin::SetValue(m_threshold_spin, p[3]);
        CStepSpin::SetValue(m_tolerance_spin, p[4]);
        m_percent_radio->SetValue(true);
        if (m_range.Usable())
            m_range.LevelsSingle(p[3], p[4], p[1], p[2]);
        if (shown)
            PlaceCursors(p[3], p[4]);
    }
    // The chart may have appeared or vanished and the unit labels may have changed width.
    Layout();
}

void CVO2CalculationDialog::ShowPercentFields()
{
    CStepSpin::SetRange(m_threshold_spin, 0, 100, THRESHOLD_PERCENT_STEP);
    CStepSpin::SetRange(m_tolerance_spin, 0, 100, TOLERANCE_PERCENT_STEP);
    m_threshold_units->SetLabel(wxGetTranslation(PERCENT_UNITS));
    m_tolerance_units->SetLabel(wxGetTranslation(PERCENT_UNITS));
}

void CVO2CalculationDialog::ShowAbsoluteFields()
{
    double low = -UNSCALED_LIMIT;
    double high = UNSCALED_LIMIT;
    double step = UNSCALED_STEP;
    // The scale may be upside down, with the bottom above the top, so the limits are sorted first.
    // The step is a thousandth of the height: a scale from 0 to 20 gives steps of 0.02.
    if (m_range.Usable()) {
        low = std::min(m_range.bottom, m_range.top);
        high = std::max(m_range.bottom, m_range.top);
        step = (high - low) / 1000;
    }
    CStepSpin::SetRange(m_threshold_spin, low, high, step);
    CStepSpin::SetRange(m_tolerance_spin, low, high, step);
    m_threshold_units->SetLabel(m_units);
    m_tolerance_units->SetLabel(m_units);
}

// The first cursor goes to the upper edge of the band and the second to the lower one. Threshold
// 50 with tolerance 2 puts them at 51 and 49 percent, which ChartLevel converts for the chart.
void CVO2CalculationDialog::PlaceCursors(double threshold_percent, double tolerance_percent)
{
    m_chart->SetCursors(
        static_cast<float>(CMetabolicOutputLevels::ChartLevel(threshold_percent + tolerance_percent / 2)),
        static_cast<float>(CMetabolicOutputLevels::ChartLevel(threshold_percent - tolerance_percent / 2)));
}

// Both arguments are overwritten even when the result is false; they then hold channel units and
// must not be used as percentages.
bool CVO2CalculationDialog::PercentValues(double& threshold, double& tolerance) const
{
    threshold = CStepSpin::Value(m_threshold_spin);
    tolerance = CStepSpin::Value(m_tolerance_spin);
    if (m_percent_radio->GetValue())
        return true;
    if (!m_range.Usable())
        return false;
    threshold = m_range.ThresholdPercent(threshold);
    tolerance = m_range.TolerancePercent(tolerance);
    return true;
}

// ---- Events.

void CVO2CalculationDialog::OnGasComboboxSelected(wxCommandEvent&)
{
    GasChChanged();
}

// The chart shows the gas channel alone, so a new volume channel changes nothing here; GetSettings
// reads the list.
void CVO2CalculationDialog::OnVolumeComboboxSelected(wxCommandEvent&) {}

void CVO2CalculationDialog::OnFnprefPeriodicPercentRadiobuttonSelected(wxCommandEvent&)
{
    SwitchUnits(true);
}

void CVO2CalculationDialog::OnFnprefPeriodicAbsValueRadiobuttonSelected(wxCommandEvent&)
{
    SwitchUnits(false);
}

void CVO2CalculationDialog::SwitchUnits(bool percent)
{
    // Read before the fields get their new limits, so the conversion starts from the numbers shown
    // in the old unit. Without a usable range these numbers are carried over unconverted.
    double threshold = CStepSpin::Value(m_threshold_spin);
    double tolerance = CStepSpin::Value(m_tolerance_spin);
    if (m_range.Usable()) {
        threshold = percent ? m_range.ThresholdPercent(threshold) : m_range.ThresholdValue(threshold);
        tolerance = percent ? m_range.TolerancePercent(tolerance) : m_range.ToleranceValue(tolerance);
    }
    // Limits first, then values: a level of 250 would not fit into the 0 to 100 of the percentage
    // fields.
    if (percent)
        ShowPercentFields();
    else
        ShowAbsoluteFields();
    CStepSpin::SetValue(m_threshold_spin, threshold);
    CStepSpin::SetValue(m_tolerance_spin, tolerance);
}

void CVO2CalculationDialog::OnCursorsChange(wxCommandEvent&)
{
    const double p1 = CMetabolicOutputLevels::PercentOfLevel(m_chart->m_cursor_location[0]);
    const double p2 = CMetabolicOutputLevels::PercentOfLevel(m_chart->m_cursor_location[1]);
    // The cursors may have been dragged past each other, so the band is their distance without
    // sign. Cursors at 49 and 51 percent give threshold 50 and tolerance 2 in either order.
    double threshold = (p1 + p2) / 2;
    double tolerance = std::abs(p1 - p2);
    if (!m_percent_radio->GetValue()) {
        if (!m_range.Usable())
            return;
        threshold = m_range.ThresholdValue(threshold);
        tolerance = m_range.ToleranceValue(tolerance);
    }
    CStepSpin::SetValue(m_threshold_spin, threshold);
    CStepSpin::SetValue(m_tolerance_spin, tolerance);
}

void CVO2CalculationDialog::OnSpinctrlUpdated(wxSpinDoubleEvent&)
{
    // A hidden chart means that there is no channel or no usable range, so there are no cursors to
    // move.
    if (!m_chart->IsShown())
        return;
    double threshold = 0;
    double tolerance = 0;
    if (PercentValues(threshold, tolerance))
        PlaceCursors(threshold, tolerance);
}

// ---- Storing.

void CVO2CalculationDialog::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& record = ReadBackChannel(*settings);
    CSourceChannelList::ReadSelected(m_gas_choice, record.m_source_channels[0]);
    CSourceChannelList::ReadSelected(m_volume_choice, record.m_source_channels[1]);
    const double threshold = CStepSpin::Value(m_threshold_spin);
    const double tolerance = CStepSpin::Value(m_tolerance_spin);
    double* p = record.m_parameters;
    if (m_percent_radio->GetValue()) {
        p[3] = threshold;
        p[4] = tolerance;
        // Without a scale the levels stay as the record holds them.
        if (m_range.Usable())
            m_range.Levels(threshold, tolerance, p[1], p[2]);
    } else {
        // The inverse of what GasChChanged shows: half the tolerance lies on each side of the
        // threshold.
        p[1] = threshold + tolerance / 2;
        p[2] = threshold - tolerance / 2;
        // The negative value makes GasChChanged open this record in absolute mode the next time.
        p[3] = -1;
        p[4] = -1;
    }
    // Replaces the whole list, in the order in which SetDialogParameters reads it.
    record.m_extra_parameters = {CStepSpin::Value(m_weight_spin), CStepSpin::Value(m_inhaled_spin)};
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format(wxT("\t: ch1 = %d ch2 = %d \n"), record.m_source_channels[0],
                                           record.m_source_channels[1]));
}
