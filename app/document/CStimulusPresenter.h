// The stimulus work of the data module that needs the window library: decoding pictures,
// playing sounds, window geometry and the colour names.
#pragma once

#include "CZvoColour.h"
#include "CZvoImageFile.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class CDataModule;

class CStimulusPresenter
{
public:
    // Shows the stimulus file `name` (found as CDataModule::FindStimulusFile does): a sound
    // plays (the bell when it cannot) and is marked while recording, false; a media file
    // goes to the media window, true; a picture that decodes waits for the image window,
    // true. A missing file gives false; a picture that does not decode rings the bell, is
    // marked while recording and gives false.
    static bool ShowImage(CDataModule& module, wxString& name);
    // The current picture for the image window at `where`; a pending picture is marked by
    // its bare file name while recording and reported to the eye tracker when it is on.
    static CZvoImageFile ImageToDisplay(CDataModule& module, wxPoint where);
    // The picture of the last picture mark before the middle of the display, decoded no
    // larger than the area; null after a colour mark, without marks or without the file.
    static CZvoImageFile OfflineImageAtMediaCursor(CDataModule& module, wxRect area);
    // The stimulus shown at file time t (t < 0: the middle of the display) becomes the
    // module's current picture or display colour; is_image tells which. false when there
    // is none.
    static bool ImageDisplayedAtFileTime(CDataModule& module, double t, bool& is_image);
    // The display colour; while recording, marks the colour stimulus by its name and
    // reports "COLOR:" and the name to the eye tracker when it is on.
    static CZvoColour ColourToDisplay(CDataModule& module);
    // The toolkit's lower-case name of a colour, or "rgb(r, g, b)" for one without a name.
    static wxString ColourStimulusName(const CZvoColour& colour);
};
