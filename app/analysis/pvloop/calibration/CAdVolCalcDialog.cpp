/*
 * Edits the settings of one computed channel that turns a catheter's magnitude and phase into an
 * admittance or, in the volume subtype, a volume. The controls are built first;
 * SetDialogParameters then fills them from the acquisition settings and remembers the channel's
 * index, and GetSettings writes them back to the same entry. The species choice drives the
 * calibration table's presets and the unit labels. Controls that belong to volume alone are not
 * created otherwise, so code that touches them first tests the subtype or the pointer.
 */
#include "CAdVolCalcDialog.h"

#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CNumberField.h"
#include "CSheetGrid.h"
#include "CSourceChannelList.h"
#include "CStepSpin.h"
#include "ChannelTitles.h"

#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <map>

// Creating the class by name goes through the default constructor, so that constructor has to stay
// even though it does nothing itself.
wxIMPLEMENT_DYNAMIC_CLASS(CAdVolCalcDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CAdVolCalcDialog, CZvoDialog) EVT_COMBOBOX(ID_SPECIES_LIST, CAdVolCalcDialog::OnSpeciesChanged)
    wxEND_EVENT_TABLE()

        namespace
{

    // The saline solutions' conductivities (uS) and the catheter's magnitude and phase in each.
    struct PresetRow
    {
        // The values are kept as text because they go unchanged into the grid: the conductivity as
        // the row's label, the other two as cells.
        const wchar_t* conductivity;
        const wchar_t* magnitude;
        const wchar_t* phase;
    };

    // In each rodent row the magnitude is half the conductivity, while for large animals the two
    // are equal and the phase is 0.
    const PresetRow RODENT[CAdVolCalcDialog::TABLE_ROWS] = {
        {L"1000", L"500", L"4"},  {L"2000", L"1000", L"3"},   {L"4000", L"2000", L"2"},
        {L"6000", L"3000", L"1"}, {L"8000", L"4000", L"0.5"}, {L"10000", L"5000", L"0.5"},
    };
    const PresetRow LARGE_ANIMAL[CAdVolCalcDialog::TABLE_ROWS] = {
        {L"4000", L"4000", L"0"}, {L"6000", L"6000", L"0"}, {L"7000", L"7000", L"0"},
        {L"8000", L"8000", L"0"}, {L"9000", L"9000", L"0"}, {L"10000", L"10000", L"0"},
    };

    // Positions in the channel's extra parameters. The six table rows come first with two values
    // each, at 0 to 11, and these three follow. They are the layout of stored settings, so they
    // must not be renumbered.
    constexpr size_t STROKE_VOLUME = 12;
    constexpr size_t SEGMENT_LENGTH = 13;
    constexpr size_t RESISTIVITY = 14;

    // Makes a field that starts at zero as its lower limit. The range is set before the value so
    // that the value is checked against the right limits, and the width is fitted last, when both
    // are known.
    wxSpinCtrlDouble* AdmittanceField(wxWindow * parent, wxWindowID id, double maximum, double initial, double step)
    {
        auto* spin = new wxSpinCtrlDouble(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                          0, maximum, initial, step);
        CStepSpin::SetRange(spin, 0, maximum, step);
        CStepSpin::SetValue(spin, initial);
        CStepSpin::FitWidth(spin);
        return spin;
    }

    // The cell as a number; the fallback when it holds none.
    double CellNumber(const CSheetGrid* table, int row, int column, double fallback)
    {
        // Blanks around the text are ignored, so " 500 " reads as 500. When reading fails the
        // fallback itself is returned, whatever the reader may have left in the variable.
        double value = fallback;
        if (!CNumberField::ReadWhole(table->GetCellValue(row, column).Strip(wxString::both), value))
            return fallback;
        return value;
    }

} // namespace

CAdVolCalcDialog::CAdVolCalcDialog() = default;

CAdVolCalcDialog::CAdVolCalcDialog(wxWindow* parent, int subtype, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
{
    // The subtype is set before Create, because building the controls depends on whether this is a
    // volume channel.
    m_subtype = subtype;
    Create(parent, id, caption, pos, size, style);
}

bool CAdVolCalcDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    return CreateCentred(parent, id, caption, pos, size, style);
}

// Every member starts as declared: nothing is left to set.
void CAdVolCalcDialog::Init() {}

