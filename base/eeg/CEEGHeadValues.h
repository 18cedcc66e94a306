// The four values per montage channel that the EEG window's band-power table and head map
// show for the span between the cursors.
#pragma once

#include "CERPTopographicMapping.h"
#include "CMontageChannelData.h"

#include <wx/string.h>

#include <vector>

// One run over the channels of a montage, by the display type of the head-map settings:
// band powers (fixed or custom bands) of the mean spectrum of one-second segments from
// cursor 1, or the mean or max-min amplitude in four windows after cursor 1. Reads the
// display values and artifacts of the channels' display channels; changes nothing. The
// caller stores the right cursor it gives back (the power types may snap it onto a whole
// second) and writes the texts.
class CEEGHeadValues
{
public:
    struct Channel
    {
        double value[CERPTopographicMapping::NUM_WINDOWS] = {0, 0, 0, 0};
        // False for a channel that gives no value (no active electrode, no segment free of
        // artifacts, an empty window): its cells read "-" and its values are 0.
        bool shown[CERPTopographicMapping::NUM_WINDOWS] = {false, false, false, false};
    };

    // cursor1 <= cursor2 display points; speed the display points per second; points the
    // number of display points held.
    static CEEGHeadValues Compute(const std::vector<CMontageChannelData>& channels,
                                  const CERPTopographicMapping& mapping, float speed, long cursor1, long cursor2,
                                  int points);

    // The text of value k of channel i: "%f" for the fixed bands, "%g" otherwise, with a
    // point whatever the locale; "-" for a value not shown.
    wxString CellText(size_t channel, int k) const;
    // Column label k of the table, head title k (0 .. 5) of the head map and the name of
    // the measure for the label of the maximum box, by the display type.
    static wxString ColumnLabel(const CERPTopographicMapping& mapping, int k);
    static wxString HeadTitle(const CERPTopographicMapping& mapping, int k);
    static wxString MeasureName(const CERPTopographicMapping& mapping);

    std::vector<Channel> m_channels;
    // The right cursor after the run.
    long m_cursor2 = 0;
    // Segments of one second analysed per channel (power types).
    int m_segments = 0;
    int m_display_type = CERPTopographicMapping::POWER;

private:
    struct Span
    {
        long first;
        long end;
    };
    void Powers(const std::vector<CMontageChannelData>& channels, const CERPTopographicMapping& mapping, float speed,
                long cursor1);
    void Amplitudes(const std::vector<CMontageChannelData>& channels, const CERPTopographicMapping& mapping,
                    float speed, long cursor1, int points);
    static Span Window(const CERPTopographicMapping& mapping, int k, float speed, long cursor1, int points);
};
