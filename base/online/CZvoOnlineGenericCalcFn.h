// The base of the calculators that measure cycles online while a block is recorded.
#pragma once

#include <cstdint>
#include <vector>

class CZvoOnlineCalcData;

// A calculator reads its settings from its online-calculation record when it is built,
// is fed one frame (the newest value of every channel, by mapped channel index) per
// sample instant, and writes each finished row of results back into the record. Rows
// come every N completed cycles, or every T frames in time mode, from the record's
// averaging setting. The record is not owned and must outlive the calculator.
//
// Threads. Built on the GUI thread before a recording; Eval runs on the recording worker.
class CZvoOnlineGenericCalcFn
{
public:
    explicit CZvoOnlineGenericCalcFn(CZvoOnlineCalcData* record);
    CZvoOnlineGenericCalcFn(const CZvoOnlineGenericCalcFn&) = delete;
    CZvoOnlineGenericCalcFn& operator=(const CZvoOnlineGenericCalcFn&) = delete;

    // True when the frame completes a cycle; the base completes none.
    virtual bool Eval(const float* frame);
    virtual ~CZvoOnlineGenericCalcFn();

    CZvoOnlineCalcData* m_data;
    std::vector<double> m_sums;
    int32_t m_cycles_in_sum;
    bool m_by_cycles;
    int32_t m_cycles_per_row;
    int32_t m_samples_per_row;
    int32_t m_samples_since_row;
};
