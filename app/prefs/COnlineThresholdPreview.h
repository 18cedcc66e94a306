// The preview of an online set-up: a channel's displayed points under two threshold cursors.
#pragma once

#include <deque>
#include <memory>
#include <vector>

class CPlxDocument;
class CZvoBaseChart;
class wxRadioButton;
class wxSizer;
class wxStaticText;
class wxWindow;

// Draws the displayed points of one channel, scaled 0 to 1 over its display range, in a
// base chart with two horizontal cursors, and turns the cursors into the calculation's
// threshold parameters and back. The range is the channel's when the preview was last
// filled; before that it is 0 to 1, so that thresholds always convert. GUI thread only.
class COnlineThresholdPreview
{
public:
    // The chart shows the cursors (both in the middle) and an empty trace.
    explicit COnlineThresholdPreview(CZvoBaseChart* chart);
    // The set-ups' threshold rows added to the sizer: the hint, the two mode buttons (the
    // percentage selected) and the white preview chart taking the spare height.
    static std::unique_ptr<COnlineThresholdPreview> Create(wxWindow* parent, wxSizer* sizer, int percent_id,
                                                           int absolute_id, int chart_id);

    // The displayed points of the channel with that mapped index; a channel without a
    // display channel leaves the preview and its range as they were.
    void Fill(CPlxDocument* document, int mapped_index);
    // Places the cursors from parameters [1] and [2] in the mode of [0] (anything but 0 is
    // a percentage), each held to +-clamp when clamp is above 0.
    void PlaceCursors(const std::vector<double>& params, float clamp);
    // A stored threshold set shown: the mode of [0] in the two mode buttons and the cursors
    // placed from [1] and [2] as PlaceCursors does; nothing for fewer than 3 parameters.
    void ShowStored(const std::vector<double>& params, float clamp);
    // Parameters [0] to [2] from the cursors: 1.0 and two percentages, or 0.0 and two
    // values of the range. params holds at least 3 entries.
    void ReadThresholds(bool percent, std::vector<double>& params) const;

    CZvoBaseChart* m_chart;
    wxStaticText* m_hint = nullptr;
    wxRadioButton* m_percent_radio = nullptr;
    wxRadioButton* m_absolute_radio = nullptr;
    int m_num_points = 0;
    std::deque<float> m_ch_data = std::deque<float>(10, 0.0f);
    float m_ymax = 1;
    float m_ymin = 0;

private:
    void GiveCursors();
};
