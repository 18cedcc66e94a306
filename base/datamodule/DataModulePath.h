// Paths of the files and folders the data module keeps below its user folder.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

namespace datamodule_path {

// name inside folder.
inline wxString Join(const wxString& folder, const wxString& name)
{
    return folder + wxFileName::GetPathSeparator() + name;
}

} // namespace datamodule_path
