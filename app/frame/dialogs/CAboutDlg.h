// The About box: the program's icon beside its name and version, the date its executable
// was last modified, the connected hardware (names, firmware, serial numbers) and the
// copyright line. It always takes the size of its contents.
#pragma once

#include "CZvoDialog.h"
#include <wx/translation.h>

#include <functional>

class CPlxDocument;
class wxStaticBitmap;
class wxStaticText;

class CAboutDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CAboutDlg);
    wxDECLARE_EVENT_TABLE();

public:
    // The full path of the program's executable file.
    using ExecutablePathSource = std::function<wxString()>;

    static constexpr float VERSION = 4.343f;

    enum
    {
        ID_CABOUTDLG = 10000,
        ID_ICON_BITMAP = 10001,
        ID_VERSION_TEXT = 10002,
        ID_MODIFIED_TEXT = 10003,
        ID_HARDWARE_TEXT = 10004,
        ID_FIRMWARE_TEXT = 10005,
        ID_SERIAL_TEXT = 10006,
        ID_COPYRIGHT_TEXT = 10007,
    };
    static constexpr long SYMBOL_STYLE = wxDEFAULT_DIALOG_STYLE;

    CAboutDlg() = default;
    CAboutDlg(wxWindow* parent, wxWindowID id = ID_CABOUTDLG, const wxString& caption = _("About Dialog"),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 400), long style = SYMBOL_STYLE);

    // Fits the box to its contents, whatever size is passed, and centres it.
    bool Create(wxWindow* parent, wxWindowID id = ID_CABOUTDLG, const wxString& caption = _("About Dialog"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 400),
                long style = SYMBOL_STYLE);
    void CreateControls() override;

    // Fills the modification date and the hardware table; asking the data module for the
    // hardware also refreshes the hardware record of its settings.
    void UpdateDialogWithData(CPlxDocument* document);

    // The version line, "Plurimond Version: 4.343000" in English.
    static wxString VersionLine();

    // Replaces where the executable's path comes from (tests); returns the one before. An
    // empty function restores the platform's standard paths.
    static ExecutablePathSource SetExecutablePathSource(ExecutablePathSource source);

    wxStaticBitmap* m_icon_bitmap = nullptr;
    wxStaticText* m_hardware_text = nullptr;
    wxStaticText* m_firmware_text = nullptr;
    wxStaticText* m_serial_text = nullptr;
    wxStaticText* m_copyright_text = nullptr;
    wxStaticText* m_modified_text = nullptr;

private:
    static ExecutablePathSource& PathSource();
    void ShowModificationDate();
    void AddHardwareRow(wxSizer* grid, const wxString& label, wxStaticText* value);
};
