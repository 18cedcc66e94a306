// The trace log: lines that functions append to a text file while a log file name is set.
#pragma once

#include <wx/string.h>

// Path of the trace log file; nothing is traced while it is empty. Set once at start-up,
// before any recording thread runs.
extern wxString log_filename;

// Appends trace lines to the file named by log_filename. Each line is written as text (it
// is never used as a format): the file is opened for appending, the text written as UTF-8
// and the file closed again. A file that cannot be opened is skipped silently. Lines from
// several threads are written one after the other, never mixed.
class CTraceLog
{
public:
    static void Append(const wxString& text);
    static bool IsEnabled() { return !log_filename.empty(); }
};
