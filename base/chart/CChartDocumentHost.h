// The window that tells the charts inside it which document they show.
#pragma once

class CChartDocument;
class wxWindow;

// A chart takes its document from the nearest window around it (itself, its parent, the
// parent's parent, on through dialogs to the frame they belong to) that is a host with a
// document set. The application's main frame hosts its document's; a test frame or a
// dialog may host another, so two documents' windows each see their own. A chart with no
// host around it works with default display settings and its side displays show no data.
// GUI thread only.
class CChartDocumentHost
{
public:
    // Not owned: the owner keeps the document alive while it is set and sets null before
    // it goes.
    void SetChartDocument(CChartDocument* document) { m_chart_document = document; }
    CChartDocument* GetHostedChartDocument() const { return m_chart_document; }

    // The document of the nearest host around window that has one, or null.
    static CChartDocument* Find(const wxWindow* window);

protected:
    CChartDocumentHost() = default;
    ~CChartDocumentHost() = default;

private:
    CChartDocument* m_chart_document = nullptr;
};
