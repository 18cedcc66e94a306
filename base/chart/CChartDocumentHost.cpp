/*
 * Climbs the parent chain from a window to the nearest host with a document, passing hosts without
 * one.
 */
#include "CChartDocumentHost.h"

#include <wx/window.h>

CChartDocument* CChartDocumentHost::Find(const wxWindow* window)
{
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (const auto* host = dynamic_cast<const CChartDocumentHost*>(w))
            if (CChartDocument* document = host->GetHostedChartDocument())
                return document;
    return nullptr;
}
