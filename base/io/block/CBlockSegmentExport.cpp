// The block's share of the segment export: windows of one channel around marks.
#include "CBlock.h"

#include "CExportText.h"
#include "CSegmentExportData.h"
#include "ZvoErrorCodes.h"

#include <wx/stream.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

wxString CBlock::SampleClockText(int64_t index) const
{
    // A block read from a damaged file may carry no start time: no clock, but the data.
    if (!m_acq_settings.m_start_time.IsValid())
        return wxString();
    const double rate = m_acq_settings.m_speed;
    const auto ms = static_cast<wxLongLong_t>(static_cast<double>(index) / rate * 1000.0);
    const wxDateTime clock = m_acq_settings.m_start_time + wxTimeSpan::Milliseconds(ms);
    return clock.Format(wxT("%Y-%m-%d %H:%M:%S.%l"), wxDateTime::Local);
}

int CBlock::ExportEEGSegments(wxOutputStream& out, const CSegmentExportData& settings)
{
    float speed = 0;
    const std::deque<float>* store = GetConstDataVector(settings.m_channel, speed);
    if (!store)
        return CODE_INVALID_CHANNEL;
    const double rate = m_acq_settings.m_speed;
    const auto n = static_cast<int64_t>(store->size());

    std::vector<int64_t> skips;
    std::vector<int64_t> starts;
    {
        std::lock_guard<std::mutex> lock(m_marks_mutex);
        for (const CMark& mark : m_marks) {
            if (!settings.m_skip_mark.empty() && mark.m_text.StartsWith(settings.m_skip_mark))
                skips.push_back(mark.m_sample_index);
            if (mark.m_text.StartsWith(settings.m_start_mark))
                starts.push_back(mark.m_sample_index);
        }
    }

    CExportText text(out);
    std::string& line = text.Line();
    for (const int64_t pos : starts) {
        const auto h = static_cast<int64_t>(static_cast<double>(pos) - settings.m_start * rate);
        const auto l = static_cast<int64_t>(settings.m_duration * rate + static_cast<double>(h));
        // A skip mark anywhere in h .. l, both ends included, leaves the segment out.
        if (std::any_of(skips.begin(), skips.end(), [&](int64_t p) { return h <= p && p <= l; }))
            continue;
        CExportText::Append(line, SampleClockText(pos));
        line += ',';
        for (int64_t i = h; i < std::min<int64_t>(l, 0); ++i)
            line += "0,";
        for (int64_t i = std::max<int64_t>(h, 0); i < l && i < n; ++i) {
            CExportText::AppendFixed(line, (*store)[static_cast<size_t>(i)]);
            line += ',';
        }
        line += '\n';
        text.EndLine();
    }
    return text.Flush() ? 0 : ERROR_OPENING_FOR_WRITING;
}
