// The add-on's file copy and zip extraction beside plain loops: CopyFile of 64 MiB against
// a read/write loop with a 64 KiB buffer, and UnzipTo of a 64 MiB archive of 500 deflated
// entries against a wxZipInputStream loop that writes the same files through 64 KiB. MB/s
// as bytes_per_second.
#include "ArchiveUtilities.h"
#include "FileUtilities.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// 64 MiB is 67,108,864 bytes. All four benchmarks multiply this one figure by their iterations, so
// their bytes_per_second can be compared directly.
const size_t FILE_BYTES = 64u << 20;
const int ENTRIES = 500;
const size_t PLAIN_CHUNK = 64u << 10;

// The process id keeps two runs at the same time apart. One name gives the same path throughout a
// process, which main relies on to remove the fixtures at the end.
wxString Scratch(const char* name)
{
    return wxFileName::GetTempDir() + wxString::Format("/zvobench_files_%ld_", wxGetProcessId()) + name;
}

// Bytes that deflate about two to one, as recorded signals do.
std::string Payload(size_t size, unsigned seed)
{
    // The fixed seed gives the same bytes on every run, so results from different runs compare
    // like with like.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    // Four bytes in every seven are letters from a to m and the other three are random: k = 3
    // gives 'd', k = 4 a random byte, k = 7 gives 'h'.
    for (size_t k = 0; k < size; ++k)
        bytes[k] = static_cast<char>((k % 7 < 4) ? 'a' + k % 13 : random() & 0xFF);
    return bytes;
}

const wxString& SourceFile()
{
    // The file is written on the first call only; later calls just return the path, so calling
    // this inside a timed loop costs next to nothing.
    static const wxString path = [] {
        const wxString file = Scratch("source.bin");
        const std::string bytes = Payload(FILE_BYTES, 1);
        FILE* out = fopen(file.fn_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), out);
        fclose(out);
        return file;
    }();
    return path;
}

const wxString& Archive()
{
    // The zip stream is declared after the file stream and so is destroyed first: it writes the
    // archive's central directory while the file is still open. Both are closed before any caller
    // gets the path.
    static const wxString path = [] {
        const wxString file = Scratch("archive.zip");
        wxFFileOutputStream out(file);
        wxZipOutputStream zip(out);
        // Integer division gives 134,217 bytes per entry, 67,108,500 in all, 364 fewer than
        // FILE_BYTES.
        const size_t each = FILE_BYTES / ENTRIES;
        for (int k = 0; k < ENTRIES; ++k) {
            // Fifty entries share a folder, run00 to run09: k = 137 becomes run02/entry137.bin.
            zip.PutNextEntry(wxString::Format("run%02d/entry%03d.bin", k / 50, k));
            const std::string bytes = Payload(each, static_cast<unsigned>(k));
            zip.Write(bytes.data(), bytes.size());
        }
        return file;
    }();
    return path;
}

void BM_CopyFile(benchmark::State& state)
{
    const wxString target = Scratch("copy.bin");
    for (auto _ : state)
        if (!FileUtilities::CopyFile(SourceFile(), target, 3))
            state.SkipWithError("the copy failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_BYTES));
    wxRemoveFile(target);
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);

void BM_PlainCopyLoop(benchmark::State& state)
{
    const wxString target = Scratch("plain.bin");
    std::vector<char> buffer(PLAIN_CHUNK);
    for (auto _ : state) {
        FILE* in = fopen(SourceFile().fn_str(), "rb");
        FILE* out = fopen(target.fn_str(), "wb");
        // 64 MiB takes 1024 full reads, and the next one returns 0 and ends the loop. Writing got
        // bytes, not the buffer's size, keeps a short read correct.
        for (size_t got; (got = fread(buffer.data(), 1, buffer.size(), in)) > 0;)
            fwrite(buffer.data(), 1, got, out);
        fclose(in);
        // Closing inside the loop puts the flush of the stdio buffer into the measured time.
        fclose(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_BYTES));
    wxRemoveFile(target);
}
BENCHMARK(BM_PlainCopyLoop)->Unit(benchmark::kMillisecond);

void BM_UnzipTo(benchmark::State& state)
{
    const wxString folder = Scratch("unzipped");
    for (auto _ : state) {
        if (!ArchiveUtilities::UnzipTo(Archive(), folder, nullptr))
            state.SkipWithError("the extraction failed");
        // Deleting the tree is not timed, yet it must happen in each iteration so that the next
        // extraction starts without the earlier files.
        state.PauseTiming();
        FileUtilities::RemoveDirRecursively(folder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_BYTES));
}
BENCHMARK(BM_UnzipTo)->Unit(benchmark::kMillisecond);

void BM_PlainZipLoop(benchmark::State& state)
{
    const wxString folder = Scratch("plainzip");
    std::vector<char> buffer(PLAIN_CHUNK);
    for (auto _ : state) {
        wxFFileInputStream file(Archive());
        wxZipInputStream zip(file);
        // GetNextEntry hands over a new entry that the caller owns, and null after the last one;
        // reset frees the previous entry.
        for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
            const wxString target = folder + "/" + entry->GetInternalName();
            // fopen creates no folders, so the parents are made first; with wxPATH_MKDIR_FULL a
            // folder that already exists is no error.
            wxFileName::Mkdir(wxFileName(target).GetPath(), 0777, wxPATH_MKDIR_FULL);
            FILE* out = fopen(target.fn_str(), "wb");
            // Eof here means the end of the current entry, not of the archive. LastRead gives the
            // bytes actually read.
            while (!zip.Eof()) {
                zip.Read(buffer.data(), buffer.size());
                fwrite(buffer.data(), 1, zip.LastRead(), out);
            }
            fclose(out);
        }
        state.PauseTiming();
        FileUtilities::RemoveDirRecursively(folder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_BYTES));
}
BENCHMARK(BM_PlainZipLoop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Starts wxWidgets without an application object and shuts it down when main returns, after
    // the last wx call below.
    wxInitializer toolkit;
    benchmark::Initialize(&argc, argv);
    // The fixtures are made before any timing starts.
    SourceFile();
    Archive();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxRemoveFile(Scratch("source.bin"));
    wxRemoveFile(Scratch("archive.zip"));
    return 0;
}
