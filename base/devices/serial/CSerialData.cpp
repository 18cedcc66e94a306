#include "CSerialData.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

// The C locale for the conversion, whatever locale the program runs under.
locale_t CLocale()
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c_locale;
}

} // namespace

bool CSerialData::ReadNumber(const wxString& text, double& number)
{
    const std::string bytes = text.ToStdString(wxConvUTF8);
    const char* const begin = bytes.c_str();
    char* end = nullptr;
    errno = 0;
    const double read = strtod_l(begin, &end, CLocale());
    if (end == begin || errno == ERANGE)
        return false;
    number = read;
    return true;
}

CSerialData::CSerialData()
    : m_preset(0), m_baud_rate(9600), m_port(NO_PORT), m_min_reply_length(10), m_data_format(wxT("n,8,1")),
      m_ignore_until(wxT("+-1234567890")), m_extract_until(wxT(" ")), m_append_cr(true), m_append_lf(true),
      m_continuous(false)
{
}

bool CSerialData::ParseData(const wxString& reply, double& value) const
{
    if (reply.empty() || m_ignore_until.empty() || m_extract_until.empty())
        return false;
    const size_t start = reply.find_first_of(m_ignore_until);
    if (start == wxString::npos)
        return false;
    const size_t end = reply.find_first_of(m_extract_until, start);
    if (end == wxString::npos)
        return false;
    double number = 0.0;
    if (ReadNumber(reply.substr(start, end - start), number))
        value = number;
    return true;
}

wxString CSerialData::WithTerminators(const wxString& text) const
{
    wxString sent = text;
    if (m_append_cr)
        sent += wxT('\r');
    if (m_append_lf)
        sent += wxT('\n');
    return sent;
}
