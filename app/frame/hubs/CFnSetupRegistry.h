// Which set-up dialog answers a computed channel's function and subtype, and the opening of
// that dialog on a working copy of the acquisition settings.
#pragma once

class CAcquisitionSettings;
class CPlxDocument;
class wxWindow;

class CFnSetupRegistry
{
public:
    CFnSetupRegistry() = delete;

    // Opens the set-up dialog of computed channel mapped_index (128 + j) of the working
    // copy, chosen by its function and subtype; only OK writes the dialog's settings into
    // the copy, which the caller commits. The sampling speed of the copy is always taken
    // into the channel's definition. document may be null (no source trace then); the
    // online rows edit the records of online_document, or of document without one.
    static void Open(CAcquisitionSettings* settings, int mapped_index, wxWindow* parent, CPlxDocument* document,
                     CPlxDocument* online_document);
};
