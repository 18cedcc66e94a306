// CBlock: marks at samples and times, edits by identifier, the document's list of marks,
// search, and artifact regions.
#include "CBlock.h"
#include "ZvoErrorCodes.h"
#include "CSampleIndex.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

bool IsArtifactMark(const CMark& mark)
{
    return mark.m_type == MARK_ARTIFACT_BEGIN || mark.m_type == MARK_ARTIFACT_END;
}

// An artifact mark counts for a query on channel when either is on all channels or both
// name the same one.
bool Applies(const CMark& mark, int channel)
{
    return IsArtifactMark(mark) && (channel == -1 || mark.m_channel == channel || mark.m_channel == -1);
}

} // namespace

// ---- Adding marks.

void CBlock::AppendMarksAt(const wxString& text, int64_t sample_index, int channel)
{
    const wxString shown = text.empty() ? wxString::Format(_("mark #%d"), static_cast<int>(m_marks.size())) : text;
    const std::vector<wxString> fields = CMark::CaretFields(text);
    if (fields.size() < 2) {
        m_marks.emplace_back(shown, m_block_number, sample_index, channel, true, MARK_ORDINARY);
        return;
    }
    // A field whose letter or number names no channel keeps the previous field's channel.
    for (size_t k = 1; k < fields.size(); ++k) {
        CMark::ChannelFromSuffix(fields[k], channel);
        m_marks.emplace_back(fields[0], m_block_number, sample_index + static_cast<int64_t>(k - 1), channel, true,
                             MARK_ORDINARY);
    }
}

int CBlock::AddMark(const wxString& text, long sample_index, int channel)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    AppendMarksAt(text, sample_index, channel);
    return 0;
}

int CBlock::AddMark(const wxString& text, double time, int channel)
{
    const int64_t index = CSampleIndex::Truncated(time * m_acq_settings.m_speed);
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    const auto same = std::find_if(m_marks.begin(), m_marks.end(),
                                   [index](const CMark& mark) { return mark.m_sample_index == index; });
    if (same != m_marks.end())
        same->AppendToCurrentMark(text);
    else
        AppendMarksAt(text, index, channel);
    return 0;
}

// ---- Edits by identifier.

namespace {

template <typename Edit>
int EditFirst(std::vector<CMark>& marks, int own_number, int block_number, int mark_id, Edit edit)
{
    if (block_number != own_number)
        return ERROR_INVALID_BLOCK;
    const int64_t id = mark_id;
    const auto mark = std::find_if(marks.begin(), marks.end(), [id](const CMark& m) { return m.m_mark_id == id; });
    if (mark == marks.end())
        return ERROR_INVALID_MARK;
    edit(mark);
    return 0;
}

} // namespace

int CBlock::EditMark(int block_number, int mark_id, int channel, double y_position)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    return EditFirst(m_marks, m_block_number, block_number, mark_id, [channel, y_position](auto mark) {
        mark->m_channel = channel;
        mark->SetChYPos(y_position);
    });
}

int CBlock::SetMarkText(int block_number, int mark_id, const wxString& text)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    return EditFirst(m_marks, m_block_number, block_number, mark_id, [&text](auto mark) { mark->SetMarkText(text); });
}

int CBlock::DeleteMark(int block_number, int mark_id)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    return EditFirst(m_marks, m_block_number, block_number, mark_id, [this](auto mark) { m_marks.erase(mark); });
}

void CBlock::ResetMarkLocation(int block_number, std::vector<CMark>::const_iterator mark)
{
    if (block_number != m_block_number)
        return;
    const int64_t id = mark->m_mark_id;
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    const auto own = std::find_if(m_marks.begin(), m_marks.end(), [id](const CMark& m) { return m.m_mark_id == id; });
    if (own != m_marks.end()) {
        own->m_y_position = -1;
        own->m_channel = -1;
    }
}

// ---- The document's list of marks.

void CBlock::GetMarkValuesAndTimes(std::vector<MarkValueTime>& entries, double& time)
{
    m_file_time_offset = time;
    const double speed = m_acq_settings.m_speed;
    const int64_t points = GetReadablePointCount();
    // A recorded store may be read only while its worker holds the samples back.
    const bool readable = !IsBeingRecorded() || IsPausedForReading();
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    for (const CMark& mark : m_marks) {
        long i = 0;
        MarkValueTime entry = mark.GetMarkValueTime(i);
        if (i >= points)
            continue;
        const double seconds = static_cast<double>(i) / speed;
        entry.m_time = time + seconds;
        entry.m_time_of_day = m_acq_settings.m_start_time;
        if (entry.m_time_of_day.IsValid())
            entry.m_time_of_day += wxTimeSpan::Milliseconds(CSampleIndex::Truncated(seconds * 1000.0));
        const int channel = entry.m_channel;
        if (readable && channel >= 0 && channel < NUM_MAPPED_CHANNELS &&
            static_cast<size_t>(channel) < m_display_data.size()) {
            const std::deque<float>* store = m_display_data[static_cast<size_t>(channel)];
            if (store && i >= 0 && static_cast<size_t>(i) < store->size())
                entry.m_channel_value = (*store)[static_cast<size_t>(i)];
        }
        entries.push_back(entry);
    }
    time += static_cast<double>(points) / speed;
}

