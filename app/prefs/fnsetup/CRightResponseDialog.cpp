#include "CRightResponseDialog.h"

#include "CAcquisitionSettings.h"
#include "CFormRow.h"
#include "CSourceChannelList.h"
#include "CTraceLog.h"
#include "ChannelTitles.h"
#include "FnSetupChannelData.h"
#include "ZvoSaturatingCast.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CRightResponseDialog, CChannelSetupDialog);

namespace {

constexpr int LAST_OFFERED_INPUT = CRightResponseDialog::FIRST_DIGITAL_INPUT + 3;

} // namespace

CRightResponseDialog::CRightResponseDialog() = default;

CRightResponseDialog::CRightResponseDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CRightResponseDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    CFormRow channel_row(this, top, wxGROW | wxALL);
    channel_row.AddLabel(_("Response Channel"));
    m_channel_choice = channel_row.Add(new wxChoice(this, ID_RESPONSE_CHANNEL_CHOICE));

    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("Enter the Mark corresponding to the stimulus\nnext to the Row for the Digital Input "
                                "that is \nthe correct response for that stimulus")),
             0, wxALIGN_LEFT | wxALL, 5);

    m_grid = new wxGrid(this, ID_RESPONSE_GRID, wxDefaultPosition, wxSize(250, 200), wxBORDER_NONE);
    m_grid->CreateGrid(0, 0);
    top->Add(m_grid, 0, wxGROW | wxALL, 5);

    // A row of a label, a field of milliseconds showing 10 and its unit.
    const auto msec_row = [&](const wxString& label, int id, int width, int minimum, int maximum) {
        CFormRow row(this, top, wxGROW | wxALL);
        row.AddLabel(label);
        auto* spin = row.Add(new wxSpinCtrl(this, id, wxT("10"), wxDefaultPosition, wxSize(width, -1), wxSP_ARROW_KEYS,
                                            minimum, maximum, 10));
        row.AddLabel(_("msec"));
        return spin;
    };
    m_time_limit_spin = msec_row(_("Time limit"), ID_RESPONSE_TIME_LIMIT, 75, 0, 10000);
    m_pulse_width_spin = msec_row(_("Output Pulse Width ="), ID_RESPONSE_PULSE_WIDTH, 50, 1, 1000);

    AddOkCancelRow(top, wxGROW | wxALL);
}

void CRightResponseDialog::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    const CCompChannelSettings& entry = SetUpChannel(*settings, index);
    const std::map<int, wxString> titles = ChannelTitlesOf(settings);
    m_channel_choice->Clear();
    for (const auto& [mapped, title] : titles) {
        if (mapped < FIRST_DIGITAL_INPUT || mapped > LAST_OFFERED_INPUT)
            continue;
        const int item = m_channel_choice->Append(title, FnSetupChannelData(mapped));
        if (mapped == entry.m_source_channels[0])
            m_channel_choice->SetSelection(item);
    }
    if (m_channel_choice->IsEmpty())
        m_channel_choice->Append(_("Digital Input"), FnSetupChannelData(FIRST_DIGITAL_INPUT));
    if (m_channel_choice->GetSelection() == wxNOT_FOUND)
        m_channel_choice->SetSelection(0);
    m_time_limit_spin->SetValue(SaturatingCast<int>(entry.m_parameters[1]));
    m_pulse_width_spin->SetValue(SaturatingCast<int>(entry.m_parameters[2]));

    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    if (m_grid->GetNumberCols() == 0)
        m_grid->AppendCols(1);
    m_grid->AppendRows(NUM_LINES);
    m_grid->SetCornerLabelValue(_("Digital Input"));
    m_grid->SetColLabelValue(0, _("Stimulus Mark"));
    m_grid->SetRowLabelSize(75);
    m_grid->SetColSize(0, 175);
    for (int row = 0; row < NUM_LINES; ++row)
        m_grid->SetRowLabelValue(row, wxString::Format("%i", row));
    // Empty texts between separators keep their rows; texts after the eighth are dropped.
    const wxString& texts = entry.m_expression;
    size_t start = 0;
    for (int row = 0; row < NUM_LINES && start < texts.length(); ++row) {
        const size_t end = texts.find(SEPARATOR, start);
        const size_t stop = end == wxString::npos ? texts.length() : end;
        m_grid->SetCellValue(row, 0, texts.Mid(start, stop - start));
        start = stop + 1;
    }
}

void CRightResponseDialog::CommitCellEdit()
{
    if (!m_grid->IsCellEditControlEnabled())
        return;
    m_grid->SaveEditControlValue();
    m_grid->HideCellEditControl();
    m_grid->DisableCellEditControl();
}

int CRightResponseDialog::FirstUnstorableRow()
{
    CommitCellEdit();
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
        const wxString text = m_grid->GetCellValue(row, 0);
        if (text.find_first_of(wxT(":\r\n")) != wxString::npos || text.Find(SEPARATOR) != wxNOT_FOUND)
            return row;
    }
    return -1;
}

void CRightResponseDialog::OnOk(wxCommandEvent& event)
{
    const int row = FirstUnstorableRow();
    if (row < 0) {
        event.Skip();
        return;
    }
    wxMessageBox(
        wxString::Format(_("The stimulus mark of Digital Input %d may not hold a colon or a line break."), row),
        _("Correct Response Dialog"), wxOK | wxICON_EXCLAMATION, this);
}

void CRightResponseDialog::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& entry = ReadBackChannel(*settings);
    CSourceChannelList::ReadSelected(m_channel_choice, entry.m_source_channels[0]);
    entry.m_parameters[1] = m_time_limit_spin->GetValue();
    entry.m_parameters[2] = m_pulse_width_spin->GetValue();
    CommitCellEdit();
    wxString texts;
    for (int row = 0; row < NUM_LINES && row < m_grid->GetNumberRows(); ++row)
        texts << m_grid->GetCellValue(row, 0) << SEPARATOR;
    entry.m_expression = texts;
}

// clang-format off
wxBEGIN_EVENT_TABLE(CRightResponseDialog, CChannelSetupDialog)
    EVT_BUTTON(wxID_OK, CRightResponseDialog::OnOk)
wxEND_EVENT_TABLE()
