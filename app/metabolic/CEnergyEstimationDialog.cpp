/*
 * Edits one computed channel's energy estimate: SetDialogParameters loads the channel's
 * parameters, two source channels and stage table into the controls, and GetSettings writes them
 * back. Between the two, the choice handlers run EquipmentChoiceChanged, which decides from the
 * equipment and the resistance source which controls show and what they are called. The stage spin
 * only adds rows or zeroes them, and the grid's row count is what gets stored. The channel number
 * kept by SetDialogParameters selects the entry that GetSettings writes, so filling has to come
 * first.
 */
#include "CEnergyEstimationDialog.h"

#include "CAcquisitionSettings.h"
#include "CAddLactateDataDialog.h"
#include "CCompChannelSettings.h"
#include "CFormRow.h"
#include "CSheetGrid.h"
#include "CSourceChannelList.h"
#include "CSpinControlWidth.h"
#include "CStepSpin.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CEnergyEstimationDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CEnergyEstimationDialog, CZvoDialog)
    EVT_CHOICE(ID_EQUIPMENT_CHOICE, CEnergyEstimationDialog::OnEquipmentChoiceSelected)
        EVT_CHOICE(ID_RESISTANCE_CH_CHOICE, CEnergyEstimationDialog::OnResistanceChChoiceSelected)
            EVT_CHOICE(ID_RPM_CHANNEL_CHOICE, CEnergyEstimationDialog::OnRpmChannelChoiceSelected)
                EVT_CHOICE(ID_RESISTANCE_UNITS_CHOICE, CEnergyEstimationDialog::OnResistanceUnitsChoiceSelected)
                    EVT_SPINCTRL(ID_NUM_STAGES_SPIN, CEnergyEstimationDialog::OnNumStagesSpinctrlUpdated)
                        wxEND_EVENT_TABLE()

                            namespace
{

    // The values are both the positions in the equipment list and the numbers stored in parameter
    // 3. A new kind of equipment therefore goes at the end, in the list and here alike, or stored
    // set-ups change their meaning.
    enum Equipment
    {
        ESTIMATED_POWER = 0,
        ERGOMETER = 1,
        THREADMILL = 2,
    };

    // Turns a stored double into an index or count within low..high: with limits 0 and 2, 1.9
    // gives 1, 7 gives 2 and -3 gives 0. Clamping comes before the cast because converting a
    // double outside the range of int is undefined.
    int WholePart(double value, int low, int high)
    {
        // NaN passes through std::clamp unchanged, as its comparisons are all false, so it has to
        // be caught before the cast.
        if (std::isnan(value))
            return low;
        return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(low), static_cast<double>(high)));
    }

} // namespace

CEnergyEstimationDialog::CEnergyEstimationDialog()
{
    Init();
}

// Init has to run before Create, since it would null any control pointer set during creation.
CEnergyEstimationDialog::CEnergyEstimationDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CEnergyEstimationDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    return CreateCentred(parent, id, caption, pos, size, style);
}

void CEnergyEstimationDialog::Init()
{
    m_equipment_choice = m_rpm_choice = m_resistance_choice = m_units_choice = nullptr;
    m_rpm_label = m_meters_label = m_resistance_label = m_stages_label = nullptr;
    m_meters_spin = nullptr;
    m_stages_spin = nullptr;
    m_grid = nullptr;
}

