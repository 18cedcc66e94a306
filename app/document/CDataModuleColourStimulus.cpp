// The data module's colour stimulus. Defined here, with the application's windows,
// because the colour names belong to the window library.
#include "CDataModule.h"
#include "ZvoColourConversion.h"

#include <wx/gdicmn.h>

wxString CDataModule::ColourStimulusName(const CZvoColour& colour)
{
    const wxString name = wxTheColourDatabase ? wxTheColourDatabase->FindName(ToWxColour(colour)) : wxString();
    if (!name.empty())
        return name.Lower();
    return wxString::Format(wxT("rgb(%d, %d, %d)"), colour.Red(), colour.Green(), colour.Blue());
}

CZvoColour CDataModule::GetColourToDisplay()
{
    if (IsLive()) {
        const wxString text = ColourStimulusName(m_display_colour);
        MarkStimulus(text, MARK_COLOUR, wxT("COLOR:") + text);
    }
    return m_display_colour;
}
