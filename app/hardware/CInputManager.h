// The plain input manager: one set of filter and range choices for every input, the range
// stored as a gain, and a driven ground.
#pragma once

#include "CInputModeDialog.h"
#include "CInputModeTables.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class wxCheckBox;
class wxStaticText;

// Edits a copy of a mode list with the generic tables (no fixed modes); names are listed as
// stored. The caller takes the edited list with GetDataFromDialog; nothing else is written.
class CInputManager : public CInputModeDialog
{
    wxDECLARE_DYNAMIC_CLASS(CInputManager);

public:
    enum
    {
        ID_CINPUTMANAGER = 10395,
        ID_INPUT_DRIVEN_GROUND_CHECKBOX = 10006,
    };
    // Bit 0 of a mode's options word.
    static constexpr unsigned DRIVEN_GROUND = 1;
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;

    CInputManager();
    CInputManager(wxWindow* parent, wxWindowID id = ID_CINPUTMANAGER, const wxString& caption = _("Input Manager"),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = SYMBOL_STYLE);

    void CreateControls() override;

    void UpdateDialogWithData(const std::vector<CChannelMode>& modes, int current);
    // The list as stored: values on screen that no Save or mode switch stored are not in it.
    const std::vector<CChannelMode>& GetDataFromDialog() const { return m_list.Modes(); }

    // The gain a range in millivolts stands for: 1000 divided by it, truncated.
    static int GainOfRange(float millivolts);

    const CInputModeTables m_tables = CInputModeTables::Generic();

    wxComboBox* m_range_combo = nullptr;
    wxComboBox* m_hp_combo = nullptr;
    wxComboBox* m_lp_combo = nullptr;
    wxCheckBox* m_driven_ground = nullptr;
    wxStaticText* m_units_text = nullptr;

private:
    void LoadValues(int index) override;
    void SaveValues(int index) override;
};
