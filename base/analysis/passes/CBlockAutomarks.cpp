// CBlock: the marks an analysis adds: the peak-analysis automarks with their report rows,
// and the lactate values of an exercise test.
#include "CAutoMarkData.h"
#include "CBlockAutomarks.h"

#include "CBlock.h"
#include "CDisplaySettings.h"
#include "CPlurimondConstants.h"
#include "CSampleIndex.h"
#include "CZvoPeakParameters.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <mutex>

namespace {

using Store = std::deque<float>;

// One reported peak parameter: its label, its bit and how its value is read.
struct ReportedParameter
{
    // Kept untranslated, because it is looked up with wxGetTranslation only when the header is
    // written.
    const char* label;
    // Tested against m_parameter_mask for both the header and the rows, so a column appears in
    // both or in neither.
    uint32_t bit;
    // Takes the sampling rate so that widths and times, held in samples, come back as seconds: 50
    // samples at 1000 per second give 0.05. Amplitudes and slopes ignore it.
    double (*value)(const CZvoPeakParameters& peak, double rate);
};

// In report order. Times are seconds; the slope times count from the window's first
// sample in every block, the one holding the start mark included.
const ReportedParameter REPORTED[] = {
    {"Max Amplitude", CAutoMarkData::MAX_AMPLITUDE,
     [](const CZvoPeakParameters& p, double) { return p.m_max_amplitude; }},
    {"Min Amplitude", CAutoMarkData::MIN_AMPLITUDE,
     [](const CZvoPeakParameters& p, double) { return p.m_min_amplitude; }},
    {"Max-Min Amplitude", CAutoMarkData::MAX_MIN_AMPLITUDE,
     [](const CZvoPeakParameters& p, double) { return p.m_max_amplitude - p.m_min_amplitude; }},
    {"Mid Amplitude", CAutoMarkData::MID_AMPLITUDE,
     [](const CZvoPeakParameters& p, double) { return p.m_mid_amplitude; }},
    {"Low Width", CAutoMarkData::LOW_WIDTH, [](const CZvoPeakParameters& p, double r) { return p.m_low_width / r; }},
    {"Mid Width", CAutoMarkData::MID_WIDTH, [](const CZvoPeakParameters& p, double r) { return p.m_mid_width / r; }},
    {"Top Width", CAutoMarkData::TOP_WIDTH, [](const CZvoPeakParameters& p, double r) { return p.m_top_width / r; }},
    {"Latency", CAutoMarkData::LATENCY, [](const CZvoPeakParameters& p, double r) { return p.m_latency / r; }},
    {"Rise Time", CAutoMarkData::RISE_TIME, [](const CZvoPeakParameters& p, double r) { return p.m_rise_time / r; }},
    {"Fall Time", CAutoMarkData::FALL_TIME, [](const CZvoPeakParameters& p, double r) { return p.m_fall_time / r; }},
    {"Leading Slope", CAutoMarkData::LEADING_SLOPE,
     [](const CZvoPeakParameters& p, double) { return p.m_leading_slope; }},
    {"Trailing Slope", CAutoMarkData::TRAILING_SLOPE,
     [](const CZvoPeakParameters& p, double) { return p.m_trailing_slope; }},
    {"Max Slope", CAutoMarkData::MAX_SLOPE, [](const CZvoPeakParameters& p, double) { return p.m_max_slope; }},
    {"Min Slope", CAutoMarkData::MIN_SLOPE, [](const CZvoPeakParameters& p, double) { return p.m_min_slope; }},
    {"Time at Max Slope", CAutoMarkData::TIME_AT_MAX_SLOPE,
     [](const CZvoPeakParameters& p, double r) { return p.m_max_slope_time / r; }},
    {"Time at Min Slope", CAutoMarkData::TIME_AT_MIN_SLOPE,
     [](const CZvoPeakParameters& p, double r) { return p.m_min_slope_time / r; }},
};

// How either end of a window is located. The numbers come from the selection settings, so they
// must keep their values; any other number leaves the end where its search began.
enum WindowKind
{
    AT_MARK = 0,
    AT_BLOCK_START = 1,
    AT_RISING = 2,
    AT_FALLING = 3,
};

// The separator text of the journal rows.
wxString SeparatorText(const CDisplaySettings& display)
{
    return display.DataSeparatorText();
}

// A settings list that is too short reads as 0 for the elements it lacks, which means kind AT_MARK
// for an end and no shift for an offset.
double Setting(const std::vector<double>& settings, size_t element)
{
    return element < settings.size() ? settings[element] : 0.0;
}

// A crossing of level searched from `from` + 1: past the samples beyond it (rising: above
// it), one step more, then the first sample at or past it. False when end comes first.
bool FindCrossing(const Store& s, int64_t from, int64_t end, double level, bool rising, int64_t& at)
{
    // Both comparisons are strict, so a sample equal to the level ends either loop.
    const auto above = [&s](int64_t k, double level_) {
        return static_cast<double>(s[static_cast<size_t>(k)]) > level_;
    };
    const auto below = [&s](int64_t k, double level_) {
        return static_cast<double>(s[static_cast<size_t>(k)]) < level_;
    };
    // Rising through level 4 from index 0 in 1, 5, 6, 2, 3, 7: the first loop passes 5 and 6 and
    // stops at the 2 (index 3), the extra step goes to index 4, and the second loop passes 3 and
    // stops at the 7, so at becomes 5.
    int64_t i = from + 1;
    while (i < end && (rising ? above(i, level) : below(i, level)))
        ++i;
    ++i;
    while (i < end && (rising ? below(i, level) : above(i, level)))
        ++i;
    // The extra step can carry i beyond end, hence >= and not ==. The caller's at is left as it
    // was.
    if (i >= end)
        return false;
    at = i;
    return true;
}

} // namespace

