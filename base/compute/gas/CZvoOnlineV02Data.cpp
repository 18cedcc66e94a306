/*
 * Keeps the weight and inhaled concentration exactly as passed, so the 1 kg minimum is the
 * caller's to apply.
 */
#include "CZvoOnlineV02Data.h"

CZvoOnlineV02Data::CZvoOnlineV02Data(CCompChannelSettings* settings, double weight, double inhaled_concentration)
    : CZvoOnlineGenericFn(settings), m_weight(weight), m_inhaled_concentration(inhaled_concentration)
{
}

CZvoOnlineV02Data::~CZvoOnlineV02Data() = default;
