// What the EEG window needs of the frame that holds it.
#pragma once

#include <wx/string.h>

class CProgressSink;

// The journal and the status line of the main frame, for the EEG window's AutoFind.
class CEEGDisplayHost
{
public:
    virtual ~CEEGDisplayHost() = default;

    // Adds the text to the journal; each line becomes a row, split at the display
    // settings' data separator.
    virtual void AddtoJournal(const wxString& text) = 0;
    // The journal table's number of columns, and a new one.
    virtual int GetNumColumns() = 0;
    virtual void SetNumColumns(int columns) = 0;
    // Where a long command reports its steps (the status bar); null for none.
    virtual CProgressSink* EEGProgress() = 0;
};
