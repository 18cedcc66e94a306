// The metabolic and mixing-chamber window.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// One window for both metabolic kinds, kept in one slot: kind 1 binds to settings record 3,
// any other kind (0, the mixing chamber) to record 4. The kind is fixed when the window is
// made. Its module says that it is not built yet.
class CMetabolicCalculationsDialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int METABOLIC_TYPE = 3;
    static constexpr int MIXING_CHAMBER_TYPE = 4;
    // The window id of both kinds, and so the slot it closes.
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + MIXING_CHAMBER_TYPE;

    CMetabolicCalculationsDialog(wxWindow* parent, int kind, int id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
        : CNotBuiltCalculationsDialog(kind == 1 ? METABOLIC_TYPE : MIXING_CHAMBER_TYPE,
                                      kind == 1 ? _("Metabolic analysis") : _("Mixing chamber analysis"),
                                      kind == 1 ? _("Metabolic Calculations : ") : _("Mixing Chamber Calculations : ")),
          m_kind(kind)
    {
        Create(parent, id, caption, pos, size, style);
    }

    int GetKind() const { return m_kind; }
    // Both kinds close through the id of the mixing chamber's slot; each writes back the
    // record it was bound to, so that closing the metabolic window leaves the mixing
    // chamber's record as it was.
    int SettingsRecordType() const override { return m_module_type; }

private:
    int m_kind = 0;
};
