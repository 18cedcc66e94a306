// What the screen shows of parts of a window, once the paints it has asked for are done: for
// tests that compare a window's own redraw with a repaint of all of it.
#pragma once

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace zvotest {

// A one-pixel row under the window in its frame. The toolkit paints a frame's pending
// regions together, at its next frame rather than at once: when the row has painted after
// a refresh, so has everything asked for before it.
class ScreenParts
{
public:
    ScreenParts(wxFrame* frame, wxWindow* window) : m_frame(frame), m_window(window)
    {
        m_marker = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(-1, 1));
        m_marker->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(m_marker);
            ++m_marker_paints;
        });
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(window, 1, wxEXPAND);
        column->Add(m_marker, 0, wxEXPAND);
        frame->SetSizer(column);
        frame->Layout();
    }

    // The parts at these places of the window, after its pending paints.
    std::vector<wxImage> Capture(const std::vector<wxRect>& places)
    {
        WaitForPaints();
        wxClientDC client(m_window);
        std::vector<wxImage> parts;
        for (const wxRect& rect : places) {
            wxBitmap bitmap(rect.GetWidth(), rect.GetHeight(), 24);
            wxMemoryDC memory(bitmap);
            memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &client, rect.GetX(), rect.GetY());
            // A window of its own on the display (as a chart is) draws past its parents'
            // surface, which may still hold what it showed before: every window inside is
            // read from itself too, over its parent's part.
            for (wxWindow* child : m_window->GetChildren())
                ReadOver(memory, child, rect);
            memory.SelectObject(wxNullBitmap);
            parts.push_back(bitmap.ConvertToImage());
        }
        return parts;
    }
    static bool Same(const std::vector<wxImage>& a, const std::vector<wxImage>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].GetSize() != b[i].GetSize())
                return false;
            const size_t bytes = size_t(a[i].GetWidth()) * size_t(a[i].GetHeight()) * 3;
            if (!std::equal(a[i].GetData(), a[i].GetData() + bytes, b[i].GetData()))
                return false;
        }
        return true;
    }

private:
    // The window and those inside it, each from its own surface, into the memory at their
    // places in the rectangle of m_window's client area.
    void ReadOver(wxMemoryDC& memory, wxWindow* window, const wxRect& rect) const
    {
        if (!window->IsShown() || window->IsTopLevel())
            return;
        const wxRect place(m_window->ScreenToClient(window->ClientToScreen(wxPoint(0, 0))), window->GetClientSize());
        if (!place.Intersects(rect))
            return;
        wxClientDC own(window);
        memory.Blit(place.GetX() - rect.GetX(), place.GetY() - rect.GetY(), place.GetWidth(), place.GetHeight(), &own,
                    0, 0);
        for (wxWindow* child : window->GetChildren())
            ReadOver(memory, child, rect);
    }

    void WaitForPaints()
    {
        for (int i = 0; i < 20; ++i)
            wxYield();
        const int before = m_marker_paints;
        m_marker->Refresh();
        // Bounded, for a display that never paints: the comparison then fails on its own.
        for (int i = 0; i < 5000 && m_marker_paints == before; ++i) {
            wxYield();
            wxMilliSleep(1);
        }
        m_frame->Update();
    }

    wxFrame* m_frame;
    wxWindow* m_window;
    wxPanel* m_marker = nullptr;
    int m_marker_paints = 0;
};

} // namespace zvotest
