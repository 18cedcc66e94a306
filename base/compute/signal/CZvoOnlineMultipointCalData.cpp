/*
 * Compiles the calibration equation once; Parse returns a negative value on success, so 0 or more
 * selects the fallback.
 */
#include "CZvoOnlineMultipointCalData.h"

CZvoOnlineMultipointCalData::CZvoOnlineMultipointCalData(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings)
{
    if (m_parser.Parse(settings->m_expression.wc_str(), 1, 'A') >= 0)
        m_parser.Parse(L"A", 1, 'A');
}

CZvoOnlineMultipointCalData::~CZvoOnlineMultipointCalData() = default;