// Builds the settings page and the calibration page. The table has no rows or columns yet;
// SetDialogParameters creates them.
void CAdVolCalcDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* notebook = new wxNotebook(this, wxID_ANY);
    column->Add(notebook, 1, wxGROW | wxALL, 5);
    auto* settings_page = new wxPanel(notebook, wxID_ANY);
    CreateSettingsPage(settings_page);
    notebook->AddPage(settings_page, _("Settings"));
    auto* table_page = new wxPanel(notebook, wxID_ANY);
    auto* table_sizer = new wxBoxSizer(wxVERTICAL);
    table_page->SetSizer(table_sizer);
    m_table = new CSheetGrid(table_page, ID_CALIBRATION_TABLE);
    table_sizer->Add(m_table, 1, wxGROW | wxALL, 5);
    notebook->AddPage(table_page, _("Catheter Calibration"));

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    column->Add(bottom, 0, wxGROW | wxALL, 0);
    // The empty text takes the spare width and so pushes the OK and Cancel buttons to the right.
    bottom->Add(new wxStaticText(this, wxID_STATIC, wxEmptyString), 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    AddOkCancelRow(bottom, wxALIGN_CENTER_VERTICAL | wxALL);
}

void CAdVolCalcDialog::CreateSettingsPage(wxWindow* page)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* lists = new wxFlexGridSizer(2, 0, 0);
    column->Add(lists, 0, wxALIGN_LEFT | wxALL, 5);
    // Adds a label and an empty list side by side and returns the list, so the caller can keep it.
    // The entries are offered later, in SetDialogParameters.
    auto list = [&](const wxString& label, wxWindowID id) {
        lists->Add(new wxStaticText(page, wxID_STATIC, label), 0, centred, 5);
        auto* box =
            new wxComboBox(page, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
        lists->Add(box, 0, centred, 5);
        return box;
    };
    // For other subtypes the pointer stays unset, and loading and storing test it before they use
    // the pressure source.
    if (IsVolume())
        m_pressure_list = list(_("Pressure (mmHg)"), ID_PRESSURE_LIST);
    m_magnitude_list = list(_("Magnitude (uS)"), ID_MAGNITUDE_LIST);
    m_phase_list = list(_("Phase (deg)"), ID_PHASE_LIST);
    lists->Add(new wxStaticText(page, wxID_STATIC, _("Species")), 0, centred, 5);
    const wxString species[] = {_("Rodent"), _("Large Animal")};
    // The position carries the meaning: IsLargeAnimal takes item 1 as the large animal, so the two
    // names must keep their order.
    m_species_list =
        new wxComboBox(page, ID_SPECIES_LIST, species[0], wxDefaultPosition, wxDefaultSize, 2, species, wxCB_READONLY);
    m_species_list->SetSelection(0);
    lists->Add(m_species_list, 0, centred, 5);

    auto* fields = new wxFlexGridSizer(3, 0, 0);
    column->Add(fields, 0, wxALIGN_LEFT | wxALL, 5);
    // Returns the text with the units, which is kept for the fields whose units change with the
    // species.
    auto field = [&](const wxString& label, wxSpinCtrlDouble* spin, const wxString& units) {
        fields->Add(new wxStaticText(page, wxID_STATIC, label), 0, centred, 5);
        fields->Add(spin, 0, centred, 5);
        auto* unit = new wxStaticText(page, wxID_STATIC, units);
        fields->Add(unit, 0, centred, 5);
        return unit;
    };
    // Thousandths of the thousands, so that a stored 120400 is held as 120.4.
    m_sigma_spin = AdmittanceField(page, ID_SIGMA_SPIN, 100000000, 120000, 0.001);
    field(_("Sigma/Epsilon"), m_sigma_spin, _("K units"));
    // The fields below exist for volume only. Any use of them elsewhere needs the same test, or a
    // test of the pointer.
    if (!IsVolume())
        return;
    m_resistivity_spin = AdmittanceField(page, ID_RESISTIVITY_SPIN, 10000, 0, 0.01);
    field(_("Blood Resistivity"), m_resistivity_spin, _("ohm.m"));
    m_gbed_spin = AdmittanceField(page, ID_GBED_SPIN, 100000, 0, 1);
    m_gbed_units = field(_("Gb-ED"), m_gbed_spin, _("uS"));
    m_gbes_spin = AdmittanceField(page, ID_GBES_SPIN, 100000, 0, 1);
    m_gbes_units = field(_("Gb-ES"), m_gbes_spin, _("uS"));
    m_segment_spin = AdmittanceField(page, ID_SEGMENT_SPIN, 100, 0, 1);
    field(_("Segment Length"), m_segment_spin, _("mm"));
    m_stroke_spin = AdmittanceField(page, ID_STROKE_SPIN, 1000, 0, 1);
    m_stroke_units = field(_("Stroke Volume"), m_stroke_spin, _("uL"));
}

