/*
 * Both ends of a set-up dialog's work go through m_cur_ch_index: SetUpChannel stores it, and
 * ReadBackChannel later uses it to find the same entry.
 */
#include "CChannelSetupDialog.h"

#include "CAcquisitionSettings.h"
#include "CTraceLog.h"

wxIMPLEMENT_ABSTRACT_CLASS(CChannelSetupDialog, CZvoDialog);

CCompChannelSettings& CChannelSetupDialog::ChannelEntry(CAcquisitionSettings& settings) const
{
    return settings.m_comp_settings.at(static_cast<size_t>(m_cur_ch_index));
}

void CChannelSetupDialog::TraceGetSettings(const wxString& dialog) const
{
    if (!CTraceLog::IsEnabled())
        return;
    // GetClassInfo is virtual, so a derived dialog that registers its class is traced under its
    // own name.
    const wxString name = dialog.empty() ? wxString(GetClassInfo()->GetClassName()) : dialog;
    CTraceLog::Append(wxString::Format(wxT("%s::GetSettings: m_cur_ch_index = %d \n"), name, m_cur_ch_index));
}

CCompChannelSettings& CChannelSetupDialog::SetUpChannel(CAcquisitionSettings& settings, int index)
{
    // Must be stored before ChannelEntry, which reads it.
    m_cur_ch_index = index;
    return ChannelEntry(settings);
}

CCompChannelSettings& CChannelSetupDialog::ReadBackChannel(CAcquisitionSettings& settings,
                                                           const wxString& dialog) const
{
    TraceGetSettings(dialog);
    return ChannelEntry(settings);
}
