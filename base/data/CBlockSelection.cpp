// CBlock: the block's share of a selection saved as a data file of its own.
#include "CBlock.h"
#include "ZvoErrorCodes.h"

#include "CBufferFileStream.h"
#include "CSampleIndex.h"
#include "CTextDataReader.h"
#include "CZipEntryOutput.h"
#include "PlurimondDefines.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr size_t SELECTION_COPY_BYTES = 1 << 20;

// Little-endian 32-bit word k of a channel file header.
uint32_t SelectionHeaderWord(const unsigned char* header, size_t k)
{
    const unsigned char* b = header + 4 * k;
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

// The start moved later by offset seconds: whole seconds, then the whole milliseconds left.
wxDateTime SelectionStartTime(const wxDateTime& start, double offset)
{
    if (!start.IsValid())
        return start;
    const double seconds = std::trunc(offset);
    const int64_t ms = CSampleIndex::Truncated(seconds) * 1000 + CSampleIndex::Truncated((offset - seconds) * 1000.0);
    return start + wxTimeSpan::Milliseconds(ms);
}

bool WriteAllToZip(wxZipOutputStream& zip, const char* bytes, size_t length)
{
    return length == 0 || zip.Write(bytes, length).LastWrite() == length;
}

} // namespace

int CBlock::WriteSelectionToZippedFile(wxZipOutputStream& zip, wxString folder_prefix, double& start_offset,
                                       double& length, unsigned int& checksum_sum)
{
    const int64_t points = std::max<int64_t>(m_acq_settings.m_num_points, 0);
    const double speed = m_acq_settings.m_speed > 0 ? m_acq_settings.m_speed : 1.0;
    const double offset = std::max(start_offset, 0.0);
    const int64_t first = std::clamp<int64_t>(CSampleIndex::Truncated(offset * speed), 0, points);
    const double to_end = static_cast<double>(points) / speed - offset;
    const int64_t count = length < to_end
                              ? std::clamp<int64_t>(CSampleIndex::Truncated(length * speed), 0, points - first)
                              : points - first;
    length -= to_end;
    start_offset = 0;

    const wxString prefix = folder_prefix + wxT("/");
    {
        // The share's own count and start; the block keeps its own.
        CAcquisitionSettings share = m_acq_settings;
        share.m_num_points = count;
        share.m_start_time = SelectionStartTime(m_acq_settings.m_start_time, offset);
        CZipEntryOutput settings(zip);
        if (!settings.Open(prefix + BLK_SETTING_FILE))
            return ERROR_OPENING_FOR_WRITING;
        share.WriteFile(zip, -1, -1, -1);
        if (!settings.Close(checksum_sum))
            return ERROR_OPENING_FOR_WRITING;
    }
    const int marks = WriteMarksEntry(zip, prefix, checksum_sum, first);
    if (marks != 0 || m_block_folder.empty())
        return marks;
    // The channel files hold the samples as they are now (a down-sample rewrites them);
    // a text data file counts only in a folder without them.
    const wxArrayString channels = ChannelFileNames();
    if (channels.empty())
        return wxFileExists(FileIn(DATA_FILE)) ? WriteSelectedTextData(zip, prefix, first, count, checksum_sum) : 0;
    for (const wxString& name : channels) {
        const int written = WriteSelectedChannelFile(zip, prefix, name, first, count, checksum_sum);
        if (written != 0)
            return written;
    }
    return 0;
}

// The header as it stands, then the values of samples first ... first + count - 1; a value
// that stands for several samples is kept when it covers one of them.
int CBlock::WriteSelectedChannelFile(wxZipOutputStream& zip, const wxString& prefix, const wxString& name,
                                     int64_t first, int64_t count, unsigned int& sum)
{
    wxLogNull quiet;
    wxFFile file(FileIn(name), wxT("rb"));
    unsigned char header[CBufferFileStream::HEADER_BYTES];
    if (!file.IsOpened() || file.Read(header, sizeof(header)) != sizeof(header))
        return ERROR_OPENING_FOR_READING;
    const int64_t per_value = std::max<int64_t>(SelectionHeaderWord(header, 0), 1);
    const int64_t first_value = first / per_value;
    const int64_t end_value = count > 0 ? (first + count - 1) / per_value + 1 : first_value;
    const wxFileOffset from =
        static_cast<wxFileOffset>(CBufferFileStream::HEADER_BYTES + first_value * CBufferFileStream::VALUE_BYTES);
    if (!file.Seek(from))
        return ERROR_OPENING_FOR_READING;
    CZipEntryOutput entry(zip);
    if (!entry.Open(prefix + name))
        return ERROR_OPENING_FOR_WRITING;
    bool written = WriteAllToZip(zip, reinterpret_cast<const char*>(header), sizeof(header));
    // A file shorter than the block's count gives what it holds, as the whole-block writer does.
    uint64_t left = static_cast<uint64_t>(end_value - first_value) * CBufferFileStream::VALUE_BYTES;
    std::string buffer(static_cast<size_t>(std::min<uint64_t>(left, SELECTION_COPY_BYTES)), '\0');
    while (written && left > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
        const size_t got = file.Read(&buffer[0], want);
        if (got == 0)
            break;
        written = WriteAllToZip(zip, buffer.data(), got);
        left -= got;
    }
    const bool read_failed = file.Error();
    if (!entry.Close(sum) || !written)
        return ERROR_OPENING_FOR_WRITING;
    return read_failed ? ERROR_OPENING_FOR_READING : 0;
}

// The header lines up to the one holding "END_HEADER", the point count line stating the
// share's count, then rows first ... first + count - 1.
int CBlock::WriteSelectedTextData(wxZipOutputStream& zip, const wxString& prefix, int64_t first, int64_t count,
                                  unsigned int& sum)
{
    CZipEntryOutput entry(zip);
    if (!entry.Open(prefix + DATA_FILE))
        return ERROR_OPENING_FOR_WRITING;
    CTextDataReader in(FileIn(DATA_FILE));
    if (!in.IsOk()) {
        entry.Close(sum);
        return ERROR_OPENING_FOR_READING;
    }
    std::string out;
    bool written = true;
    const auto flush = [&zip, &out, &written](bool always) {
        if (always || out.size() >= SELECTION_COPY_BYTES) {
            written = written && WriteAllToZip(zip, out.data(), out.size());
            out.clear();
        }
    };
    const char* line = nullptr;
    size_t line_length = 0;
    bool count_replaced = false;
    while (in.NextLine(line, line_length)) {
        const std::string text(line, line_length);
        if (!count_replaced && text.find("NUM_CH_POINTS") != std::string::npos) {
            out += "NUM_CH_POINTS  " + std::to_string(count) + "\n";
            count_replaced = true;
        } else {
            out.append(text).push_back('\n');
        }
        if (text.find("END_HEADER") != std::string::npos)
            break;
    }
    for (int64_t row = 0; row < first + count && in.NextLine(line, line_length); ++row) {
        if (row >= first) {
            out.append(line, line_length).push_back('\n');
            flush(false);
        }
    }
    flush(true);
    const bool read_failed = in.ReadFailed();
    if (!entry.Close(sum) || !written)
        return ERROR_OPENING_FOR_WRITING;
    return read_failed ? ERROR_OPENING_FOR_READING : 0;
}
