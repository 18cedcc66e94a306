// The value or time axis beside or under a chart.
#pragma once

#include "CChartModalHooks.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxDC;
class wxMenu;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;

// The user asked the host to fit the axis to its data (double click, "AutoScale").
wxDECLARE_EVENT(wxEVT_ZVO_AXIS_AUTOSCALE, wxCommandEvent);
// The panel changed its own m_max and m_min (drag, scale menu); the host reads them.
wxDECLARE_EVENT(wxEVT_ZVO_AXIS_CHANGESCALE, wxCommandEvent);

// Axis types (CAxisPanel::m_axis_type).
enum
{
    // Under a chart: ticks hang from the top edge, labels below them, the title below.
    AXIS_HORIZONTAL = 0,
    // Left of a chart: ticks from the right edge, labels right-aligned, rotated title.
    AXIS_VERTICAL = 1,
    // As the vertical axis, with rotated labels in a column after the title.
    AXIS_VERTICAL_ROTATED = 2,
    // Horizontal, with the host's label texts and positions and a row of legends.
    AXIS_HORIZONTAL_EXPLICIT = 3
};

// One legend entry of an explicit axis: its text and the stock brush of its square (the
// toolkit's stock brushes 0 to 10: black, blue, cyan, green, yellow, grey, light grey,
// medium grey, red, transparent, white).
struct CLegend
{
    wxString m_text;
    int m_brush = 0;
};

// What the ticks of an axis are computed from.
struct CAxisTickRequest
{
    int axis_type = AXIS_HORIZONTAL;
    int width = 0;
    int height = 0;
    double max = 0.0;
    double min = 0.0;
    // The start step; the computation may refine it.
    double step = 0.0;
    // Height of a label text in pixels, which sets how many labels a vertical axis holds.
    int text_height = 0;
    int num_minor_divisions = 1;
    bool is_time = false;
};

// The computed labels and minor ticks; positions are fractions of the range from the
// minimum.
struct CAxisTicks
{
    std::vector<double> m_label_values;
    std::vector<double> m_label_positions;
    std::vector<wxString> m_labels;
    std::vector<double> m_minor_ticks;
};

// Shows one axis: title, ticks, labels and, on an explicit axis, legends. The host sets
// title and range; the user changes the range by dragging an end of the axis or through
// the right-click scale menu, and the panel tells the host with the axis events, queued
// on itself. The axis is drawn into m_bitmap whenever range, labels or size change; a
// paint copies the bitmap. GUI thread only.
class CAxisPanel : public wxPanel
{
public:
    // Shows the set-scale dialog for the range; true when the user confirmed, with max and
    // min changed.
    using SetScaleHook = CChartModalHooks::SetScale;

    // For creation by class name; the caller then calls Create.
    CAxisPanel();
    CAxisPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Title, range, type, minor divisions, time or value axis, the host's number format
    // (kept only) and text colour; the range also becomes the preferred one. Redraws, unless
    // the bitmap was drawn from all that, the size, the colours and the font as they are
    // (an axis with the host's labels is always redrawn).
    void SetTitleAndScaling(wxString title, double max, double min, int axis_type, int num_minor_divisions,
                            bool is_time, wxString format, wxColour colour);
    // A new range with the ticks of the last SetTitleAndScaling. Redraws, unless as above.
    void UpdateYmaxMin(double max, double min);
    // The label texts and positions (fractions of the width) of an explicit axis; shown
    // at the next redraw.
    void SetGridLabelsAndLocation(std::vector<wxString>& labels, std::vector<double>& positions);
    // The legend row of an explicit axis; shown at the next redraw.
    void SetLegends(std::vector<CLegend>& legends);
    // Ticks, labels and bitmap anew for the client size; then a repaint.
    void UpdateLabels();
    // Draws the axis into the DC.
    void CreateBitmap(wxDC& dc);
    // The label text of the value; returns the value.
    double GetModifiedValue(double value, wxString& text);
    void PostScaleChangedEvent();

