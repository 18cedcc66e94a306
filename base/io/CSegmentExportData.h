// The settings of the segment export.
#pragma once

#include <wx/string.h>

#include <cstdint>

// One channel is cut into segments around marks: every mark whose text begins with the
// start prefix opens a segment that starts `m_start` seconds before it and lasts
// `m_duration` seconds; a segment holding a mark that begins with the skip prefix is
// left out. A value type, kept between exports and never written to a file.
class CSegmentExportData
{
public:
    CSegmentExportData() = default;
    CSegmentExportData(const CSegmentExportData&) = default;
    CSegmentExportData& operator=(const CSegmentExportData&) = default;
    virtual ~CSegmentExportData() = default;

    void Reset() { *this = CSegmentExportData(); }

    // Empty: every mark opens a segment.
    wxString m_start_mark;
    // Mapped channel index, 0 to 255.
    int32_t m_channel = 0;
    double m_start = 0.0;
    double m_duration = 0.0;
    // Empty: no segment is left out.
    wxString m_skip_mark;
};
