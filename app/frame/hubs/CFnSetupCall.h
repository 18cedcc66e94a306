// One call of the function set-up dispatcher: what a set-up row's opener is given.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class CAcquisitionSettings;
class CCompChannelSettings;
class CDisplayChannel;
class CPlxDocument;
class CZvoOnlineCalcData;
class wxWindow;

// The working copy and computed channel j being set up, the source display channel (when
// a document shows ch1), the online record of the online rows, and the row's caption, id,
// size and style. An opener creates its dialog on the stack, fills it, shows it modally and
// reads it back only on OK.
struct CFnSetupCall
{
    CAcquisitionSettings* settings = nullptr;
    int channel = 0;
    CCompChannelSettings* entry = nullptr;
    CDisplayChannel* source = nullptr;
    CPlxDocument* document = nullptr;
    // The online rows: the document whose record they edit, the record and its index.
    CPlxDocument* online_document = nullptr;
    CZvoOnlineCalcData* online = nullptr;
    int online_index = 0;
    wxWindow* parent = nullptr;
    wxString caption;
    int id = 0;
    wxSize size;
    long style = 0;

    // The source's displayed points scaled 0..1 of its display range, one per displayed
    // point; empty without a source. The dialog is given a pointer into the copy, which the
    // opener keeps until the dialog is gone.
    std::vector<float> DisplayedPoints() const;

    // A dialog filled with the entry (SetDialogParameters(entry)) and read back into it.
    template <class Dialog> void OpenEntryForm() const
    {
        Dialog dialog(parent, id, caption, wxDefaultPosition, size, style);
        dialog.SetDialogParameters(entry);
        if (dialog.ShowModal() == wxID_OK)
            dialog.GetCompChSettingsFromDialog(entry);
    }
    // A dialog filled with the settings and channel j, read back into the same settings.
    template <class Dialog> void OpenSettingsForm() const
    {
        Dialog dialog(parent, id, caption, wxDefaultPosition, size, style);
        dialog.SetDialogParameters(settings, channel);
        if (dialog.ShowModal() == wxID_OK)
            dialog.GetSettings(settings);
    }
};
