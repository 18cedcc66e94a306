// The side window of a biofeedback exercise: the trained value and the score.
#pragma once

#include "BioFeedbackSettings.h"

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>
#include <vector>

class CCompChannelSettings;
class CDisplayChannel;
class wxDC;
class wxMenu;
class wxPaintEvent;
class wxSizeEvent;

// Which of the display's three colours a bar fill takes.
enum class BioFeedbackZone
{
    ABOVE,
    INSIDE,
    BELOW
};

struct CBioFeedbackFill
{
    wxRect m_rect;
    BioFeedbackZone m_zone = BioFeedbackZone::INSIDE;
};

// The bar of a W by H biofeedback display for a value, tolerance and range: the frame,
// the fills, and the value clamped to plus or minus the range. A range of 0 or below
// (or not a number) has no scale: the frame alone, the value unchanged.
struct CBioFeedbackBar
{
    wxRect m_frame;
    std::vector<CBioFeedbackFill> m_fills;
    float m_value = 0.0f;
};

CBioFeedbackBar ComputeBioFeedbackBar(int width, int height, float value, float tolerance, float range);

// Shows the value of a biofeedback score channel's source as a text and as a bar that
// grows up or down from a zero line through a tolerance band, and the score in large
// bold type. The user chooses the score channel; from then on every redraw of the frame
// reads both channels. The window keeps only the chosen channel's mapped index: the
// channels and their settings belong to the data module, which may rebuild them at any
// time, so they are looked up afresh at every use. GUI thread only.
class CBioFeedbackDisplay : public wxWindow
{
public:
    // The channels of the chosen index, each null when it cannot be found; a channel that
    // cannot be found also empties those after it.
    struct Channels
    {
        CDisplayChannel* m_score_channel = nullptr;
        CDisplayChannel* m_value_channel = nullptr;
        CCompChannelSettings* m_score_settings = nullptr;
    };

    CBioFeedbackDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);
    ~CBioFeedbackDisplay() override;

    // The initial values of every member but m_settings.
    void Init();
    // Lets the user choose the score channel (unless keep_channel), then repaints;
    // returns true.
    bool SetupBioFeedback(bool keep_channel);
    // Reads value and score (the online display's newest sample, or the stored data at
    // the cursors) and repaints; nothing without both channels.
    void UpdateDataIfNeeded(bool redraw, bool online);
    void UpdateData() {}
    // Tolerance, range and the high and low colours from the score channel's settings.
    void OnSettingsChanged();
    void SizeChanged();

    // The channels of m_channel_index as the data module holds them now.
    Channels LookUpChannels() const;
    // Paints the window into the DC for its client size: nothing without score settings.
    void Render(wxDC& dc);
    // The click menu: "Setup..." with id 10000.
    std::unique_ptr<wxMenu> BuildSetupMenu() const;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnSetup(wxCommandEvent& event);

    float m_score = 0.0f;
    float m_value = 0.0f;
    float m_range = 5.0f;
    float m_tolerance = 1.0f;
    int32_t m_channel_index = -1;
    wxColour m_above_colour{0, 255, 0};
    wxColour m_inside_colour{192, 192, 192};
    wxColour m_below_colour{255, 0, 0};
    BioFeedbackSettings m_settings;

private:
    // The score channel the user chooses among the document's score channels, or the
    // index kept when there is none.
    void ChooseScoreChannel();
    const wxColour& ZoneColour(BioFeedbackZone zone) const;

    wxDECLARE_EVENT_TABLE();
};
