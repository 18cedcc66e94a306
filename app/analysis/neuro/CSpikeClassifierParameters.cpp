// The string form of a spike type.
#include "CSpikeClassifierParameters.h"

#include <wx/tokenzr.h>

#include <locale>
#include <sstream>
#include <utility>

namespace {

const wxUniChar GROUP_SEPARATOR = 0x1D;

// "%g" in the C locale, whatever locale the program runs in.
wxString FormatBound(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return wxString::FromAscii(out.str().c_str());
}

// The number a field begins with (after blanks), read with a point as decimal separator;
// false, with value unchanged, when it begins with none.
bool ReadBound(const wxString& field, double& value)
{
    std::istringstream in(field.ToStdString(wxConvUTF8));
    in.imbue(std::locale::classic());
    double read = 0.0;
    if (!(in >> read))
        return false;
    value = read;
    return true;
}

wxArrayString SplitFields(const wxString& text, const wxString& separators)
{
    return wxStringTokenize(text, separators, wxTOKEN_RET_EMPTY_ALL);
}

} // namespace

wxString CSpikeClassifierParameters::GetString() const
{
    wxString text = wxT("2");
    text += GROUP_SEPARATOR;
    for (double bound : {m_width_max, m_width_min, m_height_max, m_height_min}) {
        text += FormatBound(bound);
        text += GROUP_SEPARATOR;
    }
    text += m_colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
    return text;
}

bool CSpikeClassifierParameters::SetFromString(wxString text)
{
    wxString separators = wxT(",");
    separators += GROUP_SEPARATOR;
    wxArrayString fields = SplitFields(text, separators);
    if (fields.empty())
        return true;
    long version = 0;
    if (fields[0].ToLong(&version) && version == 2)
        fields = SplitFields(text, wxString(GROUP_SEPARATOR));
    double* const bounds[] = {&m_width_max, &m_width_min, &m_height_max, &m_height_min};
    for (size_t k = 0; k < 4 && k + 1 < fields.size(); ++k)
        ReadBound(fields[k + 1], *bounds[k]);
    if (fields.size() > 5) {
        wxColour colour;
        if (colour.Set(fields[5]))
            m_colour = colour;
    }
    return true;
}

void CSpikeClassifierParameters::CheckValues()
{
    if (m_width_max < m_width_min)
        std::swap(m_width_max, m_width_min);
    if (m_height_max < m_height_min)
        std::swap(m_height_max, m_height_min);
}
