#include "CExpressionSetupDialog.h"

#include "CAcquisitionSettings.h"
#include "CChannelTitleFields.h"
#include "CExpressionCheck.h"

#include <wx/event.h>
#include <wx/textctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(CExpressionSetupDialog, CChannelSetupDialog);

int CExpressionSetupDialog::CheckFunction()
{
    return CExpressionCheck::Check(this, ExpressionField(),
                                   [this](const wxString& expression) { return ParseExpression(expression); });
}

void CExpressionSetupDialog::OnMathCheckButtonClick(wxCommandEvent&)
{
    CExpressionCheck::SayWhenValid(this, CheckFunction());
}

void CExpressionSetupDialog::OnMathOk(wxCommandEvent& event)
{
    if (CheckFunction() == -1)
        event.Skip();
}

void CExpressionSetupDialog::OnChar(wxKeyEvent& event)
{
    CExpressionCheck::ForwardChar(ExpressionField(), event);
}

const CCompChannelSettings& CExpressionSetupDialog::ShowFormula(CAcquisitionSettings& settings, int index,
                                                                wxTextCtrl* title, wxTextCtrl* units)
{
    m_cur_ch_index = index;
    const CCompChannelSettings& entry = ChannelEntry(settings);
    CChannelTitleFields::Show(settings, static_cast<size_t>(index), title, units);
    ExpressionField()->ChangeValue(entry.m_expression);
    ExpressionField()->SetInsertionPointEnd();
    return entry;
}

CCompChannelSettings& CExpressionSetupDialog::StoreFormula(CAcquisitionSettings& settings, const wxTextCtrl* title,
                                                           const wxTextCtrl* units)
{
    TraceGetSettings();
    CCompChannelSettings& entry = ChannelEntry(settings);
    entry.m_expression = ExpressionField()->GetValue();
    CChannelTitleFields::Store(settings, static_cast<size_t>(m_cur_ch_index), title, units);
    return entry;
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CExpressionSetupDialog, CChannelSetupDialog)
    EVT_BUTTON(wxID_OK, CExpressionSetupDialog::OnMathOk)
    EVT_CHAR(CExpressionSetupDialog::OnChar)
wxEND_EVENT_TABLE()
    // clang-format on
