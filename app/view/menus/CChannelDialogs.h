// The dialogs that set up a channel (its function, its input modes, its meter, its
// normalization, its automatic artifact limits), as the chart windows and the preference
// pages open them. Those windows
// sit below the set-up dialogs; the program's composition root installs what builds them.
#pragma once

#include <wx/string.h>

class CAcquisitionSettings;
class CChannelUnitsSettings;
class CDisplayChannel;
class CPlxDocument;
class Dspl_Channel_info;
class wxWindow;

class CChannelDialogs
{
public:
    virtual ~CChannelDialogs() = default;

    // The set-up dialog of computed channel mapped_index (128 + j) of the working copy;
    // only OK writes into the copy. document may be null.
    virtual void FunctionSetup(CAcquisitionSettings* settings, int mapped_index, wxWindow* parent,
                               CPlxDocument* document) = 0;
    // The document whose online-calculation records the online rows of FunctionSetup edit;
    // null: the document the caller hands in.
    virtual void SetOnlineDocument(CPlxDocument* document) = 0;
    // The input manager of a hardware channel's input modes, for the channel's mode type.
    virtual void InputModes(wxWindow* parent, int mode_type, CChannelUnitsSettings* channel,
                            CChannelUnitsSettings* preset_holder) = 0;
    // The meter dialog on one meter entry; true on OK, with the entry and title written back.
    virtual bool MeterSettings(CPlxDocument* document, wxWindow* parent, Dspl_Channel_info& entry, wxString& title) = 0;
    // The normalization dialog of a display channel; OK writes it into the channel.
    virtual void Normalization(wxWindow* parent, CDisplayChannel* channel) = 0;
    // The artifact marking dialog on a pair of limits; true on OK, with the limits changed.
    virtual bool ArtifactLimits(wxWindow* parent, float& upper, float& lower) = 0;

    // The dialogs the program installed, or null before it did. GUI thread only.
    static CChannelDialogs* Installed();
    // The composition root installs its dialogs at start and null when it goes.
    static void Install(CChannelDialogs* dialogs);
};
