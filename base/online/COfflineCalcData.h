// The stored set-up of one offline analysis module.
#pragma once

#include <wx/arrstr.h>
#include <wx/stream.h>

#include <bitset>
#include <cstdint>
#include <vector>

// The channels, numeric and text parameters, sweep and group choices and shown result
// columns of one analysis module; no results. A value type: copies are deep.
class COfflineCalcData
{
public:
    static constexpr size_t NUM_COLUMN_BITS = 256;

    COfflineCalcData();
    COfflineCalcData(const COfflineCalcData&) = default;
    COfflineCalcData& operator=(const COfflineCalcData&) = default;
    virtual ~COfflineCalcData() = default;

    // Back to the defaults: type 0, every column shown, every list empty, reserved word 0.
    void Reset();

    // Appends the record's text block, from "    BEGIN_OFFLINE_CALCULATION_DATA: " to
    // "END_OFFLINE_CALCULATION_DATA "; always true.
    bool WriteHeader(wxOutputStream& stream) const;
    // Reads one record into this one. line is the caller's current line, shared by the
    // records read in turn; it holds the last line read. True when a record was read to
    // its end line or to the end of the stream; false when none was found before the end
    // of the offline section or of the stream, or when the section ended inside it.
    bool ReadHeader(wxInputStream& stream, wxString& line);

    // The analysis type 0 to 14 (the record's index in the data module); -1 while a read has
    // not found one.
    int32_t m_analysis_type = 0;
    // Bit i set: parameter i of the module's catalog is a column of its results table.
    std::bitset<NUM_COLUMN_BITS> m_column_mask;
    // The channels the module analyses, as mapped channel indices.
    std::vector<int32_t> m_channels;
    std::vector<double> m_parameters;
    // Copied, written and read with the record; used by no module.
    uint64_t m_reserved = 0;
    wxArrayString m_text_parameters;
    std::vector<bool> m_group_selection;
    std::vector<bool> m_sweep_selection;
};