void CBlock::SetMarkValuesAndTimes(std::vector<MarkValueTime>& entries, double& time)
{
    const double duration = static_cast<double>(m_acq_settings.m_num_points) / m_acq_settings.m_speed;
    {
        std::lock_guard<std::mutex> lock(m_marks_mutex);
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            const double into = entry->m_time - time;
            if (!(into >= 0 && into < duration))
                continue;
            const auto mark =
                std::find_if(m_marks.begin(), m_marks.end(), [&entry](CMark& m) { return m.UpdateMarkIfSame(entry); });
            if (mark != m_marks.end() && !entry->m_time_of_day.IsValid())
                m_marks.erase(mark);
        }
    }
    time += duration;
}

// ---- Search.

long CBlock::FindMark(long start, const wxString& search, wxString& text, int& channel, bool exact)
{
    text.clear();
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    for (const CMark& mark : m_marks) {
        const long found = mark.FindMark(start, search, text, channel, exact);
        if (found >= 0)
            return found;
    }
    return -1;
}

wxString CBlock::FindImageDisplayedAtIndex(long index, bool& image)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    const CMark* last = nullptr;
    for (const CMark& mark : m_marks) {
        if (mark.m_sample_index < index && (mark.m_type == MARK_IMAGE || mark.m_type == MARK_COLOUR))
            last = &mark;
    }
    if (!last)
        return wxString();
    image = last->m_type == MARK_IMAGE;
    return last->m_text;
}

// ---- Artifact regions.

// One scan over the marks that apply: an open begin is the last begin at or before the
// position; an end closes it.
bool CBlock::RegionContainsArtifact(int64_t first, int64_t last, int channel) const
{
    bool open = false;
    for (const CMark& mark : m_marks) {
        if (!Applies(mark, channel))
            continue;
        const int64_t u = mark.m_sample_index;
        if (u >= first && u <= last)
            return true;
        if (mark.m_type == MARK_ARTIFACT_BEGIN) {
            if (u <= first)
                open = true;
        } else {
            if (u >= first && open)
                return true;
            open = false;
        }
    }
    return false;
}

bool CBlock::PointInArtifactRegion(int64_t index, int channel, int64_t& begin_id, int64_t& end_id) const
{
    bool open = false;
    for (const CMark& mark : m_marks) {
        if (!Applies(mark, channel))
            continue;
        if (mark.m_type == MARK_ARTIFACT_BEGIN) {
            if (mark.m_sample_index <= index) {
                open = true;
                begin_id = mark.m_mark_id;
            }
        } else if (open && mark.m_sample_index >= index) {
            end_id = mark.m_mark_id;
            return true;
        } else {
            open = false;
        }
    }
    return false;
}

void CBlock::AppendArtifactPair(int64_t first, int64_t last, int channel)
{
    m_marks.emplace_back(_("Artifact_Begin"), m_block_number, first, channel, true, MARK_ARTIFACT_BEGIN);
    m_marks.emplace_back(_("Artifact_End"), m_block_number, last, channel, true, MARK_ARTIFACT_END);
}

int CBlock::AddArtifactRegion(int64_t first, int64_t last, int channel)
{
    if (last < 0)
        last = m_acq_settings.m_num_points;
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    if (RegionContainsArtifact(first, last, channel)) {
        m_marks.erase(std::remove_if(m_marks.begin(), m_marks.end(),
                                     [first, last, channel](const CMark& mark) {
                                         return Applies(mark, channel) && mark.m_sample_index >= first &&
                                                mark.m_sample_index <= last;
                                     }),
                      m_marks.end());
    }
    AppendArtifactPair(first, last, channel);
    return 0;
}

int CBlock::AddAutoChannelArtifactRegion(float high, float low, int channel)
{
    if (IsBeingRecorded())
        return ERROR_RECORDING_NOT_STOPPED;
    if (channel < 0 || static_cast<size_t>(channel) >= m_display_data.size())
        return 0;
    const std::deque<float>* store = m_display_data[static_cast<size_t>(channel)];
    if (!store || store->empty())
        return 0;
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    // A value that is not a number compares false both ways and so counts as good.
    bool outside = false;
    int64_t begin = 0;
    int64_t i = 0;
    for (const float value : *store) {
        const bool bad = value > high || value < low;
        if (bad && !outside)
            begin = i;
        else if (!bad && outside)
            AppendArtifactPair(begin, i, channel);
        outside = bad;
        ++i;
    }
    if (outside)
        AppendArtifactPair(begin, i - 1, channel);
    return 0;
}

bool CBlock::DoesRegionContainArtifact(int64_t first, int64_t last, int channel)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    return RegionContainsArtifact(first, last, channel);
}

bool CBlock::IsPointInArtifactRegion(int64_t index, int channel, int64_t& begin_id, int64_t& end_id)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    return PointInArtifactRegion(index, channel, begin_id, end_id);
}

bool CBlock::RemoveFirstMark(int64_t mark_id)
{
    const auto mark =
        std::find_if(m_marks.begin(), m_marks.end(), [mark_id](const CMark& m) { return m.m_mark_id == mark_id; });
    if (mark == m_marks.end())
        return false;
    m_marks.erase(mark);
    return true;
}

bool CBlock::DeleteArtifactRegion(int64_t index, int channel)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    int64_t begin_id = -1;
    int64_t end_id = -1;
    if (!PointInArtifactRegion(index, channel, begin_id, end_id))
        return false;
    RemoveFirstMark(begin_id);
    RemoveFirstMark(end_id);
    return true;
}

void CBlock::DeleteAllArtifacts()
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    m_marks.erase(std::remove_if(m_marks.begin(), m_marks.end(), IsArtifactMark), m_marks.end());
}

wxString CBlock::MarkTextsIn(int64_t first, int64_t last)
{
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    wxString text;
    for (const CMark& mark : m_marks)
        mark.AppendMarkIfNeeded(first, last, text, wxString());
    return text;
}
