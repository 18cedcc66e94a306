// The printout of the shown window's image, for printing and for the print preview.
#pragma once

#include <wx/bitmap.h>
#include <wx/print.h>
#include <wx/string.h>

class CPrintPages;

// Hands the page range and the drawing of each page to the window that prints (the main
// frame). The printing framework owns its printouts (the preview deletes its two). GUI
// thread only.
class CZvoPrintout : public wxPrintout
{
public:
    CZvoPrintout(const wxString& title, CPrintPages& pages, const wxBitmap& image);
    ~CZvoPrintout() override;

    bool OnPrintPage(int page) override;
    bool OnBeginDocument(int start_page, int end_page) override;
    void GetPageInfo(int* min_page, int* max_page, int* first_page, int* last_page) override;
    bool HasPage(int page) override;

    CPrintPages& m_pages;
    wxBitmap m_image;
    // The range of the last GetPageInfo; no page exists before it.
    int m_min_page = 1;
    int m_max_page = 0;
    int m_first_page = 1;
    int m_last_page = 0;
};
