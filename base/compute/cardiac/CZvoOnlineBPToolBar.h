// The online evaluator of the blood-pressure value-bar feed channel.
#pragma once

#include "CZvoOnlineResultFeed.h"

// Follows one result of the live first blood-pressure record.
class CZvoOnlineBPToolBar : public CZvoOnlineResultFeed
{
public:
    CZvoOnlineBPToolBar(CCompChannelSettings* settings, const CZvoOnlineCalcData* record, int index)
        : CZvoOnlineResultFeed(settings, record, index)
    {
    }
    ~CZvoOnlineBPToolBar() override;
};
