// A named output sequence.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// An ordered list of output-state keys with a repeat count, kept and written back; the
// document runs it only as the macro it turns into. A value type.
class COutputSequence
{
public:
    COutputSequence() = default;
    COutputSequence(const COutputSequence&) = default;
    COutputSequence& operator=(const COutputSequence&) = default;
    virtual ~COutputSequence() = default;

    // State keys in running order; a key may occur any number of times.
    std::vector<int32_t> m_states;
    int32_t m_repeat = 1;
    wxString m_name;
};
