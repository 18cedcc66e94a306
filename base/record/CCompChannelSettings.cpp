/*
 * Describes how a computed channel is derived from other channels, and compares, stores, loads and
 * renumbers that description. WriteHeader and ReadHeader exchange a keyword-per-line record, while
 * WriteSetting produces text for people. Channel references lie in m_source_channels and, for two
 * function types, also among the numeric parameters stored as doubles. ReadsChannel and
 * RenumberAfterRemoval must therefore search the same places, and a new function that stores a
 * channel elsewhere has to be added to both.
 */
#include "CCompChannelSettings.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

namespace {

// Compared as doubles; a not-a-number on either side counts as a difference.
bool DiffersAsDouble(double a, double b)
{
    // A definition holding a not-a-number thus needs an update on every comparison, even with a
    // copy of itself.
    return !(a == b);
}

// A source index read from text: anything outside -1 to 255 names no channel, so that it
// never reaches past the 256-entry tables and sets of mapped indices.
int ValidSource(int index)
{
    return index >= -1 && index < CCompChannelSettings::NUM_MAPPED_CHANNELS ? index : -1;
}

} // namespace

CCompChannelSettings::CCompChannelSettings()
    : m_parameters{100.0, 0.0, 0.0, 0.0, 0.0}, m_function_type(0), m_subtype(0), m_expression(wxT("A")),
      m_title(wxT("Raw")), m_online_calc_list(nullptr), m_start_barometric_pressure(-1)
{
    // -1 marks a source as unused; 0 would already name the first mapped channel.
    for (int i = 0; i < NUM_SOURCES; ++i) {
        m_source_channels[i] = -1;
        m_source_units[i] = nullptr;
    }
}

// True when the results computed for one definition do not hold for the other, or when a source
// used here is marked in changed. The title is not compared, so renaming alone asks for no update.
bool CCompChannelSettings::NeedsUpdate(const CCompChannelSettings& other,
                                       const std::bitset<NUM_MAPPED_CHANNELS>& changed) const
{
    for (int i = 0; i < NUM_SOURCES; ++i) {
        if (m_source_channels[i] != other.m_source_channels[i])
            return true;
    }
    if (m_function_type != other.m_function_type || m_subtype != other.m_subtype)
        return true;
    // Starts at 1: a difference in parameter 0 alone does not count as a change.
    for (int i = 1; i < NUM_PARAMETERS; ++i) {
        if (DiffersAsDouble(m_parameters[i], other.m_parameters[i]))
            return true;
    }
    if (m_expression != other.m_expression)
        return true;
    // Equal sizes must be established first, because the loop below indexes both lists with the
    // same i.
    if (m_extra_parameters.size() != other.m_extra_parameters.size())
        return true;
    for (size_t i = 0; i < m_extra_parameters.size(); ++i) {
        if (DiffersAsDouble(m_extra_parameters[i], other.m_extra_parameters[i]))
            return true;
    }
    if (m_mark_string != other.m_mark_string)
        return true;
    for (int i = 0; i < NUM_SOURCES; ++i) {
        const int source = m_source_channels[i];
        // The range test has to come before test(), which throws for a position outside the
        // bitset; an unused source of -1 would otherwise end up there.
        if (source >= 0 && source < NUM_MAPPED_CHANNELS && changed.test(static_cast<size_t>(source)))
            return true;
    }
    return false;
}

// Appends to text without clearing it, so several settings can be collected in one string. Its
// layout differs from that of WriteHeader and is not meant for ReadHeader: channels are separated
// by commas, and parameter 0 is left out.
bool CCompChannelSettings::WriteSetting(wxString& text) const
{
    text += wxGetTranslation(wxT("    FUNCTION: ")) + m_title + wxT(": ") + m_expression + wxT(":\n");
    text += wxString::Format(wxGetTranslation(wxT("    Data From Channels: %d, %d, %d, %d \n")), m_source_channels[0],
                             m_source_channels[1], m_source_channels[2], m_source_channels[3]);
    text += wxString::Format(wxGetTranslation(wxT("    PARAMETERS: %g, %g, %g, %g \n")), m_parameters[1],
                             m_parameters[2], m_parameters[3], m_parameters[4]);
    if (!m_extra_parameters.empty()) {
        text += wxT("    EXTRA_PARAM:");
        for (double value : m_extra_parameters)
            text += wxString::Format(wxGetTranslation(wxT(" %g,")), value);
        text += wxT("\n");
    }
    return true;
}

