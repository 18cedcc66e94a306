/*
 * Reads ch1's sample and returns its combined line word: with selection 1 and complement 2, a
 * sample of 1 gives 3.
 */
#include "CZvoOnlineDigitalInputData.h"

CZvoOnlineDigitalInputData::CZvoOnlineDigitalInputData(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_lines(*settings)
{
}

CZvoOnlineDigitalInputData::~CZvoOnlineDigitalInputData() = default;

float CZvoOnlineDigitalInputData::Eval(const float* frame)
{
    float x = 0;
    if (!ReadFirstSource(frame, x))
        return 0.0f;
    return static_cast<float>(m_lines.Combined(x));
}
