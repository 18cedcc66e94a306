// The playback-file device: reading one hour of 1000 samples per second on four channels
// from its archive entry, against inflating the entry and a plain strtod loop over its
// words; and handing rows over to sixteen channels, against a plain loop that clocks the same
// samples into the same channels.
#include "CZvoFileDevice.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures the playback-file device on text recordings that are generated and zipped in memory, so
// no disk access enters the times. The load pair shares one cached four-channel archive: the
// device parses it in one benchmark, a bare inflate and strtod loop in the other. The read pair
// starts from identically prepared sixteen-channel devices, one going through ReadData and the
// other clocking the stored samples straight into the channels. Comparing the two members of a
// pair shows what the device adds to the unavoidable work.
constexpr int LOAD_CHANNELS = 4;
constexpr int LOAD_ROWS = 3600 * 1000;
constexpr int READ_CHANNELS = 16;
constexpr int READ_ROWS = 20000;
// One read takes 1000 of the 20000 rows, so the stored samples last for 20 reads before they start
// again.
constexpr int READ_FRAMES = 1000;

std::string EntryText(int channels, int rows)
{
    std::string text = "SPEED 1000\nNUM_CHANNELS " + std::to_string(channels) + "\nCH_OPTIONS";
    for (int c = 0; c < channels; ++c)
        text += " Ch" + std::to_string(c + 1);
    text += "\nEND_HEADER\n";
    // Nine bytes is the longest word with its separator, as in "-10.0000 ", so the appends below
    // do not reallocate the text.
    text.reserve(text.size() + static_cast<size_t>(rows) * static_cast<size_t>(channels) * 9);
    char word[32];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < channels; ++c) {
            // Four decimals, as a recorder's millivolts are written.
            const int value = (r * 37 + c * 1009) % 20001 - 10000;
            std::snprintf(word, sizeof word, c + 1 < channels ? "%.4f " : "%.4f\n", value / 1000.0);
            text += word;
        }
    }
    return text;
}

std::string Archive(const std::string& text)
{
    wxMemoryOutputStream bytes;
    {
        wxZipOutputStream zip(bytes, -1, wxConvUTF8);
        zip.PutNextEntry(wxT("playback.txt"));
        zip.Write(text.data(), text.size());
        zip.CloseEntry();
        // Close writes the zip's central directory, so the size and the bytes may be taken from
        // the memory stream only after it.
        zip.Close();
    }
    std::string archive(bytes.GetSize(), '\0');
    bytes.CopyTo(&archive[0], archive.size());
    return archive;
}

const std::string& HourArchive()
{
    // Built on the first call and kept; both callers fetch it before their timed loops, so
    // generating and compressing are not measured.
    static const std::string archive = Archive(EntryText(LOAD_CHANNELS, LOAD_ROWS));
    return archive;
}

// The entry of the archive, opened.
struct OpenEntry
{
    // The memory stream reads the caller's bytes without copying them, so the archive string must
    // outlive this object.
    explicit OpenEntry(const std::string& archive) : in(archive.data(), archive.size()), zip(in)
    {
        entry.reset(zip.GetNextEntry());
        name = entry ? entry->GetName() : wxString();
    }
    // The declaration order matters: zip reads through in, so in has to be constructed first and
    // destroyed last.
    wxMemoryInputStream in;
    wxZipInputStream zip;
    std::unique_ptr<wxZipEntry> entry;
    wxString name;
};

void LoadTheHour(benchmark::State& state)
{
    const std::string& archive = HourArchive();
    for (auto _ : state) {
        // A new device per iteration makes each load start from an empty one; its construction and
        // destruction are timed too.
        CZvoFileDevice device;
        OpenEntry open(archive);
        if (device.LoadFilePiece(open.zip, open.name) != 0)
            state.SkipWithError("the entry did not load");
        benchmark::DoNotOptimize(device.m_samples.data());
        state.counters["rows"] = static_cast<double>(device.m_samples.size() / LOAD_CHANNELS);
    }
}

