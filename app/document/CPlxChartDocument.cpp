#include "CPlxChartDocument.h"

#include "CPlxDocument.h"

CDisplaySettings& CPlxChartDocument::GetDisplaySettings()
{
    return m_document.m_data_module.GetDisplaySettings();
}
