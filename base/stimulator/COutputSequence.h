// A named output sequence.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxCLocaleTextOutputStream;
class wxInputStream;

// An ordered list of output-state keys with a repeat count, kept and written back; the
// document runs it only as the macro it turns into. A value type.
class COutputSequence
{
public:
    COutputSequence() = default;
    COutputSequence(const COutputSequence&) = default;
    COutputSequence& operator=(const COutputSequence&) = default;
    virtual ~COutputSequence() = default;

    // Appends the record: "BEGIN_SEQUENCE:" name, "\tREPEAT:" count, "\tSTATES:" with
    // every key followed by ", ", and "END_SEQUENCE". Always true.
    bool WriteSequence(wxCLocaleTextOutputStream& out) const;
    // Reads one record from the stream's position up to its "END_SEQUENCE" line. True
    // when its "STATES" line was read; false at "END_ALL_SEQUENCES" (the list is over), at
    // the end of the stream, or for a record without key list. Key tokens that are not
    // plain integers are skipped; lines it does not know are ignored.
    bool ReadSequence(wxInputStream& in);
    // The same; list_over tells whether "END_ALL_SEQUENCES" ended the reading, so that a
    // reader of the list can pass over a damaged record and read on to the later ones.
    bool ReadSequence(wxInputStream& in, bool& list_over);

    // State keys in running order; a key may occur any number of times.
    std::vector<int32_t> m_states;
    int32_t m_repeat = 1;
    wxString m_name;
};
