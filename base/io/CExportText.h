// The text of the export files (delimited text, DADiSP): lines gathered in memory in UTF-8,
// numbers in the printf "%g" form of the numeric locale in force, handed to the stream in
// large pieces.
#pragma once

#include <wx/string.h>

#include <string>

class wxOutputStream;

class CExportText
{
public:
    explicit CExportText(wxOutputStream& out);

    // Text as it is, in UTF-8.
    void Add(const std::string& text) { m_lines += text; }
    // The buffer to append the next line to; EndLine hands full pieces to the stream.
    std::string& Line() { return m_lines; }
    void EndLine();
    // Writes what is gathered; false when the stream has failed at any point.
    bool Flush();

    static void Append(std::string& line, const wxString& text);
    static void AppendNumber(std::string& line, double value);
    // The value in the printf "%f" form (six digits after the point).
    static void AppendFixed(std::string& line, double value);

private:
    wxOutputStream& m_out;
    std::string m_lines;
    bool m_ok = true;
};
