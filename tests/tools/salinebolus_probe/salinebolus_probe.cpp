// Reads one request a line from standard input and writes one answer line; numbers are read
// as strtod reads them and written in C99 hexadecimal, so nothing is lost on the way.
//
//   run <cursor1> <cursor2> <ymax> <ymin> <alpha> <n> <pressure...> <volume...>
//       (both scaled 0 ... 1 over their display ranges)
//       -> <status> <minima count> <minima...> <cycle count> <edv esv...> <slope> <intercept>
//          <parallel> <r> <sse> <top> <bottom> <span>
#include "CSalineBolusCalibration.h"

#include "../ProbeHex.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void RunBolus(std::istream& in)
{
    const auto cursor1 = static_cast<float>(probe::ReadDouble(in));
    const auto cursor2 = static_cast<float>(probe::ReadDouble(in));
    const auto ymax = static_cast<float>(probe::ReadDouble(in));
    const auto ymin = static_cast<float>(probe::ReadDouble(in));
    const auto alpha = static_cast<float>(probe::ReadDouble(in));
    const int n = static_cast<int>(probe::ReadDouble(in));
    std::vector<float> pressure;
    std::vector<float> volume;
    for (int i = 0; i < n; ++i)
        pressure.push_back(static_cast<float>(probe::ReadDouble(in)));
    for (int i = 0; i < n; ++i)
        volume.push_back(static_cast<float>(probe::ReadDouble(in)));
    const std::vector<float> traces = CSalineBolusCalibration::Traces(pressure, volume);
    const std::vector<int> minima = CSalineBolusCalibration::Minima(traces, cursor1, cursor2);
    CSalineBolusCalibration::Result result;
    const CSalineBolusCalibration::Status status =
        CSalineBolusCalibration::Calculate(traces, cursor1, cursor2, ymax, ymin, alpha, result);
    std::printf("%d %zu", static_cast<int>(status), minima.size());
    for (int m : minima)
        std::printf(" %d", m);
    std::printf(" %zu", result.cycles.size());
    for (const auto& c : result.cycles) {
        probe::WriteHex(c.edv);
        probe::WriteHex(c.esv);
    }
    for (double v : {result.slope, result.intercept, result.parallel, result.r, result.sse, result.top, result.bottom,
                     result.span})
        probe::WriteHex(v);
    std::printf("\n");
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb == "run")
            RunBolus(in);
        else
            std::printf("unknown\n");
        std::fflush(stdout);
    }
    return 0;
}
