// A named arrangement of the main recording window and its text record.
#pragma once

#include "Dspl_Channel_info.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class CDisplayChannel;

// Which channels the stacked strips show (in order, with their heights), which meter tiles
// the meter panel shows, which channels the online XY pane plots, an optional display
// time, which side panes are open, and the main frame's pane layout. A value type: the
// document keeps its views in a vector and copies are taken freely. Stored as the record
// "BEGIN_VIEW: " ... "END_VIEW" in the views entry of a data file.
class CMainWinChView
{
public:
    static constexpr int MAX_CHANNEL_INDEX = 255;
    static constexpr int MAX_METER_FUNCTION = 6;

    CMainWinChView() = default;
    CMainWinChView(const CMainWinChView& other) = default;
    CMainWinChView& operator=(const CMainWinChView& other) = default;
    virtual ~CMainWinChView() = default;
    void assign(const CMainWinChView& other) { *this = other; }

    // Writes the view record; returns 0.
    int WriteFile(wxOutputStream& stream) const;
    // Reads one view record from the stream's current position into this view and leaves
    // the stream after its end line; the name, XY pair and pane layout keep their values
    // unless the record sets them. Returns 0.
    int ReadFile(wxInputStream& stream);

    // Removes the first chart entry of channel ch; returns 0.
    int HideChannel(int ch);
    // Appends a copy unless a meter of the same channel, function, seconds and style exists.
    bool AddVoltmeter(Dspl_Channel_info& entry);
    // Appends a default meter of channel ch, or removes the first meter of channel ch; returns 0.
    int ChangeVoltmeterChannel(int ch, bool add, CDisplayChannel* channel);
    // Drops the entries without a channel; returns the number of chart entries left.
    int UpdateDisplayChannels();
    // A one-line description for the trace log.
    wxString GetViewInfo() const;

    wxString m_view_name;
    std::vector<Dspl_Channel_info> m_chart_channels;
    std::vector<Dspl_Channel_info> m_voltmeter_channels;
    int m_xy_channel_x = -1;
    int m_xy_channel_y = -1;
    double m_view_dspl_time = -1.0;
    uint32_t m_show_flags = 0;
    wxString m_voltmeter_perspective;

private:
    class CReader;
};
