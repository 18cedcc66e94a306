#include "CMainWinChView.h"

#include "CKeyLine.h"
#include "CTextFields.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <algorithm>

namespace {

const wxString BEGIN_KEY = "BEGIN_VIEW";
const wxString VIEW_INDENT = "    ";

bool IsChannelIndex(int index)
{
    return index >= 0 && index <= CMainWinChView::MAX_CHANNEL_INDEX;
}

// A typed name stays on its one line.
// Reads the values of one line in order. Values past the end of the line are missing;
// a blank token that the writer's last ": " leaves is not a value.
class CValueCursor
{
public:
    CValueCursor(const CKeyLine& line, size_t first) : m_line(line), m_next(first), m_end(line.GetValueCount()) {}

    bool More() const { return m_next < m_end; }
    size_t Left() const { return m_next < m_end ? m_end - m_next : 0; }
    // The next value as a float with a point; 0 when missing.
    float Float()
    {
        const size_t i = m_next++;
        return i < m_end ? static_cast<float>(m_line.GetDouble(i)) : 0.0f;
    }
    double Double()
    {
        const size_t i = m_next++;
        return i < m_end ? m_line.GetDouble(i) : 0.0;
    }
    // The next value as an integer; false (field unchanged) when missing or not a number.
    template <class T> bool Integer(T& field)
    {
        const size_t i = m_next++;
        return i < m_end && CTextFields::ReadInteger(m_line.GetToken(i), field);
    }
    // A channel index, or the replacement when it is missing or outside 0 to 255.
    int Channel(int replacement)
    {
        int index = replacement;
        if (!Integer(index) || !IsChannelIndex(index))
            index = replacement;
        return index;
    }

private:
    const CKeyLine& m_line;
    size_t m_next;
    size_t m_end;
};

} // namespace

// Applies one key line of the record to the view.
class CMainWinChView::CReader
{
public:
    CReader(CMainWinChView& view, wxCLocaleTextInputStream& text) : m_view(view), m_text(text) {}

    // False when the line ends the record.
    bool Apply(const CKeyLine& line);

private:
    void Name(const CKeyLine& line);
    void ChartEntries(const CKeyLine& line, bool second_version);
    void Meters(const CKeyLine& line);

    CMainWinChView& m_view;
    wxCLocaleTextInputStream& m_text;
};

// The name is what lies between the key and the line's last colon, so that a name may
// hold colons; an old line without the closing colon gives the rest of the line.
void CMainWinChView::CReader::Name(const CKeyLine& line)
{
    const wxString& text = line.GetLine();
    const size_t key_colon = text.find(':');
    if (key_colon == wxString::npos) {
        m_view.m_view_name.clear();
        return;
    }
    const size_t last_colon = text.rfind(':');
    wxString name =
        last_colon > key_colon ? text.substr(key_colon + 1, last_colon - key_colon - 1) : text.substr(key_colon + 1);
    name.Trim(false);
    name.Trim(true);
    m_view.m_view_name = name;
}

void CMainWinChView::CReader::ChartEntries(const CKeyLine& line, bool second_version)
{
    CValueCursor values(line, 1);
    int count = 0;
    if (!values.Integer(count) || count < 1)
        return;
    // A count larger than the line can hold reads the entries that are there.
    const size_t per_entry = second_version ? 3 : 2;
    const size_t present = (values.Left() + per_entry - 1) / per_entry;
    m_view.m_chart_channels.reserve(m_view.m_chart_channels.size() + std::min(present, static_cast<size_t>(count)));
    for (int k = 0; k < count && values.More(); ++k) {
        Dspl_Channel_info entry;
        entry.m_height_weight = values.Float();
        entry.m_ch_index = values.Channel(0);
        entry.m_second_ch_index = second_version ? values.Channel(-1) : -1;
        m_view.m_chart_channels.push_back(entry);
    }
}

void CMainWinChView::CReader::Meters(const CKeyLine& line)
{
    CValueCursor values(line, 1);
    int count = 0;
    const bool counted = values.Integer(count);
    m_view.m_voltmeter_channels.clear();
    if (!counted || count < 1)
        return;
    for (int k = 0; k < count && values.More(); ++k) {
        Dspl_Channel_info meter;
        meter.m_height_weight = values.Float();
        meter.m_ch_index = values.Channel(0);
        if (values.More()) {
            int function = 0;
            if (!values.Integer(function) || function < 0 || function > MAX_METER_FUNCTION)
                function = 0;
            meter.m_meter_function = function;
        }
        if (values.More())
            values.Integer(meter.m_meter_seconds);
        if (values.More())
            values.Integer(meter.m_meter_style);
        if (values.More())
            meter.m_upper_limit = values.Float();
        if (values.More())
            meter.m_lower_limit = values.Float();
        m_view.m_voltmeter_channels.push_back(meter);
    }
}

bool CMainWinChView::CReader::Apply(const CKeyLine& line)
{
    const wxString& key = line.GetKey();
    if (key == "END_VIEW")
        return false;
    if (key == BEGIN_KEY) {
        Name(line);
    } else if (key == "CHART_CHANNEL" || key == "CHART_V2_CHANNEL") {
        ChartEntries(line, key == "CHART_V2_CHANNEL");
    } else if (key == "VOLT_CHANNEL") {
        Meters(line);
    } else if (key == "XY_CHANNEL") {
        CValueCursor values(line, 1);
        m_view.m_xy_channel_x = values.Channel(-1);
        m_view.m_xy_channel_y = values.Channel(-1);
    } else if (key == "VIEW_DSPL_TIME") {
        m_view.m_view_dspl_time = CValueCursor(line, 1).Double();
    } else if (key == "SHOWXY_VOLTMETER") {
        CValueCursor(line, 1).Integer(m_view.m_show_flags);
    } else if (key == "VOLTMETER_PERSPECTIVE_STR") {
        m_view.m_voltmeter_perspective = m_text.ReadLine();
    }
    return true;
}

