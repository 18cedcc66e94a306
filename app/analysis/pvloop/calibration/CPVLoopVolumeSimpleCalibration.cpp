/*
 * Builds the form for a conductance volume channel, moves its numbers to and from a
 * computed-channel record, and opens the bolus dialog when the parallel value is to be measured.
 * The subtype and the document shape the form, so both are set before the controls exist.
 * SetDialogParameters then keeps the settings and the index that the calculate button and
 * GetSettings rely on. Checking and storing are left to CConductanceVolumeCalibration; this class
 * turns a refusal into a message.
 */
#include "CPVLoopVolumeSimpleCalibration.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CPvloopVolCalDlg.h"
#include "CStepSpin.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPVLoopVolumeSimpleCalibration, CZvoDialog);

wxBEGIN_EVENT_TABLE(CPVLoopVolumeSimpleCalibration, CZvoDialog)
    EVT_BUTTON(ID_PVC_CALC_BUTTON, CPVLoopVolumeSimpleCalibration::OnPvcCalcButtonClick)
        EVT_BUTTON(wxID_OK, CPVLoopVolumeSimpleCalibration::OnOk) wxEND_EVENT_TABLE()

            namespace
{

    using Calibration = CConductanceVolumeCalibration;

    // Hundredths, so that an alpha of 0.6 or a parallel volume of 23.7 is held as stored.
    constexpr double FIELD_STEP = 0.01;

    wxSpinCtrlDouble* CalibrationField(wxWindow * parent, wxWindowID id, double maximum)
    {
        auto* spin = new wxSpinCtrlDouble(parent, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                          maximum, 0, FIELD_STEP);
        CStepSpin::SetRange(spin, 0, maximum, FIELD_STEP);
        CStepSpin::SetValue(spin, 0);
        CStepSpin::FitWidth(spin);
        return spin;
    }

    // Baan's equation and its legend, drawn by the program.
    wxBitmap EquationPicture()
    {
        // The size matches the one CreateControls gives the static bitmap, so a change here must
        // be made there too.
        wxBitmap picture(275, 135);
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxBLACK);
        wxFont font = *wxNORMAL_FONT;
        font.SetPointSize(12);
        dc.SetFont(font);
        // The Greek letters and signs are spelled as UTF-8 bytes, which keeps the text independent
        // of the encoding the source is compiled in.
        dc.DrawText(wxString::FromUTF8("V = 1/\xce\xb1 (\xcf\x81L\xc2\xb2)(G \xe2\x88\x92 Gp)"), 10, 5);
        font.SetPointSize(8);
        dc.SetFont(font);
        // The symbols stay outside the translated text, so a translation cannot alter the names
        // used in the equation.
        const wxString legend[] = {
            wxString::FromUTF8("\xcf\x81 = ") + _("resistivity of solution (Rho)"),
            wxT("L = ") + _("distance between sensing electrodes"),
            wxT("G = ") + _("measured conductance"),
            wxT("Gp = ") + _("parallel conductance"),
            wxString::FromUTF8("\xce\xb1 = ") + _("SV correction factor (Alpha)"),
        };
        // Five lines, 19 pixels apart, start at 35, 54, 73, 92 and 111, which fits the height of
        // 135; a sixth would start at 130 and be cut off.
        int y = 35;
        for (const wxString& line : legend) {
            dc.DrawText(line, 10, y);
            y += 19;
        }
        // The bitmap has to be released from the device context before it is used elsewhere.
        dc.SelectObject(wxNullBitmap);
        return picture;
    }

} // namespace

CPVLoopVolumeSimpleCalibration::CPVLoopVolumeSimpleCalibration() = default;

CPVLoopVolumeSimpleCalibration::CPVLoopVolumeSimpleCalibration(wxWindow* parent, int subtype, CPlxDocument* document,
                                                               wxWindowID id, const wxString& caption,
                                                               const wxPoint& pos, const wxSize& size, long style)
{
    // CreateControls reads both members, so they are set before Create.
    m_subtype = subtype;
    m_document = document;
    Create(parent, id, caption, pos, size, style);
}

