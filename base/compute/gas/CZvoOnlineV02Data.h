// The online evaluator of the breath-by-breath oxygen uptake channel.
#pragma once

#include "CZvoOnlineGenericFn.h"

// The uptake needs whole breaths of stored gas and volume, so while recording the channel
// reads 0 (the base evaluator's value) and gets its values when the block's channels are
// recomputed. It keeps the body weight (at least 1 kg) and the inhaled O2 concentration
// that the factory gives it.
class CZvoOnlineV02Data final : public CZvoOnlineGenericFn
{
public:
    CZvoOnlineV02Data(CCompChannelSettings* settings, double weight, double inhaled_concentration);
    ~CZvoOnlineV02Data() override;

    double GetWeight() const { return m_weight; }
    double GetInhaledConcentration() const { return m_inhaled_concentration; }

private:
    double m_weight;
    double m_inhaled_concentration;
};
