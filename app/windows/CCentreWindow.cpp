/*
 * Collects redraw requests in a flag and carries them out in the idle handler, and offers derived
 * windows a row of time labels and a picture of themselves. Both the immediate and the deferred
 * path end in DrawGraph, which calls RefreshGraph for the repainting.
 */
#include "CCentreWindow.h"

#include "CDisplayScaling.h"
#include "CWindowPicture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(CCentreWindow, wxPanel);

CCentreWindow::CCentreWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
    Bind(wxEVT_IDLE, &CCentreWindow::OnIdle, this);
}

void CCentreWindow::UpdateGraph(bool now)
{
    if (now) {
        DrawGraph();
        return;
    }
    // Several requests before the next idle pass share this flag and cost one redraw. The wake-up
    // is needed because idle events may otherwise wait for the next user input.
    m_redraw_needed = true;
    wxWakeUpIdle();
}

void CCentreWindow::DrawGraph()
{
    // Lowered before the repaint, so that a request raised during RefreshGraph is kept for the
    // next idle pass. A direct draw also settles a pending request.
    m_redraw_needed = false;
    ++m_draw_count;
    RefreshGraph();
}

void CCentreWindow::OnIdle(wxIdleEvent& event)
{
    if (m_redraw_needed)
        DrawGraph();
    event.Skip();
}

void CCentreWindow::AddTimeLabels(wxSizer* column, int first_id, TimeLabels& labels)
{
    const float scaling = CDisplayScaling::Of(this);
    const auto scaled = [scaling](int pixels) { return int(pixels * scaling); };
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND, 0);
    // Without this style each label would shrink or grow to its text and upset the row.
    const long fixed = wxST_NO_AUTORESIZE;
    row->Add(new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(scaled(20), -1), fixed), 0,
             wxALIGN_CENTER_VERTICAL, 0);
    struct LabelSpec
    {
        int width;
        long align;
        int proportion;
    };
    const LabelSpec specs[NUM_TIME_LABELS] = {{90, wxALIGN_LEFT, 0},
                                              {90, wxALIGN_CENTRE_HORIZONTAL, 1},
                                              {180, wxALIGN_CENTRE_HORIZONTAL, 0},
                                              {90, wxALIGN_CENTRE_HORIZONTAL, 1},
                                              {90, wxALIGN_RIGHT, 0}};
    for (int i = 0; i < NUM_TIME_LABELS; ++i) {
        labels[size_t(i)] = new wxStaticText(this, first_id + i, wxEmptyString, wxDefaultPosition,
                                             wxSize(scaled(specs[i].width), -1), fixed | specs[i].align);
        row->Add(labels[size_t(i)], specs[i].proportion, wxALIGN_CENTER_VERTICAL, 0);
    }
}

void CCentreWindow::ShowTimeLabels(const wxArrayString& texts, TimeLabels& labels)
{
    // Stops at the shorter of the two; labels without a text keep their old one.
    for (size_t i = 0; i < labels.size() && i < texts.size(); ++i)
        labels[i]->SetLabel(texts[i]);
}

wxBitmap CCentreWindow::PictureWith(const wxBitmap& part, const wxPoint& at)
{
    wxBitmap bitmap = CWindowPicture::FromScreen(this);
    if (part.IsOk()) {
        // The inner scope ends the DC, and with it its hold on the bitmap, before the return.
        wxMemoryDC memory(bitmap);
        memory.DrawBitmap(part, at, false);
    }
    return bitmap;
}
