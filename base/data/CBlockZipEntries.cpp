// CBlock: the block's folder in a data file, written from and read into the working folder.
#include "CBlock.h"
#include "ZvoErrorCodes.h"

#include "CBufferFileStream.h"
#include "CStreamCopy.h"
#include "CUnnamedFile.h"
#include "CZipArchiveOutput.h"
#include "CZipEntryOutput.h"
#include "CProgressSink.h"
#include "CZvoUiHook.h"
#include "PlurimondDefines.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/filefn.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <mutex>
#include <set>

namespace {

// "CH012.dat": the channel number is the three characters after the first two.
constexpr size_t CHANNEL_FILE_NAME_LENGTH = 9;

// The plain files of folder that match pattern, in the order the listing gives them.
wxArrayString PlainFiles(const wxString& folder, const wxString& pattern)
{
    wxArrayString names;
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, pattern, wxDIR_FILES); more; more = dir.GetNext(&name))
        names.Add(name);
    return names;
}

// The file name a channel file entry is copied under: its last nine characters, when they
// are a plain file name, so that nothing lands outside the working folder; else empty.
wxString ChannelFileName(const wxString& entry_name)
{
    if (entry_name.length() < CHANNEL_FILE_NAME_LENGTH)
        return wxString();
    const wxString name = entry_name.Right(CHANNEL_FILE_NAME_LENGTH);
    if (name.find_first_of(wxT("/\\")) != wxString::npos || name.Contains(wxT("..")))
        return wxString();
    return name;
}

void ShowStatus(CProgressSink* sink, const wxString& text)
{
    CProgressSink::Or(sink).Message(text);
}

} // namespace

// ---- Writing.

wxArrayString CBlock::ChannelFileNames() const
{
    return PlainFiles(m_block_folder, wxT("*") + CH_DATA_FILE_EXT);
}

int CBlock::WriteDataToZippedFile(CZipArchiveOutput& zip, wxString folder_prefix, unsigned int& checksum_sum)
{
    const wxString prefix = folder_prefix + wxT("/");
    CZipEntryOutput settings(zip);
    if (!settings.Open(prefix + BLK_SETTING_FILE))
        return ERROR_OPENING_FOR_WRITING;
    m_acq_settings.WriteFile(zip, -1, -1, -1);
    if (!settings.Close(checksum_sum))
        return ERROR_OPENING_FOR_WRITING;

    const int channels = WriteChannelEntries(zip, prefix, checksum_sum);
    if (channels != 0)
        return channels;
    const int marks = WriteMarksEntry(zip, prefix, checksum_sum);
    if (marks != 0)
        return marks;
    return WriteVideoEntries(zip, prefix, checksum_sum);
}

// Every channel file of the working folder; without any, the text data file when there is
// one. A raw channel with samples needs its channel file, unless the text data file holds
// the samples; a block without a working folder is stored without samples, so it must
// hold none.
int CBlock::WriteChannelEntries(CZipArchiveOutput& zip, const wxString& prefix, unsigned int& sum)
{
    wxArrayString files;
    if (!m_block_folder.empty()) {
        files = ChannelFileNames();
        if (files.empty() && wxFileExists(FileIn(DATA_FILE)))
            return CZipEntryOutput::StoreFile(zip, prefix + DATA_FILE, FileIn(DATA_FILE), sum);
    }
    const std::set<wxString> listed(files.begin(), files.end());
    for (const CDataChannel* channel : m_all_channels) {
        const wxString name =
            wxFileName(CDataChannel::GetBufferFileName(wxT("."), channel->GetChannelIndex())).GetFullName();
        if (channel->GetNumPointsInChannel() > 0 && listed.count(name) == 0)
            return ERROR_OPENING_FOR_READING;
    }
    for (const wxString& name : files) {
        const int stored = CZipEntryOutput::StoreFile(zip, prefix + name, FileIn(name), sum);
        if (stored != 0)
            return stored;
    }
    return 0;
}

uint64_t CBlock::GetZippedFileBytes() const
{
    if (m_block_folder.empty())
        return 0;
    wxArrayString files = ChannelFileNames();
    if (files.empty())
        files.Add(DATA_FILE);
    files.Add(VIDEOCAPTURE_FILE);
    wxLogNull quiet;
    uint64_t bytes = 0;
    for (const wxString& name : files) {
        const wxULongLong size = wxFileName::GetSize(FileIn(name));
        if (size != wxInvalidSize)
            bytes += size.GetValue();
    }
    return bytes;
}

int CBlock::WriteMarksEntry(CZipArchiveOutput& zip, const wxString& prefix, unsigned int& sum, int64_t first)
{
    CZipEntryOutput entry(zip);
    if (!entry.Open(prefix + MARK_FILE))
        return ERROR_OPENING_FOR_WRITING;
    {
        std::lock_guard<std::mutex> lock(m_marks_mutex);
        SortMarks();
        wxCLocaleTextOutputStream text(zip, wxEOL_NATIVE, wxConvUTF8);
        CMark().WriteHeader(text);
        for (const CMark& mark : m_marks)
            mark.WriteMark(text, static_cast<long>(first), 1);
    }
    return entry.Close(sum) ? 0 : ERROR_OPENING_FOR_WRITING;
}

