// Reading numbers of the writers' form: one million texts with sixteen decimals, through the
// text stream (ReadDouble) and through the conversion alone, against the earlier conversion
// that multiplied digit by digit and scaled once by a power of ten.
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/mstream.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "WxBenchmarkMain.h"

namespace {

constexpr int COUNT = 1000000;

// The earlier conversion, kept here as the measure the exact one is held against.
double MultiplyingString2Double(const wxString& text, wchar_t separator)
{
    wxString s(text);
    s.Trim(false);
    s.Trim(true);
    const size_t len = s.length();
    if (len == 0)
        return 0;
    size_t i = 0;
    double sign = 1.0;
    if (s[0] == L'-') {
        sign = -1.0;
        ++i;
    } else if (s[0] == L'+') {
        ++i;
    }
    double value = 0;
    while (i < len && s[i] >= L'0' && s[i] <= L'9')
        value = value * 10 + (s[i++] - L'0');
    int fraction_digits = 0;
    if (i < len && s[i] == separator) {
        ++i;
        while (i < len && s[i] >= L'0' && s[i] <= L'9') {
            value = value * 10 + (s[i++] - L'0');
            ++fraction_digits;
        }
    }
    return (sign * value) * std::pow(10.0, static_cast<double>(-fraction_digits));
}

// The texts, each as the writer writes a value between 1e-6 and 1e6.
const std::vector<wxString>& Texts()
{
    static const std::vector<wxString> texts = [] {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> exponent(-6, 6);
        std::vector<wxString> out;
        out.reserve(COUNT);
        for (int i = 0; i < COUNT; ++i)
            out.push_back(wxCLocaleTextOutputStream::FormatDouble(std::pow(10.0, exponent(random))));
        return out;
    }();
    return texts;
}

const std::string& StreamBytes()
{
    static const std::string bytes = [] {
        std::string text;
        for (const wxString& t : Texts())
            text += std::string(t.ToAscii()) + "\n";
        return text;
    }();
    return bytes;
}

void ConversionExact(benchmark::State& state)
{
    for (auto _ : state)
        for (const wxString& text : Texts())
            benchmark::DoNotOptimize(wxCLocaleTextInputStream::String2Double(text, L'.'));
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(ConversionExact)->Unit(benchmark::kMillisecond);

void ConversionMultiplying(benchmark::State& state)
{
    for (auto _ : state)
        for (const wxString& text : Texts())
            benchmark::DoNotOptimize(MultiplyingString2Double(text, L'.'));
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(ConversionMultiplying)->Unit(benchmark::kMillisecond);

void StreamReadDouble(benchmark::State& state)
{
    const std::string& bytes = StreamBytes();
    for (auto _ : state) {
        wxMemoryInputStream memory(bytes.data(), bytes.size());
        wxCLocaleTextInputStream text(memory, wxT(" \t"), wxConvUTF8);
        for (int i = 0; i < COUNT; ++i)
            benchmark::DoNotOptimize(text.ReadDouble());
    }
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(StreamReadDouble)->Unit(benchmark::kMillisecond);

} // namespace
