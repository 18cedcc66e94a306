/*
 * Shows one spirometer channel's settings as rows of controls, and calibrates them from the part
 * of the recorded signal that lies between two cursors. CSpiroCalFields carries values between the
 * controls and CSpiroCalRecord, which applies the rules for each subtype, while the flow curve
 * stays apart in m_curve. SetDialogParameters must run after construction to fill the rows and
 * supply the signal; until then there is no channel and the cursor commands return at once. A
 * calibration changes only the rows or m_curve, and these reach a settings record when
 * GetCompChSettingsFromDialog is called.
 */
#include "CSpiroCalDlg.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CFileChooser.h"
#include "CFormRow.h"
#include "CPlurimondConstants.h"
#include "CSpiroLinearCalibration.h"
#include "CZvoBaseChart.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CSpiroCalDlg, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CSpiroCalDlg, CZvoDialog)
    EVT_COMBOBOX(ID_RESET_COMBO, CSpiroCalDlg::OnResettypeComboboxSelected)
    EVT_CHOICE(ID_SPIRO_CHOICE, CSpiroCalDlg::OnFnprefSpiroCalChoiceSelected)
    EVT_CHOICE(ID_FLOWHEAD_CHOICE, CSpiroCalDlg::OnFnprefSpiroCalChoiceSelected)
    EVT_CHOICE(ID_PRESSURE_SOURCE, CSpiroCalDlg::OnPressureSensorSelected)
    EVT_CHOICE(ID_BASELINE_CHOICE, CSpiroCalDlg::OnBaselineChoiceChanged)
    EVT_BUTTON(ID_SET_BASELINE, CSpiroCalDlg::OnSetBaseline)
    EVT_BUTTON(ID_CALIBRATE, CSpiroCalDlg::OnCalibrateSpirometer)
    EVT_BUTTON(ID_LOAD_CURVE, CSpiroCalDlg::OnLoadCalCurve)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    constexpr int FIELD_WIDTH = 75;
    // Index of the second entry of the baseline choice, "Baseline = ", so it must follow the order
    // of the baselines array in CreateControls.
    constexpr int BASELINE_TYPED = 1;
    // wxTRANSLATE only marks the text for the catalogue; the translation is looked up with
    // wxGetTranslation where the text is shown.
    const char* const COMPLETED = wxTRANSLATE("litres.  Calibration Completed!.");

    // The pressure list is rebuilt in several places, so its item texts come from functions. This
    // also delays the translation until the call, when a static constant could be set before any
    // locale is loaded.
    wxString AtmosphericItem()
    {
        return _("Atmospheric Pressure = ");
    }

    wxString SensorItem()
    {
        return _("Internal Barometric Sensor");
    }

    // Rows that the subtype lacks have a null field; the caller's own value then comes back
    // unchanged.
    wxString FieldText(const wxTextCtrl* field, const wxString& otherwise)
    {
        return field ? field->GetValue() : otherwise;
    }

    // ChangeValue, unlike SetValue, sends no text event, so filling a row does not look like
    // typing.
    void SetField(wxTextCtrl * field, const wxString& text)
    {
        if (field)
            field->ChangeValue(text);
    }

} // namespace

