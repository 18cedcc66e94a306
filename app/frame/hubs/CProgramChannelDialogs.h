// The program's channel set-up dialogs, which the composition root installs for the
// chart windows and preference pages below it.
#pragma once

#include "CChannelDialogs.h"

class CProgramChannelDialogs : public CChannelDialogs
{
public:
    void FunctionSetup(CAcquisitionSettings* settings, int mapped_index, wxWindow* parent,
                       CPlxDocument* document) override;
    void SetOnlineDocument(CPlxDocument* document) override { m_online_document = document; }
    void InputModes(wxWindow* parent, int mode_type, CChannelUnitsSettings* channel,
                    CChannelUnitsSettings* preset_holder) override;
    bool MeterSettings(CPlxDocument* document, wxWindow* parent, Dspl_Channel_info& entry, wxString& title) override;
    void Normalization(wxWindow* parent, CDisplayChannel* channel) override;
    bool ArtifactLimits(wxWindow* parent, float& upper, float& lower) override;

private:
    CPlxDocument* m_online_document = nullptr;
};
