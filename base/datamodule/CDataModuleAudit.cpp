// The audit trail: one line per recording, mark or block edit in the current-file folder.
#include "CDataModule.h"

#include "PlurimondDefines.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <ctime>

namespace {

const wxChar FIELD_SEPARATOR = wxChar(0x1D);
const wxChar LINE_IN_FIELD = wxChar(0x1C);

// The C library's 24-character time text ("Wed Jun 30 21:49:08 1993") of the local time,
// with English names whatever the locale.
wxString AuditTime()
{
    static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return wxString::Format("%s %s %2d %02d:%02d:%02d %d", DAYS[local.tm_wday % 7], MONTHS[local.tm_mon % 12],
                            local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
}

// One field of a line: a line end inside it is written as 0x1C, and the field separator
// becomes a blank, so that a text can neither end its line nor shift the fields after it.
wxString AuditField(const wxString& text)
{
    wxString field;
    field.reserve(text.length());
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\r') {
            field += LINE_IN_FIELD;
            if (i + 1 < text.length() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            field += LINE_IN_FIELD;
        } else if (c == FIELD_SEPARATOR) {
            field += ' ';
        } else {
            field += c;
        }
    }
    return field;
}

} // namespace

wxString CDataModule::GetAuditFilename()
{
    // Without a current-file folder the name would point at the root folder.
    if (m_current_file_folder.empty())
        m_audit_filename.clear();
    else
        m_audit_filename = m_current_file_folder + wxFILE_SEP_PATH + AUDIT_FILE;
    return m_audit_filename;
}

bool CDataModule::WriteAuditData(int category, wxString text)
{
    if (category < 0 || category >= CAuditData::NUM_CATEGORIES)
        return false;
    if (m_audit_filename.empty())
        GetAuditFilename();
    if (m_audit_filename.empty())
        return false;
    const wxString line = AuditField(m_acquisition_settings.m_user_name) + FIELD_SEPARATOR + AuditTime() +
                          FIELD_SEPARATOR + CAuditData::m_audit_categories[category] + FIELD_SEPARATOR +
                          AuditField(text) + wxT("\n");
    wxLogNull quiet;
    wxFFile file(m_audit_filename, wxT("ab"));
    if (!file.IsOpened())
        return false;
    const wxScopedCharBuffer bytes = line.utf8_str();
    const bool written = file.Write(bytes.data(), bytes.length()) == bytes.length();
    if (!file.Close() || !written)
        return false;
    m_audit_reload = true;
    return true;
}

CAuditData* CDataModule::GetAuditTrail()
{
    if (m_audit_reload) {
        if (m_audit_filename.empty())
            GetAuditFilename();
        m_audit_trail.ReadAuditDataFile(m_audit_filename);
        m_audit_reload = false;
    }
    return &m_audit_trail;
}
