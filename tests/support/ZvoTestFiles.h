// Files that tests lay out before the code under test reads or replaces them.
#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

#include <string>

namespace zvotest {

// The bytes as the whole file at the path; false when it cannot be written.
inline bool WriteFileBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

} // namespace zvotest
