// The RR-interval export: the channel, its input type and the detection levels.
#pragma once

#include "CNotBuiltDialog.h"

#include <wx/string.h>

class CPlxDocument;

// SetDialogParameters fills it from the document; after OK, ExportData chooses the file and
// writes it. The controls and the export are not built yet: the modal run reports so and
// ends with Cancel, and ExportData writes nothing and answers CODE_BASE_CLASS.
class CRRIntervalExportDialog : public CNotBuiltDialog
{
public:
    static constexpr int DIALOG_ID = 10000;

    CRRIntervalExportDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                            long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void SetDialogParameters(CPlxDocument* document);
    // 0 when the file was written, else an error code of the shared table.
    int ExportData();

    CPlxDocument* m_document = nullptr;
};
