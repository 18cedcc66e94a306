// The open document as the application hands it to the chart controls.
#pragma once

#include "CChartDocument.h"

class CPlxDocument;

// Answers the charts from the application's one document.
class CPlxChartDocument : public CChartDocument
{
public:
    explicit CPlxChartDocument(CPlxDocument& document) : m_document(document) {}

    CDisplaySettings& GetDisplaySettings() override;

private:
    CPlxDocument& m_document;
};
