#include "CProtocolStageRow.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <algorithm>

int CProtocolStageRow::GridRows(size_t stages)
{
    return static_cast<int>(std::max<size_t>(100, stages + 20));
}

wxString CProtocolStageRow::FormatNumber(double value, wxUniChar separator)
{
    wxString text = wxCLocaleTextOutputStream::FormatGeneral(value);
    if (separator != '.')
        text.Replace(wxT("."), wxString(separator));
    return text;
}

CProtocolStageRow::Cells CProtocolStageRow::Format(const CMetabolicProtocolStage& stage,
                                                   MET_PROTOCOL_EQUIPMENT equipment, wxUniChar separator)
{
    Cells cells;
    cells[0] = wxString::Format(wxT("%d"), stage.m_stage_number);
    cells[1] = FormatNumber(stage.m_elapsed_time, separator);
    cells[2] = FormatNumber(stage.m_param1, separator);
    if (equipment == MET_TREADMILL || stage.m_param2 >= 0)
        cells[3] = FormatNumber(stage.m_param2, separator);
    return cells;
}

bool CProtocolStageRow::LeadingNumber(const wxString& text, wxUniChar separator, double& value, bool& whole)
{
    value = 0;
    whole = false;
    const wxString t = CRecordLine::TrimLeading(text);
    size_t i = 0;
    if (i < t.length() && (t[i] == '-' || t[i] == '+'))
        ++i;
    const size_t digits_start = i;
    while (i < t.length() && wxIsdigit(t[i]))
        ++i;
    bool digits = i > digits_start;
    wxString number = t.Left(i);
    if (i < t.length() && t[i] == separator) {
        size_t j = i + 1;
        while (j < t.length() && wxIsdigit(t[j]))
            ++j;
        if (j > i + 1 || digits) {
            number = t.Left(i) + wxT(".") + t.Mid(i + 1, j - i - 1);
            digits = digits || j > i + 1;
            i = j;
        }
    }
    if (!digits)
        return false;
    // An exponent belongs to the number when digits follow it.
    if (i < t.length() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.length() && (t[j] == '-' || t[j] == '+'))
            ++j;
        const size_t exponent_start = j;
        while (j < t.length() && wxIsdigit(t[j]))
            ++j;
        if (j > exponent_start) {
            number += t.Mid(i, j - i);
            i = j;
        }
    }
    value = wxCLocaleTextInputStream::String2Double(number, '.');
    whole = wxString(t.Mid(i)).Trim(true).empty();
    return true;
}

bool CProtocolStageRow::Parse(const Cells& cells, wxUniChar separator, CMetabolicProtocolStage& stage, bool& has_param2)
{
    has_param2 = false;
    if (cells[0].empty() || cells[1].empty() || cells[2].empty())
        return false;
    int64_t number = 0;
    stage.m_stage_number = CRecordLine::LeadingInteger(cells[0], number) ? static_cast<int32_t>(number) : 0;
    double value = 0;
    bool whole = false;
    LeadingNumber(cells[1], separator, value, whole);
    stage.m_elapsed_time = static_cast<float>(value);
    LeadingNumber(cells[2], separator, value, whole);
    stage.m_param1 = static_cast<float>(value);
    has_param2 = LeadingNumber(cells[3], separator, value, whole) && whole;
    stage.m_param2 = has_param2 ? static_cast<float>(value) : -1.0f;
    return true;
}
