#include "FileUtilities.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace {

// One buffer for every copy of a known length: copies allocate nothing per piece.
const size_t COPY_CHUNK = 1024;
char copyBuffer[COPY_CHUNK];

wxString Environment(const char* name)
{
    wxString value;
    if (!wxGetEnv(name, &value))
        return wxString();
    return value;
}

} // namespace

wxString FileUtilities::GetTempDirectory()
{
    wxString folder = Environment("TMP");
    if (folder.empty())
        folder = Environment("TEMP");
    if (folder.empty())
        folder = "/tmp";
    return folder;
}

bool FileUtilities::StripExtension(wxString& path, const wxString& extensions)
{
    wxString folder;
    wxString name;
    wxString extension;
    bool hasExtension = false;
    wxFileName::SplitPath(path, nullptr, &folder, &name, &extension, &hasExtension);
    if (!hasExtension)
        return false;
    if (!extensions.empty() && !extensions.Contains(extension))
        return false;
    path.Truncate(path.length() - extension.length() - 1);
    return true;
}

bool FileUtilities::CopyFileToStream(wxOutputStream& stream, const wxString& path)
{
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path, wxFile::read))
        return false;
    const wxFileOffset length = file.Length();
    if (length == wxInvalidOffset)
        return false;
    wxFileInputStream input(file);
    if (!input.IsOk())
        return false;
    for (wxFileOffset left = length; left > 0;) {
        const size_t chunk = static_cast<size_t>(std::min<wxFileOffset>(left, COPY_CHUNK));
        input.Read(copyBuffer, chunk);
        if (input.LastRead() != chunk)
            return false;
        stream.Write(copyBuffer, chunk);
        if (stream.LastWrite() != chunk)
            return false;
        left -= static_cast<wxFileOffset>(chunk);
    }
    return true;
}
