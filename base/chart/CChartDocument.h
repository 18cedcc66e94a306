// The open document as the chart controls see it.
#pragma once

class CDisplaySettings;

// The chart controls sit below the application, so they reach the open document through
// this interface: the application installs one over its document when it starts, tests
// install their own over a data module of theirs. With none installed the charts work
// with default display settings. GUI thread only.
class CChartDocument
{
public:
    virtual ~CChartDocument() = default;

    // The document's current display settings (the data module's record).
    virtual CDisplaySettings& GetDisplaySettings() = 0;

    // The installed document, or null. Not owned: the installer keeps it alive while it
    // is installed and installs null before it goes.
    static CChartDocument* Get() { return m_installed; }
    static void Install(CChartDocument* document) { m_installed = document; }

private:
    static CChartDocument* m_installed;
};
