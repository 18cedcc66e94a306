// Helpers for tests of text records: write a record to bytes, read a record from bytes,
// and run a check under the C locale and under a decimal-comma locale.
#pragma once

#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <functional>
#include <string>

namespace zvotest {

// The bytes a record's WriteHeader writes.
template <class Record> std::string WrittenText(Record& record)
{
    wxMemoryOutputStream out;
    record.WriteHeader(out);
    return BytesOf(out);
}

// A byte stream over a copy of text, for the readers.
struct TextInput
{
    explicit TextInput(const std::string& text) : bytes(text), stream(bytes.data(), bytes.size()) {}
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;
    std::string bytes; // the memory stream reads this buffer in place
    wxMemoryInputStream stream;
};

// Runs check under the C locale, then under de_DE.UTF-8 when that is installed; the name
// of the locale goes to the check for its messages.
inline void InEachNumericLocale(const std::function<void(const char*)>& check)
{
    check("C");
    ScopedNumericLocale german("de_DE.UTF-8");
    if (german.IsOk())
        check("de_DE.UTF-8");
}

} // namespace zvotest
