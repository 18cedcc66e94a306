// Pieces the analysis dialogs build their set-up pages from.
#pragma once

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <initializer_list>

namespace AnalysisSetupPages {

// The texts translated, in order, as the items of a list or radio box.
inline wxArrayString TranslatedItems(std::initializer_list<const char*> texts)
{
    wxArrayString items;
    for (const char* text : texts)
        items.Add(wxGetTranslation(text));
    return items;
}

// A scrolled page of the set-up notebook with a vertical sizer, which `sizer` receives.
inline wxScrolledWindow* ScrolledPage(wxWindow* notebook, int id, wxBoxSizer*& sizer)
{
    auto* page = new wxScrolledWindow(notebook, id, wxDefaultPosition, wxSize(100, 100),
                                      wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN);
    page->SetScrollRate(1, 1);
    sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    return page;
}

} // namespace AnalysisSetupPages