// Labels that are hidden or renamed later are kept in members; the equipment label stays fixed and
// is not. The contents given here are only a start, which SetDialogParameters replaces from the
// stored entry.
void CEnergyEstimationDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    CFormRow equipment_row(this, column, wxALIGN_LEFT | wxALL);
    equipment_row.AddLabel(_("Equipment"));
    const wxString equipment[] = {_("Estimated Power"), _("Ergometer"), _("Threadmill")};
    m_equipment_choice = new wxChoice(this, ID_EQUIPMENT_CHOICE, wxDefaultPosition, wxDefaultSize, 3, equipment);
    m_equipment_choice->SetSelection(0);
    equipment_row.Add(m_equipment_choice);

    CFormRow rpm_row(this, column, wxALIGN_LEFT | wxALL);
    m_rpm_label = rpm_row.AddLabel(_("Revolution Sensor"));
    // Placeholders until SetDialogParameters offers the real channels; they carry no mapped index.
    const wxString placeholders[] = {_("Channel 1"), _("Channel 2")};
    m_rpm_choice =
        rpm_row.Add(new wxChoice(this, ID_RPM_CHANNEL_CHOICE, wxDefaultPosition, wxDefaultSize, 2, placeholders));
    m_meters_label = rpm_row.AddLabel(_("meters per revolution"));
    m_meters_spin = new wxSpinCtrlDouble(this, ID_METERS_SPIN, wxT("0"), wxDefaultPosition, wxSize(50, -1),
                                         wxSP_ARROW_KEYS, 0, 100, 0, 1);
    CStepSpin::SetRange(m_meters_spin, 0, 100, 1);
    CStepSpin::FitWidth(m_meters_spin, 50);
    rpm_row.Add(m_meters_spin);

    CFormRow resistance_row(this, column, wxALIGN_LEFT | wxALL);
    m_resistance_label = resistance_row.AddLabel(_("Resistance Channel"));
    const wxString resistance[] = {_("Manual"), _("Channel 1"), _("Channel 2")};
    m_resistance_choice = new wxChoice(this, ID_RESISTANCE_CH_CHOICE, wxDefaultPosition, wxDefaultSize, 3, resistance);
    m_resistance_choice->SetSelection(0);
    resistance_row.Add(m_resistance_choice);
    const wxString units[] = {_("kp")};
    m_units_choice = new wxChoice(this, ID_RESISTANCE_UNITS_CHOICE, wxDefaultPosition, wxDefaultSize, 1, units);
    m_units_choice->SetSelection(0);
    resistance_row.Add(m_units_choice);

    CFormRow stages_row(this, column, wxALIGN_LEFT | wxALL);
    m_stages_label = stages_row.AddLabel(_("Number of stages"));
    m_stages_spin = new wxSpinCtrl(this, ID_NUM_STAGES_SPIN, wxT("20"), wxDefaultPosition, wxSize(50, -1),
                                   wxSP_ARROW_KEYS, 1, 100, MIN_STAGES);
    CSpinControlWidth::AtLeast(m_stages_spin, 50);
    stages_row.Add(m_stages_spin);

    m_grid = new CSheetGrid(this, ID_STAGE_GRID, wxDefaultPosition, wxSize(300, 250), wxSUNKEN_BORDER);
    m_grid->CreateSheet(MIN_STAGES, 2);
    // The grid alone has a proportion, so it takes the extra height when the dialog is enlarged.
    column->Add(m_grid, 1, wxGROW | wxALL, 5);
    AddOkCancelRow(column, wxALIGN_RIGHT | wxALL);
}

// ---- Filling.

