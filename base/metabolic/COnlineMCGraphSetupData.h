// The set-up of the online metabolic graph.
#pragma once

#include "CZvoColour.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// One Y axis: its title, limits and colour and, in the online graph, the number of the
// online metabolic value it plots. A plain value type.
struct CYaxisData
{
    wxString m_title = wxT("Title");
    float m_ymax = 5.0f;
    float m_ymin = -5.0f;
    CZvoColour m_colour = CZvoColour(0, 0, 0);
    int32_t m_value_index = 0;
};

// The values the metabolic-cart panel plots against time, with their axes, the span of
// the time axis in seconds and the graph's width in pixels. An empty list shows no graph.
// A plain value type.
class COnlineMCGraphSetupData
{
public:
    static constexpr int32_t DEFAULT_TIME_MAX = 1800;
    static constexpr int32_t DEFAULT_GRAPH_WIDTH = 500;
    // The "met_graphdata.txt" text: the time span, the width and one line per axis. 0, or
    // 28 when the stream is not usable (nothing is written) or failed while writing.
    int WriteFile(wxOutputStream& out) const;
    // Replaces the whole record with what the stream holds (the defaults and no axes
    // without it). Always 0.
    int ReadFile(wxInputStream& in);

    std::vector<CYaxisData> m_yaxes;
    int32_t m_time_max = DEFAULT_TIME_MAX;
    int32_t m_graph_width = DEFAULT_GRAPH_WIDTH;
};