// Outside Baan's equation the resistivity, unit and length controls are not made and their
// pointers stay null. Code that touches them must test IsBaan() first, as SetDialogParameters and
// Fields do.
void CPVLoopVolumeSimpleCalibration::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    if (IsBaan())
        column->Add(new wxStaticBitmap(this, wxID_STATIC, EquationPicture(), wxDefaultPosition, wxSize(275, 135)), 0,
                    wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    // The grid sizer places items by count, three to a row. A row without a unit therefore adds an
    // empty third item; otherwise the next label would move up into that cell.
    auto row = [&](const wxString& label, wxSpinCtrlDouble* field, wxWindow* unit) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, centred, 5);
        grid->Add(field, 0, centred, 5);
        if (unit)
            grid->Add(unit, 0, centred, 5);
        else
            grid->AddSpacer(0);
    };
    m_alpha_spin = CalibrationField(this, ID_ALPHA_SPIN, 1000000);
    row(_("Alpha"), m_alpha_spin, nullptr);
    if (IsBaan()) {
        m_rho_spin = CalibrationField(this, ID_RHO_SPIN, 1000000);
        // Entry 0 is ohm-metres: what it is stored as (100 ohm-centimetres each) says so.
        const wxString units[] = {_("Ohm-m"), _("uS"), _("mS")};
        m_rho_unit = new wxChoice(this, ID_RHO_UNIT, wxDefaultPosition, wxDefaultSize, 3, units);
        m_rho_unit->SetSelection(0);
        row(_("Rho"), m_rho_spin, m_rho_unit);
        m_length_spin = CalibrationField(this, ID_LENGTH_SPIN, 1000000);
        row(_("Length"), m_length_spin, new wxStaticText(this, wxID_STATIC, _("mm")));
        m_parallel_spin = CalibrationField(this, ID_PARALLEL_SPIN, 1000000);
        row(_("Parallel Conductance"), m_parallel_spin, new wxStaticText(this, wxID_STATIC, _("uMho")));
    } else {
        m_parallel_spin = CalibrationField(this, ID_PARALLEL_SPIN, 100000);
        row(_("Parallel Volume"), m_parallel_spin, nullptr);
    }
    m_calc_button = new wxButton(this, ID_PVC_CALC_BUTTON,
                                 IsBaan() ? _("Calculate Parallel Conductance from Channel Data")
                                          : _("Calculate Parallel Volume from Channel Data"));
    // Without a document there are no displayed loops to measure. OnPvcCalcButtonClick tests the
    // pointer again.
    m_calc_button->Enable(m_document != nullptr);
    column->Add(m_calc_button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    AddOkCancelRow(column, wxALIGN_RIGHT | wxALL);
}

// ---- Filling and storing.

void CPVLoopVolumeSimpleCalibration::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    // The pointer is kept, not a copy: the calculate button writes through it later, so the
    // settings must outlive the use of this dialog.
    m_settings = settings;
    m_index = index;
    // The index must name an existing record. A negative one turns into a huge size_t, so at()
    // throws for it just as for one past the end.
    const CConductanceVolumeFields fields =
        Calibration::Fill(m_subtype, settings->m_comp_settings.at(static_cast<size_t>(index)));
    CStepSpin::SetValue(m_alpha_spin, fields.alpha);
    CStepSpin::SetValue(m_parallel_spin, fields.parallel);
    if (IsBaan()) {
        CStepSpin::SetValue(m_rho_spin, fields.rho);
        CStepSpin::SetValue(m_length_spin, fields.length);
        m_rho_unit->SetSelection(fields.rho_unit);
    }
}

CConductanceVolumeFields CPVLoopVolumeSimpleCalibration::Fields() const
{
    // For the parallel volume, the resistivity, its unit and the length keep the defaults of the
    // structure.
    CConductanceVolumeFields fields;
    fields.alpha = CStepSpin::Value(m_alpha_spin);
    fields.parallel = CStepSpin::Value(m_parallel_spin);
    if (IsBaan()) {
        fields.rho = CStepSpin::Value(m_rho_spin);
        fields.rho_unit = m_rho_unit->GetSelection();
        fields.length = CStepSpin::Value(m_length_spin);
    }
    return fields;
}

bool CPVLoopVolumeSimpleCalibration::AcceptFields()
{
    // The check runs on the values as they stand in the form and stores nothing. Any refusal other
    // than the one for alpha ends in the default branch, so a new kind of refusal would get the
    // conductivity text unless it has its own case.
    switch (Calibration::Check(m_subtype, Fields())) {
    case Calibration::Refusal::NONE:
        return true;
    case Calibration::Refusal::ALPHA_NOT_POSITIVE:
        wxMessageBox(_("Alpha must be above 0: the volume would be infinite."), _("Message"), wxOK | wxICON_WARNING,
                     this);
        return false;
    default:
        wxMessageBox(_("The conductivity must be above 0: the volume would be infinite."), _("Message"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
}

// Gives no message of its own; a caller that wants one runs AcceptFields first.
bool CPVLoopVolumeSimpleCalibration::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& record = settings->m_comp_settings.at(static_cast<size_t>(m_index));
    return Calibration::Store(m_subtype, Fields(), record) == Calibration::Refusal::NONE;
}

void CPVLoopVolumeSimpleCalibration::OnOk(wxCommandEvent& event)
{
    // Skip passes the event on to the normal OK handling, which closes the dialog. Without it the
    // dialog stays open for a correction. The record is not written here.
    if (AcceptFields())
        event.Skip();
}

// ---- The saline-bolus calibration.

void CPVLoopVolumeSimpleCalibration::OnPvcCalcButtonClick(wxCommandEvent&)
{
    if (!m_settings || !m_document || !AcceptFields())
        return;
    // The bolus dialog takes the stored parallel value from the record, and the form is refilled
    // from that record afterwards, so edits not stored here would be lost. They stay stored even
    // if the bolus dialog is cancelled.
    GetSettings(m_settings);
    wxMessageBox(_("Please set the alpha value before calculating the parallel volume."), _("Message"),
                 wxOK | wxICON_INFORMATION, this);
    CPvloopVolCalDlg bolus(this, m_subtype, CPvloopVolCalDlg::ID_CPVLOOPVOLCALDLG,
                           _("PVLoop Volume Calibration Dialog"));
    bolus.SetDialogParameters(m_settings, m_document, m_index, static_cast<float>(CStepSpin::Value(m_alpha_spin)));
    if (bolus.ShowModal() != wxID_OK)
        return;
    bolus.GetSettings(m_settings);
    // Shows the new parallel value in the form; otherwise a later GetSettings would write the old
    // field value back over it.
    SetDialogParameters(m_settings, m_index);
}
