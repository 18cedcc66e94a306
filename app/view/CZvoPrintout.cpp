/*
 * Adapts a window that draws its own pages to the toolkit's printing framework. The page range and
 * the drawing go to m_pages, and the range fetched last is kept here to answer HasPage.
 */
#include "CZvoPrintout.h"

#include "CPrintPages.h"

CZvoPrintout::CZvoPrintout(const wxString& title, CPrintPages& pages, const wxBitmap& image)
    : wxPrintout(title), m_pages(pages), m_image(image)
{
}

CZvoPrintout::~CZvoPrintout()
{
    m_image = wxNullBitmap;
}

bool CZvoPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc)
        return false;
    m_pages.PrintPage(dc, m_image, page);
    return true;
}

bool CZvoPrintout::OnBeginDocument(int start_page, int end_page)
{
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

void CZvoPrintout::GetPageInfo(int* min_page, int* max_page, int* first_page, int* last_page)
{
    // The members take the range first because HasPage reads them later; a null argument only
    // skips its copy.
    m_pages.GetPageInfo(&m_min_page, &m_max_page, &m_first_page, &m_last_page);
    if (min_page)
        *min_page = m_min_page;
    if (max_page)
        *max_page = m_max_page;
    if (first_page)
        *first_page = m_first_page;
    if (last_page)
        *last_page = m_last_page;
}

bool CZvoPrintout::HasPage(int page)
{
    // Both ends belong to the range.
    return m_min_page <= page && page <= m_max_page;
}