int CMainWinChView::WriteFile(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream out(stream, wxEOL_NATIVE, wxConvUTF8);
    out << BEGIN_KEY << ": " << CTextFields::OneLine(m_view_name) << ":\n";
    out << VIEW_INDENT << "CHART_V2_CHANNEL: " << static_cast<int>(m_chart_channels.size()) << ": ";
    for (const Dspl_Channel_info& entry : m_chart_channels)
        out << entry.m_height_weight << ": " << entry.m_ch_index << ": " << entry.m_second_ch_index << ": ";
    out << "\n";
    out << VIEW_INDENT << "VOLT_CHANNEL: " << static_cast<int>(m_voltmeter_channels.size()) << ": ";
    for (const Dspl_Channel_info& meter : m_voltmeter_channels) {
        out << meter.m_height_weight << ": " << meter.m_ch_index << ": " << meter.m_meter_function << ": "
            << meter.m_meter_seconds << ": " << meter.m_meter_style << ": " << meter.m_upper_limit << ": "
            << meter.m_lower_limit << ": ";
    }
    out << "\n";
    out << VIEW_INDENT << "XY_CHANNEL: " << m_xy_channel_x << ": " << m_xy_channel_y << ": \n";
    if (m_view_dspl_time > 0)
        out << VIEW_INDENT << "VIEW_DSPL_TIME: " << m_view_dspl_time << "\n";
    out << VIEW_INDENT << "SHOWXY_VOLTMETER: " << static_cast<unsigned int>(m_show_flags) << "\n";
    out << "VOLTMETER_PERSPECTIVE_STR\n";
    out << CTextFields::OneLine(m_voltmeter_perspective) << "\n";
    out << "END_VIEW\n";
    return 0;
}

int CMainWinChView::ReadFile(wxInputStream& stream)
{
    m_chart_channels.clear();
    m_voltmeter_channels.clear();
    m_view_dspl_time = -1.0;
    m_show_flags = 0;
    wxCLocaleTextInputStream text(stream, " \t", wxConvUTF8);
    CReader reader(*this, text);
    while (!stream.Eof() && stream.IsOk()) {
        if (!reader.Apply(CKeyLine(text.ReadLine())))
            break;
    }
    return 0;
}

int CMainWinChView::HideChannel(int ch)
{
    const auto found = std::find_if(m_chart_channels.begin(), m_chart_channels.end(),
                                    [ch](const Dspl_Channel_info& entry) { return entry.m_ch_index == ch; });
    if (found != m_chart_channels.end())
        m_chart_channels.erase(found);
    return 0;
}

bool CMainWinChView::AddVoltmeter(Dspl_Channel_info& entry)
{
    for (const Dspl_Channel_info& meter : m_voltmeter_channels) {
        if (meter.m_ch_index == entry.m_ch_index && meter.m_meter_function == entry.m_meter_function &&
            meter.m_meter_seconds == entry.m_meter_seconds && meter.m_meter_style == entry.m_meter_style)
            return false;
    }
    m_voltmeter_channels.push_back(entry);
    return true;
}

int CMainWinChView::ChangeVoltmeterChannel(int ch, bool add, CDisplayChannel* channel)
{
    if (add) {
        Dspl_Channel_info meter(ch);
        meter.m_height_weight = 1.0f;
        meter.m_p_dspl_channel = channel;
        m_voltmeter_channels.push_back(meter);
        return 0;
    }
    const auto found = std::find_if(m_voltmeter_channels.begin(), m_voltmeter_channels.end(),
                                    [ch](const Dspl_Channel_info& meter) { return meter.m_ch_index == ch; });
    if (found != m_voltmeter_channels.end())
        m_voltmeter_channels.erase(found);
    return 0;
}

int CMainWinChView::UpdateDisplayChannels()
{
    const auto without_channel = [](const Dspl_Channel_info& entry) { return entry.m_ch_index == -1; };
    m_chart_channels.erase(std::remove_if(m_chart_channels.begin(), m_chart_channels.end(), without_channel),
                           m_chart_channels.end());
    m_voltmeter_channels.erase(
        std::remove_if(m_voltmeter_channels.begin(), m_voltmeter_channels.end(), without_channel),
        m_voltmeter_channels.end());
    return static_cast<int>(m_chart_channels.size());
}

wxString CMainWinChView::GetViewInfo() const
{
    wxString info = "View Info " + m_view_name + ": ";
    for (const Dspl_Channel_info& entry : m_chart_channels) {
        info << entry.m_ch_index << ", ";
        if (entry.m_second_ch_index >= 0)
            info << entry.m_second_ch_index << ", ";
    }
    info << " And ";
    for (const Dspl_Channel_info& meter : m_voltmeter_channels)
        info << meter.m_ch_index << ", ";
    info << " And xy_channels " << m_xy_channel_x << ", " << m_xy_channel_y << "\n";
    return info;
}
