// What the journal's writers need to put a picture into a document: its media type and
// its bytes as base64 text.
#pragma once

#include <wx/string.h>

#include <cstddef>

// The media type of a toolkit bitmap type; "image/unknown" for types without one.
wxString wxRichTextPictureMimeType(int bitmapType);

// Standard base64 of the bytes, "=" filling the last group and no line breaks, as a new
// zero-terminated string that the caller frees with delete[].
wchar_t* wxRichTextBase64Encode(const unsigned char* bytes, size_t length);
