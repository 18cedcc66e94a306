// The block's share of the stimulus-response export: per stimulus mark, the responses
// measured in windows placed from the (repositioned) stimulus.
#include "CBlockStimResponseExport.h"

#include "CBlock.h"

#include "CCsvField.h"
#include "CExportText.h"
#include "PlurimondDefines.h"
#include "CStimRespMeasurementSettings.h"
#include "ZvoErrorCodes.h"

#include <wx/stream.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Kinds of mark from here on are pictures, colours and calibrations, never a stimulus.
constexpr int32_t LAST_STIMULUS_MARK_KIND = 899;
// Measured exactly like kind 5, except that the export reads it from the stimulus's correct
// response channel instead of the response's own.
constexpr int32_t CORRECT_RESPONSE_KIND = 6;

// A copy of what the export needs from a mark, so that the measuring can go on after the marks
// mutex is released.
struct StimulusMark
{
    // The sample the mark was set at, before any move to the onset found on the marker channel.
    int64_t index;
    wxString text;
};

// The measurement of `kind` over store[a .. b) with the stimulus at pos; times in ms.
double Measure(const std::deque<float>& store, int64_t a, int64_t b, int64_t pos, double rate, int kind,
               double threshold)
{
    // No bounds check here: the caller must pass 0 <= a < b <= store.size().
    const auto at = [&store](int64_t i) { return static_cast<double>(store[static_cast<size_t>(i)]); };
    // Counted from the stimulus, so a sample ahead of it gives a negative time. At rate 500,
    // sample pos + 25 is 50 ms.
    const auto ms = [&](int64_t i) { return static_cast<double>(i - pos) * 1000.0 / rate; };
    switch (kind) {
    case 0: {
        double sum = 0;
        for (int64_t i = a; i < b; ++i)
            sum += at(i);
        // The mean; b > a, which the caller has checked, keeps the divisor above zero.
        return sum / static_cast<double>(b - a);
    }
    case 1:
    case 3: {
        int64_t best = a;
        // The strict comparison keeps the earliest of equal maxima, which decides the time that
        // kind 3 reports.
        for (int64_t i = a + 1; i < b; ++i) {
            if (at(i) > at(best))
                best = i;
        }
        return kind == 1 ? at(best) : ms(best);
    }
    case 2:
    case 4: {
        int64_t best = a;
        // As for the maximum, the first of equal minima wins; kind 2 gives its value and kind 4
        // its time.
        for (int64_t i = a + 1; i < b; ++i) {
            if (at(i) < at(best))
                best = i;
        }
        return kind == 2 ? at(best) : ms(best);
    }
    case 5:
    case CORRECT_RESPONSE_KIND:
        // The latency of the first sample strictly above the threshold; a sample equal to it does
        // not count.
        for (int64_t i = a; i < b; ++i) {
            if (at(i) > threshold)
                return ms(i);
        }
        return -1;
    case 7: {
        double sum = 0;
        for (int64_t i = a; i < b; ++i)
            sum += at(i);
        // Trapezoid area in value-seconds: both end samples count half. Samples 2, 4, 6 at rate 2
        // give (12 - 4) / 2 = 4, and a window of one sample gives 0.
        return (sum - (at(a) + at(b - 1)) / 2.0) / rate;
    }
    default:
        return 0;
    }
}

} // namespace

