// One online-calculation record.
#pragma once

// The settings and latest results of one online calculation that runs while a block is
// recorded. A value type: copying copies every member.
class CZvoOnlineCalcData
{
public:
    CZvoOnlineCalcData() = default;
    CZvoOnlineCalcData(const CZvoOnlineCalcData&) = default;
    CZvoOnlineCalcData& operator=(const CZvoOnlineCalcData&) = default;
    virtual ~CZvoOnlineCalcData() = default;

    // Samples per second of the inputs; the calculators turn times in seconds into sample
    // counts with it.
    double m_sampling_rate = 200.0;

    // The barometric pressure in mmHg that every online calculation uses; the acquisition
    // settings store the pressure measured at the start of a recording here.
    static float m_barometric_pressure;
};
