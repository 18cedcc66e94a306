// The data module's picture, sound and colour stimuli, with the window library's decoding,
// sound and colour names.
#include "CStimulusPresenter.h"

#include "CDataModule.h"
#include "CStimulusSound.h"
#include "ZvoColourConversion.h"

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

// Decodes the whole file and throws the pixels away, because only a full load shows that a picture
// is usable. The log is silenced for the call, so a broken file yields false and no message
// window.
bool StimulusPictureDecodes(const wxString& path)
{
    wxLogNull quiet;
    wxImage image;
    return image.LoadFile(path, wxBITMAP_TYPE_ANY);
}

} // namespace

bool CStimulusPresenter::ShowImage(CDataModule& module, wxString& name)
{
    const wxString path = module.FindStimulusFile(name);
    if (path.empty())
        return false;
    // The kind is settled from the path before any decoding, so sounds and media files never reach
    // the picture test below.
    switch (CDataModule::StimulusKindOf(path)) {
    case CDataModule::StimulusKind::SOUND:
        if (!CStimulusSound::Play(path))
            CStimulusSound::Bell();
        module.MarkStimulus(name, MARK_IMAGE);
        return false;
    case CDataModule::StimulusKind::MEDIA:
        return module.ShowMediaStimulus(path);
    case CDataModule::StimulusKind::PICTURE:
        break;
    }
    if (StimulusPictureDecodes(path))
        return module.ShowPictureStimulus(name, path);
    // A file named by a macro of a data file is never handed to another program.
    CStimulusSound::Bell();
    module.MarkStimulus(name, MARK_IMAGE);
    return false;
}

CZvoImageFile CStimulusPresenter::ImageToDisplay(CDataModule& module, wxPoint where)
{
    return module.TakeImageToDisplay(where.x, where.y);
}

CZvoImageFile CStimulusPresenter::OfflineImageAtMediaCursor(CDataModule& module, wxRect area)
{
    // Clearing the current picture first makes each early return below hand back a null picture
    // instead of the one shown before.
    module.SetCurrentImage(CZvoImageFile());
    wxString text;
    if (module.StimulusMarkAtMediaCursor(text) != MARK_IMAGE || text.empty())
        return module.GetCurrentImage();
    const wxString path = module.FindMediaFolderFile(text);
    if (path.empty() || !wxImage::CanRead(path))
        return module.GetCurrentImage();
    wxLogNull quiet;
    wxImage image;
    // The limits must be set before LoadFile, which scales a larger picture down to fit. The
    // decoded image only proves that the file loads; the module keeps the path and the same
    // limits.
    image.SetOption(wxIMAGE_OPTION_MAX_WIDTH, area.GetWidth());
    image.SetOption(wxIMAGE_OPTION_MAX_HEIGHT, area.GetHeight());
    if (image.LoadFile(path, wxBITMAP_TYPE_ANY))
        module.SetCurrentImage(CZvoImageFile(path, area.GetWidth(), area.GetHeight()));
    return module.GetCurrentImage();
}

bool CStimulusPresenter::ImageDisplayedAtFileTime(CDataModule& module, double t, bool& is_image)
{
    wxString text;
    if (!module.StimulusAtFileTime(t, text, is_image))
        return false;
    if (is_image) {
        const wxString path = module.FindStimulusFile(text);
        // A picture that is missing or does not decode becomes a null picture, yet the method
        // still returns true, since a stimulus was found.
        module.SetCurrentImage(!path.empty() && StimulusPictureDecodes(path) ? CZvoImageFile(path) : CZvoImageFile());
    } else {
        // The text may be a colour name or "rgb(r, g, b)", the two forms ColourStimulusName
        // writes. Text that is no colour leaves the display colour as it was.
        const wxColour colour(text);
        if (colour.IsOk())
            module.SetDisplayColour(ToZvoColour(colour));
    }
    module.ClearPendingImageName();
    return true;
}

wxString CStimulusPresenter::ColourStimulusName(const CZvoColour& colour)
{
    // The colour database pointer can be null, which counts as no name. Pure red gives "red",
    // while 1, 2, 3 has no name and gives "rgb(1, 2, 3)".
    const wxString name = wxTheColourDatabase ? wxTheColourDatabase->FindName(ToWxColour(colour)) : wxString();
    if (!name.empty())
        return name.Lower();
    return wxString::Format(wxT("rgb(%d, %d, %d)"), colour.Red(), colour.Green(), colour.Blue());
}

CZvoColour CStimulusPresenter::ColourToDisplay(CDataModule& module)
{
    const CZvoColour colour = module.GetDisplayColour();
    if (module.GetRecordFlags() & CDataModule::RECORD_LIVE) {
        const wxString text = ColourStimulusName(colour);
        module.MarkStimulus(text, MARK_COLOUR, wxT("COLOR:") + text);
    }
    return colour;
}
