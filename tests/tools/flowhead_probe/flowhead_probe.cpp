// Reads one request a line from standard input and writes one answer line; numbers are read
// as strtod reads them and written in C99 hexadecimal, so nothing is lost on the way.
//
//   run <model> <speed> <baseline> <volume> <slope> <cursor1> <cursor2> <coefficients before>
//       <c...> <n> <value...>
//       -> <status> <fit code> <step> <first factor> <accepted> <coefficient count> <c...>
//          <counts...> <measured...> <fitted...>   (1001 each)
#include "CFlowHeadCalibration.h"

#include "../ProbeHex.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void WriteAll(const std::vector<double>& values)
{
    for (double v : values)
        probe::WriteHex(v);
}

void Run(std::istream& in)
{
    CFlowHeadCalInput input;
    input.model = static_cast<int>(probe::ReadDouble(in));
    input.sampling_speed = probe::ReadDouble(in);
    input.baseline_time = probe::ReadDouble(in);
    input.syringe_volume = probe::ReadDouble(in);
    input.slope = probe::ReadDouble(in);
    input.cursor1 = static_cast<float>(probe::ReadDouble(in));
    input.cursor2 = static_cast<float>(probe::ReadDouble(in));
    CFlowHeadCalResult result;
    const int before = static_cast<int>(probe::ReadDouble(in));
    for (int k = 0; k < before; ++k)
        result.coefficients.push_back(probe::ReadDouble(in));
    const int n = static_cast<int>(probe::ReadDouble(in));
    std::vector<double> values;
    for (int i = 0; i < n; ++i)
        values.push_back(static_cast<double>(static_cast<float>(probe::ReadDouble(in))));
    input.num_points = n;
    input.value = [&values](long i) { return i >= 0 && i < static_cast<long>(values.size()) ? values[i] : 0.0; };
    const CFlowHeadCalibration::Status status = CFlowHeadCalibration::Run(input, result);
    std::printf("%d %d", static_cast<int>(status), result.fit_code);
    probe::WriteHex(result.step);
    probe::WriteHex(result.first_factor);
    std::printf(" %d %zu", result.accepted_strokes, result.coefficients.size());
    WriteAll(result.coefficients);
    WriteAll(result.counts);
    WriteAll(result.measured);
    WriteAll(result.fitted);
}

} // namespace

int main()
{
    return probe::AnswerLines(
        [](const std::string& command, std::istringstream& in, const std::string&) {
            if (command != "run")
                return false;
            Run(in);
            return true;
        },
        "unknown");
}
