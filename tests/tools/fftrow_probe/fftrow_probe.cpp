// "fftrow_probe write <folder>": prints a spectrum of 64 bins on one line, then for each
// cursor pair "first end" the FFT row of all 16 general functions and the power between
// the cursors at 1000 samples per second, one line each. The folder is not used.
#include "../ProbeMain.h"
#include "DataModuleTestPeer.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

int WriteFFTRows(const wxString&)
{
    CDataModule module;
    CDataModuleTestPeer::m_current_max_speed(module) = 1000;
    std::vector<FN_STRUCT>& functions = CDataModuleTestPeer::m_fft_functions(module);
    functions.assign(16, FN_STRUCT());
    for (int f = 0; f < 15; ++f)
        functions[static_cast<size_t>(f)].subtype_index = f;
    functions[15].category_index = 1;
    module.GetDisplayWindow().m_value_format_str = "%.12g";
    std::vector<double> spectrum(64);
    for (size_t i = 0; i < spectrum.size(); ++i)
        spectrum[i] = 1.0 + 50.0 * std::exp(-std::pow((static_cast<double>(i) - 20.0) / 4.0, 2)) +
                      0.37 * static_cast<double>((i * 7919) % 13);
    for (size_t i = 0; i < spectrum.size(); ++i)
        std::printf("%s%.17g", i == 0 ? "" : " ", spectrum[i]);
    std::printf("\n");
    CDisplayChannel channel(module.GetDisplayWindow());
    const long pairs[][2] = {{5, 40}, {0, 63}, {12, 200}, {30, 31}};
    for (const auto& pair : pairs) {
        std::printf("%ld %ld", pair[0], pair[1]);
        for (const wxString& text : module.GetFFTwinValueVector(&channel, spectrum, pair[0], pair[1]))
            std::printf(" %s", static_cast<const char*>(text.utf8_str()));
        std::printf("\n");
    }
    return 0;
}

int ReadNothing(const wxString&, const wxString&)
{
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "fftrow_probe", WriteFFTRows, ReadNothing);
}
