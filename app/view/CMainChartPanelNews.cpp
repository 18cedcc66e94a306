// The news that the hosts pass on to every strip of the panel.
#include "CChannelChart.h"
#include "CDisplayChannel.h"
#include "CMainChartPanel.h"
#include "CTraceLog.h"
#include "CZvoScopeMultiChart.h"
#include "CzvoChGraph.h"
#include "StoredColumnsAhead.h"
#include "CPlxDocument.h"

#include <vector>

void CMainChartPanel::OnCursorsChange()
{
    ForEachStrip([](CChannelChart& strip) { strip.UpdateCursorValues(true); });
    PutStripsOnScreen();
}

void CMainChartPanel::PutStripsOnScreen()
{
    for (int i = 0; i < m_num_channels; ++i)
        PutStripOnScreen(i);
}

void CMainChartPanel::PutStripOnScreen(int strip)
{
    if (m_channel_charts[static_cast<size_t>(strip)]->PaintKeptChart())
        ++m_strips_put_on_screen;
}

void CMainChartPanel::MoveCursor(int step)
{
    m_document->GetDisplayWindow().MoveCursor(step);
    OnCursorsChange();
}

void CMainChartPanel::SetNumCursors(int count, bool /*unused*/, bool online)
{
    m_document->GetDisplayWindow().SetNumCursors(count, online);
    OnCursorsChange();
}

void CMainChartPanel::SetDualCursors()
{
    ForEachStrip([](CChannelChart& strip) { strip.SetDualCursors(); });
}

void CMainChartPanel::UpdateYAxisLabels()
{
    ForEachStrip([](CChannelChart& strip) { strip.UpdateYAxisLabels(); });
}

void CMainChartPanel::UpdateFnGrid(int first)
{
    ForEachStrip([first](CChannelChart& strip) { strip.UpdateFnGrid(first); });
    Refresh();
}

// Each strip's chart drawn anew (and a label whose text changed): the bars, axes and
// sashes around them show what they showed.
void CMainChartPanel::UpdateOfflineGraphData()
{
    std::vector<CzvoChGraph*> graphs;
    std::vector<CZvoScopeMultiChart*> scopes;
    ForEachStrip([&graphs, &scopes](CChannelChart& strip) {
        strip.UpdateOfflineGraphData(true);
        graphs.push_back(dynamic_cast<CzvoChGraph*>(strip.m_chart));
        if (strip.m_scope_chart)
            scopes.push_back(strip.m_scope_chart);
    });
    // The scope strips' pictures written together, before their paints.
    CZvoScopeMultiChart::PrepareKeptPictures(scopes);
    // Their new values read together, each strip put on the screen as soon as its own are
    // (the display takes the first strips while the last ones are still read).
    zvochart::PrepareStoredColumns(graphs, [this](size_t strip) { PutStripOnScreen(static_cast<int>(strip)); });
}

void CMainChartPanel::UpdateOnlineGraphData()
{
    ForEachStrip([](CChannelChart& strip) { strip.UpdateOnlineGraphData(true); });
    PutStripsOnScreen();
}

void CMainChartPanel::OnRecordingStarted()
{
    ForEachStrip([](CChannelChart& strip) { strip.OnRecordingStarted(); });
}

void CMainChartPanel::OnRecordingStopped()
{
    ForEachStrip([](CChannelChart& strip) { strip.OnRecordingStopped(); });
    Refresh();
}

void CMainChartPanel::OnFileChanged()
{
    CTraceLog::Append(wxT("CMainChartPanel::OnFileChanged enter\t"));
    ForEachStrip([](CChannelChart& strip) { strip.OnFileChanged(); });
    OnCursorsChange();
    CTraceLog::Append(wxT("OFC exited\n"));
}

void CMainChartPanel::ShowChannelBar(bool show)
{
    ForEachStrip([show](CChannelChart& strip) { strip.ShowChannelBar(show); });
    ResizeChannels();
    Refresh();
}

bool CMainChartPanel::OnShowChannelBar(int mode)
{
    if (m_num_channels == 0) {
        Refresh();
        return true;
    }
    const bool state = mode == -1 ? !CChannelChart::m_show_channel_bar : mode > 0;
    ForEachStrip([state](CChannelChart& strip) { strip.ShowChannelBar(state); });
    Refresh();
    return state;
}

void CMainChartPanel::ShowMediaCursor(bool show)
{
    AttachIfChannelsRebuilt();
    if (m_num_channels > 0)
        m_channel_charts[0]->ShowMediaCursor(show);
}

void CMainChartPanel::ShowAverageSweep(bool show)
{
    AttachIfChannelsRebuilt();
    if (m_num_channels > 0)
        m_channel_charts[0]->ShowAverageSweep(show);
}
