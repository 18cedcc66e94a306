#include "CTraceRaster.h"

#include "CTraceColumnRuns.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/rawbmp.h>

#include <algorithm>

void CTraceRaster::Add(const CTraceColumnRuns& runs, const wxColour& colour)
{
    runs.ForEachRun([&](int column, int top, int bottom) { m_runs.push_back({column, top, bottom, colour}); });
}

bool CTraceRaster::WriteInto(wxBitmap& bitmap) const
{
    if (!bitmap.IsOk() || bitmap.GetDepth() != 24)
        return false;
    wxNativePixelData data(bitmap);
    if (!data)
        return false;
    const int width = data.GetWidth();
    const int height = data.GetHeight();
    wxNativePixelData::Iterator pixel(data);
    for (const Run& run : m_runs) {
        if (run.column < 0 || run.column >= width)
            continue;
        const unsigned char r = run.colour.Red();
        const unsigned char g = run.colour.Green();
        const unsigned char b = run.colour.Blue();
        const int last = std::min(run.bottom, height - 1);
        for (int row = std::max(run.top, 0); row <= last; ++row) {
            pixel.MoveTo(data, run.column, row);
            pixel.Red() = r;
            pixel.Green() = g;
            pixel.Blue() = b;
        }
    }
    return true;
}

void CTraceRaster::FillThrough(wxGraphicsContext* gc) const
{
    gc->SetPen(*wxTRANSPARENT_PEN);
    size_t i = 0;
    while (i < m_runs.size()) {
        const wxColour colour = m_runs[i].colour;
        wxGraphicsPath path = gc->CreatePath();
        for (; i < m_runs.size() && m_runs[i].colour == colour; ++i)
            path.AddRectangle(m_runs[i].column, m_runs[i].top, 1, m_runs[i].bottom - m_runs[i].top + 1);
        gc->SetBrush(*wxTheBrushList->FindOrCreateBrush(colour, wxBRUSHSTYLE_SOLID));
        gc->FillPath(path);
    }
}
