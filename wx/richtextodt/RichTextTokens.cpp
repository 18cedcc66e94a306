/*
 * Scans a buffer position by position in three steps: skip delimiters and positions without text,
 * collect characters up to the word's end, then trim apostrophes at both ends. The start, last
 * position and token text are kept in step throughout. Callers pass the same pos again to get the
 * following word.
 */
#include "RichTextTokens.h"

#include "RichTextPositionText.h"
#include "RichTextTokenCharacters.h"

namespace {

using Text = RichTextPositionText::Text;

bool IsDelimiter(const Text& text, const RichTextTokenCharacters& sets)
{
    return text.length == 1 && sets.IsDelimiter(text.data[0]);
}

bool IsApostrophe(const Text& text, const RichTextTokenCharacters& sets)
{
    return text.length == 1 && sets.IsApostrophe(text.data[0]);
}

} // namespace

wxString wxGetRichTextToken(wxRichTextBuffer& buffer, int& pos, wxRichTextRange& range, int end)
{
    const RichTextTokenCharacters& sets = RichTextTokenCharacters::Get();
    RichTextPositionText positions(buffer);
    int p = pos;
    while (p <= end) {
        const Text text = positions.At(p);
        if (text.length != 0 && !IsDelimiter(text, sets))
            break;
        ++p;
    }
    if (p > end) {
        range = wxRichTextRange(p, p);
        pos = p + 1;
        return wxString();
    }
    int start = p;
    int last = p;
    std::wstring token;
    for (int j = start;; ++j) {
        const Text text = positions.At(j);
        if (text.length == 0) {
            // A position without text (a picture, the end of the buffer) ends the word as
            // it is.
            range = wxRichTextRange(start, j);
            pos = j + 1;
            return wxString(token);
        }
        if (IsDelimiter(text, sets)) {
            last = j - 1;
            break;
        }
        token.append(text.data, text.length);
        if (j == end) {
            last = end;
            break;
        }
    }
    // For 'cat' at positions 0 to 4 and a blank at 5, start moves to 1 and last to 3; the token is
    // cat and the next scan begins at 4.
    while (start <= end && IsApostrophe(positions.At(start), sets)) {
        // An apostrophe matches only as a one-character text, so one position trimmed is one
        // character erased.
        if (!token.empty())
            token.erase(0, 1);
        ++start;
    }
    while (last > start && IsApostrophe(positions.At(last), sets)) {
        if (!token.empty())
            token.pop_back();
        --last;
    }
    range = wxRichTextRange(start, last);
    pos = last + 1;
    return wxString(token);
}
