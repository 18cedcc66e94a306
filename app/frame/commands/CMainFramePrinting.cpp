// CMainFrame: the page layout and page range of the chart printout.
#include "CMainFrame.h"

#include "CTraceLog.h"

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dc.h>

#include <wx/paper.h>

#include <algorithm>

namespace {

// The record's paper width, or that of its printer paper when the record holds no size yet
// (before the first page set-up); 0 when neither is known, and the page then counts 11
// device units per millimetre.
float PaperWidthMillimetres(const wxPageSetupDialogData& setup)
{
    // The set-up record counts in millimetres, but the paper database counts in tenths: an A4
    // width of 2100 there becomes 210 below.
    if (setup.GetPaperSize().x > 0)
        return static_cast<float>(setup.GetPaperSize().x);
    const wxPrintPaperType* type =
        wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(setup.GetPrintData().GetPaperId()) : nullptr;
    return type ? static_cast<float>(type->GetWidth()) / 10.0f : 0.0f;
}

} // namespace

// The image fits on one page, so all four values are 1. A null pointer is skipped, so a caller may
// ask for only some of them.
void CMainFrame::GetPageInfo(int* min_page, int* max_page, int* first_page, int* last_page)
{
    for (int* page : {min_page, max_page, first_page, last_page})
        if (page)
            *page = 1;
}

bool CMainFrame::PrintPage(wxDC* dc, const wxBitmap& image, int page)
{
    CTraceLog::Append(wxT("CMainFrame::PrintPage enter: \n"));
    if (!dc)
        return true;
    if (!image.IsOk()) {
        // Origin and scale are reset so that the text lands near the page corner at its normal
        // size.
        dc->SetDeviceOrigin(0, 0);
        dc->SetUserScale(1, 1);
        dc->DrawText(wxString::Format(wxT("PAGE %d"), page), 10, 10);
        return true;
    }
    int page_w = 0;
    int page_h = 0;
    dc->GetSize(&page_w, &page_h);
    const float w = static_cast<float>(page_w);
    const float h = static_cast<float>(page_h);
    const float bw = static_cast<float>(image.GetWidth());
    const float bh = static_cast<float>(image.GetHeight());
    float left = 5, top = 5, right = 5, bottom = 5, per_mm = 11;
    const wxPageSetupDialogData* setup = m_page_setup_data;
    if (setup) {
        left = static_cast<float>(setup->GetMarginTopLeft().x);
        top = static_cast<float>(setup->GetMarginTopLeft().y);
        right = static_cast<float>(setup->GetMarginBottomRight().x);
        bottom = static_cast<float>(setup->GetMarginBottomRight().y);
        const float paper = PaperWidthMillimetres(*setup);
        const bool landscape = setup->GetPrintData().GetOrientation() == wxLANDSCAPE;
        // The paper width is that of the upright sheet, which on a landscape page runs along its
        // height. A4 at 4960 by 7016 units gives 4960 / 210, about 23.6 units per millimetre, in
        // either orientation.
        if (paper > 0)
            per_mm = (landscape ? h : w) / paper;
    }
    // The smaller ratio keeps the proportions and fits both ways. With 2100 by 2970 units, 10 per
    // millimetre and margins of 10, an image of 1000 by 500 gets min(1.9, 5.54) = 1.9.
    const float scale = std::min((w - (left + right) * per_mm) / bw, (h - (top + bottom) * per_mm) / bh);
    // With a set-up record the image starts at the left and top margins; without one it is
    // centred.
    const int x = setup ? static_cast<int>(left * per_mm) : static_cast<int>((w - bw * scale) / 2);
    const int y = setup ? static_cast<int>(top * per_mm) : static_cast<int>((h - bh * scale) / 2);
    dc->SetUserScale(scale, scale);
    // The origin is in device units and is not multiplied by the scale, so the bitmap itself can
    // be drawn at 0, 0.
    dc->SetDeviceOrigin(x, y);
    dc->DrawBitmap(image, 0, 0, false);
    return true;
}
