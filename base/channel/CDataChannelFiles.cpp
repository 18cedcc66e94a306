// The buffer-file members of CDataChannel: recording into the file, whole-file writes
// and reading.
#include "CBufferFileStream.h"
#include "ZvoErrorCodes.h"
#include "CDataChannel.h"
#include "CIeeeExtendedRun.h"
#include "CProgressSink.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <vector>

namespace {

// A larger repeat count can only come from a damaged header: it would turn each value
// into millions of samples.
constexpr int32_t MAX_SAMPLES_PER_VALUE = 1 << 20;
constexpr size_t READ_CHUNK_VALUES = 8192;

// Assembled byte by byte, so the result does not depend on the byte order of the machine: 01 02 00
// 00 gives 513. The caller makes sure that four bytes are there.
uint32_t LittleEndianWord(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Reads up to size bytes, fewer only at the end of the file or on an error.
size_t ReadFully(wxInputStream& in, unsigned char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        // One Read may deliver less than asked for, so the loop goes on until the buffer is full
        // or a call brings nothing.
        in.Read(bytes + done, size - done);
        const size_t got = in.LastRead();
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

} // namespace

// The number is padded to at least three digits: index 7 gives CH007.dat, index 1000 gives
// CH1000.dat.
wxString CDataChannel::GetBufferFileName(const wxString& folder, int mapped_index)
{
    return folder + wxFILE_SEP_PATH + wxString::Format(wxT("CH%03d.dat"), mapped_index);
}

// ---- Recording.

int CDataChannel::SetOnlineBufferFilename(const wxString& folder)
{
    m_samples_per_value = 1;
    m_samples_since_save = 0;
    m_last_saved_raw = 0;
    // The previous recording's file is closed before the new one is opened, as both may have the
    // same name.
    CloseBufferFile();
    m_buffer_write_failed.store(false);
    wxLogNull quiet;
    auto file = std::make_unique<wxFileOutputStream>(GetBufferFileName(folder, m_channel_index));
    if (!file->IsOk())
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    // The stream works on the file object by reference, so the file moves into its member first
    // and has to outlive the stream.
    m_buffer_file = std::move(file);
    m_buffer_stream = std::make_unique<CBufferFileStream>(*m_buffer_file);
    m_buffer_stream->WriteHeader(1);
    return 0;
}

// Stores the value before calibration; reading applies the slope and offset in force then. The two
// bookkeeping fields move on even when no file is open.
void CDataChannel::SaveRawToBufferFile(float raw)
{
    if (m_buffer_stream)
        m_buffer_stream->WriteDouble(raw);
    m_samples_since_save = 0;
    m_last_saved_raw = raw;
}

void CDataChannel::FlushBufferFile()
{
    // The flag is only raised here and stays up through later successful flushes, until
    // SetOnlineBufferFilename lowers it for the next recording.
    if (m_buffer_stream && !m_buffer_stream->Flush())
        m_buffer_write_failed.store(true, std::memory_order_release);
}

// ---- Whole-file writes.

// Writes values first ... end - 1 as raw values into a new file: 0, or 15 when the file
// cannot be created, written or closed.
int CDataChannel::WriteWholeFile(const wxString& folder, const std::deque<float>& values, size_t first, size_t end)
{
    wxLogNull quiet;
    wxFileOutputStream file(GetBufferFileName(folder, m_channel_index));
    if (!file.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    // The store holds repeated values already expanded, so each sample is written as a value of
    // its own, whatever count an earlier read had set.
    m_samples_per_value = 1;
    bool written;
    {
        // The inner block ends the stream's life before the file beneath it is closed.
        CBufferFileStream out(file);
        out.WriteHeader(1);
        const double offset = m_offset;
        const double slope = m_slope;
        // Undoes the calibration: with slope 2 and offset 1, a stored 7 is written as 3. This
        // needs a slope other than 0 and first <= end <= values.size().
        out.WriteValues(values.begin() + static_cast<long>(first), values.begin() + static_cast<long>(end),
                        [offset, slope](float v) { return (static_cast<double>(v) - offset) / slope; });
        written = out.Flush();
    }
    // Close stands first in the condition so that it runs even after a failed write.
    if (!file.Close() || !written)
        return ERROR_OPENING_FOR_WRITING;
    return 0;
}

int CDataChannel::SaveChannelData(const wxString& folder, bool only_if_missing)
{
    if (m_recording)
        return ERROR_RECORDING_NOT_STOPPED;
    if (only_if_missing && wxFileName::FileExists(GetBufferFileName(folder, m_channel_index)))
        return 0;
    return WriteWholeFile(folder, m_samples, 0, m_samples.size());
}

int CDataChannel::CropData(long first, long end, const wxString& folder)
{
    if (m_recording)
        return ERROR_RECORDING_NOT_STOPPED;
    const long count = static_cast<long>(m_samples.size());
    // end is limited first and first then against it, so the range can't be inverted: with 100
    // samples, 80 ... 50 becomes the empty 50 ... 50, and -5 ... 200 becomes 0 ... 100.
    end = std::clamp(end, 0L, count);
    first = std::clamp(first, 0L, end);
    const int result = WriteWholeFile(folder, m_samples, static_cast<size_t>(first), static_cast<size_t>(end));
    if (result != 0)
        return result;
    // The store is cut only once the file is complete, so a failed write loses no samples in
    // memory.
    CropV2Data(first, end);
    return 0;
}

int CDataChannel::DownSample(int f, const wxString& folder)
{
    if (m_recording)
        return ERROR_RECORDING_NOT_STOPPED;
    if (f < 1)
        return ERROR_INVALID_POINTS;
    std::deque<float> reduced;
    // Ten samples with f = 4 give two groups, and the last two samples are dropped. An f above the
    // sample count leaves an empty store.
    const size_t groups = m_samples.size() / static_cast<size_t>(f);
    auto sample = m_samples.cbegin();
    for (size_t g = 0; g < groups; ++g) {
        double sum = 0;
        for (int i = 0; i < f; ++i, ++sample)
            sum += *sample;
        reduced.push_back(static_cast<float>(sum / f));
    }
    const int result = WriteWholeFile(folder, reduced, 0, reduced.size());
    if (result != 0)
        return result;
    m_samples.swap(reduced);
    PublishCount();
    return 0;
}

// ---- Reading.

void CDataChannel::AppendStoredValues(const unsigned char* values, size_t count, int copies)
{
    // Decoding in batches keeps the stack buffer at a fixed size however many values come in.
    constexpr size_t BATCH = 4096;
    float decoded[BATCH];
    for (size_t first = 0; first < count; first += BATCH) {
        const size_t n = std::min(BATCH, count - first);
        CIeeeExtendedRun::DecodeScaled(values + first * CBufferFileStream::VALUE_BYTES, n, m_slope, m_offset, decoded);
        if (copies == 1) {
            m_samples.insert(m_samples.end(), decoded, decoded + n);
        } else {
            // Copies of one value stay together: a, b with three copies become a a a b b b.
            for (size_t v = 0; v < n; ++v)
                m_samples.insert(m_samples.end(), static_cast<size_t>(copies), decoded[v]);
        }
    }
}

// Input shorter than the header adds no samples and still returns 0. The new count is published by
// this method, as AppendStoredValues leaves it alone.
int CDataChannel::ReadChannelData(const unsigned char* bytes, size_t size)
{
    if (m_recording)
        return ERROR_RECORDING_NOT_STOPPED;
    m_samples_per_value = 1;
    const int32_t repeat = size >= 4 ? static_cast<int32_t>(LittleEndianWord(bytes)) : 1;
    // Tested before anything is appended, which keeps the store unchanged on a damaged header. A
    // count of 0 or below passes and is read as one copy.
    if (repeat > MAX_SAMPLES_PER_VALUE)
        return ERROR_OPENING_FOR_READING;
    m_samples_per_value = repeat;
    // A value cut short at the end is not stored.
    if (size >= CBufferFileStream::HEADER_BYTES)
        AppendStoredValues(bytes + CBufferFileStream::HEADER_BYTES,
                           (size - CBufferFileStream::HEADER_BYTES) / CBufferFileStream::VALUE_BYTES,
                           repeat < 2 ? 1 : repeat);
    PublishCount();
    return 0;
}

int CDataChannel::ReadChannelDataFromFolder(const wxString& folder, int64_t& count, CProgressSink* sink)
{
    count = 0;
    if (m_recording)
        return ERROR_RECORDING_NOT_STOPPED;
    m_samples_per_value = 1;
    wxLogNull quiet;
    wxFileInputStream file(GetBufferFileName(folder, m_channel_index));
    if (!file.IsOk())
        return ERROR_OPENING_FOR_READING;
    unsigned char header[CBufferFileStream::HEADER_BYTES];
    const size_t header_read = ReadFully(file, header, sizeof header);
    const int32_t repeat = header_read >= 4 ? static_cast<int32_t>(LittleEndianWord(header)) : 1;
    if (repeat > MAX_SAMPLES_PER_VALUE)
        return ERROR_OPENING_FOR_READING;
    m_samples_per_value = repeat;
    // The progress step: the number of stored values over 100 for a well-formed file.
    const wxFileOffset size = file.GetLength();
    // For 40120 bytes: 4012 - 12 = 4000, / 4 = 1000, / 25 = 40. Small files give 0, and the sink
    // is then called for each value.
    const int64_t step = size > 0 ? ((static_cast<int64_t>(size) / 10 - 12) / 4) / 25 : 0;
    const int copies = repeat < 2 ? 1 : repeat;

    std::vector<unsigned char> chunk(READ_CHUNK_VALUES * CBufferFileStream::VALUE_BYTES);
    size_t kept = 0; // bytes of a value begun in the last chunk
    int64_t since_progress = 0;
    int progress = 0;
    while (header_read == sizeof header) {
        const size_t wanted = chunk.size() - kept;
        const size_t got = ReadFully(file, chunk.data() + kept, wanted);
        const size_t bytes = kept + got;
        const size_t values = bytes / CBufferFileStream::VALUE_BYTES;
        // Values go in one at a time only when a sink listens and each stands for one sample;
        // otherwise the block below takes the whole chunk without calling the sink.
        for (size_t v = 0; sink && copies == 1 && v < values; ++v) {
            const double raw = CIeeeExtended::Decode(chunk.data() + v * CBufferFileStream::VALUE_BYTES);
            m_samples.push_back(static_cast<float>(raw * m_slope + m_offset));
            if (since_progress >= step) {
                sink->Step(++progress);
                since_progress = 0;
            } else {
                ++since_progress;
            }
        }
        if (!sink || copies != 1)
            AppendStoredValues(chunk.data(), values, copies);
        // A full chunk holds a whole number of values, so bytes are left over only after the short
        // read that ends the loop.
        kept = bytes - values * CBufferFileStream::VALUE_BYTES;
        std::copy(chunk.begin() + static_cast<long>(values * CBufferFileStream::VALUE_BYTES),
                  chunk.begin() + static_cast<long>(bytes), chunk.begin());
        // A short read is the end of the file; a value cut short there is not stored.
        if (got < wanted)
            break;
    }
    PublishCount();
    // Includes the samples that were in the store before this read.
    count = static_cast<int64_t>(m_samples.size());
    return 0;
}
