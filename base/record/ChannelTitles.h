// The channel titles a document, the data module or a copy of the acquisition settings lists.
#pragma once

#include <wx/string.h>

#include <map>

// The titles by mapped index that source->GetChTitlesMap lists; none without a source.
template <class Source> std::map<int, wxString> ChannelTitlesOf(Source* source)
{
    std::map<int, wxString> titles;
    if (source)
        source->GetChTitlesMap(titles);
    return titles;
}
