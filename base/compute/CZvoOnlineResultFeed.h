// The base of the online evaluators that follow one result of a live online calculation.
#pragma once

#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineGenericFn.h"

// On every frame the value the record's calculator wrote last at the chosen index, so the
// channel steps with the value bar; an index outside the record's results reads 0. The
// record is the document's, outlives the recording and is not owned; its calculator writes
// the results on the recording worker, the thread that evaluates this one.
class CZvoOnlineResultFeed : public CZvoOnlineGenericFn
{
public:
    CZvoOnlineResultFeed(CCompChannelSettings* settings, const CZvoOnlineCalcData* record, int index)
        : CZvoOnlineGenericFn(settings), m_record(record), m_index(index)
    {
    }
    ~CZvoOnlineResultFeed() override;

    float Eval(const float*) override
    {
        if (m_record == nullptr || m_index < 0 || static_cast<size_t>(m_index) >= m_record->m_values.size())
            return 0.0f;
        return static_cast<float>(m_record->m_values[static_cast<size_t>(m_index)]);
    }

    int GetIndex() const { return m_index; }

private:
    const CZvoOnlineCalcData* m_record;
    int m_index;
};
