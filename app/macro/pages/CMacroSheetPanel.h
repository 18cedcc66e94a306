// The macro editor's command page of SpreadSheet steps.
#pragma once

#include "CMacroStepPage.h"

class wxChoice;
class wxCommandEvent;
class wxSpinCtrl;

// Works on the sheets of the document's macro-sheet folder: I0 the operation (choose a
// sheet, go to a row, next row, random row with or without repeats, a mark from a column),
// I1 the row or column the operation uses, S0 the name of the sheet to choose. All three
// are written whatever the operation.
class CMacroSheetPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroSheetPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_OPERATION = 10053,
        ID_NUMBER = 10054,
        ID_SHEET = 10063,
    };
    enum Operation
    {
        CHOOSE_SHEET = 0,
        ROW_NUMBER = 1,
        NEXT_ROW = 2,
        RANDOM_ROW = 3,
        RANDOM_ROW_NO_REPEAT = 4,
        MARK_FROM_COLUMN = 5,
    };

    CMacroSheetPanel() = default;
    CMacroSheetPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    void OnSpreadsheetChoiceSelected(wxCommandEvent& event);
    void OnSpreadsheetOpChoiceSelected(wxCommandEvent& event);
    // The sheet shows for choosing a sheet, the number for a row or a column.
    void OperationChanged();

    wxChoice* m_operation_choice = nullptr;
    wxChoice* m_sheet_choice = nullptr;
    wxSpinCtrl* m_number = nullptr;

protected:
    void CreateControls() override;

private:
    // The listed sheets, or "Sheet1" while none is imported.
    void FillSheets();
};
