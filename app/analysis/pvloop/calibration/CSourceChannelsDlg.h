// The dialogs that only choose the source channels of a computed function.
#pragma once

#include "CChannelSetupDialog.h"

#include <vector>

class CAcquisitionSettings;
class wxComboBox;

// What one member of the family shows and logs: one labelled box per source channel, in the
// order of the channels it writes.
struct CSourceChannelsMember
{
    const wchar_t* class_name;
    std::vector<const char*> labels;
    // Editable drop-downs instead of read-only lists; text that names no item counts as no
    // choice.
    bool editable = false;
    bool labels_left = false;
    // Formatted with the stored channels, one %d each.
    const wchar_t* stored_trace;
};

// Box k lists the channels the computed channel may read (those below its own mapped index)
// and writes source channel k of its definition on OK. A box without a choice keeps the
// stored channel. The category, subtype, parameters, title, units and the other sources stay.
// GUI thread only.
class CSourceChannelsDlg : public CChannelSetupDialog
{
public:
    static constexpr long SYMBOL_STYLE = wxDEFAULT_DIALOG_STYLE;

    // The member's dialog: its boxes, Cancel and OK.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = SYMBOL_STYLE);
    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    void GetSettings(CAcquisitionSettings* settings);

    std::vector<wxComboBox*> m_boxes;

protected:
    explicit CSourceChannelsDlg(const CSourceChannelsMember& member) : m_member(member) {}
    void CreateControls() override;

private:
    const CSourceChannelsMember& m_member;
};
