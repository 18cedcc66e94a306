// The main-window views of the document: the current view, relinking, duplicate, new and
// delete, and the rebuild after a change of channels.
#include "CPlxDocument.h"

#include <wx/defs.h>
#include <wx/intl.h>

#include <algorithm>
#include <array>

namespace {

// The shared result codes of the views.
constexpr int INVALID_VIEW = 39;
constexpr int DEFAULT_VIEW_KEPT = 40;

// A view display time that shows the whole file, or the whole sweep in a scope mode.
constexpr double WHOLE_FILE_DISPLAY_TIME = -3.0;

// Bit 0 of the data module's changed-flags word: data, settings or display changed.
constexpr int VIEWS_CHANGED = 1;

constexpr size_t NUM_CHANNELS = CAcquisitionSettings::NUM_MAPPED_CHANNELS;

bool IsMappedIndex(int index)
{
    return static_cast<unsigned>(index) < NUM_CHANNELS;
}

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The height weight of every mapped channel in a list of entries; 1 for channels it lacks.
std::array<float, NUM_CHANNELS> WeightsOf(const std::vector<Dspl_Channel_info>& entries)
{
    std::array<float, NUM_CHANNELS> weights;
    weights.fill(1.0f);
    for (const Dspl_Channel_info& entry : entries) {
        if (IsMappedIndex(entry.m_ch_index))
            weights[static_cast<size_t>(entry.m_ch_index)] = entry.m_height_weight;
    }
    return weights;
}

} // namespace

CMainWinChView& CPlxDocument::GetCurrentView()
{
    if (m_main_window_view.empty()) {
        m_data_module.RefreshDeviceAcquisitionSettings(false);
        OnAcquisitionSettingsChanged();
    }
    if (m_current_view < 0 || static_cast<size_t>(m_current_view) >= m_main_window_view.size())
        m_current_view = 0;
    // The data module may have rebuilt its display channels without telling the document
    // (a silent device search, settings taken back from a dialog): entries linked before
    // then point at channels that are gone, or at another channel in the same place.
    const unsigned rebuilds = m_data_module.GetDisplayChannelRebuilds();
    if (rebuilds != m_views_linked_rebuilds)
        LinkAllViews();
    return m_main_window_view[static_cast<size_t>(m_current_view)];
}

void CPlxDocument::SetViews(std::vector<CMainWinChView> views)
{
    m_main_window_view = std::move(views);
    LinkAllViews();
}

void CPlxDocument::LinkAllViews()
{
    for (CMainWinChView& view : m_main_window_view)
        LinkViewEntries(view);
    m_views_linked_rebuilds = m_data_module.GetDisplayChannelRebuilds();
}

int CPlxDocument::SetCurrentView(int n)
{
    if (n < 0 || static_cast<size_t>(n) >= m_main_window_view.size())
        n = 0;
    if (m_main_window_view.empty())
        return INVALID_VIEW;
    m_current_view = n;
    return UpdateCurrentView();
}

int CPlxDocument::UpdateCurrentView()
{
    if (m_current_view < 0 || static_cast<size_t>(m_current_view) >= m_main_window_view.size())
        return INVALID_VIEW;
    CMainWinChView& view = m_main_window_view[static_cast<size_t>(m_current_view)];
    LinkViewEntries(view);
    const double view_time = view.m_view_dspl_time;
    if (view_time > 0) {
        m_display_time = view_time;
        ApplyDisplayWindow();
    }
    if (view_time == WHOLE_FILE_DISPLAY_TIME) {
        if (InScopeMode()) {
            m_data_module.SetDisplaySweep(m_current_sweep, m_display_start, m_display_time, m_display_speed);
        } else {
            const CDisplaySettings settings = m_data_module.GetDisplaySettings();
            m_data_module.OnDisplayAllData(m_display_start, m_display_time, settings.m_max_display_length,
                                           settings.m_max_online_display_length);
        }
    }
    return 0;
}

void CPlxDocument::LinkViewEntries(CMainWinChView& view)
{
    for (Dspl_Channel_info& entry : view.m_chart_channels) {
        entry.m_p_dspl_channel = m_data_module.FindDsplChannelByMappedIndex(entry.m_ch_index);
        entry.m_p_second_dspl_channel =
            entry.m_second_ch_index < 0 ? nullptr : m_data_module.FindDsplChannelByMappedIndex(entry.m_second_ch_index);
    }
    // A meter with a negative index shows the first display channel.
    for (Dspl_Channel_info& entry : view.m_voltmeter_channels)
        entry.m_p_dspl_channel = m_data_module.FindDsplChannelByMappedIndex(entry.m_ch_index);
}

int CPlxDocument::AppendCopyOfView(size_t source)
{
    CMainWinChView copy = m_main_window_view[source];
    copy.m_view_name = wxString::Format("View %d", static_cast<int>(m_main_window_view.size()));
    m_main_window_view.push_back(copy);
    SetCurrentView(static_cast<int>(m_main_window_view.size()) - 1);
    MarkViewsChanged();
    return 0;
}