int CBlock::WriteVideoEntries(CZipArchiveOutput& zip, const wxString& prefix, unsigned int& sum)
{
    if (m_block_folder.empty() || !wxFileExists(FileIn(VIDEOCAPTURE_FILE)))
        return 0;
    const int video = CZipEntryOutput::StoreFile(zip, prefix + VIDEOCAPTURE_FILE, FileIn(VIDEOCAPTURE_FILE), sum);
    if (video != 0)
        return video;
    CZipEntryOutput record(zip);
    if (!record.Open(prefix + VIDEOCAPTURE_DATA_FILE))
        return ERROR_OPENING_FOR_WRITING;
    const int written = m_video_data.WriteFile(zip);
    return record.Close(sum) && written == 0 ? 0 : ERROR_OPENING_FOR_WRITING;
}

// ---- Reading.

int CBlock::ReadDataFromZippedFile(wxInputStream& entry, wxString entry_name, wxString working_folder,
                                   CProgressSink* sink)
{
    m_block_folder = working_folder;
    {
        wxLogNull quiet;
        if (!wxDirExists(m_block_folder) && !wxMkdir(m_block_folder, wxS_DIR_DEFAULT))
            return ERROR_CREATING_ONLINE_FOLDER;
    }
    CProgressSink::Or(sink).Step(0);
    CZvoUiHook::WakeUpIdle();
    const int shown = m_block_number + 1;
    if (entry_name.Contains(BLK_SETTING_FILE)) {
        ShowStatus(sink, wxString::Format(wxGetTranslation("Reading Settings for Block %d"), shown));
        ReadSettingsEntry(entry);
        return 0;
    }
    if (entry_name.Contains(MARK_FILE)) {
        ShowStatus(sink, wxString::Format(wxGetTranslation("Reading Marks for Block %d"), shown));
        return ReadMarksEntry(entry);
    }
    if (entry_name.Contains(DATA_FILE)) {
        ShowStatus(sink, wxString::Format(wxGetTranslation("Parsing Data for Block %d: Wait..."), shown));
        return ReadTextDataEntry(entry, sink);
    }
    if (IsChannelFileEntry(entry_name))
        return ReadChannelEntry(entry, entry_name, sink);
    if (entry_name.Contains(VIDEOCAPTURE_FILE)) {
        const int copied = CStreamCopy::CopyIntoFile(entry, FileIn(VIDEOCAPTURE_FILE));
        // A short copy is no video: it is not left for the playback to show.
        if (copied != 0) {
            wxLogNull quiet;
            if (wxFileExists(FileIn(VIDEOCAPTURE_FILE)))
                wxRemoveFile(FileIn(VIDEOCAPTURE_FILE));
        }
        return copied;
    }
    if (entry_name.Contains(VIDEOCAPTURE_DATA_FILE))
        ReadVideoRecordEntry(entry);
    return 0;
}

bool CBlock::IsChannelFileEntry(const wxString& entry_name)
{
    return entry_name.Contains(CH_DATA_FILE_EXT) && !entry_name.Contains(BLK_SETTING_FILE) &&
           !entry_name.Contains(MARK_FILE) && !entry_name.Contains(DATA_FILE);
}

// The settings build the channel objects; their copy in the working folder is rewritten
// without display time and cursors.
void CBlock::ReadSettingsEntry(wxInputStream& entry)
{
    double display_time = -1;
    long cursor1 = -1;
    long cursor2 = -1;
    m_acq_settings.ReadFile(entry, display_time, cursor1, cursor2);
    CalculateNumPointsInBlock();
    WriteSettingsFile(m_block_folder);
    SetupDataChannels();
}

int CBlock::ReadMarksEntry(wxInputStream& entry)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    m_marks.clear();
    wxCLocaleTextInputStream text(entry, wxT(" \t"), wxConvUTF8);
    text.ReadLine(); // the header
    CMark mark;
    while (entry.IsOk()) {
        if (mark.ReadMark(text.ReadLine(), m_block_number))
            m_marks.push_back(mark);
    }
    return WriteMarksFile(m_block_folder, 0, 1);
}

// The text data: the copy's header sizes an unsized block, then the samples are read from
// the copy.
int CBlock::ReadTextDataEntry(wxInputStream& entry, CProgressSink* sink)
{
    if (CStreamCopy::CopyIntoFile(entry, FileIn(DATA_FILE)) != 0)
        return ERROR_OPENING_FOR_READING;
    CProgressSink::Or(sink).Step(50);
    const int64_t points_before = m_acq_settings.m_num_points;
    {
        wxLogNull quiet;
        wxFileInputStream copy(FileIn(DATA_FILE));
        if (!copy.IsOk())
            return ERROR_OPENING_FOR_READING;
        const int shown = m_block_number + 1;
        ShowStatus(sink, wxString::Format(wxGetTranslation("Reading Header for Block %d:"), shown));
        CAcquisitionSettings header;
        header.ReadAcquisitionHeader(copy);
        if (m_acq_settings.m_num_points < 0)
            m_acq_settings.m_num_points = header.m_num_points;
    }
    CProgressSink::Or(sink).Step(75);
    SetupDataChannels();
    CProgressSink::Or(sink).Step(0);
    ShowStatus(sink, wxString::Format(wxGetTranslation("Reading Data for Block %d: %d points"), m_block_number + 1,
                                      static_cast<int>(points_before)));
    return ReadOnlineDataFromFile(m_block_folder, sink, -1);
}

