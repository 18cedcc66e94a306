// The online evaluator of the pressure-volume loop value-bar feed channel.
#pragma once

#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineGenericFn.h"

// Follows one result of the live pressure-volume loop record: on every frame the value
// its calculator wrote last, so the channel steps with the value bar. The record is the
// document's and outlives the recording; it is not owned.
class CZvoOnlinePVLoopToolBar : public CZvoOnlineGenericFn
{
public:
    CZvoOnlinePVLoopToolBar(CCompChannelSettings* settings, const CZvoOnlineCalcData* record, int index)
        : CZvoOnlineGenericFn(settings), m_record(record), m_index(index)
    {
    }
    ~CZvoOnlinePVLoopToolBar() override;

    float Eval(const float*) override { return ResultAt(m_record, m_index); }

    // The record's result at index, narrowed to float; 0 for an index outside its results.
    // The record's calculator writes them on this same thread.
    static float ResultAt(const CZvoOnlineCalcData* record, int index)
    {
        if (record == nullptr || index < 0 || static_cast<size_t>(index) >= record->m_values.size())
            return 0.0f;
        return static_cast<float>(record->m_values[static_cast<size_t>(index)]);
    }

    int GetIndex() const { return m_index; }

private:
    const CZvoOnlineCalcData* m_record;
    int m_index;
};
