/*
 * Builds the translated message for an entry that unpacks past its limit; the kind picks the
 * reason given, and showing the text is left to the caller.
 */
#include "CEntryLimitText.h"

#include <wx/intl.h>

wxString EntryLimitText(const wxString& entry_name, uint64_t limit, EntryLimitKind kind)
{
    // Made into text first, so the translated sentences need only %s, whatever integer type
    // uint64_t is on the platform.
    const wxString bytes = wxString::Format(wxT("%llu"), static_cast<unsigned long long>(limit));
    switch (kind) {
    case EntryLimitKind::DECLARED_SIZE:
        return wxString::Format(_("The entry %s of this file unpacks to more than the %s bytes it declares: the file "
                                  "is damaged and was not opened."),
                                entry_name, bytes);
    case EntryLimitKind::BLOCK_POINTS:
        return wxString::Format(_("The entry %s of this file unpacks to more than the %s bytes that the points of its "
                                  "block fill: the file is damaged and was not opened."),
                                entry_name, bytes);
    case EntryLimitKind::TEXT_ENTRY:
        break;
    }
    // Standing after the switch, this sentence also answers a kind without a case.
    return wxString::Format(
        _("The entry %s of this file unpacks to more than %s bytes, more than any entry of its kind "
          "holds: the file is damaged and was not opened."),
        entry_name, bytes);
}