// What any reader of the entry must do: inflate it and convert its words.
void PlainInflateAndStrtod(benchmark::State& state)
{
    const std::string& archive = HourArchive();
    for (auto _ : state) {
        OpenEntry open(archive);
        std::string text;
        char chunk[1 << 16];
        while (!open.zip.Eof()) {
            open.zip.Read(chunk, sizeof chunk);
            const size_t got = open.zip.LastRead();
            // A read that delivers nothing ends the loop even if the stream has not reported its
            // end.
            if (got == 0)
                break;
            text.append(chunk, got);
        }
        std::vector<float> samples;
        // The 11 skips "END_HEADER\n" itself: ten letters and the newline.
        const char* at = text.c_str() + text.find("END_HEADER\n") + 11;
        char* end = nullptr;
        for (;;) {
            const double value = std::strtod(at, &end);
            // strtod skips spaces and newlines alike, so row ends need no handling; at the
            // terminating null it converts nothing and leaves end at the start, which stops the
            // loop.
            if (end == at)
                break;
            samples.push_back(static_cast<float>(value));
            at = end;
        }
        benchmark::DoNotOptimize(samples.data());
        state.counters["rows"] = static_cast<double>(samples.size() / LOAD_CHANNELS);
    }
}

std::unique_ptr<CZvoFileDevice> SixteenChannels()
{
    auto device = std::make_unique<CZvoFileDevice>();
    const std::string archive = Archive(EntryText(READ_CHANNELS, READ_ROWS));
    OpenEntry open(archive);
    device->LoadFilePiece(open.zip, open.name);
    for (CAnalogInChannel& channel : device->m_analog_channels)
        device->m_used_analog_channels.push_back(&channel);
    device->m_num_channels_used = READ_CHANNELS;
    device->m_oversampling = 1;
    device->m_running = true;
    return device;
}

void ReadDataSixteenChannels(benchmark::State& state)
{
    std::unique_ptr<CZvoFileDevice> device = SixteenChannels();
    std::vector<float> values(static_cast<size_t>(READ_FRAMES * READ_CHANNELS));
    long trigger = 0;
    std::atomic<int> keep_waiting{1};
    wxString text;
    for (auto _ : state) {
        // The released count grows by the 1000 frames that the buffer of 16000 values can take,
        // keeping it in step with the reads.
        device->m_frames_released += READ_FRAMES;
        int frames = 0;
        device->ReadData(values.data(), static_cast<int>(values.size()), frames, trigger, keep_waiting, text);
        benchmark::DoNotOptimize(values.data());
    }
    // Items are frames, not values; multiply the rate by 16 for values per second.
    state.SetItemsProcessed(state.iterations() * READ_FRAMES);
}

// The same samples clocked into the same channels and read out, without the device.
void PlainClockingSixteenChannels(benchmark::State& state)
{
    std::unique_ptr<CZvoFileDevice> device = SixteenChannels();
    const std::vector<float>& samples = device->m_samples;
    std::vector<float> values(static_cast<size_t>(READ_FRAMES * READ_CHANNELS));
    size_t at = 0;
    for (auto _ : state) {
        float* out = values.data();
        for (int frame = 0; frame < READ_FRAMES; ++frame) {
            // The position carries over between iterations and returns to the first row after
            // 320000 samples, so a frame never straddles the end.
            if (at + READ_CHANNELS > samples.size())
                at = 0;
            for (int c = 0; c < READ_CHANNELS; ++c)
                device->m_analog_channels[static_cast<size_t>(c)].ClockDataIn(samples[at + static_cast<size_t>(c)]);
            // The outputs are read only after the whole frame is clocked in, giving values
            // interleaved by channel.
            for (int c = 0; c < READ_CHANNELS; ++c)
                *out++ = static_cast<float>(device->m_analog_channels[static_cast<size_t>(c)].GetCurrentValue());
            at += READ_CHANNELS;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * READ_FRAMES);
}

} // namespace

BENCHMARK(LoadTheHour)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainInflateAndStrtod)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDataSixteenChannels)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainClockingSixteenChannels)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
