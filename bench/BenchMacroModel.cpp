// The macro model: writing and reading the macro entry of 100 macros of 100 operations
// each, beside a plain loop that writes the same lines with wxString and splits them again;
// the one-line description and the reading of a duration, per call.
#include "CMacroObject.h"
#include "CMacroSequence.h"
#include "WxBenchmarkMain.h"
#include "wxCLocaleTextOutputStream.h"

#include "../tests/base/datamodule/DataModuleTestPeer.h"

#include <wx/mstream.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Times macro data making a round trip through the data module's writer and reader, a hand-written
// loop doing similar text work, and two small calls on single values. BenchOperation derives its
// content from a running index and BenchMacros groups the results, so both bulk benchmarks get
// equal data, built before their timed loops. Each of those two reports throughput from the size
// of its own text. The per-call pair cycles through a fixed set of inputs, so its time is an
// average over that mixture.
constexpr int BENCH_MACROS = 100;
constexpr int BENCH_OPERATIONS = 100;

// An operation of each kind in turn, with the slots the editor stores for it.
CMacroObject BenchOperation(int i)
{
    // The index alone decides the content, so every run measures the same data. Fourteen
    // consecutive indices cover kinds 0 to 13 once; i = 30 gives kind 2.
    CMacroObject op(i % 14);
    switch (op.m_kind) {
    case CMacroObject::KIND_GENERAL:
        op.m_int_params = {2, 3};
        op.m_string_params = {wxString::Format(wxT("run %d"), i)};
        break;
    case CMacroObject::KIND_WAIT:
        op.m_int_params = {i % 2, 0};
        op.m_float_params = {0.001f * static_cast<float>(i), 1.5f};
        break;
    case CMacroObject::KIND_STIMULATOR:
        op.m_int_params = {i % 4, 3 + i % 15, i % 3};
        op.m_float_params = {0.1f * static_cast<float>(i)};
        break;
    case CMacroObject::KIND_TEXT:
        op.m_int_params = {0, i % 4, 12 + i % 20, i % 90};
        op.m_string_params = {wxT("Press the left key"), wxT("rgb(255, 0, 0)"), wxT("white")};
        break;
    case CMacroObject::KIND_MESSAGE:
        op.m_int_params = {0, 1};
        op.m_string_params = {wxT("Trial finished.\nPlease wait for the next one.")};
        break;
    case CMacroObject::KIND_CONDITIONAL:
        op.m_int_params = {0, i % 4, i % 3, i};
        break;
    default:
        op.m_int_params = {i % 9, i % 5};
        op.m_string_params = {wxT("Sheet1.csv")};
        break;
    }
    op.m_add_mark = i % 3 == 0 ? 1 : 0;
    // Two of three operations keep an empty mark text, so empty fields are part of the load: i = 3
    // gives "Step 3", i = 4 gives nothing.
    op.m_mark_text = op.m_add_mark ? wxString::Format(wxT("Step %d"), i) : wxString();
    return op;
}

std::vector<CMacroSequence> BenchMacros()
{
    std::vector<CMacroSequence> macros(BENCH_MACROS);
    for (int m = 0; m < BENCH_MACROS; ++m) {
        macros[m].m_name = wxString::Format(wxT("Protocol %d"), m);
        // The index runs on across macros, so they differ in content and in the kind they start
        // with: macro 1 begins at index 100, which is kind 2.
        for (int i = 0; i < BENCH_OPERATIONS; ++i)
            macros[m].m_operations.push_back(BenchOperation(m * BENCH_OPERATIONS + i));
    }
    return macros;
}

