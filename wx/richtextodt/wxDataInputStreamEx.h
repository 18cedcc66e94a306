// The toolkit's binary data reader with a string reader that can also decode ISO 8859-1.
#pragma once

#include <wx/datstrm.h>

// A reader over an input stream; adds no data. Not for several threads at once.
class wxDataInputStreamEx : public wxDataInputStream
{
public:
    explicit wxDataInputStreamEx(wxInputStream& stream, const wxMBConv& conv = wxConvUTF8)
        : wxDataInputStream(stream, conv)
    {
    }

    // A 32-bit length, then that many bytes: decoded by the stream's converter, or (false)
    // as ISO 8859-1 up to the first zero byte. The bytes are read in chunks as they come,
    // so a damaged length never asks for more memory than the data hold; data running
    // short give an empty string, and the stream keeps its error.
    wxString ReadStringEx(bool useConverter);
};
