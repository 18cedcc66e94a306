// The block's share of a text export: delimited lines of times, values and mark texts.
#include "CBlockTextExport.h"

#include "CBlock.h"

#include "CDisplayChannel.h"
#include "CExportParameters.h"
#include "CExportSpan.h"
#include "CExportText.h"
#include "ZvoErrorCodes.h"

#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// start and duration are read and also updated: after a successful write, duration is what remains
// beyond this block and start is 0, ready for a block that follows.
int CBlockTextExport::WriteTextFile(CBlock& block, wxOutputStream& out, const wxString& separator,
                                    const std::vector<CDisplayChannel*>& channels, double& start, double& duration,
                                    const CExportParameters& params)
{
    const double rate = block.m_acq_settings.m_speed;
    const CExportSpan span(rate, block.m_acq_settings.m_num_points, start, duration);
    // Nothing is written here, not even titles, and start and duration keep their values.
    if (span.IsEmpty() || channels.empty())
        return 0;
    const int64_t first = span.First();
    const int64_t count = span.Count();
    // At least 1, since a step of 0 would keep the row loop below from ever advancing.
    const int64_t per_value = std::max<int32_t>(params.m_points_per_value, 1);
    const int32_t mode = params.m_value_type;

    // A null channel keeps a null store, an empty title and its place in the row, so the columns
    // stay aligned with the channel list.
    std::vector<const std::deque<float>*> stores(channels.size(), nullptr);
    for (size_t c = 0; c < channels.size(); ++c) {
        float speed = 0;
        if (channels[c])
            stores[c] = block.GetConstDataVector(channels[c]->m_mapped_index, speed);
    }
    std::vector<std::pair<int64_t, std::string>> marks;
    {
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        // The row loop walks the copied marks once, front to back, and so needs them in ascending
        // sample order.
        block.SortMarks();
        for (const CMark& mark : block.m_marks) {
            // Reaches per_value past the span because the last row takes marks over a full step
            // even when fewer samples are left for it.
            if (mark.m_sample_index >= first && mark.m_sample_index < first + count + per_value) {
                std::string text;
                CExportText::Append(text, mark.m_text);
                marks.emplace_back(mark.m_sample_index, std::move(text));
            }
        }
    }
    const std::string sep(separator.utf8_str().data());
    CExportText text(out);
    std::string& lines = text.Line();
    if (params.m_include_titles) {
        // This column brings its own separator, while the Time column leaves it to the first
        // channel. Without Time, the first channel must therefore go without one; the rows below
        // follow the same pattern.
        if (params.m_include_time_of_day) {
            CExportText::Append(lines, _("TimeOfDay"));
            lines += sep;
        }
        if (params.m_include_time)
            CExportText::Append(lines, _("Time"));
        for (size_t c = 0; c < channels.size(); ++c) {
            if (c > 0 || params.m_include_time)
                lines += sep;
            if (channels[c])
                CExportText::Append(lines, channels[c]->GetTitle());
        }
        lines += '\n';
    }

    std::vector<double> values(channels.size());
    size_t next_mark = 0;
    for (int64_t i = 0; i < count;) {
        const int64_t a = first + i;
        // The last row may be short: 10 samples at 4 per value give rows of 4, 4 and 2.
        const int64_t taken = std::min(per_value, count - i);
        for (size_t c = 0; c < channels.size(); ++c)
            values[c] = CExportSpan::Reduce(stores[c], a, taken, mode);
        // Seconds from the start of the block, not of the exported span, because a includes first.
        const double t = static_cast<double>(a) / rate;
        if (params.m_include_time_of_day) {
            const wxDateTime clock =
                block.m_acq_settings.m_start_time + wxTimeSpan::Milliseconds(static_cast<wxLongLong_t>(t * 1000));
            CExportText::Append(lines, clock.Format(wxT("%H:%M:%S.%l")));
            lines += sep;
        }
        if (params.m_include_time)
            CExportText::AppendNumber(lines, t);
        for (size_t c = 0; c < values.size(); ++c) {
            if (c > 0 || params.m_include_time)
                lines += sep;
            CExportText::AppendNumber(lines, values[c]);
        }
        // Marks ahead of this row are passed for good, so the search never starts over.
        while (next_mark < marks.size() && marks[next_mark].first < a)
            ++next_mark;
        // Each mark within the row's step adds a field after the values, so rows differ in length.
        // The cursor itself stays put; the next row moves it past these marks.
        for (size_t m = next_mark; m < marks.size() && marks[m].first < a + per_value; ++m) {
            lines += sep;
            lines += marks[m].second;
        }
        lines += '\n';
        text.EndLine();
        i += taken;
    }
    // On failure, start and duration are left as they came in.
    if (!text.Flush())
        return ERROR_OPENING_FOR_WRITING;
    duration -= span.Seconds();
    start = 0;
    return 0;
}

int CBlock::WriteTextFile(wxOutputStream& out, const wxString& separator, const std::vector<CDisplayChannel*>& channels,
                          double& start, double& duration, const CExportParameters& params)
{
    return CBlockTextExport::WriteTextFile(*this, out, separator, channels, start, duration, params);
}
