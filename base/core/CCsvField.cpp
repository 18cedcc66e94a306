/*
 * Blanks out line breaks, then appends the field, quoted only where needed: a"b goes out as
 * "a""b". The caller adds the commas between fields.
 */
#include "CCsvField.h"

void CCsvField::Append(std::string& line, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string field(utf8.data(), utf8.length());
    for (char& c : field) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    if (field.find_first_of(",\"") == std::string::npos) {
        line += field;
        return;
    }
    line += '"';
    for (char c : field) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}
