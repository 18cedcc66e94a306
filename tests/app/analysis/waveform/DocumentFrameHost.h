// A main frame's host that hands the frame a test's own document instead of the
// application's, so that the frame's main window draws the recording the test made (the
// display channels' shared display state follows that document) whatever the tests before
// left in the application's document.
#pragma once

#include "CFrameHost.h"
#include "CPlxChartDocument.h"
#include "PlurimondApp.h"

namespace zvotest {

class DocumentFrameHost : public CFrameHost
{
public:
    explicit DocumentFrameHost(CPlxDocument& document) : m_document(document), m_chart_document(document) {}

    CPlxDocument* GetDocument() override { return &m_document; }
    CChartDocument& GetChartDocument() override { return m_chart_document; }
    wxRichTextStyleSheet* GetStyleSheet() const override { return wxGetApp().GetStyleSheet(); }
    wxRichTextPrinting* GetPrinting() const override { return wxGetApp().GetPrinting(); }
    wxString GetAppSupportFolder() const override { return wxGetApp().GetAppSupportFolder(); }

private:
    CPlxDocument& m_document;
    CPlxChartDocument m_chart_document;
};

} // namespace zvotest
