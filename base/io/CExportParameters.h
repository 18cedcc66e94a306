// What an export writes besides the samples, and how samples are reduced.
#pragma once

#include <cstdint>

// A plain record of the export dialog's choices, kept by the frame between exports.
class CExportParameters
{
public:
    // How N consecutive samples become one written value.
    enum ValueType : int32_t
    {
        VALUE_AT = 0,
        MEAN_VALUE = 1,
        MAX_VALUE = 2,
        MIN_VALUE = 3,
    };

    CExportParameters() = default;
    CExportParameters(const CExportParameters&) = default;
    CExportParameters& operator=(const CExportParameters&) = default;
    virtual ~CExportParameters() = default;

    void Reset() { *this = CExportParameters(); }

    // A header line of column titles.
    bool m_include_titles = true;
    // A time column, seconds from each block's first sample.
    bool m_include_time = true;
    // A clock-time column.
    bool m_include_time_of_day = false;
    // A text export over several blocks writes each block to its own numbered file.
    bool m_separate_files = false;
    // How a group of samples becomes one value (ValueType).
    int32_t m_value_type = VALUE_AT;
    // Consecutive samples reduced to one value; at least 1.
    int32_t m_points_per_value = 1;
};