CSpiroCalDlg::CSpiroCalDlg(wxWindow* parent, int subtype, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
    : m_subtype(subtype)
{
    // m_subtype is already set by the initialiser list when Create runs; CreateControls needs it
    // to choose the rows.
    Create(parent, id, caption, pos, size, style);
}

// Builds the rows from top to bottom. Controls that later code uses without a test are created for
// every subtype and hidden if need be, while the gas condition rows are created only where the
// subtype has them, and their pointers must be tested before use.
void CSpiroCalDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(3);
    top->Add(grid, 0, wxALL, 5);
    const wxSize field_size(FIELD_WIDTH, -1);
    // The cells of the grid, each centred vertically with a border of 3.
    const auto place = [grid](wxWindow* control) { grid->Add(control, 0, CFormRow::CELL_FLAGS, 3); };

    // 1: the spirometer.
    m_spiro_label = new wxStaticText(this, wxID_STATIC, _("Spirometer"));
    place(m_spiro_label);
    // The selection index is compared with the SPIROMETER_ constants of CSpiroCalRecord and stored
    // in the fields, so the order of these names matters, and the count passed to wxChoice must
    // match the array.
    const wxString spirometers[] = {wxT("SP-704"), wxT("ZV-TA"), wxT("SPN-704"), wxT("Ambor")};
    m_spiro_choice = new wxChoice(this, ID_SPIRO_CHOICE, wxDefaultPosition, wxDefaultSize, 4, spirometers);
    m_spiro_choice->SetSelection(0);
    place(m_spiro_choice);
    // The grid fills three columns in order of adding, so a row with two controls needs an empty
    // third cell. Without it, every later control would move one cell forward.
    place(new wxStaticText(this, wxID_STATIC, wxEmptyString));

    // 2: the flow head.
    m_flowhead_label = new wxStaticText(this, wxID_STATIC, _("Type of Flowhead"));
    place(m_flowhead_label);
    // These positions must agree with the HEAD_ constants of CSpiroLinearCalibration, which the
    // handlers compare with the selection.
    const wxString heads[] = {wxT("630"), wxT("2600"), wxT("950H"), wxT("Calibrated"), wxT("SP7")};
    m_flowhead_choice = new wxChoice(this, ID_FLOWHEAD_CHOICE, wxDefaultPosition, wxDefaultSize, 5, heads);
    m_flowhead_choice->SetSelection(0);
    place(m_flowhead_choice);
    place(new wxStaticText(this, wxID_STATIC, wxEmptyString));

    // 3: the curve of the "Calibrated" flow head.
    m_curve_label = new wxStaticText(this, wxID_STATIC, wxT("Calibration Curve Data:"));
    place(m_curve_label);
    m_load_button = new wxButton(this, ID_LOAD_CURVE, _("Load"));
    place(m_load_button);
    m_curve_name = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    place(m_curve_name);

    // 4: the linear constant.
    m_litre_label = new wxStaticText(this, wxID_STATIC, _("Spirometer Calibration : 1 Liter = "));
    place(m_litre_label);
    m_litre_field = new wxTextCtrl(this, ID_LITRE_FIELD, wxEmptyString, wxDefaultPosition, field_size);
    place(m_litre_field);
    m_volts_label = new wxStaticText(this, wxID_STATIC, _("Volts"));
    place(m_volts_label);

    // 5: the reset.
    wxArrayString resets;
    for (int k = 0; k < 4; ++k)
        resets.Add(wxGetTranslation(CPlurimondConstants::m_reset_type_comboStrings[k]));
    m_reset_combo =
        new wxComboBox(this, ID_RESET_COMBO, resets[0], wxDefaultPosition, wxDefaultSize, resets, wxCB_READONLY);
    m_reset_combo->SetSelection(0);
    place(m_reset_combo);
    m_reset_seconds = new wxTextCtrl(this, ID_RESET_SECONDS, wxEmptyString, wxDefaultPosition, field_size);
    place(m_reset_seconds);
    m_sec_label = new wxStaticText(this, wxID_STATIC, _("sec"));
    place(m_sec_label);
    // The reset controls are hidden rather than left out, because FieldsFromRows and ShowFields
    // use them without a null test.
    if (!CSpiroCalRecord::HasResetRow(m_subtype)) {
        m_reset_combo->Hide();
        m_reset_seconds->Hide();
        m_sec_label->Hide();
    }

    // 6 to 9: the gas conditions, by subtype.
    if (CSpiroCalRecord::HasPressureRow(m_subtype)) {
        const wxString sources[] = {AtmosphericItem(), SensorItem()};
        m_pressure_source = new wxChoice(this, ID_PRESSURE_SOURCE, wxDefaultPosition, wxDefaultSize, 2, sources);
        m_pressure_source->SetSelection(0);
        place(m_pressure_source);
        m_pressure_field = new wxTextCtrl(this, ID_PRESSURE_FIELD, wxT("760"), wxDefaultPosition, field_size);
        place(m_pressure_field);
        // The unit travels as its index in this list, so a new unit in the middle would change the
        // meaning of the indexes after it.
        const wxString units[] = {_("mmHg"), _("mBar"), _("kPa"), _("PSI")};
        m_pressure_unit = new wxChoice(this, ID_PRESSURE_UNIT, wxDefaultPosition, wxDefaultSize, 4, units);
        m_pressure_unit->SetSelection(CSpiroCalRecord::UNIT_MMHG);
        place(m_pressure_unit);
    }
    if (CSpiroCalRecord::HasInhaledRow(m_subtype)) {
        place(new wxStaticText(this, wxID_STATIC, _("Temperature of Inhaled Air= ")));
        m_inhaled_field = new wxTextCtrl(this, ID_INHALED_FIELD, wxT("21"), wxDefaultPosition, field_size);
        place(m_inhaled_field);
        place(new wxStaticText(this, wxID_STATIC, _("deg C")));
    }
    if (CSpiroCalRecord::HasExhaledRow(m_subtype)) {
        // Both captions belong to the same field and the same fields.exhaled value; subtype 8
        // differs here only in the wording.
        m_exhaled_label = new wxStaticText(this, wxID_STATIC,
                                           m_subtype == 8 ? _("Mixing Chamber Temp.(Avg of 37deg and Room Temp)= ")
                                                          : _("Temperature of Exhaled Air (typ. 29 degC)= "));
        place(m_exhaled_label);
        m_exhaled_field = new wxTextCtrl(this, ID_EXHALED_FIELD, wxT("29"), wxDefaultPosition, field_size);
        place(m_exhaled_field);
        place(new wxStaticText(this, wxID_STATIC, _("deg C")));
    }
    if (CSpiroCalRecord::HasHumidityRow(m_subtype)) {
        place(new wxStaticText(this, wxID_STATIC, _("Atmospheric Relative Humidity = ")));
        m_humidity_field = new wxTextCtrl(this, ID_HUMIDITY_FIELD, wxT("60"), wxDefaultPosition, field_size);
        place(m_humidity_field);
        place(new wxStaticText(this, wxID_STATIC, _("%")));
    }

    // 10: the preview of the flow signal.
    m_chart =
        new CZvoBaseChart(this, ID_SPIRO_CHART, wxDefaultPosition, wxSize(400, 70), wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    m_chart->SetName(wxT("SpiroCal Graph"));
    // Proportion 1 gives the chart the spare height when the dialog grows; the grid above it has 0
    // and keeps its own height.
    top->Add(m_chart, 1, wxGROW | wxALL, 3);

    // 11: the baseline.
    CFormRow baseline_row(this, top, wxALL, 3, 3);
    const wxString baselines[] = {_("Baseline: Use first"), _("Baseline = ")};
    m_baseline_choice = new wxChoice(this, ID_BASELINE_CHOICE, wxDefaultPosition, wxDefaultSize, 2, baselines);
    m_baseline_choice->SetSelection(0);
    baseline_row.Add(m_baseline_choice);
    m_baseline_field = new wxTextCtrl(this, ID_BASELINE_FIELD, wxEmptyString, wxDefaultPosition, field_size);
    baseline_row.Add(m_baseline_field);
    m_baseline_label = new wxStaticText(this, wxID_STATIC, _("seconds as zero"));
    baseline_row.Add(m_baseline_label);
    m_set_baseline = new wxButton(this, ID_SET_BASELINE, _("Set Baseline to mean value between cursors"));
    baseline_row.Add(m_set_baseline);

    // 12: the syringe.
    CFormRow volume_row(this, top, wxALL, 3, 3);
    m_calibrate = new wxButton(this, ID_CALIBRATE, _("Calibrate difference between cursors to"));
    volume_row.Add(m_calibrate);
    m_volume_field = new wxTextCtrl(this, ID_VOLUME_FIELD, wxT("3"), wxDefaultPosition, field_size);
    volume_row.Add(m_volume_field);
    m_litres_label = new wxStaticText(this, wxID_STATIC, _("Liters"));
    volume_row.Add(m_litres_label);

    // 13.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
}

// Gathers the rows into a new CSpiroCalFields. Values whose row does not exist keep the defaults
// of that type, and a list with no selection, which wx reports as -1, counts as its first entry.
CSpiroCalFields CSpiroCalDlg::FieldsFromRows() const
{
    CSpiroCalFields fields;
    fields.spirometer = std::max(m_spiro_choice->GetSelection(), 0);
    fields.flow_head = std::max(m_flowhead_choice->GetSelection(), 0);
    fields.litre_field = m_litre_field->GetValue();
    fields.reset_type = std::max(m_reset_combo->GetSelection(), 0);
    fields.reset_seconds = m_reset_seconds->GetValue();
    // Visibility is part of the state: it is read back from the control itself, so
    // ShowResetSeconds decides what is stored here.
    fields.reset_seconds_shown = m_reset_seconds->IsShown();
    if (m_pressure_source) {
        // The length of the list tells whether the internal sensor is on offer: 2 with it, 1
        // without. FlowHeadChanged compares this count with the one the spirometer allows.
        fields.pressure_sources = static_cast<int>(m_pressure_source->GetCount());
        fields.pressure_source = std::max(m_pressure_source->GetSelection(), 0);
        fields.pressure_unit = std::max(m_pressure_unit->GetSelection(), 0);
    }
    fields.pressure = FieldText(m_pressure_field, fields.pressure);
    fields.inhaled = FieldText(m_inhaled_field, fields.inhaled);
    fields.exhaled = FieldText(m_exhaled_field, fields.exhaled);
    fields.humidity = FieldText(m_humidity_field, fields.humidity);
    fields.baseline_choice = std::max(m_baseline_choice->GetSelection(), 0);
    fields.baseline = m_baseline_field->GetValue();
    return fields;
}

// The reverse of FieldsFromRows. It sets values without updating the rows that depend on them, so
// the caller must go on to UpdateBaselineChoice and FlowHeadChanged, as SetDialogParameters does.
void CSpiroCalDlg::ShowFields(const CSpiroCalFields& fields)
{
    m_spiro_choice->SetSelection(fields.spirometer);
    m_flowhead_choice->SetSelection(fields.flow_head);
    m_litre_field->ChangeValue(fields.litre_field);
    m_reset_combo->SetSelection(fields.reset_type);
    m_reset_seconds->ChangeValue(fields.reset_seconds);
    // Without this test, a subtype that has no reset row could have its hidden seconds field shown
    // again.
    if (CSpiroCalRecord::HasResetRow(m_subtype))
        ShowResetSeconds(fields.reset_seconds_shown);
    if (m_pressure_source) {
        m_pressure_source->Clear();
        m_pressure_source->Append(AtmosphericItem());
        if (fields.pressure_sources > 1)
            m_pressure_source->Append(SensorItem());
        // Clear has dropped the old selection, so it is set again within the new list. A stored
        // source 1 with only one source on offer gives min(1, 0) = 0, the atmospheric entry.
        m_pressure_source->SetSelection(std::min(fields.pressure_source, fields.pressure_sources - 1));
        m_pressure_unit->SetSelection(fields.pressure_unit);
    }
    SetField(m_pressure_field, fields.pressure);
    SetField(m_inhaled_field, fields.inhaled);
    SetField(m_exhaled_field, fields.exhaled);
    SetField(m_humidity_field, fields.humidity);
    m_baseline_choice->SetSelection(fields.baseline_choice);
    m_baseline_field->ChangeValue(fields.baseline);
}

// Does not lay out the dialog; the callers see to that once their other changes are made.
void CSpiroCalDlg::ShowResetSeconds(bool shown)
{
    m_reset_seconds->Show(shown);
    m_sec_label->Show(shown);
}

double CSpiroCalDlg::SamplingRate() const
{
    // Without settings, a rate of 100 is assumed, so both calibrations still get a nonzero rate.
    return m_settings ? m_settings->m_speed : 100.0;
}

// Keeps the settings and channel pointers without taking ownership, so both must stay valid while
// the dialog uses them. A null channel leaves a dialog for editing only, with the chart and the
// syringe row hidden.
void CSpiroCalDlg::SetDialogParameters(CAcquisitionSettings* settings, CDisplayChannel* channel, int index)
{
    m_settings = settings;
    m_channel = channel;
    m_index = index;
    if (channel) {
        const int n = channel->Window().m_num_data_points;
        m_num_points = n;
        m_chart->SetDsplChannelAndMarker(channel, nullptr);
        std::vector<wxString> labels;
        // The cursors start about 2% inside each end, in whole samples: 1000 points give 1000 / 50
        // = 20 and 49 * 1000 / 50 = 980. With fewer than 50 points the first one stands at 0.
        m_chart->SetMultipleCursors(1, {static_cast<float>(n / 50), static_cast<float>(49 * n / 50)}, n, labels, true,
                                    std::vector<float>(), wxColour(0, 0, 255));
    } else {
        m_num_points = 0;
        m_chart->Hide();
        m_calibrate->Hide();
        m_volume_field->Hide();
        m_litres_label->Hide();
    }
    // The index is tested for being negative before the cast, which would turn -1 into a huge
    // size_t. If there is no such record, the rows keep the values from CreateControls.
    if (settings && index >= 0 && static_cast<size_t>(index) < settings->m_comp_settings.size()) {
        CSpiroCalFields fields;
        CSpiroCalRecord::Fill(m_subtype, settings->m_comp_settings[static_cast<size_t>(index)], fields, m_curve);
        ShowFields(fields);
    }
    m_curve_name->SetLabel(m_curve.name);
    UpdateBaselineChoice();
    // Comes after ShowFields, because it reads the rows back and applies the spirometer's rules to
    // what it finds there.
    FlowHeadChanged();
}

// Stores the rows as they stand now, together with m_curve, which has no row of its own except the
// name label. A null record is ignored.
void CSpiroCalDlg::GetCompChSettingsFromDialog(CCompChannelSettings* record)
{
    if (record)
        CSpiroCalRecord::Store(m_subtype, FieldsFromRows(), m_curve, *record);
}

// Brings the rows into line with the chosen spirometer, flow head and pressure source. The rows
// are read into fields, ApplySpirometer adjusts these, and the result decides the selections and
// which controls are visible. It can be called again at any time, since it starts from the
// controls' present state.
void CSpiroCalDlg::FlowHeadChanged()
{
    CSpiroCalFields fields = FieldsFromRows();
    CSpiroCalRecord::ApplySpirometer(m_subtype, fields);
    m_flowhead_choice->SetSelection(fields.flow_head);
    const bool ambor = fields.spirometer == CSpiroCalRecord::SPIROMETER_AMBOR;
    m_flowhead_choice->Show(!ambor);
    m_flowhead_label->Show(!ambor);
    if (m_pressure_source) {
        // The list is rebuilt only when the number of sources changes; otherwise the user's
        // selection is left alone.
        if (static_cast<int>(m_pressure_source->GetCount()) != fields.pressure_sources) {
            m_pressure_source->Clear();
            m_pressure_source->Append(AtmosphericItem());
            if (fields.pressure_sources > 1)
                m_pressure_source->Append(SensorItem());
            m_pressure_source->SetSelection(fields.pressure_source);
        }
        // The value and its unit are typed only for the atmospheric entry, index 0, or when
        // nothing is selected; the internal sensor needs neither.
        const bool entered = m_pressure_source->GetSelection() <= 0;
        m_pressure_field->Show(entered);
        m_pressure_unit->Show(entered);
    }
    // Uses the flow head after ApplySpirometer, which may differ from the one the user picked.
    const bool calibrated = fields.flow_head == CSpiroLinearCalibration::HEAD_CALIBRATED;
    m_curve_label->Show(calibrated);
    m_load_button->Show(calibrated);
    m_curve_name->Show(calibrated);
    // The curve row and the linear row exclude each other, and both can be hidden: SP-704 with
    // head 2600 shows the litre constant, "Calibrated" shows the curve, and ZV-TA with head 2600
    // shows neither.
    const bool linear_row = !calibrated && fields.spirometer == CSpiroCalRecord::SPIROMETER_SP704;
    m_litre_label->Show(linear_row);
    m_litre_field->Show(linear_row);
    m_volts_label->Show(linear_row);
    // Show does not move the neighbouring controls by itself; the sizers take account of it only
    // at the next layout.
    Layout();
}

// The one baseline field has two meanings. With the first choice it is a number of seconds and the
// label says so; with the second it is the signal value taken as zero, so the label is emptied.
void CSpiroCalDlg::UpdateBaselineChoice()
{
    const bool typed = m_baseline_choice->GetSelection() == BASELINE_TYPED;
    m_baseline_label->SetLabel(typed ? wxString() : _("seconds as zero"));
    // The mean between the cursors is a signal value, so the button is offered only for a typed
    // baseline and only if there are data.
    m_set_baseline->Show(typed && m_num_points >= 1);
    Layout();
}

// Gives the cursor positions as sample indexes in rising order, whichever cursor is on the left:
// 980.7 and 20.2 become a = 20 and b = 980. When it returns false, a and b may already have been
// written, so callers must not use them.
bool CSpiroCalDlg::CursorRange(long& a, long& b) const
{
    if (!m_channel || m_num_points < 1)
        return false;
    int mode = 0;
    int num_points = 0;
    std::vector<float> locations;
    m_chart->GetCursorLocations(mode, locations, num_points);
    if (locations.size() < 2)
        return false;
    const long p = static_cast<long>(std::trunc(locations[0]));
    const long q = static_cast<long>(std::trunc(locations[1]));
    a = std::min(p, q);
    b = std::max(p, q);
    // Both ends must be existing samples, as the callers read the channel at these indexes without
    // another check.
    return a >= 0 && b < m_num_points;
}

void CSpiroCalDlg::OnResettypeComboboxSelected(wxCommandEvent&)
{
    const int type = m_reset_combo->GetSelection();
    // Only these two reset types take a time; for the others the field is hidden but keeps its
    // text.
    ShowResetSeconds(type == CSpiroCalRecord::RESET_AFTER || type == CSpiroCalRecord::RESET_TIME_CONSTANT);
    Layout();
}

void CSpiroCalDlg::OnFnprefSpiroCalChoiceSelected(wxCommandEvent&)
{
    FlowHeadChanged();
}

void CSpiroCalDlg::OnPressureSensorSelected(wxCommandEvent&)
{
    // The pressure source decides whether the value and unit are visible, and FlowHeadChanged
    // already works that out.
    FlowHeadChanged();
}

void CSpiroCalDlg::OnBaselineChoiceChanged(wxCommandEvent&)
{
    UpdateBaselineChoice();
}

void CSpiroCalDlg::OnSetBaseline(wxCommandEvent&)
{
    long a = 0;
    long b = 0;
    if (!CursorRange(a, b))
        return;
    // The mean is only put in the field as text; OnCalibrateSpirometer reads it from there as the
    // typed baseline.
    m_baseline_field->ChangeValue(wxString::Format(wxT("%f"), static_cast<float>(m_channel->GetMeanValue(a, b))));
}

// Takes the samples between the cursors relative to a baseline and hands them to the curve or the
// linear calibration, depending on the flow head. Nothing happens unless both cursors lie on the
// data.
void CSpiroCalDlg::OnCalibrateSpirometer(wxCommandEvent&)
{
    long a = 0;
    long b = 0;
    if (!CursorRange(a, b))
        return;
    double volume = 1;
    // A volume that cannot be read counts as 1 litre, whatever LeadingNumber left in the variable.
    if (!CSpiroCalRecord::LeadingNumber(m_volume_field->GetValue(), volume))
        volume = 1;
    // The sample at the left cursor is zero unless a typed baseline is selected and can be read.
    // With the first choice the number in the field is in seconds, so it must not be subtracted
    // here.
    double baseline = m_channel->GetOfflineValueAtCursor(a);
    double typed = 0;
    if (m_baseline_choice->GetSelection() == BASELINE_TYPED &&
        CSpiroCalRecord::LeadingNumber(m_baseline_field->GetValue(), typed))
        baseline = typed;
    std::vector<double> values;
    values.reserve(static_cast<size_t>(b - a));
    // The right cursor's own sample is left out: cursors at 20 and 980 give the 960 values from 20
    // to 979, and cursors on the same sample give an empty list.
    for (long i = a; i < b; ++i)
        values.push_back(m_channel->GetOfflineValueAtCursor(i) - baseline);

    // ZV-TA with head 630 is calibrated through a curve, so the head is switched to "Calibrated"
    // first. SetSelection sends no event, hence the direct call to FlowHeadChanged.
    if (m_flowhead_choice->GetSelection() == CSpiroLinearCalibration::HEAD_630 &&
        m_spiro_choice->GetSelection() == CSpiroCalRecord::SPIROMETER_ZVTA) {
        m_flowhead_choice->SetSelection(CSpiroLinearCalibration::HEAD_CALIBRATED);
        FlowHeadChanged();
    }
    // Read only now, because the switch above and the rules in FlowHeadChanged may have changed
    // the selection.
    const int flow_head = m_flowhead_choice->GetSelection();
    if (flow_head == CSpiroLinearCalibration::HEAD_CALIBRATED)
        CalibrateNonLinear(values, volume);
    else
        CalibrateLinear(values, volume, flow_head);
}

// Passes the values, already relative to the baseline, to the curve calibration, which works on
// m_curve directly. Each outcome other than CALIBRATED is reported in a message box.
void CSpiroCalDlg::CalibrateNonLinear(const std::vector<double>& values, double volume)
{
    CSpiroNLCalibration::Input input;
    input.sampling_rate = SamplingRate();
    input.volume = volume;
    input.baseline_from_start = m_baseline_choice->GetSelection() != BASELINE_TYPED;
    double seconds = 0;
    // If the field holds no number, baseline_seconds keeps the default of Input.
    if (CSpiroCalRecord::LeadingNumber(m_baseline_field->GetValue(), seconds))
        input.baseline_seconds = seconds;
    const CSpiroNLCalibration::Result result = CSpiroNLCalibration::Update(values, input, m_curve);
    switch (result.status) {
    case CSpiroNLCalibration::Status::CALIBRATED:
        if (result.default_loaded)
            m_curve_name->SetLabel(_("Default Calibration Loaded."));
        // The text replaces the "Liters" label behind the volume field, so the row reads as a
        // sentence: "3", then "litres.  Calibration Completed!."
        m_litres_label->SetLabel(wxGetTranslation(COMPLETED));
        break;
    case CSpiroNLCalibration::Status::NO_STROKE:
        wxMessageBox(_("No stroke was accepted between the cursors: the calibration is unchanged."), _("Message"),
                     wxOK | wxCENTRE, this);
        break;
    case CSpiroNLCalibration::Status::NO_STEP:
        wxMessageBox(_("The calibration curve has no step: load a flow calibration file first."), _("Message"),
                     wxOK | wxCENTRE, this);
        break;
    case CSpiroNLCalibration::Status::CURVE_TOO_LONG:
        wxMessageBox(wxString::Format(_("The signal needs more than %d entries of the calibration curve: the "
                                        "calibration is unchanged."),
                                      static_cast<int>(CSpiroNLCalibration::MAX_CURVE_ENTRIES)),
                     _("Message"), wxOK | wxCENTRE, this);
        break;
    }
    Layout();
}

// Works out the constant for one litre and writes it to the litre field, from where FieldsFromRows
// picks it up. That happens even while the row is hidden, as with ZV-TA and head 2600. If no
// stroke is found, the field keeps its old text.
void CSpiroCalDlg::CalibrateLinear(const std::vector<double>& values, double volume, int flow_head)
{
    const CSpiroLinearCalibration::Result result =
        CSpiroLinearCalibration::Calibrate(values, SamplingRate(), volume, flow_head);
    if (!result.calibrated) {
        wxMessageBox(_("No stroke was found between the cursors: the calibration is unchanged."), _("Message"),
                     wxOK | wxCENTRE, this);
        return;
    }
    // "%f" writes six decimals, so a result of 0.5 appears as 0.500000, and that text is what is
    // read back later.
    m_litre_field->ChangeValue(wxString::Format(wxT("%f"), static_cast<double>(result.field)));
    m_litres_label->SetLabel(wxGetTranslation(COMPLETED));
    Layout();
}

// Loads a curve file into m_curve and shows its name. Cancelling the file chooser leaves
// everything as it was.
void CSpiroCalDlg::OnLoadCalCurve(wxCommandEvent&)
{
    CFileChooser::Request request;
    request.message = _("Choose a file");
    request.wildcard = _("FlowHead Calibration file (*.zvofcd)|*.zvofcd");
    request.style = wxFD_OPEN;
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result != wxID_OK)
        return;
    const wxString path = answer.path;
    switch (CSpiroNLCalibration::Load(path, m_curve)) {
    case CSpiroNLCalibration::LoadStatus::LOADED:
        m_curve_name->SetLabel(m_curve.name);
        Layout();
        break;
    // A file that is not a curve file is passed over without a message, unlike the two failures
    // below.
    case CSpiroNLCalibration::LoadStatus::NOT_A_CURVE_FILE:
        break;
    case CSpiroNLCalibration::LoadStatus::UNREADABLE:
        wxMessageBox(wxString::Format(_("%s could not be read: the calibration curve is unchanged."), path),
                     _("Message"), wxOK | wxCENTRE, this);
        break;
    case CSpiroNLCalibration::LoadStatus::NO_CURVE:
        wxMessageBox(wxString::Format(_("%s holds no calibration curve: the calibration curve is unchanged."), path),
                     _("Message"), wxOK | wxCENTRE, this);
        break;
    }
}