// Called block after block with the same data, whose flags carry the state. Before the start mark
// is met nothing is measured; the block holding it is measured from the mark, later ones from
// sample 0, and the block with the stop mark only up to that mark. After that each call returns at
// once.
int CBlockAutomarks::AddAutomarks(CBlock& block, CAutoMarkData& data, wxString& report, const CDisplaySettings& display,
                                  bool& flag)
{
    if (data.Has(CAutoMarkData::STOP_FOUND))
        return 0;
    int64_t first = 0;
    int64_t end = block.GetReadablePointCount();
    {
        // The lock must end with this scope: the window search below takes the same mutex again in
        // NextMarkContaining, and a std::mutex locked twice by one thread would hang.
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        // The loop runs through the whole list, so when several marks share the number the last
        // one counts. One mark may serve as both start and stop.
        for (const CMark& mark : block.m_marks) {
            if (mark.m_mark_id == data.m_start_mark) {
                first = mark.m_sample_index;
                data.m_mark_flags |= CAutoMarkData::START_FOUND;
            }
            if (mark.m_mark_id == data.m_stop_mark) {
                end = mark.m_sample_index;
                data.m_mark_flags |= CAutoMarkData::STOP_FOUND;
            }
        }
    }
    if (data.Has(CAutoMarkData::READY) && data.Has(CAutoMarkData::START_FOUND))
        block.AddMaxRespAutomarks(data, report, first, end, display, flag);
    return 0;
}

// The first mark of the list after `after` whose text contains `text`; false for none.
bool CBlockAutomarks::NextMarkContaining(CBlock& block, int64_t after, const wxString& text, int64_t& at)
{
    std::lock_guard<std::mutex> lock(block.GetMarksMutex());
    for (const CMark& mark : block.m_marks) {
        // Strictly after, so that a search begun at a mark's own sample moves on to another one.
        // List order decides, not the nearest index.
        if (mark.m_sample_index > after && mark.m_text.Contains(text)) {
            at = mark.m_sample_index;
            return true;
        }
    }
    return false;
}

// One end of a window by its kind: false ends the pass; last is set for a block start.
bool CBlockAutomarks::FindWindowEnd(CBlock& block, int kind, int64_t from, int64_t end, const wxString& text,
                                    double level, int64_t& at, bool& last, const std::deque<float>& samples)
{
    switch (kind) {
    case AT_MARK:
        return NextMarkContaining(block, from, text, at);
    case AT_BLOCK_START:
        at = 0;
        // There is only one block start, so the caller's loop has to finish after this window.
        last = true;
        return true;
    case AT_RISING:
    case AT_FALLING:
        return FindCrossing(samples, from, end, level, kind == AT_RISING, at);
    default:
        // The end stays at the search position and only its offset moves it. As a stop kind this
        // gives windows of fixed length: with the start at sample 900 and a stop offset of 500
        // samples, the window ends at 1400.
        at = from;
        return true;
    }
}