bool CAdVolCalcDialog::IsLargeAnimal() const
{
    return m_species_list->GetSelection() == 1;
}

// ---- Loading.

void CAdVolCalcDialog::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    // The index is kept because GetSettings writes to the entry that was loaded here. An index
    // outside the list makes at() throw instead of reading past the end.
    m_index = index;
    const std::map<int, wxString> titles = ChannelTitlesOf(settings);
    const CCompChannelSettings& entry = settings->m_comp_settings.at(static_cast<size_t>(index));
    const int below = CAcquisitionSettings::FIRST_COMPUTED_INDEX + index;
    // The source slots are 0 for magnitude, 1 for phase and 2 for pressure; GetSettings uses the
    // same numbers.
    if (m_pressure_list)
        CSourceChannelList::Offer(m_pressure_list, entry.m_source_channels[2], titles, below);
    CSourceChannelList::Offer(m_magnitude_list, entry.m_source_channels[0], titles, below);
    CSourceChannelList::Offer(m_phase_list, entry.m_source_channels[1], titles, below);
    const double* p = entry.m_parameters;
    CStepSpin::SetValue(m_sigma_spin, p[1] / 1000);
    // The species is stored times ten: 10 gives 1, the large animal, and 0 gives the rodent. Any
    // other result, such as 2 from 25, also counts as rodent. The test for a finite number comes
    // first because converting NaN or infinity to int is undefined.
    const int species = std::isfinite(p[2]) ? static_cast<int>(p[2]) / 10 : 0;
    m_species_list->SetSelection(species == 1 ? 1 : 0);
    if (IsVolume()) {
        CStepSpin::SetValue(m_gbes_spin, p[3]);
        CStepSpin::SetValue(m_gbed_spin, p[4]);
        // The range is narrowed to 0.5 to 100 before the stored length is set further down, so
        // that length meets the final limits.
        CStepSpin::SetRange(m_segment_spin, 0.5, 100, 0.5);
    }
    m_table->CreateSheet(TABLE_ROWS, 2);
    m_table->SetRowLabelSize(150);
    m_table->SetColSize(0, 150);
    m_table->SetColSize(1, 150);
    m_table->SetCornerLabelValue(_("Conductivity (uS)"));
    m_table->SetColLabelValue(0, _("Magnitude (uS)"));
    m_table->SetColLabelValue(1, _("Phase (deg)"));
    // This needs the species selected and the rows created. It fills in the presets first, so that
    // stored values can replace them below and a record without a calibration still shows a full
    // table.
    SpeciesChanged();
    const std::vector<double>& v = entry.m_extra_parameters;
    if (v.size() >= 13) {
        for (int r = 0; r < TABLE_ROWS; ++r) {
            // Each row takes two neighbouring values: row 2 reads its magnitude from position 4
            // and its phase from position 5.
            m_table->SetCellValue(r, 0, wxString::Format(wxT("%g"), v[static_cast<size_t>(2 * r)]));
            m_table->SetCellValue(r, 1, wxString::Format(wxT("%g"), v[static_cast<size_t>(2 * r + 1)]));
        }
    }
    // These three come after the table values, so they are read only from a list long enough to
    // hold them; otherwise the fields keep their starting values.
    if (IsVolume() && v.size() >= VALUES) {
        CStepSpin::SetValue(m_stroke_spin, v[STROKE_VOLUME]);
        CStepSpin::SetValue(m_segment_spin, v[SEGMENT_LENGTH]);
        CStepSpin::SetValue(m_resistivity_spin, v[RESISTIVITY]);
    }
    m_table->AutoSize();
    // The fitted size becomes the minimum, so the Layout that follows cannot shrink the table
    // below its contents.
    m_table->SetMinSize(m_table->GetSize());
    Layout();
}

