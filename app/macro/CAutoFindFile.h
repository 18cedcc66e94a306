// The text file an AutoFind run appends its rows to.
#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

class CFindDialog;
class wxWindow;

// The export target of the find dialog in AutoFind mode, for the frame's and the EEG
// window's runs: asks before appending to an existing file that a loaded settings file
// named, opens the file for appending and says once, before the search, when it cannot,
// and appends UTF-8 text. GUI thread only.
class CAutoFindFile
{
public:
    // The dialog's target is a file.
    static bool IsFileTarget(const CFindDialog& dialog);
    // False when the user declined to append to an existing file named by a loaded
    // settings file (the run then does nothing); true otherwise.
    static bool MayAppend(const CFindDialog& dialog, wxWindow* parent);

    // Opens path for appending; a file that cannot be opened is reported in the log, and
    // the run's rows then go nowhere.
    void Open(const wxString& path);
    // Appends the text when the file is open.
    void Append(const wxString& text);
    void Close() { m_file.Close(); }

private:
    wxFFile m_file;
};
