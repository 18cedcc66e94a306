// The calibration of a flow head from a syringe stroke between the cursors.
#pragma once

#include "CNotBuiltDialog.h"

class CPlxDocument;

// Filled from the document with SetDialogParameters. The chart and the calibration are not
// built yet: its modal run reports so and ends with Cancel.
class CFlowHeadCalDlg : public CNotBuiltDialog
{
public:
    CFlowHeadCalDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void SetDialogParameters(CPlxDocument* document);

    CPlxDocument* m_document = nullptr;
};
