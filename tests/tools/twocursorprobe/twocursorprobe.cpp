// Numeric probe of the two-cursor measurements. One command per line on standard input,
// one line of results on standard output:
//   calc kind rate start end k s1..sk n x..    success (1 or 0), then per parameter its
//                                              number and 1 when its text is "-"
// Clock columns carry the point's time in seconds as their number.
#include "CTwoCursorCalculation.h"

#include "../ProbeText.h"

#include <deque>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

void TwoCursorCommand(const std::string& text)
{
    Line in(text);
    Out out;
    if (in.Word() != "calc")
        return;
    const int kind = in.Int();
    const float rate = static_cast<float>(in.Number());
    const long start = in.Int();
    const long end = in.Int();
    const std::vector<double> setup = in.Counted();
    const std::vector<double> values = in.Counted();
    const std::deque<float> x(values.begin(), values.end());
    CTwoCursorCalculation calc(
        x, static_cast<long>(x.size()), rate, [](long i) { return wxString::Format("%ld", i); }, "%.17g", kind);
    out << (calc.Run(start, end, setup) ? 1.0 : 0.0);
    for (size_t j = 0; j < calc.Values().size(); ++j)
        out << calc.Values()[j] << (calc.Texts()[j] == "-" ? 1.0 : 0.0);
}

} // namespace

int main()
{
    return probe::ServeLines(TwoCursorCommand);
}