// The macro entry written to memory and read back into another data module.
void WriteAndReadMacroEntry(benchmark::State& state)
{
    CDataModule saved;
    CDataModuleTestPeer::m_macros(saved) = BenchMacros();
    CDataModule loaded;
    size_t bytes = 0;
    for (auto _ : state) {
        wxMemoryOutputStream out;
        saved.WriteMacroFile(out);
        bytes = out.GetSize();
        wxMemoryInputStream in(out);
        loaded.ReadMacroFile(in);
        benchmark::DoNotOptimize(CDataModuleTestPeer::m_macros(loaded).size());
    }
    // The target module is reused by every round, so this count also catches a read that adds to
    // the macros already there: two rounds would leave 200.
    if (CDataModuleTestPeer::m_macros(loaded).size() != BENCH_MACROS)
        state.SkipWithError("macros lost");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The plain loop: the same lines built with wxString, made UTF-8 bytes, taken back as a
// wxString and split at the line feeds and separators, the numbers converted.
void PlainWriteAndSplit(benchmark::State& state)
{
    const std::vector<CMacroSequence> macros = BenchMacros();
    const wxUniChar sep(0x1D);
    size_t bytes = 0;
    for (auto _ : state) {
        wxString text;
        text << wxT("BEGIN_ALL_MACRO_SETTINGS:\t1\t") << BENCH_MACROS << wxT("\n");
        for (const CMacroSequence& macro : macros) {
            text << wxT("BEGIN_MACRO_VECTOR_SETTINGS:") << sep << macro.m_name << wxT("\n");
            for (const CMacroObject& op : macro.m_operations) {
                text << wxT("BEGIN_MACRO_OBJECT_SETTINGS:") << sep << op.m_kind << sep << op.m_add_mark << sep
                     << op.m_mark_text << wxT("\nMACRO_OBJECT_INT_PARAM:");
                for (int32_t v : op.m_int_params)
                    text << sep << v;
                text << wxT("\nMACRO_OBJECT_FLOAT_PARAM:");
                for (float v : op.m_float_params)
                    text << sep << wxCLocaleTextOutputStream::FormatDouble(static_cast<double>(v));
                text << wxT("\nMACRO_OBJECT_STRING_PARAM:");
                for (const wxString& v : op.m_string_params) {
                    wxString field(v);
                    // A line feed ends a record in this text, so one inside a parameter, as in the
                    // message operations, must be swapped out or the split below would cut the
                    // record in two. Names and mark texts go in unchanged because the bench data
                    // puts no line feed in them.
                    field.Replace(wxT("\n"), wxString(wxUniChar(0x1C)));
                    text << sep << field;
                }
                text << wxT("\nEND_MACRO_OBJECT_SETTINGS:\n");
            }
            text << wxT("END_MACRO_VECTOR_SETTINGS:\n");
        }
        text << wxT("END_ALL_MACRO_SETTINGS:\n");
        const wxScopedCharBuffer utf8 = text.utf8_str();
        bytes = utf8.length();

        const wxString back = wxString::FromUTF8(utf8.data(), utf8.length());
        const wchar_t* p = back.wc_str();
        const wchar_t* const end = p + back.length();
        std::vector<wxString> fields;
        double sum = 0;
        while (p < end) {
            const wchar_t* line_end = std::find(p, end, L'\n');
            fields.clear();
            // The comparison includes line_end so that an empty last field still counts: a line
            // ending in a separator yields one more empty string. The last field then moves the
            // pointer one past line_end, which ends the loop.
            for (const wchar_t* field = p; field <= line_end;) {
                const wchar_t* field_end = std::find(field, line_end, wchar_t(0x1D));
                fields.emplace_back(field, static_cast<size_t>(field_end - field));
                field = field_end + 1;
            }
            // Field 0 is the line's tag and is skipped. Text fields are converted too and add 0
            // when they do not start with a number.
            for (size_t i = 1; i < fields.size(); ++i)
                sum += std::wcstod(fields[i].wc_str(), nullptr);
            p = line_end + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void Description(benchmark::State& state)
{
    std::vector<CMacroObject> operations;
    // 140 operations are ten full turns of the 14 kinds, so each kind weighs the same in the
    // average.
    for (int i = 0; i < 140; ++i)
        operations.push_back(BenchOperation(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(operations[i].GetDescription());
        i = (i + 1) % operations.size();
    }
}

void ParseDuration(benchmark::State& state)
{
    const wxString texts[] = {wxT("100 ms"), wxT("1.5 s"), wxT("02:30"), wxT("01:02:03.5"), wxT("90"), wxT("5 secs")};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CMacroObject::ParseTimeString(texts[i]));
        i = (i + 1) % WXSIZEOF(texts);
    }
}

} // namespace

BENCHMARK(WriteAndReadMacroEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWriteAndSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(Description);
BENCHMARK(ParseDuration);