// Marks are first copied under the lock, then each is moved to its onset on the marker channel, if
// there is one, and written as one row of measurements.
int CBlockStimResponseExport::ExportOneStimResponseData(CBlock& block, wxOutputStream& out,
                                                        const CStimRespMeasurementSettings& settings, int stimulus,
                                                        bool& write_header)
{
    if (stimulus < 0 || static_cast<size_t>(stimulus) >= settings.m_stimuli.size())
        return CODE_INSUFFICIENT_DATA;
    const CStimParameters& stim = settings.m_stimuli[static_cast<size_t>(stimulus)];
    const double rate = block.m_acq_settings.m_speed;
    CExportText text(out);
    std::string& line = text.Line();
    // The flag belongs to the caller and is cleared once the titles are in the buffer, so later
    // calls with the same flag add rows only. A stimulus index out of range returns before this
    // and leaves it set.
    if (write_header) {
        wxString title = block.m_acq_settings.GetChannelTitle(stim.m_correct_response_channel);
        CExportText::Append(line, stim.GetStimulusString(title));
        for (const CStimRespMeasurement& response : settings.m_responses) {
            title = block.m_acq_settings.GetChannelTitle(response.m_channel);
            CExportText::Append(line, response.GetResponseString(title));
        }
        // Every column title ends with a comma, the last one too, just as the fields of the rows
        // below do.
        line += "Time,Mark,Stim Offset(ms),";
        for (const CStimRespMeasurement& response : settings.m_responses) {
            CCsvField::Append(line, response.m_name);
            line += ',';
        }
        line += '\n';
        write_header = false;
    }

    float speed = 0;
    // A null result means there is no marker channel to search, and the marks then stay where they
    // are. The speed is filled in because the call asks for it; all times here use the block's
    // rate.
    const std::deque<float>* marker = block.GetConstDataVector(settings.m_marker_channel, speed);
    // The search for the stimulus's true start: the offset is kept in milliseconds.
    const auto search = static_cast<int32_t>(settings.m_max_offset / 1000.0 * rate);

    std::vector<StimulusMark> marks;
    {
        // Held only while copying; the searching and measuring below work on the copies.
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        for (const CMark& mark : block.m_marks) {
            if (mark.m_type <= LAST_STIMULUS_MARK_KIND && mark.MatchWildcardMark(stim.m_mark_mask))
                marks.push_back({mark.m_sample_index, mark.m_text});
        }
    }
    for (const StimulusMark& mark : marks) {
        int64_t pos = mark.index;
        int64_t shift = 0;
        if (marker) {
            const auto end = std::min<int64_t>(pos + search, static_cast<int64_t>(marker->size()));
            // Stands for "not found": a hit always lies less than search samples after the mark.
            // With a 50 ms limit at rate 500, search is 25; a hit 10 samples on moves pos by 10
            // and prints 20, while no hit leaves pos alone and prints a dash.
            shift = search;
            for (int64_t i = std::max<int64_t>(pos, 0); i < end; ++i) {
                if ((*marker)[static_cast<size_t>(i)] >= settings.m_marker_threshold) {
                    shift = i - pos;
                    pos = i;
                    break;
                }
            }
        }
        // Written after the search, so the time is that of the moved stimulus, not of the mark.
        CExportText::Append(line, block.SampleClockText(pos));
        line += ',';
        CCsvField::Append(line, mark.text);
        line += ',';
        if (shift < search)
            CExportText::AppendNumber(line, static_cast<double>(shift) * 1000.0 / rate);
        else
            line += '-';
        line += ',';
        for (const CStimRespMeasurement& response : settings.m_responses) {
            const int channel =
                response.m_measurement == CORRECT_RESPONSE_KIND ? stim.m_correct_response_channel : response.m_channel;
            const std::deque<float>* store = block.GetConstDataVector(channel, speed);
            // Start and stop are in seconds, unlike the maximum offset, which is in milliseconds.
            // With pos 1000 and rate 500, a window from 0.1 to 0.5 covers samples 1050 up to, not
            // including, 1250.
            const auto a = static_cast<int64_t>(response.m_start_time * rate + static_cast<double>(pos));
            const auto b = static_cast<int64_t>(response.m_stop_time * rate + static_cast<double>(pos));
            // The window excludes b: one that ends with the store's last sample is whole.
            if (!store || a < 0 || b <= a || b > static_cast<int64_t>(store->size()))
                line += '-';
            else
                CExportText::AppendNumber(
                    line, Measure(*store, a, b, pos, rate, response.m_measurement, response.m_threshold));
            // Follows the dash as well, so a window that cannot be measured still keeps its
            // column.
            line += ',';
        }
        line += '\n';
        text.EndLine();
    }
    // A failed write shows up only here, after all rows have been formed.
    return text.Flush() ? 0 : ERROR_OPENING_FOR_WRITING;
}

int CBlock::ExportOneStimResponseData(wxOutputStream& out, const CStimRespMeasurementSettings& settings, int stimulus,
                                      bool& write_header)
{
    return CBlockStimResponseExport::ExportOneStimResponseData(*this, out, settings, stimulus, write_header);
}
