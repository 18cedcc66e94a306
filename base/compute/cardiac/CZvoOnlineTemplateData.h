// The online evaluator of the template match.
#pragma once

#include "CCompChannelSettings.h"
#include "CZvoOnlineGenericFn.h"

#include <cstddef>
#include <vector>

// Gives the highest of the last L samples of ch1 when every one of them lies within the
// template's band (its upper and lower limit curves, point by point, oldest first), else 0.
// The template is read from the channel's definition copy: param2 is the point count L and
// the extra parameters hold the L template points, then the L upper and the L lower limits.
// A definition with two extra values or fewer becomes the one-point band 0 to 0.5 (when L
// is 1); any other point count that does not match the stored curves gives 0 for every
// frame. Before L frames have arrived the older window values are 0.
//
// The history is kept twice over, so that the window is always one contiguous run: a frame
// costs at most L comparisons and allocates nothing.
class CZvoOnlineTemplateData final : public CZvoOnlineGenericFn
{
public:
    // Points into settings' extra parameters, which must not change while it lives.
    explicit CZvoOnlineTemplateData(CCompChannelSettings* settings);
    ~CZvoOnlineTemplateData() override;

    float Eval(const float* frame) override
    {
        float x;
        if (m_length <= 0 || !ReadFirstSource(frame, x))
            return 0.0f;
        m_history[m_position] = x;
        m_history[m_position + m_length] = x;
        const double result = Match(&m_history[m_position + 1], m_upper, m_lower, m_length);
        if (++m_position == m_length)
            m_position = 0;
        return static_cast<float>(result);
    }

    // The point count L of a stored template: (int)param2 (saturated, not a number 0) when
    // it equals the number of extra values divided by 3, else 0.
    static int MatchingLength(double points, size_t extra_values);

    // The highest of the length values of window when each lies within lower to upper at
    // its point, else 0. A value that is not a number lies within no band.
    template <class T> static double Match(const T* window, const double* upper, const double* lower, int length)
    {
        double highest = static_cast<double>(window[0]);
        for (int i = 0; i < length; ++i) {
            const double w = static_cast<double>(window[i]);
            if (!(w <= upper[i] && w >= lower[i]))
                return 0.0;
            if (w > highest)
                highest = w;
        }
        return highest;
    }

    int GetLength() const { return m_length; }

private:
    int m_length;
    const double* m_upper;
    const double* m_lower;
    std::vector<double> m_history; // 2 L values
    int m_position;
};
