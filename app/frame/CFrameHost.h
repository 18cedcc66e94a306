// What the application hands the main frame when it makes it: the document, the document
// as the charts see it, the journal's style sheet and printing, and the folder of the
// shared application data.
#pragma once

#include <wx/string.h>

class CChartDocument;
class CPlxDocument;
class wxRichTextPrinting;
class wxRichTextStyleSheet;

class CFrameHost
{
public:
    virtual CPlxDocument* GetDocument() = 0;
    virtual CChartDocument& GetChartDocument() = 0;
    // Null while the application has made none.
    virtual wxRichTextStyleSheet* GetStyleSheet() const = 0;
    virtual wxRichTextPrinting* GetPrinting() const = 0;
    virtual wxString GetAppSupportFolder() const = 0;

protected:
    ~CFrameHost() = default;
};
