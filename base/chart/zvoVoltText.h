// One read-out tile of the meter panel.
#pragma once

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxDC;
class wxMenu;
class wxPaintEvent;

// One filled rectangle of a meter bar.
struct CMeterBarFill
{
    wxRect m_rect;
    wxColour m_colour;
};

// What a bar kind of the meter tile paints, in whole pixels of a W by H tile: the frame,
// the fills from the bottom up, and the caption's percentage of the clamped fraction.
struct CMeterBarLayout
{
    wxRect m_frame;
    std::vector<CMeterBarFill> m_fills;
    float m_fraction = 0.0f;
    int m_percent = 0;
};

// The bar of a meter tile of the given kind: kind 1 in four colour zones, any other kind
// one fill in the foreground colour. The fraction is clamped to 0 ... 1.
CMeterBarLayout ComputeMeterBar(int kind, int width, int height, float fraction, const wxColour& foreground);

// A tile that shows a text (a number with its units, formatted by the owner) in the
// largest font that fits, or a vertical bar with a percentage caption. The owner writes
// the three members and repaints (Refresh), or calls SizeChanged after a change of kind;
// a click offers "Edit...", reported to the owner as a button command. GUI thread only.
class zvoVoltText : public wxWindow
{
public:
    // Display kinds (m_display_style); any other value paints like METER_CHANNEL_BAR.
    static constexpr int METER_NUMBER = 0;
    static constexpr int METER_COLOUR_BAR = 1;
    static constexpr int METER_CHANNEL_BAR = 2;
    static constexpr int METER_OUT_OF_LIMITS = 3;
    static constexpr int METER_TIME = 100;

    zvoVoltText(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    ~zvoVoltText() override;

    // Refits the font for the text, kind and client size, then repaints with erasing.
    void SizeChanged();
    // The largest point size at which the sample fits the area, which becomes the
    // window's font; extent gets the sample's size in it. -1 for an empty sample, 0 when
    // even 1 point does not fit: the font and extent then stay.
    int SetIdealFontSize(const wxString& sample, const wxSize& area, wxSize& extent);

    // Paints the tile into the DC for its client size; the clamped fraction is kept.
    void Render(wxDC& dc);
    // The click menu: "Edit..." with id 10000.
    std::unique_ptr<wxMenu> BuildEditMenu() const;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnEdit(wxCommandEvent& event);

    wxString m_text;
    int32_t m_display_style = METER_NUMBER;
    float m_bar_fraction = 0.0f;

    // The command id of the button event the tile posts on "Edit..." (its integer is the
    // tile's window id); set by the creator.
    int32_t m_button_id = 0;

private:
    wxDECLARE_EVENT_TABLE();
};
