// The media and stimulator folders of the document and the editing of the user scripts.
#include "CMacroObject.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "ZvoErrorCodes.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

// The plain files of `folder` that match `pattern`, in listing order; hidden files and
// folders are left out.
void AppendFolderFileNames(const wxString& folder, const wxString& pattern, wxArrayString& names)
{
    if (!wxDirExists(folder))
        return;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool found = dir.GetFirst(&name, pattern, wxDIR_FILES); found; found = dir.GetNext(&name))
        names.Add(name);
}

} // namespace

void CPlxDocument::GetlistofMediaFiles()
{
    CMacroFileNames& names = m_data_module.GetMacroFileNames();
    names.Clear();
    AppendFolderFileNames(m_data_module.GetMediaFolder(), wxString(), names.m_media_name_vector);
    const wxString sheets = m_data_module.GetMacroSheetFolder();
    AppendFolderFileNames(sheets, wxT("*.csv"), names.m_sheet_name_vector);
    AppendFolderFileNames(sheets, wxT("*.zvostim"), names.m_stim_filename_vector);
}

void CPlxDocument::DeleteMediaDirectory()
{
    m_data_module.DeleteDirectory(m_data_module.GetMediaFolder());
}

wxString CPlxDocument::GetStimSettingsFolder()
{
    const wxString folder = m_user_folder + wxFileName::GetPathSeparator() + wxT("stim_settings");
    if (wxDirExists(folder) || wxMkdir(folder, 0777))
        return folder;
    wxLogMessage(wxT("%s"), CPlurimondConstants::GetError(ERROR_CREATING_APPLICATION_FOLDER) + folder);
    return m_user_folder;
}

void CPlxDocument::ManageScripts()
{
    std::vector<CScriptingInfo> scripts = m_data_module.GetScriptingEntries();
    if (m_ui->EditScripts(scripts))
        m_data_module.GetScriptingEntries() = scripts;
}
