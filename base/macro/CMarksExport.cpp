/*
 * Turns a marks list into the bytes of a text file and writes them to disk. KindOf picks the
 * separator style, PathFor fits the file name to it, Text builds the whole file in memory and
 * WriteFile stores those bytes unchanged. Header and data rows share Field for their texts, so
 * quoting is decided in one place. Nothing is kept between calls: the caller has to pass the same
 * kind to PathFor and Text for name and content to agree.
 */
#include "CMarksExport.h"

#include "CMarkListModel.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <charconv>
#include <cstdio>
#include <map>

namespace {

constexpr int NUMBER_DIGITS = 6;

// Six fraction digits and a point, whatever the user's locale.
std::string PointNumber(double value)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters, so 400 hold any value.
    char text[400];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, NUMBER_DIGITS);
    // to_chars writes no terminating zero, so the length comes from end.ptr.
    return end.ec == std::errc() ? std::string(text, static_cast<size_t>(end.ptr - text)) : std::string();
}

void AppendField(std::string& line, const wxString& text, CMarksExport::Kind kind, const std::string& separator)
{
    line += CMarksExport::Field(text, kind).utf8_str().data();
    line += separator;
}

} // namespace

CMarksExport::Kind CMarksExport::KindOf(int filter_index, const wxString& path)
{
    // The first filter outranks the name: index 0 with "a.csv" is tab-separated.
    if (filter_index == 0)
        return TAB_SEPARATED;
    return wxFileName(path).GetExt().Contains(_("txt")) ? TAB_SEPARATED : COMMA_SEPARATED;
}

wxString CMarksExport::PathFor(const wxString& path, Kind kind)
{
    wxFileName name(path);
    // Only the last extension is replaced: "a.b.csv" becomes "a.b.txt" for a tab file.
    name.SetExt(kind == TAB_SEPARATED ? _("txt") : _("csv"));
    return name.GetFullPath();
}

wxString CMarksExport::Separator(Kind kind)
{
    return kind == TAB_SEPARATED ? wxString(wxT("\t")) : wxString(wxT(", "));
}

wxString CMarksExport::Field(const wxString& text, Kind kind)
{
    if (kind == TAB_SEPARATED) {
        if (text.find_first_of(wxT("\t\r\n")) == wxString::npos)
            return text;
        wxString flat = text;
        // Characters are replaced one for one, so a carriage return and line feed pair leaves two
        // blanks.
        for (wxString::iterator it = flat.begin(); it != flat.end(); ++it)
            if (*it == wxT('\t') || *it == wxT('\r') || *it == wxT('\n'))
                *it = wxT(' ');
        return flat;
    }
    if (text.find_first_of(wxT(",\"\r\n")) == wxString::npos)
        return text;
    wxString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer ones would be doubled
    // too: say "x" becomes "say ""x""".
    quoted.Replace(wxT("\""), wxT("\"\""));
    return wxT("\"") + quoted + wxT("\"");
}

wxString CMarksExport::Line(const std::vector<wxString>& fields, Kind kind)
{
    const wxString separator = Separator(kind);
    wxString line;
    for (const wxString& field : fields) {
        line += Field(field, kind);
        line += separator;
    }
    line += wxT("\n");
    return line;
}

wxString CMarksExport::Header(Kind kind)
{
    // The headings stand in the order in which Text appends its fields; change both together.
    return Line({wxT("MarkValue"), wxT("File Time"), wxT("Real Time"), wxT("Channel"), wxT("Ch Value")}, kind);
}

std::string CMarksExport::Text(const CMarkListModel& model, const std::vector<int>& rows, Kind kind)
{
    // Built as bytes, row by row, each channel's label converted once: a long recording
    // exports about as fast as a plain loop would.
    const std::string separator(Separator(kind).utf8_str());
    std::map<int, std::string> labels;
    std::string text(Header(kind).utf8_str());
    // 72 bytes a row is only a reservation; longer rows still fit, at the price of a reallocation.
    text.reserve(text.size() + rows.size() * 72);
    for (const int row : rows) {
        // Row numbers outside the model are skipped, so the file can have fewer lines than rows
        // has entries.
        if (row < 0 || row >= model.RowCount())
            continue;
        const MarkValueTime& entry = model.EntryOfRow(row);
        AppendField(text, entry.m_text, kind, separator);
        text += PointNumber(model.FileSeconds(entry));
        text += separator;
        text += CMarkListModel::TimeOfDayText(entry.m_time_of_day);
        text += separator;
        auto label = labels.find(entry.m_channel);
        // The label is stored already quoted or flattened for this kind, ready to append for later
        // rows of the same channel.
        if (label == labels.end())
            label = labels.emplace(entry.m_channel, Field(model.ChannelLabel(entry.m_channel), kind).utf8_str().data())
                        .first;
        text += label->second;
        text += separator;
        text += PointNumber(entry.m_channel_value);
        text += separator;
        text += '\n';
    }
    return text;
}

bool CMarksExport::WriteFile(const wxString& path, const std::string& bytes)
{
    // Binary mode keeps each line feed a single byte; text mode on Windows would write a carriage
    // return before it.
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, which releases the handle. Closing also flushes
    // buffered bytes, so a full disk may show only here.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