    // The scale menu of the right button: "Set Scale...", "Zoom In", "AutoScale",
    // "Zoom Out".
    std::unique_ptr<wxMenu> BuildScaleMenu() const;

    // The labels and minor ticks of an axis (the pure part of UpdateLabels): at most one
    // label per slot and one more, and every call ends whatever the numbers are. The texts
    // of a value axis are written together (CAxisValueLabels), those of a time axis one by one.
    static CAxisTicks ComputeTicks(const CAxisTickRequest& request);
    // The step that SetTitleAndScaling starts the ticks from.
    static double StartStep(double range, bool is_time);
    // The label text of a value on a time or a value axis.
    static wxString LabelText(double value, bool is_time);

    // The set-scale dialog that "Set Scale..." shows (the application connects its own);
    // answers the one it replaces. Kept in CChartModalHooks.
    static SetScaleHook InstallSetScaleHook(SetScaleHook hook);

    // ---- Members, in the order hosts know them.
    std::vector<double> m_minor_ticks;
    std::vector<double> m_label_positions;
    // Keeps m_num_minor_divisions through SetTitleAndScaling.
    bool m_lock_minor_divisions = false;
    int m_width = 100;
    int m_height = 20;
    wxString m_format = wxT("%g");
    int m_axis_type = AXIS_HORIZONTAL;
    int m_num_minor_divisions = 2;
    int m_text_height = 15;
    std::vector<double> m_label_values;
    std::vector<wxString> m_labels;
    std::vector<CLegend> m_legends;
    bool m_is_time = false;
    int m_num_labels = 0;
    wxString m_title;
    double m_max = 5.0;
    double m_min = -5.0;
    double m_preferred_max = 5.0;
    double m_preferred_min = -5.0;
    double m_step = 10.0;
    wxColour m_colour;
    wxColour m_bg_colour;
    wxBitmap m_bitmap;
    wxFont m_font;
    long m_last_y = -1;
    long m_last_x = -1;
    // 0 no drag, 1 the maximum end, 2 the minimum end.
    int m_drag_mode = 0;
    // The right button opens the scale menu only when set.
    bool m_enable_menu = false;

private:
    // What UpdateLabels drew the bitmap from.
    struct DrawnFrom
    {
        wxString title;
        double max = 0.0;
        double min = 0.0;
        double step = 0.0;
        int axis_type = -1;
        int num_minor_divisions = 0;
        int text_height = 0;
        bool is_time = false;
        wxSize size;
        wxColour colour;
        wxColour bg_colour;
        wxFont font;
        bool operator==(const DrawnFrom& other) const;
    };
    DrawnFrom Inputs() const;
    // What the ticks are worked out from: the panel's range, size and text height.
    CAxisTickRequest TickRequest() const;
    // The labels anew where the bitmap was not drawn from what the panel holds now.
    void UpdateChangedLabels();
    DrawnFrom m_drawn_from;

    void Init();
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnSetScale(wxCommandEvent& event);
    void OnSetPreferedScale(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnAutoScale(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);

    void QueueAxisEvent(wxEventType type);
    void EndDrag();
    // Moves the grabbed end of the axis with the pointer.
    void Drag(long x, long y);
    void ShowScaleMenu();
    // Measures a text and keeps its height as m_text_height.
    wxSize Measure(wxDC& dc, const wxString& text);
    // The drawing of each axis type; the tick lines go to `lines` as pairs of ends.
    void DrawHorizontal(wxDC& dc, std::vector<wxPoint>& lines);
    void DrawVertical(wxDC& dc, std::vector<wxPoint>& lines);
    void DrawExplicit(wxDC& dc, std::vector<wxPoint>& lines);
    // The labels of a horizontal axis, their ticks hanging from the top edge.
    void DrawHorizontalLabels(wxDC& dc, std::vector<wxPoint>& lines);
    // The title centred under the labels when it fits; returns the y below the labels.
    int DrawHorizontalTitle(wxDC& dc, int& title_height);

    wxDECLARE_DYNAMIC_CLASS(CAxisPanel);
    wxDECLARE_EVENT_TABLE();
};
