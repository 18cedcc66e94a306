/*
 * Builds the About box and fills it with facts about the running program and the connected
 * hardware. Create clears the control pointers and hands over to the base class, CreateControls
 * lays out placeholder texts, and UpdateDialogWithData later replaces them and fits the box again.
 * That update uses the labels without testing them, so the controls have to exist first. The date
 * comes from the file named by a replaceable path function, which is shared by all instances of
 * the dialog.
 */
#include "CAboutDlg.h"

#include "CPlxDocument.h"
#include "CReplaceableFunction.h"
#include "MainFramePictures.h"

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(CAboutDlg, CZvoDialog);

wxBEGIN_EVENT_TABLE(CAboutDlg, CZvoDialog) wxEND_EVENT_TABLE()

    namespace
{

    // A plain function, so that it can serve both as the first path source and as the fallback
    // when an empty one is set.
    wxString StandardExecutablePath()
    {
        return wxStandardPaths::Get().GetExecutablePath();
    }

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                     long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool CAboutDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                       long style)
{
    // Cleared before CreateDialog and not after it, so that pointers set while the dialog is being
    // built are not lost.
    m_icon_bitmap = nullptr;
    m_hardware_text = nullptr;
    m_firmware_text = nullptr;
    m_serial_text = nullptr;
    m_copyright_text = nullptr;
    m_modified_text = nullptr;
    return CreateDialog(parent, id, caption, pos, size, style);
}

wxString CAboutDlg::VersionLine()
{
    // The conversion %f prints six decimals, hence 4.343000 for 4.343f.
    return wxString::Format(wxT("%s %s: %f"), wxT("Plurimond"), _("Version"), static_cast<double>(VERSION));
}

void CAboutDlg::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);

    m_icon_bitmap = new wxStaticBitmap(this, ID_ICON_BITMAP, wxBitmap(plurimond_icon_xpm), wxDefaultPosition,
                                       wxSize(32, 32), 0, wxT("staticBitmap"));
    row->Add(m_icon_bitmap, 0, wxALL, 5);

    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, 0, 0);
    column->Add(new wxStaticText(this, ID_VERSION_TEXT, VersionLine()), 0, wxALL, 5);
    // Starts out as a second version line and keeps that text until ShowModificationDate puts the
    // date in or hides it.
    m_modified_text = new wxStaticText(this, ID_MODIFIED_TEXT, VersionLine());
    column->Add(m_modified_text, 0, wxALL, 5);

    // Two columns, filled from left to right: the label and the value must be added in that order,
    // in pairs, or the rows shift.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);
    m_hardware_text = new wxStaticText(this, ID_HARDWARE_TEXT, _("None"));
    AddHardwareRow(grid, _("Hardware Connected: "), m_hardware_text);
    m_firmware_text = new wxStaticText(this, ID_FIRMWARE_TEXT, wxT("1"));
    AddHardwareRow(grid, _("Firmware Version:"), m_firmware_text);
    m_serial_text = new wxStaticText(this, ID_SERIAL_TEXT, wxT("-"));
    AddHardwareRow(grid, _("Hardware Serial Number :"), m_serial_text);

    m_copyright_text =
        new wxStaticText(this, ID_COPYRIGHT_TEXT, _("Copyright (C) the makers of Plurimond. All rights reserved.\n"));
    column->Add(m_copyright_text, 0, wxALL, 5);
}

void CAboutDlg::AddHardwareRow(wxSizer* grid, const wxString& label, wxStaticText* value)
{
    grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CAboutDlg::UpdateDialogWithData(CPlxDocument* document)
{
    ShowModificationDate();
    // All three texts start as "None", which is what stays on show without a document.
    wxString name = _("None");
    wxString serial = name;
    wxString firmware = name;
    if (document)
        document->DataModule().GetCurrentHardwareInfo(name, serial, firmware);
    m_hardware_text->SetLabel(name);
    m_firmware_text->SetLabel(firmware);
    m_serial_text->SetLabel(serial);
    // The new texts may be wider or the date line gone: the box takes its contents' size
    // again, also when that is smaller than before.
    SetMinSize(wxDefaultSize);
    // SetSizeHints makes the fitted size the new minimum, which is why the old minimum has to be
    // dropped first on the next update.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
}

void CAboutDlg::ShowModificationDate()
{
    const wxFileName executable(PathSource()());
    if (!executable.FileExists()) {
        // Hiding the line leaves its text alone; a later call that finds the file shows it again
        // with a new date.
        m_modified_text->Show(false);
        return;
    }
    m_modified_text->Show(true);
    const wxDateTime modified = executable.GetModificationTime();
    m_modified_text->SetLabel(_("Modified on: ") + modified.Format(wxT("%x"), wxDateTime::Local));
}

CAboutDlg::ExecutablePathSource& CAboutDlg::PathSource()
{
    // Created on first use, so it is ready whichever caller comes first, and returned by reference
    // so that it can be replaced.
    static ExecutablePathSource source = StandardExecutablePath;
    return source;
}

CAboutDlg::ExecutablePathSource CAboutDlg::SetExecutablePathSource(ExecutablePathSource source)
{
    return ReplaceFunction(PathSource(), std::move(source), ExecutablePathSource(StandardExecutablePath));
}