void CEnergyEstimationDialog::SetDialogParameters(CAcquisitionSettings* settings, int channel)
{
    m_settings = settings;
    m_channel = channel;
    std::map<int, wxString> titles;
    settings->GetChTitlesMap(titles);
    // The at() call throws std::out_of_range for a channel without an entry, before any control
    // has been changed.
    const CCompChannelSettings& entry = settings->m_comp_settings.at(static_cast<size_t>(channel));
    // The mapped index of the edited channel itself, handed to both source lists as their bound.
    const int below = CAcquisitionSettings::FIRST_COMPUTED_INDEX + channel;
    // A stored source that is not offered stays unselected, so that OK keeps it.
    CSourceChannelList::Offer(m_rpm_choice, entry.m_source_channels[0], titles, below);
    // A negative stored source means manual entry. The list shows it as MANUAL, and GetSettings
    // turns that back into -1.
    const int stored_ch2 = entry.m_source_channels[1];
    m_resistance_choice->Clear();
    // Manual has to stay the first entry, because IsManual tests for position 0 and not for the
    // client value.
    CSourceChannelList::Append(m_resistance_choice, _("Manual"), MANUAL);
    CSourceChannelList::AppendOffered(m_resistance_choice, stored_ch2, titles, below);
    // Manual is preselected only for a negative source. A stored channel that is not in the list
    // leaves no selection, and then IsManual is false and the stage table stays hidden for sensor
    // equipment.
    if (m_resistance_choice->GetSelection() == wxNOT_FOUND && stored_ch2 < 0)
        m_resistance_choice->SetSelection(0);

    // Slot 1 holds the number of rows, 2 the meters per revolution, 3 the equipment and 4 the
    // unit's position. GetSettings uses the same slots and leaves slot 0 alone.
    const double* p = entry.m_parameters;
    CStepSpin::SetValue(m_meters_spin, p[2]);
    m_equipment_choice->SetSelection(WholePart(p[3], ESTIMATED_POWER, THREADMILL));
    m_units_choice->SetSelection(WholePart(p[4], 0, static_cast<int>(m_units_choice->GetCount()) - 1));

    // A stored count of 7 gives 20 rows, 35 gives 35 and 250 gives the spin's maximum of 100.
    const int rows = std::max(MIN_STAGES, WholePart(p[1], MIN_STAGES, m_stages_spin->GetMax()));
    m_grid->CreateSheet(rows, 2);
    m_grid->SetRowLabelSize(30);
    m_grid->SetColMinimalAcceptableWidth(40);
    for (int col = 0; col < 2; ++col) {
        m_grid->SetColMinimalWidth(col, 40);
        m_grid->SetColSize(col, 120);
    }
    m_grid->SetColLabelValue(0, _("Duration (min)"));
    m_grid->SetColLabelValue(1, _("Energy"));
    m_num_rows = rows;
    // Setting the value from code sends no spin event, so the grid has to be given its rows
    // separately, as above.
    m_stages_spin->SetValue(rows);
    FillTable(entry.m_extra_parameters);
    EquipmentChoiceChanged();
}

// The pairs lie flat as duration, value, duration, value: {3, 100, 5, 150} fills row 0 with 3 and
// 100 and row 1 with 5 and 150. Rows without a pair show 0.
void CEnergyEstimationDialog::FillTable(const std::vector<double>& pairs)
{
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
        m_grid->SetCellValue(row, 0, wxT("0"));
        m_grid->SetCellValue(row, 1, wxT("0"));
    }
    // Halving drops an odd last number, and the minimum drops pairs beyond the last row, so
    // neither the vector nor the grid is overrun.
    const size_t count = std::min(pairs.size() / 2, static_cast<size_t>(m_grid->GetNumberRows()));
    for (size_t k = 0; k < count; ++k) {
        // The %f format keeps six decimals, so 2.5 shows as 2.500000, and it may write the
        // locale's decimal separator, which LeadingNumber reads back on OK.
        m_grid->SetCellValue(static_cast<int>(k), 0, wxString::Format(wxT("%f"), pairs[2 * k]));
        m_grid->SetCellValue(static_cast<int>(k), 1, wxString::Format(wxT("%f"), pairs[2 * k + 1]));
    }
}

bool CEnergyEstimationDialog::IsManual() const
{
    return m_resistance_choice->GetSelection() == 0;
}

// Brings the visible controls in line with the equipment and resistance choices. It has to be
// called after every change of either from code too, since setting a selection sends no event.
void CEnergyEstimationDialog::EquipmentChoiceChanged()
{
    const int equipment = m_equipment_choice->GetSelection();
    const bool sensor_rows = equipment == ERGOMETER || equipment == THREADMILL;
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_rpm_label, m_rpm_choice, m_meters_label, m_meters_spin,
                                                             m_resistance_label, m_resistance_choice, m_units_choice})
        window->Show(sensor_rows);
    bool stage_rows = true;
    if (sensor_rows) {
        const bool ergometer = equipment == ERGOMETER;
        m_resistance_label->SetLabel(ergometer ? _("Resistance Channel") : _("Inclination Channel"));
        // Either unit list has a single entry, so the list is rebuilt with position 0 selected,
        // and 0 is what GetSettings stores.
        m_units_choice->Clear();
        m_units_choice->Append(ergometer ? _("kp") : _("Degrees"));
        m_units_choice->SetSelection(0);
        // Sensor equipment needs the stage table only when no channel supplies the resistance or
        // inclination; estimated power needs it in every case.
        stage_rows = IsManual();
        if (stage_rows)
            m_grid->SetColLabelValue(1, ergometer ? _("Resistance") : _("Inclination"));
    } else {
        m_grid->SetColLabelValue(1, _("Energy"));
    }
    m_stages_label->Show(stage_rows);
    m_stages_spin->Show(stage_rows);
    m_grid->Show(stage_rows);
    m_grid->ForceRefresh();
    // Hidden windows give up their place in the sizers only when the layout is run again.
    Layout();
}

