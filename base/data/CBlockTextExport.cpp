// The block's share of a text export: delimited lines of times, values and mark texts.
#include "CBlock.h"

#include "CDisplayChannel.h"
#include "CExportParameters.h"

#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Lines are gathered in memory and handed to the stream in large pieces.
constexpr size_t TEXT_EXPORT_FLUSH_BYTES = 1 << 16;

void AppendTextExportNumber(std::string& line, double value)
{
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%g", value);
    if (n > 0)
        line.append(digits, static_cast<size_t>(std::min<int>(n, sizeof digits - 1)));
}

void AppendTextExportString(std::string& line, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    line.append(utf8.data(), utf8.length());
}

void FlushTextExportLines(wxOutputStream& out, std::string& lines)
{
    out.Write(lines.data(), lines.size());
    lines.clear();
}

} // namespace

int CBlock::WriteTextFile(wxOutputStream& out, const wxString& separator, const std::vector<CDisplayChannel*>& channels,
                          double& start, double& duration, const CExportParameters& params)
{
    const double rate = m_acq_settings.m_speed;
    if (!(rate > 0) || channels.empty())
        return 0;
    const double length = static_cast<double>(std::max<int64_t>(m_acq_settings.m_num_points, 0)) / rate;
    const int64_t first = static_cast<int64_t>(start * rate);
    const double end = duration <= length - start ? start + duration : length;
    const int64_t count = static_cast<int64_t>(end * rate - static_cast<double>(first));
    if (count <= 0)
        return 0;
    const int64_t per_value = std::max<int32_t>(params.m_points_per_value, 1);
    const int32_t mode = params.m_value_type;

    std::vector<const std::deque<float>*> stores(channels.size(), nullptr);
    for (size_t c = 0; c < channels.size(); ++c) {
        float speed = 0;
        if (channels[c])
            stores[c] = GetConstDataVector(channels[c]->m_mapped_index, speed);
    }
    std::vector<std::pair<int64_t, std::string>> marks;
    {
        std::lock_guard<std::mutex> lock(m_marks_mutex);
        SortMarks();
        for (const CMark& mark : m_marks) {
            if (mark.m_sample_index >= first && mark.m_sample_index < first + count + per_value) {
                std::string text;
                AppendTextExportString(text, mark.m_text);
                marks.emplace_back(mark.m_sample_index, std::move(text));
            }
        }
    }
    const std::string sep(separator.utf8_str().data());
    std::string lines;
    lines.reserve(TEXT_EXPORT_FLUSH_BYTES + 4096);
    if (params.m_include_titles) {
        if (params.m_include_time_of_day) {
            AppendTextExportString(lines, _("TimeOfDay"));
            lines += sep;
        }
        if (params.m_include_time)
            AppendTextExportString(lines, _("Time"));
        for (size_t c = 0; c < channels.size(); ++c) {
            if (c > 0 || params.m_include_time)
                lines += sep;
            if (channels[c])
                AppendTextExportString(lines, channels[c]->GetTitle());
        }
        lines += '\n';
    }

    std::vector<double> values(channels.size());
    size_t next_mark = 0;
    for (int64_t i = 0; i < count;) {
        const int64_t a = first + i;
        int64_t taken = 0;
        for (size_t c = 0; c < channels.size(); ++c) {
            const std::deque<float>* store = stores[c];
            const int64_t size = store ? static_cast<int64_t>(store->size()) : 0;
            const auto sample = [&](int64_t k) { return k < size ? static_cast<double>((*store)[k]) : 0.0; };
            double value = sample(a);
            int64_t n = 1;
            for (; n < per_value && i + n < count; ++n) {
                const double next = sample(a + n);
                if (mode == CExportParameters::MEAN_VALUE)
                    value += next;
                else if (mode == CExportParameters::MAX_VALUE)
                    value = std::max(value, next);
                else if (mode == CExportParameters::MIN_VALUE)
                    value = std::min(value, next);
            }
            values[c] = mode == CExportParameters::MEAN_VALUE ? value / static_cast<double>(n) : value;
            taken = n;
        }
        const double t = static_cast<double>(a) / rate;
        if (params.m_include_time_of_day) {
            const wxDateTime clock = m_acq_settings.m_start_time + wxTimeSpan::Milliseconds(static_cast<wxLongLong_t>(t * 1000));
            AppendTextExportString(lines, clock.Format(wxT("%H:%M:%S.%l")));
            lines += sep;
        }
        if (params.m_include_time)
            AppendTextExportNumber(lines, t);
        for (size_t c = 0; c < values.size(); ++c) {
            if (c > 0 || params.m_include_time)
                lines += sep;
            AppendTextExportNumber(lines, values[c]);
        }
        while (next_mark < marks.size() && marks[next_mark].first < a)
            ++next_mark;
        for (size_t m = next_mark; m < marks.size() && marks[m].first < a + per_value; ++m) {
            lines += sep;
            lines += marks[m].second;
        }
        lines += '\n';
        if (lines.size() >= TEXT_EXPORT_FLUSH_BYTES)
            FlushTextExportLines(out, lines);
        i += taken;
    }
    FlushTextExportLines(out, lines);
    duration -= static_cast<double>(count) / rate;
    start = 0;
    return 0;
}
