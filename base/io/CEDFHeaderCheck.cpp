/*
 * Reads the header straight from the file and stops at the first field that breaks the rules. The
 * two tables drive the walk: the main record is read whole and cut by the field widths, then each
 * signal field is read as one block and cut per signal. Positions come only from adding up widths,
 * so the order and widths in the tables must match the file format exactly.
 */
#include "CEDFHeaderCheck.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The header's fields in file order: the record header of 256 bytes, then one array per
// signal field, each holding the field of every signal in turn.
struct HeaderField
{
    const char* name;
    size_t width;
    // When set, the text must also parse as a number.
    bool number;
};

const HeaderField MAIN_FIELDS[] = {
    {"version", 8, true},
    {"local patient identification", 80, false},
    {"local recording identification", 80, false},
    {"startdate", 8, false},
    {"starttime", 8, false},
    {"number of bytes in header", 8, true},
    {"reserved", 44, false},
    {"number of data records", 8, true},
    {"duration of a data record", 8, true},
    {"number of signals", 4, true},
};

const HeaderField SIGNAL_FIELDS[] = {
    {"label", 16, false},
    {"transducer type", 80, false},
    {"physical dimension", 8, false},
    {"physical minimum", 8, true},
    {"physical maximum", 8, true},
    {"digital minimum", 8, true},
    {"digital maximum", 8, true},
    {"prefiltering", 80, false},
    {"nr of samples in each data record", 8, true},
    {"reserved", 32, false},
};

// The widths in MAIN_FIELDS add up to this, so the signal fields start right after the main
// record.
constexpr size_t MAIN_HEADER_BYTES = 256;
// Bounds the buffer for one signal field: 80 bytes for 4096 signals are 327680 bytes.
constexpr long MAX_SIGNALS = 4096;

bool IsPrintableAscii(unsigned char c)
{
    return c >= 32 && c <= 126;
}

// A number as the format writes it: left-aligned, padded with blanks.
bool HoldsNumber(const std::string& text)
{
    const size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos)
        return false;
    const std::string digits = text.substr(0, end + 1);
    char* stop = nullptr;
    std::strtod(digits.c_str(), &stop);
    // The whole text must be consumed: "1.5" passes, while "12 34" stops at the inner blank and
    // fails.
    return stop && *stop == '\0' && stop != digits.c_str();
}

// A negative signal means a field of the main record; otherwise signals count from 1.
wxString FieldFault(const HeaderField& field, const std::string& text, int signal)
{
    const wxString where = signal < 0 ? wxString::Format(_("EDF header field '%s'"), field.name)
                                      : wxString::Format(_("EDF header field '%s' of signal %d"), field.name, signal);
    // The bytes are checked before the number, so strtod never meets a NUL that would end the text
    // early.
    for (unsigned char c : text) {
        if (!IsPrintableAscii(c))
            return where + wxT(" ") + _("holds a byte that is not ASCII");
    }
    if (field.number && !HoldsNumber(text))
        return where + wxT(" ") + _("holds no number");
    return wxString();
}

} // namespace

wxString CEDFHeaderCheck::FirstFault(const wxString& path)
{
    // Silences the toolkit's own log messages while the file is opened and read.
    wxLogNull quiet;
    wxFFile file(path, wxT("rb"));
    if (!file.IsOpened())
        return wxString();
    std::string main(MAIN_HEADER_BYTES, '\0');
    if (file.Read(&main[0], main.size()) != main.size())
        return _("the file ends inside its EDF header");
    size_t at = 0;
    long signals = 0;
    for (const HeaderField& field : MAIN_FIELDS) {
        const std::string text = main.substr(at, field.width);
        at += field.width;
        const wxString fault = FieldFault(field, text, -1);
        if (!fault.empty())
            return fault;
        // Each field overwrites this value; the number of signals stands last in the table, so its
        // value is the one that remains.
        signals = std::strtol(text.c_str(), nullptr, 10);
    }
    // Without a usable count the signal blocks cannot be laid out, so no field is named.
    if (signals < 1 || signals > MAX_SIGNALS)
        return wxString();
    for (const HeaderField& field : SIGNAL_FIELDS) {
        std::string texts(field.width * static_cast<size_t>(signals), '\0');
        if (file.Read(&texts[0], texts.size()) != texts.size())
            return _("the file ends inside its EDF header");
        for (long s = 0; s < signals; ++s) {
            // With 8-byte fields, the third signal's text starts at byte 16 of the block and is
            // reported as signal 3.
            const wxString fault =
                FieldFault(field, texts.substr(field.width * static_cast<size_t>(s), field.width), static_cast<int>(s) + 1);
            if (!fault.empty())
                return fault;
        }
    }
    return wxString();
}
