// The tolerance band of a template-match channel: the template and the high and low curves
// as offsets from it, with the moves the template set-up offers.
#pragma once

#include <deque>
#include <vector>

class CCompChannelSettings;

// N template points in the source's units and, per point, the high curve and the low curve
// as offsets from the template. A record stores them as 3N extra parameters: the template,
// then the high curve, then the low curve (template + offset, summed in single precision),
// with N in param2.
class CTemplateBand
{
public:
    enum class Curve
    {
        HIGH,
        LOW,
    };

    // N = the smaller of param2 (truncated; 0 for no number or a negative one) and a third
    // of the extra parameters; the offsets from the stored curves.
    void Load(const CCompChannelSettings& record);
    // param2 = N and the 3N extra parameters; nothing else of the record.
    void Store(CCompChannelSettings& record) const;

    // A new template of band width 0.
    void SetTemplate(std::vector<float> values);
    // The fixed band: every high offset +v, every low offset -v.
    void SetFixed(float v);
    // The curve on the template again.
    void Reset(Curve curve);
    // Every offset of the curve moved by delta.
    void BlockMove(Curve curve, float delta);
    // A Gaussian bump of standard deviation `width` points centred on point x0: offset i
    // moves by delta x exp(-(i - x0)^2 / (2 width^2)).
    void FreehandMove(Curve curve, int x0, int width, double delta);

    // The template and both curves as fractions of the range bottom .. top, into the three
    // traces; nothing at all (the traces left as they are) without points or without a span.
    bool Scale(double bottom, double top, std::deque<float>& templ, std::deque<float>& high,
               std::deque<float>& low) const;

    int Size() const { return static_cast<int>(m_template.size()); }
    const std::vector<float>& Template() const { return m_template; }
    const std::vector<float>& HighOffsets() const { return m_high_offsets; }
    const std::vector<float>& LowOffsets() const { return m_low_offsets; }

private:
    std::vector<float>& Offsets(Curve curve) { return curve == Curve::HIGH ? m_high_offsets : m_low_offsets; }

    std::vector<float> m_template;
    std::vector<float> m_high_offsets;
    std::vector<float> m_low_offsets;
};
