// The online evaluator of the breath-by-breath metabolic value-bar feed channel.
#pragma once

#include "CZvoOnlineGenericFn.h"

// The channel gives 0 while recording: its values come when it is recomputed over the
// stored samples.
class CZvoOnlineMBToolBar : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineMBToolBar(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings) {}
    ~CZvoOnlineMBToolBar() override;
};
