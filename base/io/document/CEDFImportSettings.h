// The settings an EDF import brings, and the files it refuses.
#pragma once

#include <wx/string.h>

class CAcquisitionSettings;
class CEDFFile;

class CEDFImportSettings
{
public:
    CEDFImportSettings() = delete;

    // Why the file would not be imported into a recording with these settings, in the
    // user's words, or empty. Opens file at path unless it is open already.
    static wxString Refusal(CEDFFile& file, const wxString& path, const CAcquisitionSettings& settings);
    // One analog input per signal, added where the settings hold fewer, with the signal's
    // label and units; the inputs after the file's signals switched off. The speed is the
    // first of the list at or above the fastest signal, so that no signal loses samples.
    static void Prepare(const CEDFFile& file, CAcquisitionSettings& settings);
};
