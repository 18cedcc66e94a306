#include "CChartDocument.h"

CChartDocument* CChartDocument::m_installed = nullptr;