// The copy and the channel's samples only: nothing here reports progress or touches
// another channel, so entries of different channels may be read on separate threads.
int CBlock::ReadChannelFileEntry(wxInputStream& entry, const wxString& entry_name)
{
    const wxString name = ChannelFileName(entry_name);
    if (name.empty())
        return 0;
    if (CStreamCopy::CopyIntoFile(entry, FileIn(name)) != 0) {
        // A copy that broke off (a full disk, a damaged entry) is not left half written.
        wxLogNull quiet;
        wxRemoveFile(FileIn(name));
        return ERROR_OPENING_FOR_READING;
    }
    CDataChannel* target = RawChannelNumbered(ChannelNumberOfEntry(entry_name));
    int64_t count = 0;
    return target ? target->ReadChannelDataFromFolder(m_block_folder, count, nullptr) : 0;
}

int CBlock::ReadChannelFileBytes(const unsigned char* bytes, size_t size, const wxString& entry_name,
                                 CUnnamedFile* copy)
{
    const wxString name = ChannelFileName(entry_name);
    if (name.empty())
        return 0;
    // A file of the same name already there (an entry given twice) is written over.
    if (!copy || !copy->LinkAs(FileIn(name))) {
        wxLogNull quiet;
        wxFFile copy(FileIn(name), wxT("wb"));
        const bool written = copy.IsOpened() && (size == 0 || copy.Write(bytes, size) == size);
        if (!copy.Close() || !written) {
            wxRemoveFile(FileIn(name));
            return ERROR_OPENING_FOR_READING;
        }
    }
    CDataChannel* target = RawChannelNumbered(ChannelNumberOfEntry(entry_name));
    return target ? target->ReadChannelData(bytes, size) : 0;
}

uint64_t CBlock::ChannelEntryLimit() const
{
    const int64_t points = m_acq_settings.m_num_points;
    constexpr int64_t SPARE_VALUES = 64 * 1024;
    // Past this many points the limit says nothing a disk could hold.
    constexpr int64_t MOST_POINTS = int64_t(1) << 56;
    if (points <= 0 || points > MOST_POINTS)
        return UINT64_MAX;
    const auto values = static_cast<uint64_t>(points + points / 4 + SPARE_VALUES);
    return CBufferFileStream::HEADER_BYTES + values * CBufferFileStream::VALUE_BYTES;
}

long CBlock::ChannelNumberOfEntry(const wxString& entry_name)
{
    long number = -1;
    const wxString name = ChannelFileName(entry_name);
    if (name.empty() || !name.Mid(2, 3).ToLong(&number, 10) || number < 0)
        return -1;
    return number;
}

CDataChannel* CBlock::RawChannelNumbered(long number) const
{
    if (number < 0)
        return nullptr;
    for (CDataChannel* channel : m_all_channels) {
        if (channel->GetChannelIndex() == number)
            return channel;
    }
    return nullptr;
}

// A channel file goes into the working folder under its own name and, when the block has
// a raw channel of its number, into that channel.
int CBlock::ReadChannelEntry(wxInputStream& entry, const wxString& entry_name, CProgressSink* sink)
{
    const wxString name = ChannelFileName(entry_name);
    if (name.empty())
        return 0;
    const int shown = m_block_number + 1;
    ShowStatus(sink, wxString::Format(wxGetTranslation("Block %d: Copying "), shown) + name);
    if (CStreamCopy::CopyIntoFile(entry, FileIn(name)) != 0)
        return ERROR_OPENING_FOR_READING;
    const long number = ChannelNumberOfEntry(entry_name);
    CDataChannel* target = RawChannelNumbered(number);
    if (!target)
        return 0;
    ShowStatus(sink, wxString::Format(wxGetTranslation("Block %d: Reading Channel %ld "), shown, number + 1));
    wxStopWatch watch;
    int64_t count = 0;
    const int read = target->ReadChannelDataFromFolder(m_block_folder, count, sink);
    ShowStatus(sink, wxString::Format(wxGetTranslation("Block %d: Done Reading Channel %ld time taken: %ld"), shown,
                                      number + 1, watch.Time()));
    CProgressSink::Or(sink).Step(static_cast<int>(number * 100 / static_cast<long>(m_all_channels.size())));
    CZvoUiHook::WakeUpIdle();
    return read;
}

void CBlock::ReadVideoRecordEntry(wxInputStream& entry)
{
    m_video_data.ReadFile(entry);
    wxLogNull quiet;
    wxFileOutputStream file(FileIn(VIDEOCAPTURE_DATA_FILE));
    if (file.IsOk())
        m_video_data.WriteFile(file);
}
