// The online evaluator of the blood-pressure value-bar feed channel.
#pragma once

#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineGenericFn.h"
#include "CZvoOnlinePVLoopToolBar.h"

// Follows one result of the live first blood-pressure record, as the pressure-volume loop
// feed follows its record. The record is not owned.
class CZvoOnlineBPToolBar : public CZvoOnlineGenericFn
{
public:
    CZvoOnlineBPToolBar(CCompChannelSettings* settings, const CZvoOnlineCalcData* record, int index)
        : CZvoOnlineGenericFn(settings), m_record(record), m_index(index)
    {
    }
    ~CZvoOnlineBPToolBar() override;

    float Eval(const float*) override { return CZvoOnlinePVLoopToolBar::ResultAt(m_record, m_index); }

    int GetIndex() const { return m_index; }

private:
    const CZvoOnlineCalcData* m_record;
    int m_index;
};
