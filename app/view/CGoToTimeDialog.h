// Asks for a point in time of the recording as days, hours, minutes and seconds.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"
#include <wx/string.h>
#include <wx/translation.h>

#include <cstdint>

class wxTextCtrl;

// Modal, on the opener's stack; the opener reads GetTime after OK.
class CGoToTimeDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CGoToTimeDialog);

public:
    enum
    {
        ID_CGOTOTIMEDIALOG = 10323,
        ID_GOTO_DAYS_TEXT = 10324,
        ID_GOTO_HOURS_TEXT = 10325,
        ID_GOTO_MINUTES_TEXT = 10326,
        ID_GOTO_SECONDS_TEXT = 10327,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;

    CGoToTimeDialog();
    CGoToTimeDialog(wxWindow* parent, wxWindowID id = ID_CGOTOTIMEDIALOG,
                    const wxString& caption = _("GoToTime Dialog"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = SYMBOL_STYLE);
    void CreateControls() override;

    // The four fields as one count of seconds.
    int64_t GetTime();

    // ---- Cores without windows.
    // days x 86400 + hours x 3600 + minutes x 60 + seconds, held at the 64-bit limits.
    static int64_t TotalSeconds(int64_t days, int64_t hours, int64_t minutes, int64_t seconds);

    wxTextCtrl* m_days_text = nullptr;
    wxTextCtrl* m_hours_text = nullptr;
    wxTextCtrl* m_minutes_text = nullptr;
    wxTextCtrl* m_seconds_text = nullptr;
    int64_t m_days = 0;
    int64_t m_hours = 0;
    int64_t m_minutes = 0;
    int64_t m_seconds = 0;
};
