// The electrode-pair labels at the left of the EEG montage chart.
#pragma once

#include "CMontageChannelData.h"

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <vector>

class wxDC;
class wxPaintEvent;
class wxSizeEvent;

// One label per strip of the montage chart, active electrode "-" reference electrode (for
// example FP1-F7), top to bottom, in a font sized so that "FP1 - FP2" fits one strip. The
// labels are drawn into an image when the size or the channel list changes; a paint only
// copies the image.
class CEEGyAxisPanel : public wxPanel
{
public:
    CEEGyAxisPanel();
    CEEGyAxisPanel(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL);

    // A copy of the channels; the labels are laid out again at the next paint.
    void SetEEGMontageChannelData(const std::vector<CMontageChannelData>& channels);
    // Lays the labels out for the client size and draws them into the image.
    void UpdateLabels();
    // Every label onto dc.
    void CreateBitmap(wxDC& dc);
    // The largest point size at which text fits max_size (0 when none does), made the
    // panel's font when there is one; text_size the text's extent at that size. -1 for an
    // empty text.
    int SetIdealFontSize(const wxString& text, const wxSize& max_size, wxSize& text_size);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    int m_width = 100;
    // -1: lay out again at the next paint.
    int m_height = 20;
    std::vector<CMontageChannelData> m_montage_channels;
    int m_num_channels = 0;
    int m_channel_height = 0;
    wxBitmap m_label_bitmap;

private:
    wxDECLARE_DYNAMIC_CLASS(CEEGyAxisPanel);
    wxDECLARE_EVENT_TABLE();
};
