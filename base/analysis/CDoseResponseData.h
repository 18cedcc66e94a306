// The record of one dose-response selection.
#pragma once

#include "CZvoColour.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxInputStream;
class wxOutputStream;

// One selection of a dose-response experiment: a stretch of one channel cut at a mark that
// announces a dose, with the concentration it belongs to, the baseline and the response
// measured in it, its samples less the baseline, and where and when it lies in the
// recording. The dose-response module keeps the records in a list and saves each as one
// text block ("drdata,%d" entries of its data file). A value type.
class CDoseResponseData
{
public:
    CDoseResponseData();
    CDoseResponseData(const CDoseResponseData& other);
    CDoseResponseData& operator=(const CDoseResponseData& other);
    virtual ~CDoseResponseData() = default;

    void assign(const CDoseResponseData& other);
    // Empty lists, every number 0, rate 100, included, the translated default texts, the
    // present local time in whole seconds, blue and light grey.
    void Reset();

    // The text block from "BEGIN_DOSERESPONSE_DATA" to "END_DOSERESPONSE_DATA", UTF-8,
    // numbers with 16 fraction digits whatever the locale. Line ends inside the mark texts
    // and the three compound texts are written as 0x1C, a "^" inside a compound text as a
    // blank, so that no text can split its line or its fields. Always true.
    bool WriteFile(wxOutputStream& stream) const;
    // Resets the record, then reads the first text block of the stream into it; to the end
    // of the stream when the block has no end line. A stream without a block leaves the
    // record reset. Always true.
    bool ReadFile(wxInputStream& stream);
    // The module computes its dose parameters itself: changes nothing.
    void CalculateDoseParameters(std::vector<double>& parameters) const;

    // The selection's samples, each less the baseline.
    std::vector<double> m_data;
    // Sample index in its block where the selection starts.
    int32_t m_start_index = 0;
    double m_concentration = 0;
    double m_baseline = 0;
    double m_response = 0;
    wxString m_compound_name;
    wxString m_compound_units;
    wxString m_response_units;
    // Samples per second of the selection's block.
    double m_sampling_rate = 100;
    double m_data_max = 0;
    double m_data_min = 0;
    // Non-zero: the selection is checked in the module's list and counts in its means.
    int32_t m_included = 1;
    // Local date and time of the selection's first sample.
    wxDateTime m_start_time;
    // Not written: the module colours a record by its concentration.
    CZvoColour m_colour;
    CZvoColour m_alt_colour;
    // The texts of the marks that started the selection and their sample positions from
    // the selection's start.
    std::vector<wxString> m_mark_strings;
    std::vector<int32_t> m_mark_positions;
};
