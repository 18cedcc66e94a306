// The data module's picture and sound stimuli. Defined here, with the application's
// windows, because decoding pictures, sound and window geometry belong to the window
// library.
#include "CDataModule.h"
#include "CStimulusSound.h"
#include "ZvoColourConversion.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

bool StimulusPictureDecodes(const wxString& path)
{
    // Silences the toolkit's log messages until the function returns, so an unreadable file gives
    // only false.
    wxLogNull quiet;
    wxImage image;
    return image.LoadFile(path, wxBITMAP_TYPE_ANY);
}

} // namespace

// Finds the file, then acts by its kind. False does not mean that nothing happened: a sound, or a
// picture that cannot be decoded, is still marked as a stimulus. Only a name without a file
// returns without a mark here.
bool CDataModule::ShowIMage(wxString& name)
{
    const wxString path = FindStimulusFile(name);
    if (path.empty())
        return false;
    switch (StimulusKindOf(path)) {
    case StimulusKind::SOUND:
        // The bell stands in for a sound that does not play; the mark is set either way.
        if (!CStimulusSound::Play(path))
            CStimulusSound::Bell();
        MarkStimulus(name, MARK_IMAGE);
        return false;
    case StimulusKind::MEDIA:
        return ShowMediaStimulus(path);
    case StimulusKind::PICTURE:
        break;
    }
    if (StimulusPictureDecodes(path))
        return ShowPictureStimulus(name, path);
    // A file named by a macro of a data file is never handed to another program.
    CStimulusSound::Bell();
    MarkStimulus(name, MARK_IMAGE);
    return false;
}

CZvoImageFile CDataModule::GetImageToDisplay(wxPoint where)
{
    return TakeImageToDisplay(where.x, where.y);
}

CZvoImageFile CDataModule::FindOfflineImageAtMediaCursor(wxRect area)
{
    // Cleared first, so each early return hands back an empty picture and not the one found
    // before.
    m_image_bitmap.Clear();
    wxString text;
    if (StimulusMarkAtMediaCursor(text) != MARK_IMAGE || text.empty())
        return m_image_bitmap;
    const wxString path = FindMediaFolderFile(text);
    if (path.empty() || !wxImage::CanRead(path))
        return m_image_bitmap;
    wxLogNull quiet;
    wxImage image;
    // The limits must be set before LoadFile, where a decoder that supports them can load a
    // smaller image. The decoded image only proves that the file is readable; the result is built
    // from the path and the area.
    image.SetOption(wxIMAGE_OPTION_MAX_WIDTH, area.GetWidth());
    image.SetOption(wxIMAGE_OPTION_MAX_HEIGHT, area.GetHeight());
    if (image.LoadFile(path, wxBITMAP_TYPE_ANY))
        m_image_bitmap = CZvoImageFile(path, area.GetWidth(), area.GetHeight());
    return m_image_bitmap;
}

bool CDataModule::FindImageDisplayedAtFileTime(double t, bool& is_image)
{
    wxString text;
    if (!StimulusAtFileTime(t, text, is_image))
        return false;
    if (is_image) {
        const wxString path = FindStimulusFile(text);
        if (!path.empty() && StimulusPictureDecodes(path))
            m_image_bitmap = CZvoImageFile(path);
        else
            m_image_bitmap.Clear();
    } else {
        // wxColour reads colour names and the "rgb(r, g, b)" form, the two that ColourStimulusName
        // produces. A text it cannot read leaves the display colour as it was.
        const wxColour colour(text);
        if (colour.IsOk())
            m_display_colour = ToZvoColour(colour);
    }
    m_image_name.clear();
    return true;
}