// ---- Events.

void CEnergyEstimationDialog::OnEquipmentChoiceSelected(wxCommandEvent&)
{
    EquipmentChoiceChanged();
}

void CEnergyEstimationDialog::OnResistanceChChoiceSelected(wxCommandEvent&)
{
    EquipmentChoiceChanged();
}

// Nothing else in the dialog depends on the sensor channel; GetSettings reads the choice on OK.
void CEnergyEstimationDialog::OnRpmChannelChoiceSelected(wxCommandEvent& event)
{
    event.Skip();
}

void CEnergyEstimationDialog::OnResistanceUnitsChoiceSelected(wxCommandEvent& event)
{
    event.Skip();
}

// Raising the number from 20 to 25 appends five rows, whose empty cells read as 0. Lowering it
// from 20 to 12 sets rows 12 to 19 to 0 and keeps them in the grid, so their former values are
// gone even if the number is raised again.
void CEnergyEstimationDialog::OnNumStagesSpinctrlUpdated(wxSpinEvent&)
{
    const int wanted = m_stages_spin->GetValue();
    const int rows = m_grid->GetNumberRows();
    if (wanted > rows) {
        m_grid->AppendRows(wanted - rows);
    } else {
        for (int row = wanted; row < rows; ++row) {
            m_grid->SetCellValue(row, 0, wxT("0"));
            m_grid->SetCellValue(row, 1, wxT("0"));
        }
    }
    m_num_rows = m_grid->GetNumberRows();
}

// ---- Storing.

void CEnergyEstimationDialog::CommitCellEdit()
{
    // Text still being typed lives in the cell's editor and not in the table. Without the save,
    // GetCellValue would return the cell's former text.
    if (!m_grid->IsCellEditControlEnabled())
        return;
    m_grid->SaveEditControlValue();
    m_grid->HideCellEditControl();
    m_grid->DisableCellEditControl();
}

void CEnergyEstimationDialog::GetSettings(CAcquisitionSettings* settings)
{
    // Has to come before any cell is read, or the value being edited when OK is pressed is lost.
    CommitCellEdit();
    CCompChannelSettings& entry = settings->m_comp_settings.at(static_cast<size_t>(m_channel));
    double* p = entry.m_parameters;
    // This counts the grid's rows, not the pairs stored below, which can be fewer.
    p[1] = m_grid->GetNumberRows();
    p[2] = CStepSpin::Value(m_meters_spin);
    p[3] = m_equipment_choice->GetSelection();
    p[4] = m_units_choice->GetSelection();
    CSourceChannelList::ReadSelected(m_rpm_choice, entry.m_source_channels[0]);
    // Starts from the stored source so that a list without a selection leaves it unchanged.
    int resistance = entry.m_source_channels[1];
    CSourceChannelList::ReadSelected(m_resistance_choice, resistance);
    entry.m_source_channels[1] = resistance == MANUAL ? -1 : resistance;
    std::vector<double>& pairs = entry.m_extra_parameters;
    pairs.clear();
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
        const double duration =
            CAddLactateDataDialog::LeadingNumber(m_grid->GetCellValue(row, 0).Strip(wxString::both));
        const double value = CAddLactateDataDialog::LeadingNumber(m_grid->GetCellValue(row, 1).Strip(wxString::both));
        // A row with a negative number is left out, and the rows after it move up when the table
        // is next filled. Text without a number counts as 0, so untouched rows are stored as pairs
        // of zeros: 20 such rows give 40 numbers.
        if (duration >= 0 && value >= 0) {
            pairs.push_back(duration);
            pairs.push_back(value);
        }
    }
}
