// The stimulator records: reading the sequence entry (10,000 sequences of 20 keys) and the
// stimulus-response record (1,000 stimuli and 1,000 responses), each beside a plain loop
// that takes the same text line by line and splits it; and the cost of the output-change
// mailbox to a recording pass, with nothing pending, with one change and with two merged.
#include "COutputSequence.h"
#include "IStimulatorOutputs.h"
#include "CStimRespMeasurementSettings.h"
#include "WxBenchmarkMain.h"
#include "wxCLocaleTextOutputStream.h"

#include "../tests/base/datamodule/DataModuleTestPeer.h"

#include <wx/app.h>
#include <wx/mstream.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int BENCH_SEQUENCES = 10000;
constexpr int BENCH_KEYS = 20;
constexpr int BENCH_STIMULI = 1000;

std::string Bytes(wxMemoryOutputStream& out)
{
    // The string gets its full size first, because CopyTo writes into existing storage.
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

std::string SequenceEntry()
{
    CDataModule module;
    std::vector<COutputSequence>& sequences = CDataModuleTestPeer::m_output_sequences(module);
    for (int s = 0; s < BENCH_SEQUENCES; ++s) {
        COutputSequence sequence;
        sequence.m_name = wxString::Format(wxT("Sequence %d"), s);
        sequence.m_repeat = 1 + s % 5;
        // State values grow by 1000 per key and carry s % 32 on top: k = 3 in sequence 33 gives
        // 3001. With 20 keys k % 50 is just k.
        for (int k = 0; k < BENCH_KEYS; ++k)
            sequence.m_states.push_back((k % 50) * 1000 + s % 32);
        sequences.push_back(sequence);
    }
    wxMemoryOutputStream out;
    // Written by the module's own writer, so ReadSequenceFile is timed on the layout the program
    // itself produces.
    module.WriteSequenceFile(out);
    return Bytes(out);
}

std::string StimRespRecord()
{
    CStimRespMeasurementSettings settings;
    settings.m_stimuli.resize(BENCH_STIMULI);
    settings.m_responses.resize(BENCH_STIMULI);
    for (int i = 0; i < BENCH_STIMULI; ++i) {
        settings.m_stimuli[i].m_name = wxString::Format(wxT("Tone %d"), i);
        settings.m_stimuli[i].m_correct_response_channel = i % 64;
        settings.m_responses[i].m_name = wxString::Format(wxT("Latency %d"), i);
        settings.m_responses[i].m_channel = i % 64;
        settings.m_responses[i].m_measurement = i % 7;
        settings.m_responses[i].m_threshold = 0.001 * i;
        settings.m_responses[i].m_stop_time = 2.5;
    }
    wxMemoryOutputStream out;
    settings.WriteFile(out);
    return Bytes(out);
}

// The plain loop: every line taken with getline, split at the separators into strings, and
// the fields that hold numbers converted.
void SplitLines(const std::string& text, const char* separators, benchmark::State& state)
{
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> fields;
    long numbers = 0;
    while (std::getline(in, line)) {
        fields.clear();
        size_t start = 0;
        // Adjacent separators give an empty field, while one at the end of a line adds none:
        // "a:;b" splits into a, an empty field and b.
        for (size_t at = line.find_first_of(separators); at != std::string::npos;
             at = line.find_first_of(separators, start)) {
            fields.push_back(line.substr(start, at - start));
            start = at + 1;
        }
        if (start < line.size())
            fields.push_back(line.substr(start));
        // Fields that don't start with a number convert to 0 and aren't counted. The count itself
        // is of no interest; together with DoNotOptimize it keeps the conversions from being
        // dropped.
        for (const std::string& field : fields)
            numbers += std::strtod(field.c_str(), nullptr) != 0;
    }
    benchmark::DoNotOptimize(numbers);
    // fields holds the parts of the last line read, so this checks that line alone.
    if (fields.empty() && !text.empty())
        state.SkipWithError("nothing split");
}

void ReadSequenceFile(benchmark::State& state)
{
    const std::string text = SequenceEntry();
    // One module serves the whole run. The size check in the loop would therefore also catch a
    // read that adds to the earlier list: the second pass would leave 20,000.
    CDataModule module;
    for (auto _ : state) {
        // The stream reads the string in place, and a new one per pass starts again at the first
        // byte.
        wxMemoryInputStream in(text.data(), text.size());
        module.ReadSequenceFile(in);
        if (CDataModuleTestPeer::m_output_sequences(module).size() != BENCH_SEQUENCES)
            state.SkipWithError("sequences lost");
    }
    // Bytes per second let this be set beside SplitSequenceEntry, which works through the same
    // text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void SplitSequenceEntry(benchmark::State& state)
{
    const std::string text = SequenceEntry();
    for (auto _ : state)
        SplitLines(text, ":;,", state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void LoadStimRespRecord(benchmark::State& state)
{
    const std::string text = StimRespRecord();
    // The record is reloaded into the same object in each pass, so 2,000 responses instead of
    // 1,000 would show that old ones were kept.
    CStimRespMeasurementSettings settings;
    for (auto _ : state) {
        wxMemoryInputStream in(text.data(), text.size());
        settings.LoadFile(in);
        if (settings.m_responses.size() != BENCH_STIMULI)
            state.SkipWithError("responses lost");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void SplitStimRespRecord(benchmark::State& state)
{
    const std::string text = StimRespRecord();
    // One control character, 0x1D, parts the fields here, where the sequence entry is split at
    // three separators.
    for (auto _ : state)
        SplitLines(text, "\x1D", state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// A unit that takes every output change.
class QuietUnit : public CDevice, public IStimulatorOutputs
{
public:
    QuietUnit() : CDevice(0) {}
    // Returning 0 at once keeps the unit's own work out of the time, which leaves the mailbox.
    int StartDacs(unsigned, bool, bool) override { return 0; }
    int StopDacs(unsigned) override { return 0; }
    int ChangeOutputSetting(const CSequenceMessage&) override { return 0; }
    int ChangeStimSettings(CMacroStimUpdateData&) override { return 0; }
};

CSequenceMessage DigitalChange(unsigned on, unsigned off)
{
    CSequenceMessage message;
    message.Reset();
    message.m_dout_on = on;
    // Bits in off are cleared in the keep mask: off = 0x1 gives 0xFFFFFFFE, off = 0 keeps every
    // bit.
    message.m_dout_keep = ~off;
    message.m_output_changed = true;
    return message;
}

// The mailbox part of one pass: arg 0 nothing pending, 1 one change, 2 two merged changes.
void MailboxPass(benchmark::State& state)
{
    CDataModule module;
    CAcquisitionModule& acquisition = CDataModuleTestPeer::m_acquisition_module(module);
    auto* unit = new QuietUnit;
    acquisition.m_devices.push_back(unit);
    acquisition.m_current_devices.push_back(unit);
    acquisition.m_master_device = unit;
    COnlineBlock block;
    const CSequenceMessage first = DigitalChange(0x2, 0);
    const CSequenceMessage second = DigitalChange(0x4, 0x1);
    const int changes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Queueing is inside the timing. With arg 2 both changes are queued before the single
        // apply, so they wait there together; arg 0 times the apply alone and is the base for the
        // other two.
        if (changes >= 1)
            module.QueueOutputChange(first);
        if (changes >= 2)
            module.QueueOutputChange(second);
        CDataModuleTestPeer::ApplyQueuedRequests(module, block, CDataModule::RECORD_LIVE | CDataModule::RECORD_SAVING);
    }
}

} // namespace

BENCHMARK(ReadSequenceFile)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitSequenceEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStimRespRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(SplitStimRespRecord)->Unit(benchmark::kMicrosecond);
// No unit is given, so times are in nanoseconds, the library's default.
BENCHMARK(MailboxPass)->Arg(0)->Arg(1)->Arg(2);
