// Shows a dialog for a moment and saves what the screen shows of it as a PNG file, so that
// its layout can be looked at.
#pragma once

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace zvotest {

inline void SaveDialogPicture(wxDialog& dialog, const wxString& path)
{
    dialog.Move(0, 0);
    dialog.Show();
    const wxLongLong end = wxGetLocalTimeMillis() + 800;
    while (wxGetLocalTimeMillis() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    const wxSize size = dialog.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC memory(bitmap);
    wxClientDC client(&dialog);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    bitmap.SaveFile(path, wxBITMAP_TYPE_PNG);
    dialog.Hide();
}

} // namespace zvotest
