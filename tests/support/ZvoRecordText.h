// Helpers for tests of text records: write a record to bytes, read a record from bytes,
// and run a check under the C locale and under a decimal-comma locale.
#pragma once

#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <functional>
#include <string>
#include <vector>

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

// One case of a table of reader input: the text, the reader's result and a check of the
// record read.
template <class Record> struct ReaderCase
{
    const char* what;
    const char* text;
    bool result;
    std::function<void(const Record&)> check;
};

// Reads each case's text into a record that prepare filled first, and checks it.
template <class Record>
void RunReaderCases(const std::vector<ReaderCase<Record>>& cases, const std::function<void(Record&)>& prepare)
{
    for (const ReaderCase<Record>& c : cases) {
        SCOPED_TRACE(c.what);
        Record record;
        prepare(record);
        TextInput in(c.text);
        EXPECT_EQ(record.ReadHeader(in.stream), c.result);
        c.check(record);
    }
}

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
