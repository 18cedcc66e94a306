/*
 * Copies title and units text between two text boxes and a computed channel's units record, doing
 * nothing when the index is past the end.
 */
#include "CChannelTitleFields.h"

#include "CAcquisitionSettings.h"

#include <wx/textctrl.h>

void CChannelTitleFields::Show(const CAcquisitionSettings& settings, size_t j, wxTextCtrl* title, wxTextCtrl* units)
{
    if (j >= settings.m_comp_calibration.size())
        return;
    const CChannelUnitsSettings& record = settings.m_comp_calibration[j];
    // ChangeValue sends no text event, so filling the boxes does not look like typing.
    units->ChangeValue(record.m_units);
    title->ChangeValue(record.GetTitle());
}

void CChannelTitleFields::Store(CAcquisitionSettings& settings, size_t j, const wxTextCtrl* title,
                                const wxTextCtrl* units)
{
    if (j >= settings.m_comp_calibration.size())
        return;
    CChannelUnitsSettings& record = settings.m_comp_calibration[j];
    record.m_units = units->GetValue();
    record.SetTitle(title->GetValue());
}
