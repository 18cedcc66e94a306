// The person who takes metabolic exercise tests, with one dated record per test: the
// subject file (.zvosub).
#pragma once

#include "CSubjectTimedData.h"

#include <wx/datetime.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

// What a subject file holds, before it is applied to a subject or to a form: the values of
// each subject line by its keyword ("NAME", "AGE", "SEX", "WEIGHT", "HEIGHT", "MAXHR"),
// trimmed, the later line of a keyword winning (the name is the whole text after the
// first colon, so that it may hold colons), and every test block that was read, in file
// order, repeated or undated ones included.
struct CSubjectFileLines
{
    std::map<wxString, std::vector<wxString>> m_values;
    std::vector<CSubjectTimedData> m_tests;

    // The values of a keyword, or null when the file has no such line.
    const std::vector<wxString>* Values(const wxString& keyword) const;
};

// A value type: copies carry the current test and the list of earlier tests.
class CSubject
{
public:
    CSubject() { Reset(); }
    CSubject(const CSubject&) = default;
    CSubject& operator=(const CSubject&) = default;
    virtual ~CSubject() = default;

    void assign(const CSubject& other) { *this = other; }
    // The subject fields to their defaults (a man of 25 years, 200 pounds and 72 inches,
    // no maximum heart rate); the current test and the earlier tests stay.
    void Reset();

    // The whole subject file: the subject fields, every earlier test, then the current
    // test. A line break in the name is written as a blank, so that the file keeps its
    // lines. False when the stream is not usable or failed while it was written.
    bool WriteFile(wxOutputStream& out) const;
    // Reads a subject file into the subject fields and the earlier tests, leaving out the
    // test that started at current_start (its milliseconds are set to 0 here, as the
    // file holds whole seconds), tests without a start time and repeated ones. False, with
    // the subject left as it was, when the text holds no "BEGIN_SUBJECT_METABOLIC_DATA:"
    // line: a foreign file never replaces the user's subject with the defaults.
    bool ReadFile(wxInputStream& in, wxDateTime& current_start);

    // The lines of a subject file from its "BEGIN_SUBJECT_METABOLIC_DATA:" line to its end
    // line or the end of the text; false when the text holds no such line.
    static bool ReadLines(wxInputStream& in, CSubjectFileLines& lines);

    // The current test's start time leaves that test out of the earlier tests; true when
    // it was added.
    bool AddEarlierTest(const CSubjectTimedData& test, const wxDateTime& current_start);

    float m_weight = 200.0f;
    wxString m_name;
    int32_t m_age = 25;
    float m_height = 72.0f;
    // 0 male, 1 female.
    int32_t m_sex = 0;
    // 0 kilograms, 1 pounds.
    int32_t m_weight_units = 1;
    // 0 centimetres, 1 inches.
    int32_t m_height_units = 1;
    // 0 or below: none set; reading makes it 220 less the age then.
    int32_t m_max_hr = -1;
    // Written as the last test block; reading leaves it.
    CSubjectTimedData m_current_test;
    std::vector<CSubjectTimedData> m_earlier_tests;
};
