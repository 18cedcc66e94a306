// Oxygen saturation from the pulse oximeter's two packed light signals.
#pragma once

#include "CZvoHardwareChUnitsConverter.h"
#include "MovingAverageFilter.h"

// Mode type 117. The raw word carries the first light signal in bits 16 to 31 and the
// second in bits 0 to 15; slope and offset are not used. Each window of trunc(window)
// samples (one second at the internal rate) gives an estimate 110 - 25 R, limited to
// 80 to 99, with R the ratio of the two signals' relative pulse amplitudes; the output
// follows an estimate once four windows in a row gave it, and is 80 until then.
class CZvoHardwareSPO2Ch : public CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareSPO2Ch(float slope, float offset, float window);

    float Eval(const float& raw) override;

private:
    void EndWindow();

    float m_window;
    MovingAverageFilter m_signal_a;
    MovingAverageFilter m_signal_b;
    double m_dc_a = 0.0;
    double m_dc_b = 0.0;
    int m_count = 0;
    int m_previous_estimate = 0;
    int m_repeats = 0;
    float m_output = 80.0f;
};