// Puts the presets of the selected species into the table, replacing whatever was typed there, and
// changes the unit labels. The numbers in the other fields are not converted. The row limit covers
// a table that has fewer rows than the presets.
void CAdVolCalcDialog::SpeciesChanged()
{
    const bool large = IsLargeAnimal();
    const PresetRow* rows = large ? LARGE_ANIMAL : RODENT;
    for (int r = 0; r < TABLE_ROWS && r < m_table->GetNumberRows(); ++r) {
        m_table->SetRowLabelValue(r, rows[r].conductivity);
        m_table->SetCellValue(r, 0, rows[r].magnitude);
        m_table->SetCellValue(r, 1, rows[r].phase);
    }
    // The unit texts are unset unless this is a volume channel, hence the tests.
    if (m_gbed_units)
        m_gbed_units->SetLabel(large ? _("mS") : _("uS"));
    if (m_gbes_units)
        m_gbes_units->SetLabel(large ? _("mS") : _("uS"));
    if (m_stroke_units)
        m_stroke_units->SetLabel(large ? _("mL") : _("uL"));
}

void CAdVolCalcDialog::OnSpeciesChanged(wxCommandEvent&)
{
    SpeciesChanged();
}

// ---- Storing.

void CAdVolCalcDialog::CommitCellEdit()
{
    // Text in an open cell editor is not in the cell yet. It is saved first and the editor is
    // closed afterwards, so that GetSettings reads what the user sees.
    if (!m_table->IsCellEditControlEnabled())
        return;
    m_table->SaveEditControlValue();
    m_table->HideCellEditControl();
    m_table->DisableCellEditControl();
}

// The counterpart of SetDialogParameters, which must have run before, since it supplies the index.
// Values go back to the same slots they were loaded from.
void CAdVolCalcDialog::GetSettings(CAcquisitionSettings* settings)
{
    const size_t n = static_cast<size_t>(m_index);
    CCompChannelSettings& entry = settings->m_comp_settings.at(n);
    CSourceChannelList::ReadSelected(m_magnitude_list, entry.m_source_channels[0]);
    CSourceChannelList::ReadSelected(m_phase_list, entry.m_source_channels[1]);
    if (m_pressure_list)
        CSourceChannelList::ReadSelected(m_pressure_list, entry.m_source_channels[2]);
    double* p = entry.m_parameters;
    // The field holds thousandths of its thousands: the product is a whole number.
    p[1] = std::round(CStepSpin::Value(m_sigma_spin) * 1000);
    const bool large = IsLargeAnimal();
    // Stored times ten, to match the division by ten on loading.
    p[2] = large ? 10 : 0;
    // The calibration list may be shorter than the list of computed channels; then the units are
    // not stored, and the rest still is.
    if (n < settings->m_comp_calibration.size()) {
        CChannelUnitsSettings& units = settings->m_comp_calibration[n];
        // A volume is in mL or uL and an admittance in mS or uS, with the larger unit for the
        // large animal. The default units are set to the same text.
        units.m_units = IsVolume() ? (large ? _("mL") : _("uL")) : (large ? _("mS") : _("uS"));
        units.m_default_units = units.m_units;
    }
    std::vector<double>& v = entry.m_extra_parameters;
    // Brings the list to its full length before it is written by position. New entries start at 1,
    // which is what the last three keep when the subtype is not volume.
    v.resize(VALUES, 1.0);
    // Must come before the loop, or a cell still being edited would be stored with its old
    // content.
    CommitCellEdit();
    for (int r = 0; r < TABLE_ROWS; ++r) {
        // A cell that holds no number is stored as 1000 for the magnitude and 1 for the phase, so
        // an empty cell does not end up as zero.
        v[static_cast<size_t>(2 * r)] = CellNumber(m_table, r, 0, 1000);
        v[static_cast<size_t>(2 * r + 1)] = CellNumber(m_table, r, 1, 1);
    }
    // For other subtypes the volume fields do not exist, so p[3], p[4] and the last three extra
    // values are left as they are.
    if (!IsVolume())
        return;
    p[3] = CStepSpin::Value(m_gbes_spin);
    p[4] = CStepSpin::Value(m_gbed_spin);
    v[STROKE_VOLUME] = CStepSpin::Value(m_stroke_spin);
    v[SEGMENT_LENGTH] = CStepSpin::Value(m_segment_spin);
    v[RESISTIVITY] = CStepSpin::Value(m_resistivity_spin);
}