int CPlxDocument::DuplicateView()
{
    GetCurrentView();
    return AppendCopyOfView(static_cast<size_t>(m_current_view));
}

int CPlxDocument::CreateNewView()
{
    GetCurrentView();
    return AppendCopyOfView(0);
}

int CPlxDocument::DeleteCurrentView()
{
    if (m_current_view <= 0)
        return DEFAULT_VIEW_KEPT;
    if (static_cast<size_t>(m_current_view) >= m_main_window_view.size())
        return 0;
    const int answer = m_ui->MessageBox(wxGetTranslation("Are you sure you want to delete this View?"),
                                        wxGetTranslation("Delete View"), wxYES_NO | wxICON_QUESTION);
    if (answer != wxYES)
        return 0;
    m_main_window_view.erase(m_main_window_view.begin() + m_current_view);
    m_current_view -= 1;
    SetCurrentView(m_current_view);
    MarkViewsChanged();
    return 0;
}

void CPlxDocument::OnAcquisitionSettingsChanged()
{
    m_acquisition_mode = m_data_module.GetAcquisitionMode();
    // The default view shows at least channel 0; the data module's own set stays as it is.
    std::bitset<NUM_CHANNELS> shown = m_data_module.GetAcquisitionSettings().m_displayed;
    if (shown.none())
        shown.set(0);
    if (m_main_window_view.empty())
        m_main_window_view.emplace_back();
    std::vector<int> old_defaults;
    std::vector<int> new_defaults;
    RebuildDefaultView(shown, old_defaults, new_defaults);
    if (m_current_view >= 1 && static_cast<size_t>(m_current_view) < m_main_window_view.size()) {
        // The current user view gains the channels just switched on.
        CMainWinChView& current = m_main_window_view[static_cast<size_t>(m_current_view)];
        for (int index : new_defaults) {
            if (!Contains(old_defaults, index))
                current.m_chart_channels.emplace_back(index);
        }
    }
    RelinkViews();
    MarkViewsChanged();
}

void CPlxDocument::RelinkViews()
{
    for (CMainWinChView& view : m_main_window_view)
        RelinkView(view);
    m_views_linked_rebuilds = m_data_module.GetDisplayChannelRebuilds();
}

void CPlxDocument::RebuildDefaultView(const std::bitset<CAcquisitionSettings::NUM_MAPPED_CHANNELS>& shown,
                                      std::vector<int>& old_defaults, std::vector<int>& new_defaults)
{
    CMainWinChView& view = m_main_window_view.front();
    view.m_view_name = wxGetTranslation("Default View");
    for (const Dspl_Channel_info& entry : view.m_chart_channels) {
        if (IsMappedIndex(entry.m_ch_index))
            old_defaults.push_back(entry.m_ch_index);
    }
    const std::array<float, NUM_CHANNELS> chart_weights = WeightsOf(view.m_chart_channels);
    const std::array<float, NUM_CHANNELS> meter_weights = WeightsOf(view.m_voltmeter_channels);
    view.m_chart_channels.assign(shown.count(), Dspl_Channel_info());
    view.m_voltmeter_channels.assign(shown.count(), Dspl_Channel_info());
    size_t i = 0;
    for (size_t index = 0; index < NUM_CHANNELS; ++index) {
        if (!shown.test(index))
            continue;
        Dspl_Channel_info& chart = view.m_chart_channels[i];
        chart.m_ch_index = static_cast<int>(index);
        chart.m_height_weight = chart_weights[index];
        chart.m_second_ch_index = -1;
        Dspl_Channel_info& meter = view.m_voltmeter_channels[i];
        meter.m_ch_index = static_cast<int>(index);
        meter.m_height_weight = meter_weights[index];
        new_defaults.push_back(static_cast<int>(index));
        ++i;
    }
}

void CPlxDocument::RelinkView(CMainWinChView& view)
{
    // Entries whose channel has gone, and second entries of a channel, are dropped.
    std::vector<Dspl_Channel_info> entries;
    entries.swap(view.m_chart_channels);
    std::vector<int> seen;
    for (Dspl_Channel_info& entry : entries) {
        CDisplayChannel* channel = m_data_module.FindDsplChannelByMappedIndex(entry.m_ch_index);
        if (!channel || Contains(seen, entry.m_ch_index))
            continue;
        seen.push_back(entry.m_ch_index);
        entry.m_p_dspl_channel = channel;
        // The overlaid channel's link is renewed too: the old one pointed into the display
        // channels as they were before the rebuild.
        entry.m_p_second_dspl_channel =
            entry.m_second_ch_index < 0 ? nullptr : m_data_module.FindDsplChannelByMappedIndex(entry.m_second_ch_index);
        view.m_chart_channels.push_back(entry);
    }
    for (Dspl_Channel_info& entry : view.m_voltmeter_channels)
        entry.m_p_dspl_channel =
            entry.m_ch_index < 0 ? nullptr : m_data_module.FindDsplChannelByMappedIndex(entry.m_ch_index);
}

void CPlxDocument::MarkViewsChanged()
{
    m_data_module.SetChangedFlag(VIEWS_CHANGED);
}
