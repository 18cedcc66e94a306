// The batch conversion of first-generation data files: a folder tree walked, each file
// converted into a private folder inside the output folder and moved to a free name there.
#include "CMainFrame.h"

#include "CTraceLog.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>

namespace {

// The first name of base, base_1, base_2, ... with the extension that no file holds yet.
wxString FreeConversionName(const wxString& folder, const wxString& base)
{
    wxString name = base;
    for (int k = 1; wxFileName(folder, name, wxT("zvodata")).Exists(); ++k)
        name = wxString::Format(wxT("%s_%d"), base, k);
    return wxFileName(folder, name, wxT("zvodata")).GetFullPath();
}

// A new folder of a name nobody else holds (mode 0700); empty when it cannot be made.
wxString MakeConversionFolder(const wxString& output_folder)
{
    std::string pattern = std::string(output_folder.fn_str()) + "/.converting-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return wxString();
    return wxString(pattern.c_str(), *wxConvFileName);
}

} // namespace

void CMainFrame::OnBatchConvertPm1Files(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnBatchConvertPm1Files enter: \n"));
    if (FindConverter().empty())
        return;
    wxString source;
    wxString output;
    if (!ChooseBatchFolders(_("Choose the directory containing v1.x files"), source, output))
        return;
    ConvertPm1FilesInDir(source, output);
    ShowBatchDone(_("Done Converting Files."));
}

void CMainFrame::ConvertPm1FilesInDir(wxString folder, wxString output_folder)
{
    CTraceLog::Append(wxT("CMainFrame::ConvertPm1FilesInDir enter:") + folder + wxT(": Output Dir: ") + output_folder +
                      wxT("\n"));
    ForEachFolderEntry(folder, [&](const wxString& path, const wxString& extension) {
        if (extension.IsSameAs(wxT("zvd"), false))
            ConvertPm1File(path, output_folder);
        else if (extension.empty())
            ConvertPm1FilesInDir(path, output_folder);
    });
}

void CMainFrame::ForEachFolderEntry(const wxString& folder,
                                    const std::function<void(const wxString& path, const wxString& extension)>& take)
{
    if (!wxDirExists(folder))
        return;
    wxDir dir;
    {
        wxLogNull quiet;
        if (!dir.Open(folder))
            return;
    }
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name)) {
        const int point = name.Find(wxT('.'), true);
        const wxString extension = point == wxNOT_FOUND ? wxString() : name.Mid(static_cast<size_t>(point) + 1);
        take(folder + wxFileName::GetPathSeparator() + name, extension);
    }
}

bool CMainFrame::ConvertPm1File(wxString path, wxString output_folder)
{
    CTraceLog::Append(wxT("CMainFrame::ConvertPm1File enter:") + path + wxT(": Output Dir: ") + output_folder +
                      wxT("\n"));
    const wxString converter = FindConverter();
    if (converter.empty())
        return false;
    wxFileName::Mkdir(output_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Each conversion writes into a folder of its own, so that files of equal name from
    // different folders never meet, and an older file in the output folder stays.
    const wxString work = MakeConversionFolder(output_folder);
    const wxString made = work.empty() ? wxString() : RunConverter(converter, path, work);
    bool converted = false;
    if (!made.empty()) {
        const wxString target = FreeConversionName(output_folder, wxFileName(path).GetName());
        converted = wxRenameFile(made, target, false);
        if (converted) {
            CTraceLog::Append(wxT("CMainFrame::ConvertPm1File: ") + made + wxT(" moved to ") + target + wxT("\n"));
            if (wxFileName(target).GetName() != wxFileName(path).GetName())
                wxLogMessage(_("%s is saved as %s: an older file has its name."), path, target);
            ShowBatchDone(wxString::Format(_("Plurimond1 file has been converted to %s"), target));
        }
    }
    if (!work.empty())
        wxFileName::Rmdir(work, wxPATH_RMDIR_RECURSIVE);
    if (!converted)
        wxLogMessage(_("Error: Unable to convert %s"), path);
    return converted;
}
