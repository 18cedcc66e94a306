/*
 * Paints the strip labels from a bitmap that is rebuilt when the client size or the channel list
 * changes. A new list only spoils the stored height, so the next paint rebuilds; a size event
 * rebuilds at once. UpdateLabels measures the window, has SetIdealFontSize choose the panel's font
 * and then has CreateBitmap draw. That order matters, because the drawing takes font, size and
 * strip height from the panel.
 */
#include "CEEGyAxisPanel.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

namespace {

// Every label gets the font in which this sample fits its strip, so that all labels of a
// montage have one size.
const wchar_t* const SAMPLE_LABEL = L"FP1 - FP2";

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CEEGyAxisPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CEEGyAxisPanel, wxPanel)
    EVT_PAINT(CEEGyAxisPanel::OnPaint)
    EVT_SIZE(CEEGyAxisPanel::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    CEEGyAxisPanel::CEEGyAxisPanel() = default;

CEEGyAxisPanel::CEEGyAxisPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
    m_width = size.x;
    m_height = size.y;
}

void CEEGyAxisPanel::SetEEGMontageChannelData(const std::vector<CMontageChannelData>& channels)
{
    if (&channels != &m_montage_channels)
        m_montage_channels = channels;
    // No client height is negative, so OnPaint sees a mismatch; several lists set before one paint
    // cost a single layout.
    m_height = -1;
    Refresh(true);
}

void CEEGyAxisPanel::UpdateLabels()
{
    // Storing the measured size here keeps OnPaint from laying out again at the paint that the
    // Refresh below requests.
    GetClientSize(&m_width, &m_height);
    m_num_channels = static_cast<int>(m_montage_channels.size());
    if (m_num_channels == 0) {
        // No montage channels, no labels: those of the montage before would name strips
        // that are not there.
        m_label_bitmap = wxNullBitmap;
        Refresh(true);
        return;
    }
    // Whole pixels serve for fitting and centring only; CreateBitmap places the strips by the
    // exact quotient. With 100 pixels and 8 channels this is 12, yet the last strip starts at 87
    // (7 × 12.5, truncated), not at 84.
    m_channel_height = m_height / m_num_channels;
    wxSize text_size;
    SetIdealFontSize(SAMPLE_LABEL, wxSize(m_width, m_channel_height), text_size);
    if (m_width < 1 || m_height < 1) {
        m_label_bitmap = wxNullBitmap;
        return;
    }
    if (!m_label_bitmap.IsOk() || m_label_bitmap.GetWidth() != m_width || m_label_bitmap.GetHeight() != m_height)
        m_label_bitmap = wxBitmap(m_width, m_height);
    {
        // The inner block ends the memory DC's hold on the bitmap before OnPaint hands it to
        // another DC.
        wxMemoryDC dc(m_label_bitmap);
        CreateBitmap(dc);
    }
    Refresh(true);
}

void CEEGyAxisPanel::CreateBitmap(wxDC& dc)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    if (m_num_channels < 1)
        return;
    const float strip = static_cast<float>(m_height) / static_cast<float>(m_num_channels);
    for (int i = 0; i < m_num_channels; ++i) {
        const CMontageChannelData& channel = m_montage_channels[static_cast<size_t>(i)];
        const wxString label = channel.m_active_label + wxT("-") + channel.GetReferenceChannelLabel();
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetTextExtent(label, &width, &height);
        const int top = static_cast<int>(static_cast<float>(i) * strip);
        dc.DrawText(label, 0, top + (m_channel_height - height) / 2);
    }
}

int CEEGyAxisPanel::SetIdealFontSize(const wxString& text, const wxSize& max_size, wxSize& text_size)
{
    if (text.empty())
        return -1;
    wxFont font = GetFont();
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    int best = 0;
    for (int points = 1;; ++points) {
        font.SetPointSize(points);
        dc.SetFont(font);
        wxCoord width = 0;
        wxCoord height = 0;
        wxCoord descent = 0;
        dc.GetTextExtent(text, &width, &height, &descent);
        if (width > max_size.x || height + descent > max_size.y)
            break;
        text_size = wxSize(width, height);
        best = points;
    }
    // The loop leaves font at the first size that was too large, so it is set back to the best
    // one. Where none fits, the panel's font and text_size stay as they were.
    if (best > 0) {
        font.SetPointSize(best);
        SetFont(font);
    }
    return best;
}

void CEEGyAxisPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PrepareDC(dc);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    if (width != m_width || height != m_height)
        UpdateLabels();
    if (m_label_bitmap.IsOk())
        dc.DrawBitmap(m_label_bitmap, 0, 0, true);
}

void CEEGyAxisPanel::OnSize(wxSizeEvent& event)
{
    UpdateLabels();
    event.Skip();
}
