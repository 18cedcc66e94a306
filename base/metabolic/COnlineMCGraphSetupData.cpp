/*
 * Stores the graph set-up as text lines whose fields are parted by carets, a keyword first.
 * WriteFile checks the stream, then writes the time span, the width and the axes between two
 * marker lines. ReadFile first puts the record back to its defaults, then goes by the keyword of
 * each line, so the lines may come in another order, and one with an unknown keyword, such as the
 * begin marker, is passed over. A field that is missing or malformed falls back to a default
 * instead of making the read fail.
 */
#include "COnlineMCGraphSetupData.h"
#include "ZvoErrorCodes.h"

#include "CRecordLine.h"
#include "CTraceLog.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <cstdlib>

namespace {

const wxString GRAPH_DATA_BEGIN = wxT("BEGIN_MET_ONLINE_GRAPH_DATA");
const wxString GRAPH_DATA_END = wxT("END_MET_ONLINE_SETUP_DATA");
const wxString KEY_TIME_MAX = wxT("MET_GRAPH_TIMEMAX");
const wxString KEY_WIDTH = wxT("MET_GRAPH_WIDTH");
const wxString KEY_YAXIS = wxT("MET_YAXIS");

// "#RRGGBB" in upper-case hexadecimal, with "AA" added for a colour that is not opaque;
// "#??????" for a colour never set.
wxString ColourText(const CZvoColour& colour)
{
    if (!colour.IsOk())
        return wxT("#??????");
    wxString text = wxString::Format(wxT("#%02X%02X%02X"), colour.Red(), colour.Green(), colour.Blue());
    // An opaque red gives "#FF0000"; the same red with alpha 128 gives "#FF000080".
    if (colour.Alpha() != 255)
        text += wxString::Format(wxT("%02X"), colour.Alpha());
    return text;
}

// The HTML form written above; false (colour unchanged) for any other text.
bool ParseColour(const wxString& text, CZvoColour& colour)
{
    const wxString t = wxString(text).Trim(true).Trim(false);
    if (!t.StartsWith(wxT("#")) || (t.length() != 7 && t.length() != 9))
        return false;
    // The last part starts at 255, so the short form without "AA" gives an opaque colour.
    unsigned long parts[4] = {0, 0, 0, 255};
    // A length of 7 gives three pairs, at positions 1, 3 and 5; a length of 9 adds the one at 7.
    for (size_t k = 0; k * 2 + 1 < t.length(); ++k) {
        const wxString pair = t.Mid(1 + 2 * k, 2);
        // Both characters are tested because ToULong alone also takes a sign: "+F" would pass as
        // 15.
        if (!wxIsxdigit(pair[0]) || !wxIsxdigit(pair[1]) || !pair.ToULong(&parts[k], 16))
            return false;
    }
    // Set only after the last pair was read, so that a bad pair cannot leave a half-changed
    // colour.
    colour.Set(static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]), static_cast<uint8_t>(parts[2]),
               static_cast<uint8_t>(parts[3]));
    return true;
}

// A token as an unsigned decimal number, its low 32 bits; fallback without digits.
int32_t Unsigned32(const std::vector<wxString>& tokens, size_t k, int32_t fallback)
{
    if (k >= tokens.size())
        return fallback;
    const wxString t = CRecordLine::TrimLeading(tokens[k]);
    if (t.empty() || !wxIsdigit(t[0]))
        return fallback;
    // Reading stops at the first character that is not a digit: "12abc" gives 12.
    const unsigned long long value = std::strtoull(t.utf8_str(), nullptr, 10);
    // 4294967295 comes back as -1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Takes the fields by position: 1 upper limit, 2 lower limit, 3 value index, 4 colour, 5 title.
// WriteFile must keep the same order.
CYaxisData ParseAxis(const std::vector<wxString>& tokens)
{
    CYaxisData axis;
    if (tokens.size() > 1 && CRecordLine::IsPlainNumber(CRecordLine::TrimLeading(tokens[1])))
        axis.m_ymax = static_cast<float>(CRecordLine::FieldDouble(tokens, 1));
    if (tokens.size() > 2 && CRecordLine::IsPlainNumber(CRecordLine::TrimLeading(tokens[2])))
        axis.m_ymin = static_cast<float>(CRecordLine::FieldDouble(tokens, 2));
    axis.m_value_index = Unsigned32(tokens, 3, axis.m_value_index);
    if (tokens.size() > 4)
        ParseColour(tokens[4], axis.m_colour);
    // Without a title field the title becomes empty, not the "Title" of a new axis.
    axis.m_title = tokens.size() > 5 ? tokens[5] : wxString();
    return axis;
}

} // namespace

int COnlineMCGraphSetupData::WriteFile(wxOutputStream& out) const
{
    if (!out.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("COnlineMCGraphSetupData::WriteFile: Error creating file"));
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << GRAPH_DATA_BEGIN << wxT("\n");
    text << KEY_TIME_MAX << wxT("^") << m_time_max << wxT("\n");
    text << KEY_WIDTH << wxT("^") << m_graph_width << wxT("\n");
    for (const CYaxisData& axis : m_yaxes) {
        text << KEY_YAXIS << wxT("^") << static_cast<double>(axis.m_ymax) << wxT("^")
             << static_cast<double>(axis.m_ymin) << wxT("^") << axis.m_value_index << wxT("^")
             << ColourText(axis.m_colour) << wxT("^") << axis.m_title << wxT("\n");
    }
    text << GRAPH_DATA_END << wxT("\n");
    if (!out.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("COnlineMCGraphSetupData::WriteFile: Error writing file"));
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    return 0;
}

int COnlineMCGraphSetupData::ReadFile(wxInputStream& in)
{
    // Everything is reset before the first line is read, so a value that the text lacks gets its
    // default and not the one held before.
    m_time_max = DEFAULT_TIME_MAX;
    m_graph_width = DEFAULT_GRAPH_WIDTH;
    m_yaxes.clear();
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    while (in.IsOk()) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in))
            break;
        // Keywords count in the text before the first caret only, so that a title
        // holding one stays a title.
        const std::vector<wxString> tokens = CRecordLine::SplitValueFields(line, '^');
        const wxString keyword = tokens.empty() ? wxString() : tokens[0];
        if (keyword.Contains(GRAPH_DATA_END))
            break;
        // The fallback is the value held so far: a later line with a usable number wins, one
        // without digits changes nothing.
        if (keyword.Contains(KEY_TIME_MAX))
            m_time_max = Unsigned32(tokens, 1, m_time_max);
        if (keyword.Contains(KEY_WIDTH))
            m_graph_width = Unsigned32(tokens, 1, m_graph_width);
        // Each such line adds an axis, in file order, even when it holds nothing but the keyword.
        if (keyword.Contains(KEY_YAXIS))
            m_yaxes.push_back(ParseAxis(tokens));
    }
    return 0;
}
