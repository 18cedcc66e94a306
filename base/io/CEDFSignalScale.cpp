#include "CEDFSignalScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr size_t HEADER_NUMBER_CHARS = 8;

// Decimal text with a point whatever the locale, as the header holds it.
std::string Fixed(double value, int decimals)
{
    char text[400];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return end.ec == std::errc() ? std::string(text, end.ptr) : std::string();
}

double Parsed(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// True when the value's decimal expansion, cut to eight characters, is the value itself:
// a writer that cuts rather than rounds then puts exactly this value into the header.
bool SurvivesCut(double value)
{
    return Parsed(Fixed(value, 30).substr(0, HEADER_NUMBER_CHARS)) == value;
}

// The value of at most eight characters nearest x on the outer side (down for a minimum,
// up for a maximum), as finely as eight characters allow; false when none is.
bool HeaderNumber(double x, bool down, double& number)
{
    // A few neighbours of the nearest decimal: about half of all decimals survive the cut.
    constexpr int NEIGHBOURS = 20;
    for (int decimals = 7; decimals >= 0; --decimals) {
        const double scale = std::pow(10.0, decimals);
        double units = down ? std::floor(x * scale) : std::ceil(x * scale);
        for (int k = 0; k < NEIGHBOURS; ++k, units += down ? -1 : 1) {
            const std::string text = Fixed(units / scale, decimals);
            if (text.empty() || text.size() > HEADER_NUMBER_CHARS)
                break;
            const double value = Parsed(text);
            if (!std::isfinite(value))
                break;
            if ((down ? value <= x : value >= x) && SurvivesCut(value)) {
                number = value;
                return true;
            }
        }
    }
    return false;
}

} // namespace

CEDFSignalScale::CEDFSignalScale(double lo, double hi)
{
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return;
    if (hi < lo)
        std::swap(lo, hi);
    if (!HeaderNumber(lo, true, m_physical_min) || !HeaderNumber(hi, false, m_physical_max))
        return;
    // EDF refuses a signal whose physical range is flat.
    if (!(m_physical_max > m_physical_min) && !HeaderNumber(m_physical_min + 1, false, m_physical_max))
        return;
    // The scale as a reader computes it from the header.
    m_step = (m_physical_max - m_physical_min) / (DIGITAL_MAX - DIGITAL_MIN);
    m_offset = m_physical_max / m_step - DIGITAL_MAX;
    m_valid = std::isfinite(m_step) && m_step > 0 && std::isfinite(m_offset);
}

int CEDFSignalScale::Digital(double physical) const
{
    if (std::isnan(physical))
        return DIGITAL_MIN;
    const double digital = std::round(physical / m_step - m_offset);
    return static_cast<int>(std::clamp(digital, static_cast<double>(DIGITAL_MIN), static_cast<double>(DIGITAL_MAX)));
}