// The extra parameters and the mark string are optional lines, written only when there is
// something to store. ReadHeader clears both beforehand, so a missing line reads back as empty.
bool CCompChannelSettings::WriteHeader(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream out(stream, wxEOL_NATIVE, wxConvUTF8);
    out << wxT("    FUNCTION: ") << m_function_type << wxT(": ") << m_subtype << wxT(": ")
        << CRecordLine::ToFieldText(m_title) << wxT(": ") << CRecordLine::ToFieldText(m_expression) << wxT(":\n");
    out << wxT("    RAW_DATA_CH: ");
    for (int i = 0; i < NUM_SOURCES; ++i)
        out << m_source_channels[i] << (i + 1 < NUM_SOURCES ? wxT(": ") : wxT(":\n"));
    out << wxT("    PARAMETERS: ");
    for (int i = 0; i < NUM_PARAMETERS; ++i)
        out << m_parameters[i] << (i + 1 < NUM_PARAMETERS ? wxT(": ") : wxT(":\n"));
    if (!m_extra_parameters.empty()) {
        out << wxT("    EXTRA_PARAM:");
        // Each value closes with its own colon so that it becomes a field of its own: {1.5, 2} is
        // written as " 1.5: 2:".
        for (double value : m_extra_parameters)
            out << wxT(" ") << value << wxT(":");
        out << wxT("\n");
    }
    // The reader takes the whole rest of this line, so only a line break needs care.
    if (!m_mark_string.empty()) {
        wxString mark(m_mark_string);
        mark.Replace(wxT("\r"), wxT(" "));
        mark.Replace(wxT("\n"), wxT(" "));
        // No blank follows the colon, because the reader keeps everything after it and the mark
        // would otherwise gain a blank with each save and load.
        out << wxT("    MARK_STRING:") << mark << wxT("\n");
    }
    out << wxT("  END_COMP_CHANNEL_SETTING\n");
    return true;
}

void CCompChannelSettings::ReadFunctionLine(const std::vector<wxString>& fields)
{
    m_function_type = CRecordLine::FieldInt(fields, 1, 0);
    m_subtype = CRecordLine::FieldInt(fields, 2, 0);
    m_title = CRecordLine::FieldText(fields, 3);
    m_expression = CRecordLine::FieldText(fields, 4);
}

void CCompChannelSettings::ReadSourceLine(const std::vector<wxString>& fields)
{
    // Field 0 is the keyword, so source i stands in field i + 1. A source missing from the line
    // falls back to -1, unused.
    for (int i = 0; i < NUM_SOURCES; ++i)
        m_source_channels[i] = ValidSource(CRecordLine::FieldInt(fields, static_cast<size_t>(i) + 1, -1));
}

void CCompChannelSettings::ReadParameterLine(const std::vector<wxString>& fields)
{
    for (int i = 0; i < NUM_PARAMETERS; ++i)
        m_parameters[i] = CRecordLine::FieldDouble(fields, static_cast<size_t>(i) + 1);
}

// Adds to the list, so ReadHeader must have cleared it. Fields that are not plain numbers are
// skipped and later values move up: "1: x: 3" gives {1, 3}.
void CCompChannelSettings::ReadExtraParameterLine(const std::vector<wxString>& fields)
{
    for (size_t i = 1; i < fields.size(); ++i) {
        wxString value(fields[i]);
        value = CRecordLine::TrimLeading(value);
        while (!value.empty() && (value.Last() == ' ' || value.Last() == '\t'))
            value.RemoveLast();
        if (CRecordLine::IsPlainNumber(value))
            m_extra_parameters.push_back(wxCLocaleTextInputStream::String2Double(value, '.'));
    }
}

