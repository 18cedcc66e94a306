/*
 * Starts the table search at 25 degrees; Eval then moves m_index from frame to frame.
 */
#include "CZvoOnlineTemperature.h"

CZvoOnlineTemperature::CZvoOnlineTemperature(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_converter(*settings), m_index(CzvoTemperature::START_INDEX)
{
}

CZvoOnlineTemperature::~CZvoOnlineTemperature() = default;
