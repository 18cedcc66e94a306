// The journal's HTML writer, registered with the toolkit's rich-text buffer.
#pragma once

#include <wx/richtext/richtextbuffer.h>

// Writing the journal as HTML comes with the journal; until then a save reports that it
// is not built yet and fails, and nothing is read.
class zvoRichTextHTMLHandler : public wxRichTextFileHandler
{
public:
    zvoRichTextHTMLHandler(const wxString& name, const wxString& extension, int type)
        : wxRichTextFileHandler(name, extension, type)
    {
    }

    bool CanSave() const override { return true; }
    bool CanLoad() const override { return false; }

protected:
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
    bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;
};