// Only the two optional parts are cleared at the start; the function, sources and parameters keep
// their earlier values if their lines are absent. False means the end of the whole list was met,
// true the end of this record or of the stream.
bool CCompChannelSettings::ReadHeader(wxInputStream& stream)
{
    m_mark_string.clear();
    m_extra_parameters.clear();
    wxCLocaleTextInputStream in(stream, wxT(" \t"), wxConvUTF8);
    while (stream.IsOk()) {
        const wxString line = in.ReadLine();
        const wxString keyword = CRecordLine::KeywordField(line);
        if (keyword.Contains(wxT("COMP_CH_SETTINGS_END")))
            return false;
        if (keyword.Contains(wxT("FUNCTION"))) {
            ReadFunctionLine(CRecordLine::SplitFields(line));
        } else if (keyword.Contains(wxT("RAW_DATA_CH"))) {
            ReadSourceLine(CRecordLine::SplitFields(line));
        } else if (keyword.Contains(wxT("PARAMETERS"))) {
            ReadParameterLine(CRecordLine::SplitFields(line));
        } else if (keyword.Contains(wxT("EXTRA_PARAM"))) {
            ReadExtraParameterLine(CRecordLine::SplitFields(line));
        } else if (keyword.Contains(wxT("MARK_STRING"))) {
            // Cuts at the first colon only, so colons inside the mark survive: "MARK_STRING:a:b"
            // gives "a:b".
            const int colon = line.Find(':');
            m_mark_string = colon == wxNOT_FOUND ? line : line.Mid(static_cast<size_t>(colon) + 1);
        } else if (keyword.Contains(wxT("END_COMP_CHANNEL_SETTING"))) {
            return true;
        }
    }
    return true;
}

// Every source is set to mapped channel 0, so the definition presumes that the raw signal is
// there. A mark string set earlier is kept.
bool CCompChannelSettings::CreateERGCleanChannel()
{
    m_extra_parameters.clear();
    m_function_type = 7;
    m_subtype = 2;
    m_title = wxT("Clean(Raw ERG)");
    m_expression = wxT("A");
    for (int i = 0; i < NUM_SOURCES; ++i)
        m_source_channels[i] = 0;
    const double parameters[NUM_PARAMETERS] = {5000.0, 60.0, 1.0, 0.0, 0.0};
    for (int i = 0; i < NUM_PARAMETERS; ++i)
        m_parameters[i] = parameters[i];
    return true;
}

// ---- The channels a definition reads.

namespace {

// A channel stored as a double: a whole mapped index, or none.
int StoredChannel(double value)
{
    // The range is tested before the cast because converting a double too large for int is
    // undefined. A not-a-number fails the comparison and gives -1; a fraction is cut off, so 3.7
    // names channel 3.
    return value >= 0 && value < CCompChannelSettings::NUM_MAPPED_CHANNELS ? static_cast<int>(value) : -1;
}

// With channel 2 removed, a stored 5 becomes 4, while 1 and a value naming no channel stay as they
// are.
void RenumberStoredChannel(double& value, int removed)
{
    if (StoredChannel(value) > removed)
        value -= 1.0;
}

} // namespace

// Expects an index of 0 or more, since -1 would match any unused source. The parameters are
// examined only for the function types that keep channels in them; elsewhere the same numbers are
// ordinary values.
bool CCompChannelSettings::ReadsChannel(int mapped_index) const
{
    for (const int source : m_source_channels)
        if (source == mapped_index)
            return true;
    if (m_function_type == CHANNEL_MATH_FUNCTION && m_extra_parameters.size() >= NUM_CHANNEL_MATH_EXTRA)
        for (size_t k = 0; k < NUM_CHANNEL_MATH_EXTRA; ++k)
            if (StoredChannel(m_extra_parameters[k]) == mapped_index)
                return true;
    return m_function_type == CROSS_TIME_FUNCTION &&
           StoredChannel(m_parameters[CROSS_TIME_TRIGGER_PARAMETER]) == mapped_index;
}

// Closes the gap left by a removed channel by moving higher indices down by one. An index equal to
// removed is not changed and afterwards names the channel that moved into its place, so ask
// ReadsChannel beforehand whether the definition depends on the removed one.
void CCompChannelSettings::RenumberAfterRemoval(int removed)
{
    for (int& source : m_source_channels)
        if (source > removed)
            --source;
    // The size test keeps the loop inside a list that is too short, as can come from a text record
    // with missing values.
    if (m_function_type == CHANNEL_MATH_FUNCTION && m_extra_parameters.size() >= NUM_CHANNEL_MATH_EXTRA)
        for (size_t k = 0; k < NUM_CHANNEL_MATH_EXTRA; ++k)
            RenumberStoredChannel(m_extra_parameters[k], removed);
    if (m_function_type == CROSS_TIME_FUNCTION)
        RenumberStoredChannel(m_parameters[CROSS_TIME_TRIGGER_PARAMETER], removed);
}
