#include "CMarksExport.h"

#include "CMarkListModel.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <charconv>
#include <cstdio>

namespace {

constexpr int NUMBER_DIGITS = 6;

// Six fraction digits and a point, whatever the user's locale.
wxString PointNumber(double value)
{
    char text[400];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, NUMBER_DIGITS);
    return end.ec == std::errc() ? wxString::FromAscii(text, static_cast<size_t>(end.ptr - text)) : wxString();
}

} // namespace

CMarksExport::Kind CMarksExport::KindOf(int filter_index, const wxString& path)
{
    if (filter_index == 0)
        return TAB_SEPARATED;
    return wxFileName(path).GetExt().Contains(_("txt")) ? TAB_SEPARATED : COMMA_SEPARATED;
}

wxString CMarksExport::PathFor(const wxString& path, Kind kind)
{
    wxFileName name(path);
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
        for (wxString::iterator it = flat.begin(); it != flat.end(); ++it)
            if (*it == wxT('\t') || *it == wxT('\r') || *it == wxT('\n'))
                *it = wxT(' ');
        return flat;
    }
    if (text.find_first_of(wxT(",\"\r\n")) == wxString::npos)
        return text;
    wxString quoted = text;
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
    return Line({wxT("MarkValue"), wxT("File Time"), wxT("Real Time"), wxT("Channel"), wxT("Ch Value")}, kind);
}

std::vector<wxString> CMarksExport::RowFields(const CMarkListModel& model, int row)
{
    const MarkValueTime& entry = model.EntryOfRow(row);
    return {entry.m_text, PointNumber(model.FileSeconds(entry)), CMarkListModel::FormatTimeOfDay(entry.m_time_of_day),
            model.ChannelLabel(entry.m_channel), PointNumber(entry.m_channel_value)};
}

wxString CMarksExport::Text(const CMarkListModel& model, const std::vector<int>& rows, Kind kind)
{
    wxString text = Header(kind);
    for (const int row : rows)
        if (row >= 0 && row < model.RowCount())
            text += Line(RowFields(model, row), kind);
    return text;
}

bool CMarksExport::WriteFile(const wxString& path, const wxString& text)
{
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return false;
    const wxScopedCharBuffer bytes = text.utf8_str();
    const bool written = std::fwrite(bytes.data(), 1, bytes.length(), file) == bytes.length();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
