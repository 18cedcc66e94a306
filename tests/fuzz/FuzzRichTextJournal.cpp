// The rich-text journal: the journal's own XML read into a rich-text buffer by the handler
// the journal panel reads it with, then written again as the journal saves it.
#include "FuzzHarness.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
    if (handler.LoadFile(&buffer, in)) {
        wxString saved;
        wxStringOutputStream out(&saved, wxConvUTF8);
        handler.SaveFile(&buffer, out);
    }
    return 0;
}