// Walks from window to window between first and end: find the start, shift it, find the stop from
// the shifted start, shift that, measure, then go on from there. The first end that is not found
// or lies too far closes the pass. Peak numbers and report text build up in data and report across
// calls.
int CBlockAutomarks::AddMaxRespAutomarks(CBlock& block, CAutoMarkData& data, wxString& report, long first, long end,
                                         const CDisplaySettings& display, bool& flag)
{
    flag = false;
    const wxString separator = SeparatorText(display);
    const uint32_t mask = data.m_parameter_mask;
    // The header is written before the channel and rate are checked, so it appears even when no
    // row follows.
    if (mask != 0) {
        report += _("Peak#") + separator;
        for (const ReportedParameter& p : REPORTED) {
            if (mask & p.bit)
                report += wxGetTranslation(p.label) + separator;
        }
        report += "\n";
    }

    const int channel = data.m_channel;
    const Store* store = channel >= 0 && static_cast<size_t>(channel) < block.m_display_data.size()
                             ? block.m_display_data[static_cast<size_t>(channel)]
                             : nullptr;
    // A channel out of range, a missing store and an empty one all end here, before s is bound to
    // the store.
    if (!store || store->empty())
        return 0;
    const Store& s = *store;
    const int64_t stop = std::min<int64_t>(end, static_cast<int64_t>(s.size()));
    const float rate = static_cast<float>(block.m_acq_settings.m_speed);
    // Written as a negation so that a rate that is not a number is turned away too. The time
    // columns divide by it.
    if (!(rate > 0))
        return 0;
    const int precision = display.m_data_precision;
    // The text before the first ^ finds the start mark and the text after the last ^ the stop
    // mark: "A^B" gives A and B. Without a ^ both calls return the whole text, so it serves both
    // ends.
    const wxString start_text = data.m_selection_texts.BeforeFirst('^');
    const wxString stop_text = data.m_selection_texts.AfterLast('^');
    const std::vector<double>& settings = data.m_selection_settings;
    const int start_kind = CSampleIndex::Truncated32(Setting(settings, CAutoMarkData::START_KIND));
    const int stop_kind = CSampleIndex::Truncated32(Setting(settings, CAutoMarkData::STOP_KIND));
    // Offsets are set in seconds and used in samples; a negative one moves the end earlier.
    const double start_offset = Setting(settings, CAutoMarkData::START_OFFSET) * rate;
    const double stop_offset = Setting(settings, CAutoMarkData::STOP_OFFSET) * rate;

    int64_t pos = first;
    bool last = false;
    while (!last) {
        int64_t start = pos;
        if (!FindWindowEnd(block, start_kind, pos, stop, start_text, data.m_start_level, start, last, s))
            break;
        // A negative offset near the block's start is held at sample 0, since ws becomes an index
        // into the store.
        const int64_t ws = std::max<int64_t>(0, CSampleIndex::Truncated(static_cast<double>(start) + start_offset));
        if (ws >= stop)
            break;
        int64_t sp = ws;
        if (!FindWindowEnd(block, stop_kind, ws, stop, stop_text, data.m_stop_level, sp, last, s))
            break;
        const int64_t we = CSampleIndex::Truncated(static_cast<double>(sp) + stop_offset);
        // A window that reaches stop is dropped whole, not shortened, and the pass ends.
        if (we >= stop)
            break;

        // An end at or before the start gives length 0, never a negative one. The upper bound
        // keeps the cast to int in range.
        const int length = we > ws ? static_cast<int>(std::min<int64_t>(we - ws, INT_MAX)) : 0;
        const CZvoPeakParameters peak(s, length, &settings, rate, static_cast<int>(ws));
        if (data.Has(CAutoMarkData::MARK_MAXIMUM))
            block.AddMark(wxString::Format("Peak_Max#%d", data.m_peak_number), static_cast<long>(peak.m_max_index),
                          channel);
        if (data.Has(CAutoMarkData::MARK_MINIMUM))
            block.AddMark(wxString::Format("Peak_Min#%d", data.m_peak_number), static_cast<long>(peak.m_min_index),
                          channel);
        if (mask != 0) {
            report += wxString::Format("%d", data.m_peak_number) + separator;
            // Same table, order and mask as the header, which keeps the values under their labels.
            for (const ReportedParameter& p : REPORTED) {
                // "%.<precision>f " and the separator, in the C locale whatever the user's.
                if (mask & p.bit)
                    report += wxCLocaleTextOutputStream::FormatFixed(p.value(peak, rate), precision) + " " + separator;
            }
            report += "\n";
        }
        // Counted in data, not locally, so that numbering runs on through the following blocks.
        ++data.m_peak_number;
        // Each start search begins after the start just found, so that a window ending
        // before it cannot bring the same window back.
        const int64_t next = std::max(we, start);
        // Without progress the same window would return for ever. For example, a start kept at pos
        // with an end at or before it gives next equal to pos.
        if (next <= pos)
            break;
        pos = next;
    }
    return 0;
}

void CBlockAutomarks::AddLactateMarks(CBlock& block, std::map<float, float>& lactate)
{
    const double speed = block.m_acq_settings.m_speed;
    for (const std::pair<const float, float>& entry : lactate) {
        // The map's key is a time in seconds: 60 at 1000 samples per second marks sample 60000.
        const int64_t index = CSampleIndex::Truncated(static_cast<double>(entry.first) * speed);
        // The words follow the user's language, while the number keeps a decimal point in every
        // locale.
        const wxString text =
            _("Lactate") + " = " + wxCLocaleTextOutputStream::FormatGeneral(entry.second) + " " + _("mmol/L");
        block.AddMark(text, static_cast<long>(index), -1);
    }
}

// The pass started here comes back through the block's own AddMaxRespAutomarks for the measuring.
int CBlock::AddAutomarks(CAutoMarkData& data, wxString& report, const CDisplaySettings& display, bool& flag)
{
    return CBlockAutomarks::AddAutomarks(*this, data, report, display, flag);
}

int CBlock::AddMaxRespAutomarks(CAutoMarkData& data, wxString& report, long first, long end,
                                const CDisplaySettings& display, bool& flag)
{
    return CBlockAutomarks::AddMaxRespAutomarks(*this, data, report, first, end, display, flag);
}

void CBlock::AddLactateMarks(std::map<float, float>& lactate)
{
    return CBlockAutomarks::AddLactateMarks(*this, lactate);
}
