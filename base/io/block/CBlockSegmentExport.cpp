// The block's share of the segment export: windows of one channel around marks.
#include "CBlockSegmentExport.h"

#include "CBlock.h"

#include "CExportText.h"
#include "CSegmentExportData.h"
#include "ZvoErrorCodes.h"

#include <wx/stream.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

wxString CBlockSegmentExport::SampleClockText(const CBlock& block, int64_t index)
{
    // A block read from a damaged file may carry no start time: no clock, but the data.
    if (!block.m_acq_settings.m_start_time.IsValid())
        return wxString();
    const double rate = block.m_acq_settings.m_speed;
    // The index becomes whole milliseconds, with any fraction cut off: sample 500 at a rate of 250
    // lies 2000 ms after the start.
    const auto ms = static_cast<wxLongLong_t>(static_cast<double>(index) / rate * 1000.0);
    const wxDateTime clock = block.m_acq_settings.m_start_time + wxTimeSpan::Milliseconds(ms);
    return clock.Format(wxT("%Y-%m-%d %H:%M:%S.%l"), wxDateTime::Local);
}

int CBlockSegmentExport::ExportEEGSegments(CBlock& block, wxOutputStream& out, const CSegmentExportData& settings)
{
    float speed = 0;
    const std::deque<float>* store = block.GetConstDataVector(settings.m_channel, speed);
    if (!store)
        return CODE_INVALID_CHANNEL;
    const double rate = block.m_acq_settings.m_speed;
    const auto n = static_cast<int64_t>(store->size());

    // The positions are copied under the lock so that the slower writing below runs without
    // holding it.
    std::vector<int64_t> skips;
    std::vector<int64_t> starts;
    {
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        for (const CMark& mark : block.m_marks) {
            // Every text starts with the empty string, so without the first test an empty skip
            // mark would match all marks. The start mark has no such test: left empty, it selects
            // every mark.
            if (!settings.m_skip_mark.empty() && mark.m_text.StartsWith(settings.m_skip_mark))
                skips.push_back(mark.m_sample_index);
            if (mark.m_text.StartsWith(settings.m_start_mark))
                starts.push_back(mark.m_sample_index);
        }
    }

    CExportText text(out);
    std::string& line = text.Line();
    for (const int64_t pos : starts) {
        // m_start counts seconds back from the mark. At a rate of 250 with the mark at 1000,
        // m_start 0.5 and m_duration 2 give h = 875 and l = 1375, and the samples 875 to 1374 are
        // written.
        const auto h = static_cast<int64_t>(static_cast<double>(pos) - settings.m_start * rate);
        const auto l = static_cast<int64_t>(settings.m_duration * rate + static_cast<double>(h));
        // A skip mark anywhere in h .. l, both ends included, leaves the segment out.
        if (std::any_of(skips.begin(), skips.end(), [&](int64_t p) { return h <= p && p <= l; }))
            continue;
        CExportText::Append(line, block.SampleClockText(pos));
        line += ',';
        // Positions before the block's first sample are filled with zeros, so the mark stays in
        // the same column of each row: h = -50 gives 50 zeros. The bound also covers a window that
        // ends before sample 0.
        for (int64_t i = h; i < std::min<int64_t>(l, 0); ++i)
            line += "0,";
        // Past the last sample nothing is filled in, so a window reaching beyond the data gives a
        // shorter row.
        for (int64_t i = std::max<int64_t>(h, 0); i < l && i < n; ++i) {
            CExportText::AppendFixed(line, (*store)[static_cast<size_t>(i)]);
            line += ',';
        }
        line += '\n';
        text.EndLine();
    }
    return text.Flush() ? 0 : ERROR_OPENING_FOR_WRITING;
}

wxString CBlock::SampleClockText(int64_t index) const
{
    return CBlockSegmentExport::SampleClockText(*this, index);
}

int CBlock::ExportEEGSegments(wxOutputStream& out, const CSegmentExportData& settings)
{
    return CBlockSegmentExport::ExportEEGSegments(*this, out, settings);
}
