/*
 * Keeps one channel's trace and remakes it only when a key of its inputs differs from the last
 * one. Columns are worked out on first request from the trace last made, so Trace has to run
 * before Columns. Both hand back references to members that a later remake overwrites.
 */
#include "CKeptChannelTrace.h"

#include "CDisplayChannel.h"

bool CKeptChannelTrace::Key::operator==(const Key& other) const
{
    return channel == other.channel && stamp == other.stamp && n == other.n && w == other.w && h == other.h &&
           units == other.units && ymin == other.ymin && span == other.span;
}

// What the trace's scaled values follow from (CDisplayChannel::GetScaledDataForGraph).
CKeptChannelTrace::Key CKeptChannelTrace::KeyOf(const CDisplayChannel& channel, int n, double w, double h)
{
    Key key;
    key.channel = &channel;
    key.stamp = channel.GetDisplayStamp();
    key.n = n;
    key.w = w;
    key.h = h;
    key.units = channel.m_units_settings;
    // Read by value, since the units are compared by address alone and a new minimum in the same
    // object would otherwise go unnoticed.
    key.ymin = channel.m_units_settings ? channel.m_units_settings->m_display_min.load() : 0.0;
    key.span = channel.m_y_span;
    return key;
}

const zvochart::ChartTraceVertices& CKeptChannelTrace::Trace(const CDisplayChannel& channel, CTraceVertexPicker& picker, int n,
                                                   double w, double h)
{
    const Key key = KeyOf(channel, n, w, h);
    if (m_kept && key == m_key)
        return m_trace;
    m_trace = zvochart::ChannelTrace(channel, picker, n, w, h, &m_summary);
    m_key = key;
    m_kept = true;
    m_has_columns = false;
    return m_trace;
}

const std::vector<TraceColumn>& CKeptChannelTrace::Columns()
{
    if (!m_has_columns)
        zvochart::ColumnsOfTrace(m_trace, m_key.w, m_columns);
    m_has_columns = true;
    return m_columns;
}
