// What the printout of the shown window's image asks of the window that prints it.
#pragma once

class wxBitmap;
class wxDC;

// The main frame implements this: it knows the page range and draws each page.
class CPrintPages
{
public:
    virtual ~CPrintPages() = default;

    virtual void GetPageInfo(int* min_page, int* max_page, int* first_page, int* last_page) = 0;
    // Draws the page; false when it could not.
    virtual bool PrintPage(wxDC* dc, const wxBitmap& image, int page) = 0;
};
