// Words of a rich-text buffer, one at a time, for the journal's word-wise tools.
#pragma once

#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

// The next word at or after pos, not beyond end (the last position examined). A word ends
// at a delimiter (blanks, punctuation, digits, dashes, typographic quotes) or at a position
// without text; apostrophes at its ends are trimmed. range becomes the word's positions
// and pos the position after it; past end the word is empty, range (p, p) and pos p + 1.
wxString wxGetRichTextToken(wxRichTextBuffer& buffer, int& pos, wxRichTextRange& range, int end);
