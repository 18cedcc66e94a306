// The online volume of the ellipsoid that three sonomicrometry distances span.
#pragma once

#include "CZvoOnlineGenericFn.h"

// ((long axis ch1 × π/6000) × short axis ch2) × short axis ch3, with π as 3.14159.
class CZvoOnlineSonoMicrometryData final : public CZvoOnlineGenericFn
{
public:
    static constexpr double VOLUME_FACTOR = 0.0005235983333333333;

    explicit CZvoOnlineSonoMicrometryData(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings) {}
    ~CZvoOnlineSonoMicrometryData() override;

    float Eval(const float* frame) override;
    static double Volume(double a, double b, double c) { return ((a * VOLUME_FACTOR) * b) * c; }
};
