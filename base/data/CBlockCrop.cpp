// CBlock: cutting a block to a span and lowering its sampling speed, in memory and in its
// working folder together with the settings and marks files.
#include "CBlock.h"
#include "ZvoErrorCodes.h"
#include "CSampleIndex.h"
#include "CTextDataReader.h"
#include "CProgressSink.h"
#include "PlurimondDefines.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <string>

namespace {

const wxString TEMP_DATA_FILE = wxT("temp_data.txt");
// Down-sampled buffer files wait here until every channel has been written, so that the
// block's own files stay whole when one of them fails.
const wxString DOWNSAMPLE_FOLDER = wxT("temp_downsample");

enum CropType
{
    DELETE_BEFORE = 2,
    DELETE_AFTER = 3,
    KEEP_SPAN = 4
};

// Rows of text gathered into large writes.
class ChunkedWriter
{
public:
    explicit ChunkedWriter(wxFileOutputStream& file) : m_file(file) { m_buffer.reserve(CHUNK + 4096); }
    void Append(const char* text, size_t length)
    {
        m_buffer.append(text, length);
        if (m_buffer.size() >= CHUNK)
            Flush();
    }
    void Append(char c)
    {
        m_buffer.push_back(c);
        if (m_buffer.size() >= CHUNK)
            Flush();
    }
    void AppendNumber(double value)
    {
        char text[wxCLocaleTextOutputStream::MAX_DOUBLE_TEXT];
        Append(text, wxCLocaleTextOutputStream::FormatDouble(value, text));
    }
    // True when everything reached the file and it closed.
    bool Finish()
    {
        Flush();
        const bool written = !m_failed && m_file.GetLastError() == wxSTREAM_NO_ERROR;
        return m_file.Close() && written;
    }

private:
    static constexpr size_t CHUNK = 1 << 20;
    // A short write (a full disk, a size limit) is a failure too.
    void Flush()
    {
        if (!m_buffer.empty() && !m_failed &&
            m_file.Write(m_buffer.data(), m_buffer.size()).LastWrite() != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
    }
    wxFileOutputStream& m_file;
    std::string m_buffer;
    bool m_failed = false;
};

} // namespace

// ---- Crop.

int CBlock::CropData(CProgressSink* sink, int type, double t1, double t2, const wxString& suffix)
{
    if (IsBeingRecorded())
        return ERROR_RECORDING_NOT_STOPPED;
    CProgressSink::Or(sink).Message(_("Calculating Data to be deleted"));
    CProgressSink::Or(sink).Step(0);
    if (type != DELETE_BEFORE && type != DELETE_AFTER && type != KEEP_SPAN)
        return 0;
    // A block without a working folder has no place on disk to cut.
    if (m_block_folder.empty())
        return ERROR_CREATING_ONLINE_FOLDER;
    const wxString old_folder = m_block_folder;
    const wxString folder = old_folder + suffix;
    {
        wxLogNull quiet;
        if (!wxDirExists(folder) && !wxMkdir(folder, 0777))
            return ERROR_CREATING_ONLINE_FOLDER;
    }

    // The kept span first ... end - 1, inside the block whatever the times.
    const int64_t points = m_acq_settings.m_num_points;
    const double speed = m_acq_settings.m_speed;
    const int64_t block_end = std::max<int64_t>(points, 0);
    int64_t end = type == DELETE_BEFORE ? block_end : CSampleIndex::Truncated((t1 + t2) * speed);
    end = std::clamp<int64_t>(end, 0, block_end);
    const int64_t first = std::clamp<int64_t>(type == DELETE_AFTER ? 0 : CSampleIndex::Truncated(t1 * speed), 0, end);

    // What the block holds now comes back when its samples cannot be cut.
    const wxDateTime old_start = m_acq_settings.m_start_time;
    std::vector<CMark> old_marks;
    m_acq_settings.m_num_points = end - first;
    if (m_acq_settings.m_start_time.IsValid())
        m_acq_settings.m_start_time +=
            wxTimeSpan::Milliseconds(CSampleIndex::Truncated(static_cast<double>(first) / speed * 1000.0));
    int result = WriteSettingsFile(folder) == 0 ? 0 : ERROR_OPENING_FOR_WRITING;
    CProgressSink::Or(sink).Step(5);
    {
        std::lock_guard<std::mutex> lock(m_marks_mutex);
        old_marks = m_marks;
        std::vector<CMark> read;
        if (WriteMarksFile(folder, first, 1) == 0 && ReadMarksFile(folder, read)) {
            m_marks.swap(read);
            SortMarks();
        } else {
            result = ERROR_OPENING_FOR_WRITING;
            CutMarks(first);
        }
    }
    CProgressSink::Or(sink).Message(_("Saving Cropped Data"));
    CProgressSink::Or(sink).Step(10);

    const int cut = wxFileExists(FileIn(old_folder, DATA_FILE)) ? CropTextData(folder, first, end, sink)
                                                                : CropChannels(folder, first, end);
    if (cut != 0) {
        m_acq_settings.m_num_points = points;
        m_acq_settings.m_start_time = old_start;
        std::lock_guard<std::mutex> lock(m_marks_mutex);
        m_marks.swap(old_marks);
        return cut;
    }
    m_block_folder = folder;
    if (result == 0) {
        CProgressSink::Or(sink).Message(_("Loading Cropped Data"));
        CProgressSink::Or(sink).Step(90);
    }
    return result;
}

// The marks of the kept span, counted from its first sample. The caller holds the mark
// mutex.
void CBlock::CutMarks(int64_t first)
{
    m_marks.erase(std::remove_if(m_marks.begin(), m_marks.end(),
                                 [first](const CMark& mark) { return mark.m_sample_index < first; }),
                  m_marks.end());
    for (CMark& mark : m_marks)
        mark.m_sample_index -= first;
}

// Rows first ... end - 1 of the old folder's text data file, under the block's header, into
// folder; the samples are cut once the new file is whole.
int CBlock::CropTextData(const wxString& folder, int64_t first, int64_t end, CProgressSink* sink)
{
    CTextDataReader in(FileIn(DATA_FILE));
    if (!in.IsOk())
        return ERROR_OPENING_FOR_READING;
    // Cut in place (no suffix), the rows go to a file of their own first: the old file is
    // still being read.
    const bool in_place = folder == m_block_folder;
    const wxString path = FileIn(folder, in_place ? TEMP_DATA_FILE : DATA_FILE);
    wxLogNull quiet;
    {
        wxFileOutputStream file(path);
        if (!file.IsOk())
            return ERROR_OPENING_FOR_WRITING;
        bool written = m_acq_settings.WriteAcquisitionHeader(file) == 0;
        ChunkedWriter out(file);
        in.SkipHeader();
        const char* line = nullptr;
        size_t length = 0;
        int progress = 10;
        for (int64_t row = 0; row < end && in.NextLine(line, length); ++row) {
            if (sink) {
                progress = progress > 88 ? 1 : progress + 11;
                sink->Step(progress);
            }
            if (row >= first) {
                out.Append(line, length);
                out.Append('\n');
            }
        }
        written = out.Finish() && written;
        if (written && in.ReadFailed())
            written = false;
        if (!written) {
            wxRemoveFile(path);
            return in.ReadFailed() ? ERROR_OPENING_FOR_READING : ERROR_OPENING_FOR_WRITING;
        }
    }
    if (in_place && !wxRenameFile(path, FileIn(folder, DATA_FILE), true)) {
        wxRemoveFile(path);
        return ERROR_OPENING_FOR_WRITING;
    }
    for (CDataChannel* channel : m_all_channels)
        channel->CropV2Data(first, end);
    return 0;
}

std::vector<uint64_t> CBlock::ChannelSizes() const
{
    std::vector<uint64_t> sizes;
    for (const CDataChannel* channel : m_all_channels)
        sizes.push_back(channel->GetNumPointsInChannel());
    return sizes;
}

// Loads the first count raw channels again from their buffer files in folder, each only
// when its file gives back all the samples it held; false when one could not be.
bool CBlock::ReloadChannels(size_t count, const wxString& folder, const std::vector<uint64_t>& sizes)
{
    bool all = true;
    for (size_t j = 0; j < count && j < m_all_channels.size(); ++j) {
        CDataChannel fresh(*m_all_channels[j]);
        fresh.ClearChannelData();
        int64_t read = 0;
        if (fresh.ReadChannelDataFromFolder(folder, read, nullptr) == 0 && static_cast<uint64_t>(read) == sizes[j])
            *m_all_channels[j] = fresh;
        else
            all = false;
    }
    return all;
}

// Each raw channel cuts its samples and writes its buffer file into folder. When one
// fails, the channels already cut are loaded again from the old folder, which still
// holds the block as it was.
int CBlock::CropChannels(const wxString& folder, int64_t first, int64_t end)
{
    const std::vector<uint64_t> sizes = ChannelSizes();
    for (size_t k = 0; k < m_all_channels.size(); ++k) {
        const int result = m_all_channels[k]->CropData(first, end, folder);
        if (result != 0) {
            ReloadChannels(k, m_block_folder, sizes);
            return result;
        }
    }
    return 0;
}

// ---- Down-sample.

int CBlock::DownSample(float new_speed, CProgressSink* sink)
{
    if (IsBeingRecorded())
        return ERROR_RECORDING_NOT_STOPPED;
    const double old_speed = m_acq_settings.m_speed;
    const int64_t old_points = m_acq_settings.m_num_points;
    // A factor of 1 leaves the samples as they are: nothing to do.
    const float ratio = static_cast<float>(old_speed) / new_speed;
    if (!(new_speed > 0) || !(ratio >= 2))
        return 0;
    if (m_block_folder.empty())
        return ERROR_OPENING_FOR_WRITING;
    const int64_t f = std::min<int64_t>(CSampleIndex::Truncated(ratio), INT_MAX);
    // The speed the samples really have afterwards, also when new_speed does not divide
    // the old one.
    m_acq_settings.m_speed = old_speed / static_cast<double>(f);
    m_acq_settings.m_num_points = old_points / f;

    std::unique_lock<std::mutex> lock(m_marks_mutex);
    std::vector<CMark> old_marks = m_marks;
    bool marks_written = false;
    int result = WriteSettingsFile(m_block_folder);
    if (result == 0) {
        marks_written = true;
        result = WriteMarksFile(m_block_folder, 0, f);
        for (CMark& mark : m_marks)
            mark.m_sample_index /= f;
    }
    lock.unlock();
    const bool text = wxFileExists(FileIn(DATA_FILE));
    bool committed = false;
    if (result == 0 && text) {
        result = DownSampleTextData(f);
        committed = result == 0;
    } else if (result == 0) {
        result = DownSampleChannels(f, committed);
    }
    if (!committed) {
        // Speed, count, marks and files as they were.
        m_acq_settings.m_speed = old_speed;
        m_acq_settings.m_num_points = old_points;
        WriteSettingsFile(m_block_folder);
        lock.lock();
        m_marks.swap(old_marks);
        if (marks_written)
            WriteMarksFile(m_block_folder, 0, 1);
        return result;
    }
    if (text)
        result = ReadDataFromFolder(sink, wxString(), -1);
    if (result == 0)
        wxLogMessage(_("Block has been downsampled to %d samples per second"),
                     static_cast<int>(m_acq_settings.m_speed));
    return result;
}

// "data.txt" becomes "temp_data.txt" and is read back into a new "data.txt"; when that
// cannot be written whole, the old file takes its name again.
int CBlock::DownSampleTextData(int64_t f)
{
    const wxString data = FileIn(DATA_FILE);
    const wxString temp = FileIn(TEMP_DATA_FILE);
    wxLogNull quiet;
    if (!wxRenameFile(data, temp, true))
        return ERROR_OPENING_FOR_WRITING;
    const int result = WriteDownSampledText(temp, data, f);
    if (result != 0) {
        if (wxFileExists(data))
            wxRemoveFile(data);
        wxRenameFile(temp, data, true);
        return result;
    }
    wxRemoveFile(temp);
    return 0;
}

// One row per group of f rows, holding the mean of each channel's values in the group;
// input that ends inside a group gives only a line end for it.
int CBlock::WriteDownSampledText(const wxString& from, const wxString& to, int64_t f)
{
    CTextDataReader in(from);
    if (!in.IsOk())
        return ERROR_OPENING_FOR_READING;
    in.SkipHeader();
    wxFileOutputStream file(to);
    if (!file.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    bool written = m_acq_settings.WriteAcquisitionHeader(file) == 0;
    ChunkedWriter out(file);
    const size_t channels = m_all_channels.size();
    std::vector<double> sums(channels);
    bool more = channels > 0;
    while (more) {
        std::fill(sums.begin(), sums.end(), 0.0);
        size_t values = 0;
        for (int64_t g = 0; g < f && more; ++g) {
            for (size_t c = 0; c < channels; ++c) {
                double value = 0;
                if (!in.NextNumber(value)) {
                    more = false;
                    break;
                }
                sums[c] += value;
                ++values;
            }
        }
        if (!more) {
            if (values > 0)
                out.Append('\n');
            break;
        }
        for (const double sum : sums) {
            out.AppendNumber(sum / static_cast<double>(f));
            out.Append('\t');
        }
        out.Append('\n');
    }
    written = out.Finish() && written;
    if (in.ReadFailed())
        return ERROR_OPENING_FOR_READING;
    return written ? 0 : ERROR_OPENING_FOR_WRITING;
}

// Every raw channel writes its down-sampled buffer file into a waiting folder; once all
// are written the files take their places in the working folder. When one fails, the
// channels already down-sampled are loaded again from their untouched files.
int CBlock::DownSampleChannels(int64_t f, bool& committed)
{
    committed = false;
    wxLogNull quiet;
    const wxString staging = FileIn(DOWNSAMPLE_FOLDER);
    if (!wxDirExists(staging) && !wxMkdir(staging, 0777))
        return ERROR_OPENING_FOR_WRITING;
    const std::vector<uint64_t> sizes = ChannelSizes();
    const auto waiting = [&staging](const CDataChannel* channel) {
        return CDataChannel::GetBufferFileName(staging, channel->GetChannelIndex());
    };
    for (size_t k = 0; k < m_all_channels.size(); ++k) {
        const int result = m_all_channels[k]->DownSample(static_cast<int>(f), staging);
        if (result != 0) {
            for (size_t j = 0; j <= k; ++j)
                wxRemoveFile(waiting(m_all_channels[j]));
            wxRmdir(staging);
            ReloadChannels(k, m_block_folder, sizes);
            return result;
        }
    }
    // The samples are reduced now: a file that cannot be moved is written again in place.
    // The old file goes first: renaming over it would make the file system write the new
    // one out at once, which the working folder does not need.
    committed = true;
    int result = 0;
    for (CDataChannel* channel : m_all_channels) {
        const wxString target = CDataChannel::GetBufferFileName(m_block_folder, channel->GetChannelIndex());
        if (wxFileExists(target))
            wxRemoveFile(target);
        if (!wxRenameFile(waiting(channel), target, false) && channel->SaveChannelData(m_block_folder, false) != 0)
            result = ERROR_OPENING_FOR_WRITING;
    }
    wxRmdir(staging);
    return result;
}
