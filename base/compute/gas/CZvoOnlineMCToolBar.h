// The online evaluator of the mixing-chamber value-bar feed channel.
#pragma once

#include "CZvoOnlineGenericFn.h"

// The channel gives 0 while recording: its values come when it is recomputed over the
// stored samples.
class CZvoOnlineMCToolBar : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineMCToolBar(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings) {}
    ~CZvoOnlineMCToolBar() override;
};
