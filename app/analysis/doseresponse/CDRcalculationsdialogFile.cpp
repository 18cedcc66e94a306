// The dose-response data file of the dose-response dialog: its selection records saved
// and loaded again.
#include "CDRcalculationsdialog.h"

#include "CPlurimondConstants.h"
#include "CSafeFileSave.h"
#include "DoseResponseArchive.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

namespace {

wxString DoseResponseFileWildcard()
{
    return _("Zarvo Dose Response data file (*.zvodrd)|*.zvodrd");
}

// The records into path, whole or not at all: a failed write keeps the file that was there.
bool SaveDoseResponseFile(const wxString& path, const std::vector<CDoseResponseData>& records)
{
    CSafeFileSave save(path);
    if (!save.IsOk())
        return false;
    return WriteDoseResponseArchive(save.GetStream(), records) && save.Commit();
}

} // namespace

void CDRcalculationsdialog::OnSaveDRfile(wxCommandEvent&)
{
    SaveParameterData();
    const wxString path = ChooseFileToSave(DoseResponseFileWildcard());
    if (path.empty())
        return;
    if (!SaveDoseResponseFile(path, m_selections))
        wxMessageBox(CPlurimondConstants::GetError(ERROR_OPENING_FOR_WRITING) + wxT("\n") + path, _("Message"),
                     wxOK | wxCENTRE, this);
}

void CDRcalculationsdialog::OnLoadDRfile(wxCommandEvent&)
{
    const wxString path = ChooseFileToOpen(DoseResponseFileWildcard());
    if (!path.empty()) {
        wxLogNull quiet; // a file that cannot be opened adds nothing
        wxFFileInputStream stream(path, wxT("rb"));
        if (stream.IsOk())
            ReadDoseResponseArchive(stream, m_selections);
    }
    // Cancelled or not, the lists, the results rows and the fit follow the records.
    UpdateSelectionListBox();
    UpdateDataTable();
    CurveFit();
    m_update_graph = true;
}
