/*
 * Joins the formula line, the keypad and the expression check into the common part of a dialog,
 * and leaves the expression field, the parser and the remaining fields to virtual methods. A
 * derived dialog first builds the rows with AddFormulaRows, since filling and reading back use the
 * field pointers without testing them. Check and OK both go through CheckFunction, where -1 is the
 * one result that means valid.
 */
#include "CExpressionSetupDialog.h"

#include "CAcquisitionSettings.h"
#include "CChannelTitleFields.h"
#include "CExpressionCheck.h"
#include "CSourceChannelList.h"
#include "CTraceLog.h"
#include "ChannelTitles.h"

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
    // Skip passes the click on to the inherited OK handling. Without it the event ends here and
    // the dialog stays open, which covers both an empty field (0) and an error at a position of 0
    // or more.
    if (CheckFunction() == -1)
        event.Skip();
}

void CExpressionSetupDialog::OnChar(wxKeyEvent& event)
{
    CExpressionCheck::ForwardChar(ExpressionField(), event);
}

CExpressionSetupDialog::CExpressionSetupDialog(int first_key_id) : m_keypad(this, first_key_id) {}

wxTextCtrl* CExpressionSetupDialog::AddFormulaRows(wxSizer* top, const CExpressionFormRows::FormulaIds& ids,
                                                   const wxString& equals, int check_id, const wxSize& units_size)
{
    const CExpressionFormRows::FormulaFields fields =
        CExpressionFormRows::AddFormulaRow(this, top, ids, equals, units_size);
    m_title_text = fields.title;
    m_units_text = fields.units;
    // Until this call the keypad has no field and its keys write nothing.
    m_keypad.SetField(fields.expression);
    CExpressionFormRows::AddButtonRow(this, top, check_id);
    // The expression field is not stored here; the derived dialog keeps it and gives it back
    // through ExpressionField().
    return fields.expression;
}

void CExpressionSetupDialog::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    const CCompChannelSettings& entry = SetUpChannel(*settings, index);
    const std::map<int, wxString> titles = ChannelTitlesOf(settings);
    CChannelTitleFields::Show(*settings, static_cast<size_t>(index), m_title_text, m_units_text);
    // ChangeValue sets the text without sending a text event, so filling does not look like
    // typing.
    ExpressionField()->ChangeValue(entry.m_expression);
    ExpressionField()->SetInsertionPointEnd();
    ShowEntry(entry, titles);
}

void CExpressionSetupDialog::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& entry = ReadBackChannel(*settings);
    entry.m_expression = ExpressionField()->GetValue();
    CChannelTitleFields::Store(*settings, static_cast<size_t>(m_cur_ch_index), m_title_text, m_units_text);
    StoreEntry(entry);
    // The test spares building the line when tracing is off; it comes after StoreEntry so that the
    // line shows the sources just stored.
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(CSourceChannelList::SourcesTraceLine(entry));
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CExpressionSetupDialog, CChannelSetupDialog)
    EVT_BUTTON(wxID_OK, CExpressionSetupDialog::OnMathOk)
    EVT_CHAR(CExpressionSetupDialog::OnChar)
wxEND_EVENT_TABLE()
    // clang-format on
