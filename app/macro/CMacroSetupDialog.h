// The macro editor page of the preferences.
#pragma once

#include "CMacroSequence.h"
#include "CNotBuiltPage.h"

#include <vector>

class CPlxDocument;

// Not built yet: it copies the document's macros when filled and writes nothing back, so
// the document keeps its macros as they were.
class CMacroSetupDialog : public CNotBuiltPage
{
public:
    CMacroSetupDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetDialogParameters(CPlxDocument* document);
    void GetDialogParameters(CPlxDocument* document);

    std::vector<CMacroSequence> m_macros;
};
