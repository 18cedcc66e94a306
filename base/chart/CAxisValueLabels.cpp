#include "CAxisValueLabels.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MOST_DECIMALS = 15;

// The smallest gap between neighbouring values; the magnitude of a lone value, or 1.
double Spacing(const std::vector<double>& values)
{
    double spacing = 0.0;
    for (size_t i = 1; i < values.size(); ++i) {
        const double gap = std::fabs(values[i] - values[i - 1]);
        if (gap > 0.0 && (spacing == 0.0 || gap < spacing))
            spacing = gap;
    }
    if (spacing > 0.0)
        return spacing;
    const double alone = values.empty() ? 0.0 : std::fabs(values.front());
    return alone > 0.0 ? alone : 1.0;
}

double Largest(const std::vector<double>& values)
{
    double largest = 0.0;
    for (const double v : values)
        largest = std::max(largest, std::fabs(v));
    return largest;
}

size_t LongestText(const std::vector<wxString>& texts)
{
    size_t longest = 0;
    for (const wxString& text : texts)
        longest = std::max(longest, text.length());
    return longest;
}

} // namespace

bool CAxisValueLabels::Fits(const Unit& unit, double largest)
{
    if (unit.scale > 1.0)
        return largest > unit.scale;
    if (unit.scale < 1.0)
        return largest < unit.scale * 1000.0;
    return true;
}

// Labels sit on multiples of the tick step, so a label that rounding to d decimals moves
// by more than a thousandth of the spacing needs more decimals.
int CAxisValueLabels::Decimals(const std::vector<double>& scaled, double spacing)
{
    const double tolerance = spacing * 1e-3;
    for (int d = 0; d < MOST_DECIMALS; ++d) {
        const double factor = std::pow(10.0, d);
        const bool exact = std::all_of(scaled.begin(), scaled.end(), [&](double v) {
            return std::fabs(std::round(v * factor) / factor - v) <= tolerance;
        });
        if (exact)
            return d;
    }
    return MOST_DECIMALS;
}

std::vector<wxString> CAxisValueLabels::Written(const std::vector<double>& values, const Unit& unit)
{
    std::vector<double> scaled;
    scaled.reserve(values.size());
    for (const double v : values)
        scaled.push_back(v / unit.scale);
    const int decimals = Decimals(scaled, Spacing(scaled));
    std::vector<wxString> texts;
    texts.reserve(values.size());
    for (const double v : scaled) {
        wxString text = wxString::Format("%.*f", decimals, v);
        // A label that rounds to zero reads as zero, without a sign or a letter.
        if (text.find_first_not_of(wxT("-0.")) == wxString::npos)
            text = wxT("0");
        else
            text += wxString::FromAscii(unit.letter);
        texts.push_back(text);
    }
    return texts;
}

std::vector<wxString> CAxisValueLabels::Texts(const std::vector<double>& values)
{
    static constexpr Unit UNITS[] = {{"", 1.0}, {"K", 1e3}, {"M", 1e6}, {"m", 1e-3}, {"u", 1e-6}};
    const double largest = Largest(values);
    std::vector<wxString> best;
    for (const Unit& unit : UNITS) {
        if (!Fits(unit, largest))
            continue;
        std::vector<wxString> texts = Written(values, unit);
        if (best.empty() || LongestText(texts) < LongestText(best))
            best = std::move(texts);
    }
    return best;
}
