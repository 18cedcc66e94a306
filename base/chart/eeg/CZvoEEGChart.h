// The trace area of the EEG display: one strip per montage channel.
#pragma once

#include "CMontageData.h"
#include "CzvoChGraph.h"

#include <cstdint>
#include <vector>

// Shows an EEG montage as a stack of equal strips, one per montage channel in the
// montage's order: the montage traces (active electrode minus reference), a colour map of
// the four band powers, or one band's power as a trace over the whole seconds shown.
// While recording it draws the montage traces from the online rings at every paint,
// whatever the graph type; otherwise the graph type's picture from the display buffers
// and the power lists, kept in the channel trace control's picture until the data, the
// graph type, the power scale or the size change.
//
// The montage belongs to the EEG display window's working copy of its montage list: the
// window calls SetEEGMontage(nullptr, …) before it replaces or empties that list, and
// SetEEGMontage again when it loads a montage. Dense traces (a point per pixel column or
// more) are written as column runs; each strip's columns are kept until its electrodes'
// values, the point count or the width change. GUI thread only.
class CZvoEEGChart : public CzvoChGraph
{
public:
    // The graph types of the EEG display's graph choice.
    enum GraphType
    {
        GRAPH_EEG_DATA = 0,
        GRAPH_EEG_POWER = 1,
        GRAPH_ALPHA_POWER = 2,
        GRAPH_BETA_POWER = 3,
        GRAPH_THETA_POWER = 4,
        GRAPH_DELTA_POWER = 5,
    };

    CZvoEEGChart(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxTAB_TRAVERSAL, const wxString& name = wxEmptyString, int unused = 0);

    // Shows the montage (not owned; null shows none) on the power scale and repaints.
    void SetEEGMontage(const CMontageData* montage, float power_scale);
    // What the picture outside recording shows (GraphType; any other value shows nothing).
    void SetGraphType(int type);
    // The band power at the top of the colour scale and one strip height of the power
    // traces; the picture is drawn anew at the next paint.
    void SetPowerScale(double power_scale);

    // ---- The channel trace control's slots this chart replaces.
    // The shared cursors and the media cursor; none while recording or without a display
    // channel.
    void DrawCursors(wxGraphicsContext* gc) override;
    // Nothing: the chart shows only its centre lines besides traces and cells.
    void DrawBackground(wxGraphicsContext* gc) override;
    // The montage traces of the online window, continued over the ring's end.
    void DrawOnlineData(wxGraphicsContext* gc) override;
    // The graph type's picture; lowers m_redraw_data.
    void DrawOfflineData(wxGraphicsContext* gc) override;

    int m_graph_type = GRAPH_EEG_DATA;
    double m_power_scale = 0.0;
    const CMontageData* m_montage = nullptr;
    const std::vector<CMontageChannelData>* m_montage_channels = nullptr;

protected:
    bool ScrollsLiveTraces() const override { return false; }
    // The attached channel, else the montage's first linked electrode.
    const CDisplayChannel* ShownChannel() const override;
    // The attached display channel only supplies cursors and points: no title.
    void DrawTitle(wxGraphicsContext*) override {}

private:
    // A strip's columns and the values they were read from.
    struct StripColumns
    {
        std::vector<TraceColumn> columns;
        const CDisplayChannel* active = nullptr;
        const CDisplayChannel* reference = nullptr;
        uint64_t active_stamp = 0;
        uint64_t reference_stamp = 0;
        int64_t count = -1;
        double width = 0.0;
    };

    // The centre lines of the strips, stroked once.
    void DrawCentreLines(wxGraphicsContext* gc, const std::vector<float>& centres);
    // The montage traces of the n display points (live: of the online window); dense ones
    // written into the picture from their columns (kept per strip when stored), sparse ones
    // stroked.
    void DrawMontageTraces(wxGraphicsContext* gc, int n, bool live);
    // A strip's n values, active minus reference (or the active alone), from the display
    // buffers or the online window; infinite ones made no number.
    void ReadValues(const CMontageChannelData& channel, int n, bool live, std::vector<float>& into);
    void DrawPowerMap(wxGraphicsContext* gc);
    void DrawPowerTraces(wxGraphicsContext* gc, int band);
    // Strip i's columns of the display buffers, read anew only for new values or a new
    // count or width.
    const std::vector<TraceColumn>& StoredColumns(size_t i, const CMontageChannelData& channel, int n);

    std::vector<StripColumns> m_strips;
    // Work arrays kept from paint to paint.
    std::vector<float> m_values;
    std::vector<float> m_reference_values;
    std::vector<TraceColumn> m_live_columns;
};
