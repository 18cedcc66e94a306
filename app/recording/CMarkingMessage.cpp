/*
 * Turns the raw bytes of a marking message into a command, a mark text and a time. Parse refuses
 * bytes that are not well-formed UTF-8 or that hold control characters, then SplitFields cuts the
 * text at the carets and ReadFields picks the command from the first field. The start command goes
 * on to ReadStart for a clock time; the other timed commands go through ReadNumber. The members
 * are filled along the way, so read them only after Parse has returned true.
 */
#include "CMarkingMessage.h"

#include <wx/intl.h>

#include <cstring>

namespace {

// Commands in the order they are tried: "mark" lies inside the two before it.
struct MarkingCommandWord
{
    const wchar_t* word;
    CMarkingMessage::Command command;
};
const MarkingCommandWord MARKING_COMMAND_WORDS[] = {
    {L"cmdstart", CMarkingMessage::Command::START},     {L"markChannel", CMarkingMessage::Command::MARK_CHANNEL},
    {L"markonly", CMarkingMessage::Command::MARK_ONLY}, {L"mark", CMarkingMessage::Command::MARK},
    {L"cmdstop", CMarkingMessage::Command::STOP},
};

// About a year of milliseconds after the start is more than any recording lasts.
constexpr int64_t MARKING_MAX_MILLISECONDS = int64_t(400) * 24 * 3600 * 1000;
constexpr int64_t MARKING_MAX_MICROSECONDS = 999999;

bool IsMarkingControl(wxUniChar c)
{
    const auto code = static_cast<unsigned long>(c.GetValue());
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Well-formed UTF-8 only: the toolkit's converter lets encoded surrogates through, which
// are no characters and break the text wherever it goes next (audit trail, file entries).
bool IsWellFormedUtf8(const unsigned char* bytes, size_t size)
{
    for (size_t at = 0; at < size;) {
        const unsigned char lead = bytes[at];
        size_t length = 1;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The narrower ranges concern the second byte alone. After E0 it starts at A0, so no
            // shorter character is spelled in three bytes; after ED it ends at 9F, so ED A0 80,
            // the surrogate D800, is refused.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (size - at < length)
            return false;
        if (bytes[at + 1] < low || bytes[at + 1] > high)
            return false;
        for (size_t k = 2; k < length; ++k) {
            if (bytes[at + k] < 0x80 || bytes[at + k] > 0xBF)
                return false;
        }
        at += length;
    }
    return true;
}

wxString FieldOrEmpty(const std::vector<wxString>& fields, size_t n)
{
    return n < fields.size() ? fields[n] : wxString();
}

} // namespace

bool CMarkingMessage::Parse(const char* bytes, size_t size)
{
    const size_t length = strnlen(bytes, size);
    if (length == 0 || !IsWellFormedUtf8(reinterpret_cast<const unsigned char*>(bytes), length))
        return false;
    wxString text = wxString::FromUTF8(bytes, length);
    // Text that is not UTF-8 converts to nothing.
    if (text.empty())
        return false;
    // One line end goes, no more: of two at the end the first stays, and the control character
    // check below refuses the message.
    if (text.EndsWith(wxT("\r\n")))
        text.RemoveLast(2);
    else if (text.EndsWith(wxT("\n")) || text.EndsWith(wxT("\r")))
        text.RemoveLast();
    if (text.empty())
        return false;
    for (wxUniChar c : text) {
        if (IsMarkingControl(c))
            return false;
    }
    m_message = text;
    return ReadFields(SplitFields(text));
}

bool CMarkingMessage::ReadFields(const std::vector<wxString>& fields)
{
    m_command = Command::PLAIN;
    const wxString first = FieldOrEmpty(fields, 0);
    for (const MarkingCommandWord& word : MARKING_COMMAND_WORDS) {
        // The word may stand anywhere in the first field, case counting, and the first hit wins. A
        // field with none of them leaves PLAIN, and the whole message becomes the mark text.
        if (first.Contains(word.word)) {
            m_command = word.command;
            break;
        }
    }
    const wxString second = FieldOrEmpty(fields, 1);
    switch (m_command) {
    case Command::START:
        return ReadStart(fields);
    case Command::MARK_ONLY:
        m_mark_text = second;
        break;
    case Command::MARK_CHANNEL:
        m_mark_text = FieldOrEmpty(fields, 2);
        break;
    case Command::MARK:
        // "mark^1500^Dose" gives the text "Dose: time = 1500 msec", and the number read at the end
        // puts 1500 into m_milliseconds.
        m_mark_text = FieldOrEmpty(fields, 2) + wxT(": time = ") + second + wxT(" msec");
        break;
    case Command::STOP:
        m_mark_text = _("Experiment Completed");
        break;
    case Command::PLAIN:
        m_mark_text = m_message;
        return true;
    }
    if (m_mark_text.empty())
        return false;
    if (m_command == Command::MARK_ONLY)
        return true;
    return ReadNumber(second, MARKING_MAX_MILLISECONDS, m_milliseconds);
}

bool CMarkingMessage::ReadStart(const std::vector<wxString>& fields)
{
    int64_t microseconds = 0;
    if (!ReadNumber(FieldOrEmpty(fields, 2), MARKING_MAX_MICROSECONDS, microseconds))
        return false;
    wxDateTime time = wxDateTime::Now();
    time.SetMillisecond(0);
    wxString::const_iterator end;
    const wxString clock = FieldOrEmpty(fields, 1);
    if (!time.ParseTime(clock, &end))
        return false;
    // The limit of 999999 keeps the quotient at 999 or less, as a millisecond part must be; 250999
    // gives 250, the rest being cut off.
    time.SetMillisecond(static_cast<wxDateTime::wxDateTime_t>(microseconds / 1000));
    m_start_time = time;
    m_mark_text = _("Experiment Started");
    return true;
}

std::vector<wxString> CMarkingMessage::SplitFields(const wxString& text)
{
    std::vector<wxString> fields;
    wxString field;
    for (wxUniChar c : text) {
        if (c == '^') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // "a^^b^" gives "a", "" and "b"; an empty text still gives one empty field, so the result is
    // never an empty list.
    if (!field.empty() || fields.empty())
        fields.push_back(field);
    return fields;
}

bool CMarkingMessage::ReadNumber(const wxString& field, int64_t limit, int64_t& value)
{
    int64_t read = 0;
    size_t digits = 0;
    for (wxUniChar c : field) {
        if (c < '0' || c > '9')
            break;
        // Checking the limit after each digit keeps the product far inside 64 bits, however long
        // the field is. Reading stops at the first other character: "12ab" gives 12, "-5" is
        // refused, and a refusal leaves `value` untouched.
        read = read * 10 + (c.GetValue() - '0');
        if (read > limit)
            return false;
        ++digits;
    }
    if (digits == 0)
        return false;
    value = read;
    return true;
}
