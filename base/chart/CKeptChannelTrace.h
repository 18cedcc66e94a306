// A display channel's trace in a chart's pixels, kept from paint to paint.
#pragma once

#include "CTraceExtremesSummary.h"
#include "ZvoChartDrawing.h"

#include <cstdint>
#include <vector>

class CDisplayChannel;
class CTraceVertexPicker;

// The vertices of one display channel's trace (ChannelTrace), made anew only when what
// they follow from changes: the channel, its display values (their stamp), its range, the
// point count or the chart's size. The values' extremes are kept too, so that a new range
// or size does not read every value again; the trace's columns are kept with it. GUI
// thread.
class CKeptChannelTrace
{
public:
    const zvochart::ChartTraceVertices& Trace(const CDisplayChannel& channel, CTraceVertexPicker& picker, int n, double w,
                                    double h);
    // The columns of the trace made last (zvochart::ColumnsOfTrace across its width).
    const std::vector<TraceColumn>& Columns();

private:
    struct Key
    {
        const CDisplayChannel* channel = nullptr;
        uint64_t stamp = 0;
        int n = 0;
        double w = 0.0;
        double h = 0.0;
        const void* units = nullptr;
        double ymin = 0.0;
        double span = 0.0;
        bool operator==(const Key& other) const;
    };
    static Key KeyOf(const CDisplayChannel& channel, int n, double w, double h);

    bool m_kept = false;
    Key m_key;
    zvochart::ChartTraceVertices m_trace;
    bool m_has_columns = false;
    std::vector<TraceColumn> m_columns;
    CTraceExtremesSummary m_summary;
};
