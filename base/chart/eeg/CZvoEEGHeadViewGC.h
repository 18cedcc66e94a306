// The topographic head map of the EEG window.
#pragma once

#include "CMontageChannelData.h"

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/geometry.h>

#include <vector>

class wxGraphicsContext;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;

// Four heads seen from above, one per quarter of the control, each with one dot per
// montage channel at its active electrode's position, coloured from blue (0) to red (the
// maximum) by the channel's value for that head: alpha, beta, theta and delta powers, or
// the four windows or bands of the head-map settings. A colour bar with its two end
// labels stands at the bottom. It computes nothing; it keeps copies of the values and the
// channels it draws, so a caller may replace its own lists at any time.
class CZvoEEGHeadViewGC : public wxControl
{
public:
    static constexpr int NUM_HEADS = 4;

    CZvoEEGHeadViewGC(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxEmptyString);

    // New values (entry i for channel i), channels and maximum; repaints later. A null list
    // leaves the map blank; a value that is no number (a channel without a value) has no dot.
    void UpdateData(const std::vector<CEEGPower>* powers, const std::vector<CMontageChannelData>* channels,
                    float max_value);
    void Draw(wxGraphicsContext* gc);
    void DrawHead(wxGraphicsContext* gc, int k);
    // What the screen shows of the control.
    wxBitmap CopyImage();
    virtual void MouseEvent(wxMouseEvent& event);

    // The colour of value v on the scale to max; with a maximum not above 0, values above 0
    // are red and the rest blue.
    static wxColour DotColour(float v, float max);
    // Where channel i's dot of head k goes, as Draw places it.
    wxPoint2DDouble DotCentre(int k, const CMontageChannelData& channel) const;

    bool m_has_data = false;
    std::vector<CEEGPower> m_band_powers;
    std::vector<CMontageChannelData> m_montage_channels;
    float m_max_value = 100;
    // The four head titles, then the labels of the bar's low and high end.
    std::vector<wxString> m_labels;
    double m_width = 0;
    double m_height = 0;
    float m_head_scale = 0.75f;
    double m_head_radius_x = 0;
    double m_head_radius_y = 0;
    wxPoint2DDouble m_head_centers[NUM_HEADS];
    wxBitmap m_gradient_bitmap;
    wxBitmap m_head_bitmap;
    // The head picture at the size last drawn.
    wxBitmap m_scaled_head;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event) { MouseEvent(event); }
    // Radii and centres for the size.
    void LayOut();

    wxDECLARE_EVENT_TABLE();
};
