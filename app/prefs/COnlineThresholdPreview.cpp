/*
 * Shows one channel's points in a small chart and converts its two horizontal cursors to and from
 * threshold parameters. Create builds the controls, Fill copies the points and the display range,
 * ShowStored or PlaceCursors sets the cursors from stored parameters, and ReadThresholds turns
 * them back. Absolute thresholds are converted with m_ymin and m_ymax in both directions, so Fill
 * has to come before the cursors are placed or read for a new channel.
 */
#include "COnlineThresholdPreview.h"

#include "COnlineThresholdCursor.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"

#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

COnlineThresholdPreview::COnlineThresholdPreview(CZvoBaseChart* chart) : m_chart(chart)
{
    // The chart needs its two cursors before they can be given positions.
    GiveCursors();
    m_chart->SetCursors(0, 0);
}

std::unique_ptr<COnlineThresholdPreview> COnlineThresholdPreview::Create(wxWindow* parent, wxSizer* sizer,
                                                                         int percent_id, int absolute_id, int chart_id)
{
    auto* hint = new wxStaticText(parent, wxID_STATIC,
                                  _("Set the thresholds for detecting a cycle using the two horizontal cursors."));
    sizer->Add(hint, 0, wxALL, 5);
    // wxRB_GROUP starts a new group that the next button joins, so selecting one clears the other.
    auto* percent = new wxRadioButton(parent, percent_id, _("Use percentage of Max and Min Scaling"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    percent->SetValue(true);
    sizer->Add(percent, 0, wxALL, 5);
    auto* absolute = new wxRadioButton(parent, absolute_id, _("Use absolute values"));
    sizer->Add(absolute, 0, wxALL, 5);
    auto* chart =
        new CZvoBaseChart(parent, chart_id, wxDefaultPosition, wxSize(-1, 150), wxTAB_TRAVERSAL, wxEmptyString, 0);
    chart->SetBackgroundColour(*wxWHITE);
    sizer->Add(chart, 1, wxEXPAND | wxALL, 5);
    // The preview keeps plain pointers to these windows. Their parent destroys them, so the
    // preview must not be used after the parent's children are gone.
    auto preview = std::make_unique<COnlineThresholdPreview>(chart);
    preview->m_hint = hint;
    preview->m_percent_radio = percent;
    preview->m_absolute_radio = absolute;
    return preview;
}

// Two horizontal level cursors whose positions stay; the charts' shared recording state is
// left as it is, so a set-up opened while recording does not change how the main chart draws.
void COnlineThresholdPreview::GiveCursors()
{
    m_chart->SetNumCursors(2, false, 2, m_chart->Window().m_is_recording);
}

void COnlineThresholdPreview::Fill(CPlxDocument* document, int mapped_index)
{
    CDisplayChannel* channel = document ? document->FindDsplChannelByMappedIndex(mapped_index) : nullptr;
    if (!channel)
        return;
    // A negative count is taken as 0; cast to size_t it would ask for an enormous buffer.
    m_num_points = std::max(channel->Window().m_num_data_points, 0);
    m_ch_data.resize(static_cast<size_t>(m_num_points));
    for (int i = 0; i < m_num_points; ++i)
        m_ch_data[static_cast<size_t>(i)] = channel->GetScaledDataForGraph(i);
    // Kept from the same moment as the points, so that absolute thresholds match the trace shown
    // even if the channel is rescaled later.
    m_ymax = static_cast<float>(channel->GetYMax());
    m_ymin = static_cast<float>(channel->GetYMin());
    GiveCursors();
    m_chart->UpdateData(std::vector<std::deque<float>*>{&m_ch_data}, {});
}

void COnlineThresholdPreview::PlaceCursors(const std::vector<double>& params, float clamp)
{
    // The mode and both thresholds are needed; a shorter set leaves the cursors where they are.
    if (params.size() < 3)
        return;
    const bool percent = params[0] != 0;
    const auto position = [&](double threshold) {
        return percent ? COnlineThresholdCursor::PositionFromPercent(threshold, clamp)
                       : COnlineThresholdCursor::PositionFromAbsolute(threshold, m_ymin, m_ymax, clamp);
    };
    GiveCursors();
    // Parameters [1] and [2] go to cursors 0 and 1 in that order, and ReadThresholds reads them
    // back the same way. Neither place sorts them.
    m_chart->SetCursors(position(params[1]), position(params[2]));
}

void COnlineThresholdPreview::ShowStored(const std::vector<double>& params, float clamp)
{
    if (params.size() < 3)
        return;
    const bool percent = params[0] != 0;
    // Setting a radio button from code raises no event, so the cursors are placed explicitly
    // below.
    m_percent_radio->SetValue(percent);
    m_absolute_radio->SetValue(!percent);
    PlaceCursors(params, clamp);
}

void COnlineThresholdPreview::ReadThresholds(bool percent, std::vector<double>& params) const
{
    // The entries are written by index without growing the vector, hence the caller's duty to size
    // it.
    params[0] = percent ? 1.0 : 0.0;
    for (int i = 0; i < 2; ++i) {
        const float c = m_chart->m_cursor_location[i];
        // Cursor 0 goes to params[1] and cursor 1 to params[2], one place up because [0] holds the
        // mode.
        params[static_cast<size_t>(i) + 1] = percent ? COnlineThresholdCursor::PercentFromPosition(c)
                                                     : COnlineThresholdCursor::AbsoluteFromPosition(c, m_ymin, m_ymax);
    }
}
