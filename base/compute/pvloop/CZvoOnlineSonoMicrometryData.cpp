#include "CZvoOnlineSonoMicrometryData.h"

CZvoOnlineSonoMicrometryData::~CZvoOnlineSonoMicrometryData() = default;

// A definition without all three axes gives 0, as its recomputation gives no samples.
float CZvoOnlineSonoMicrometryData::Eval(const float* frame)
{
    const int* ch = m_settings->m_source_channels;
    if (ch[0] < 0 || ch[1] < 0 || ch[2] < 0)
        return 0.0f;
    return static_cast<float>(Volume(frame[ch[0]], frame[ch[1]], frame[ch[2]]));
}
