#include "CTraceLog.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <mutex>

wxString log_filename;

void CTraceLog::Append(const wxString& text)
{
    if (log_filename.empty())
        return;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    wxLogNull quiet;
    wxFFile file(log_filename, "a");
    if (!file.IsOpened())
        return;
    file.Write(text, wxConvUTF8);
    file.Close();
}
