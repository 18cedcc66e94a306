// The online evaluator of the channel-math channel.
#pragma once

#include "CZvoOnlineGenericFn.h"
#include "FunctionParser.h"

// The channel's expression over nine variables, evaluated once per frame: A to D the values
// of ch1 to ch4, E to H the values of the channels whose indices the first four extra
// parameters hold, and T the time since the evaluator was built, frame number / fs. Without
// four extra parameters E to H read ch1; a variable whose channel is none reads 0, and so
// does an extra parameter that names no channel (not a number, or outside 0 to 255). An
// expression that does not compile is replaced by "A": the channel repeats its first
// source. An evaluation error (division by zero, square root of a negative value, logarithm
// of a value that is not positive, arcsine or arccosine outside -1 to 1) gives 0.
class CZvoOnlineArithmeticData final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineArithmeticData(CCompChannelSettings* settings);
    ~CZvoOnlineArithmeticData() override;

    float Eval(const float* frame) override
    {
        m_counter += 1;
        const int* sources = m_settings->m_source_channels;
        double values[9];
        for (int k = 0; k < 4; ++k) {
            values[k] = sources[k] >= 0 ? static_cast<double>(frame[sources[k]]) : 0.0;
            values[4 + k] = m_extra_channels[k] >= 0 ? static_cast<double>(frame[m_extra_channels[k]]) : 0.0;
        }
        values[8] = m_counter / m_settings->m_parameters[0];
        return static_cast<float>(m_parser.Eval(values));
    }

    // The channel an extra parameter names for E to H: its value truncated toward zero when
    // that value lies in 0 to 255 (below 256), else -1.
    static int ExtraChannel(double value);
    // Compiles text over A to H and T; true when it compiled.
    static bool CompileOverChannels(FunctionParser& parser, const wchar_t* text);

    const int* GetExtraChannels() const { return m_extra_channels; }

private:
    FunctionParser m_parser;
    int m_extra_channels[4];
    double m_counter;
};
