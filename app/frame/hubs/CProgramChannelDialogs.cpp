#include "CProgramChannelDialogs.h"

#include "CAddVoltmeterDialog.h"
#include "CArtifactMarkingDialog.h"
#include "CChannelUnitsSettings.h"
#include "CFnSetupRegistry.h"
#include "CHardwareChannel.h"
#include "CInputManager648Bio.h"
#include "CInputManagerKXX.h"
#include "CNormalizationDialog.h"

#include <wx/intl.h>
#include <wx/utils.h>

namespace {

constexpr int NORMALIZATION_DIALOG_ID = 10000;

// The list `owner` holds, edited in `dialog` from the channel's current mode; on OK the
// owner and the channel take the edited list.
void EditInputModes(CInputModeDialog& dialog, CChannelUnitsSettings* owner, CChannelUnitsSettings* channel,
                    int mode_type)
{
    dialog.UpdateDialogWithData(owner->m_channel_modes, channel->m_mode_index, mode_type);
    if (dialog.ShowModal() == wxID_OK)
        dialog.UpdateChannelSettings(channel, owner);
}

} // namespace

void CProgramChannelDialogs::FunctionSetup(CAcquisitionSettings* settings, int mapped_index, wxWindow* parent,
                                           CPlxDocument* document)
{
    CFnSetupRegistry::Open(settings, mapped_index, parent, document, m_online_document);
}

void CProgramChannelDialogs::InputModes(wxWindow* parent, int mode_type, CChannelUnitsSettings* channel,
                                        CChannelUnitsSettings* preset_holder)
{
    if (!channel)
        return;
    if (mode_type != CInputManagerKXX::BIO_AMPLIFIER_MODE_TYPE) {
        // The caller's reference channel owns the list the two channels share.
        CChannelUnitsSettings* reference = preset_holder ? preset_holder : channel;
        CInputManager648Bio dialog(parent, CInputManager648Bio::ID_CINPUTMANAGER648BIO, _("Input Manager"),
                                   wxDefaultPosition, wxSize(400, 300), CInputManager648Bio::SYMBOL_STYLE);
        EditInputModes(dialog, reference, channel, mode_type);
        return;
    }
    // The presets are shared only while the holder's own input records bio-amplifier modes.
    const CHardwareChannel* holder_input = preset_holder ? preset_holder->GetHardwareChannel() : nullptr;
    CChannelUnitsSettings* owner =
        holder_input && holder_input->GetChModeType() == CInputManagerKXX::BIO_AMPLIFIER_MODE_TYPE ? preset_holder
                                                                                                   : channel;
    CInputManagerKXX dialog(parent, CInputManagerKXX::ID_CINPUTMANAGERKXX, _("Input Manager"), wxDefaultPosition,
                            wxSize(400, 300), CInputManagerKXX::SYMBOL_STYLE);
    EditInputModes(dialog, owner, channel, mode_type);
}

bool CProgramChannelDialogs::MeterSettings(CPlxDocument* document, wxWindow* parent, Dspl_Channel_info& entry,
                                           wxString& title)
{
    CAddVoltmeterDialog dialog(document, parent, ID_ADD_VOLTMETER_DIALOG, _("Add Meter Dialog"), wxDefaultPosition,
                               wxSize(400, 300),
                               wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetChInfo(entry);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    entry = dialog.GetChInfo(title);
    return true;
}

void CProgramChannelDialogs::Normalization(wxWindow* parent, CDisplayChannel* channel)
{
    CNormalizationDialog dialog(parent, NORMALIZATION_DIALOG_ID, _("Normalization Dialog"), wxDefaultPosition,
                                wxSize(800, 600),
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    {
        wxBusyCursor busy;
        dialog.UpdateDialogWithData(channel);
    }
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetDataFromDialog(channel);
}

bool CProgramChannelDialogs::ArtifactLimits(wxWindow* parent, float& upper, float& lower)
{
    CArtifactMarkingDialog dialog(parent, CArtifactMarkingDialog::ID_ARTIFACT_MARKING_DIALOG,
                                  _("Artifact Marking Dialog"), wxDefaultPosition, wxSize(400, 300),
                                  wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetArtifactLimits(upper, lower);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetArtifactLimits(upper, lower);
    return true;
}
