// The online evaluator of the pressure-volume loop value-bar feed channel.
#pragma once

#include "CZvoOnlineResultFeed.h"

// Follows one result of the live pressure-volume loop record.
class CZvoOnlinePVLoopToolBar : public CZvoOnlineResultFeed
{
public:
    CZvoOnlinePVLoopToolBar(CCompChannelSettings* settings, const CZvoOnlineCalcData* record, int index)
        : CZvoOnlineResultFeed(settings, record, index)
    {
    }
    ~CZvoOnlinePVLoopToolBar() override;
};
