/*
 * Prepares the scale that Eval applies to each slope step.
 */
#include "CZvoOnlineDerivative.h"

// Dividing by 3 turns sums into means, and these lie 3 / fs seconds apart, hence fs / 9.
CZvoOnlineDerivative::CZvoOnlineDerivative(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_factor(settings->m_parameters[0] / 9)
{
}

CZvoOnlineDerivative::~CZvoOnlineDerivative() = default;
