// The macro editor's command page of Digital Outputs steps.
#pragma once

#include "CMacroStepPage.h"

#include <array>

class wxCheckBox;

// The lines D0 to D7 to switch on (I0, bit k for line Dk) and to switch off (I1).
class CMacroDoutPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroDoutPanel);

public:
    static constexpr int LINE_COUNT = 8;
    enum
    {
        ID_FIRST_ON = 10025,  // line D0 of the "Turn ON" row; Dk is ID_FIRST_ON + k
        ID_FIRST_OFF = 10033, // line D0 of the "Turn OFF" row
    };

    CMacroDoutPanel() = default;
    CMacroDoutPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    // The boxes of each row by line: element k is line Dk.
    std::array<wxCheckBox*, LINE_COUNT> m_on_boxes{};
    std::array<wxCheckBox*, LINE_COUNT> m_off_boxes{};

protected:
    void CreateControls() override;

private:
    using Row = std::array<wxCheckBox*, LINE_COUNT>;
    static void ShowMask(const Row& row, int mask);
    static int32_t MaskOf(const Row& row);
};
