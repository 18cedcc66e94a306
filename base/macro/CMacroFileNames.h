// The file names that the macro editor offers as choices.
#pragma once

#include <wx/arrstr.h>

// Bare file names (name and extension, no folder), unsorted, as the folder listings gave
// them: the media folder's files, the macro-sheet folder's sheets ("*.csv") and its
// stimulator settings files ("*.zvostim"). The data module keeps one set for its folders;
// the document fills it and the macro editor's pages read it.
struct CMacroFileNames
{
    wxArrayString m_media_name_vector;
    wxArrayString m_sheet_name_vector;
    wxArrayString m_stim_filename_vector;

    void Clear()
    {
        m_media_name_vector.Clear();
        m_sheet_name_vector.Clear();
        m_stim_filename_vector.Clear();
    }
};
