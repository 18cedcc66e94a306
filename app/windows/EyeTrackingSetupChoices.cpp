/*
 * Maps stored parameter values onto dialog choices and flips a flag.
 */
#include "EyeTrackingSetupChoices.h"

#include "CCompChannelSettings.h"
#include "ZvoSaturatingCast.h"

#include <wx/choice.h>

namespace eye_tracking_setup {

void SelectStored(wxChoice* choice, double stored)
{
    const int position = SaturatingCast<int>(stored);
    // Negative positions are rejected before the unsigned comparison, where -1 would become huge.
    const bool listed = position >= 0 && static_cast<unsigned>(position) < choice->GetCount();
    choice->SetSelection(listed ? position : wxNOT_FOUND);
}

void FlipConfirmation(CCompChannelSettings& entry)
{
    entry.m_parameters[3] = entry.m_parameters[3] > 0 ? 0.0 : 1.0;
}

} // namespace eye_tracking_setup
