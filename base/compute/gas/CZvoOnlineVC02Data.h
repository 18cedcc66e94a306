// The online evaluator of the breath-by-breath carbon-dioxide output channel.
#pragma once

#include "CZvoOnlineGenericFn.h"

// As the oxygen uptake: 0 while recording (the base evaluator's value), the values come
// with the recomputation over the stored gas and volume.
class CZvoOnlineVC02Data final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineVC02Data(CCompChannelSettings* settings);
    ~CZvoOnlineVC02Data() override;
};
