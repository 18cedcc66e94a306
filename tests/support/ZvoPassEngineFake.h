// A cycle engine for the tests of the document passes: it logs every call, answers the
// cycle searches with a script (or hands them to the real engine) and returns rows that
// encode the call, so that positions and averages can be checked exactly.
#pragma once

#include "CDocumentPassEngine.h"
#include "CECGClassifierData.h"
#include "CMark.h"
#include "COfflineCalcData.h"
#include "CSpikeClassifierData.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zvotest {

class RecordingPassEngine : public CDocumentPassEngine
{
public:
    // Row sizes of the engine's calculators.
    static constexpr size_t BP_ROW = 148;
    static constexpr size_t AP_ROW = 26;
    static constexpr size_t LC_ROW = 19;

    struct Search
    {
        std::string kind; // "min" or "max"
        const std::deque<float>* data;
        const std::deque<float>* detection;
        int count;
        float threshold1;
        float threshold2;
        int start;
        int stop;
        int skip;
        const CProgressSink* progress; // the sink handed over
        // A copy of the detection series (the passes' own series live only while they run).
        std::deque<float> detection_values;
    };
    struct Cycle
    {
        std::string kind; // "BP", "AP" or "LC"
        int64_t previous; // LC only
        int64_t start;
        int64_t end;
        int64_t next_end; // BP only
        float rate;
        const std::deque<float>* data; // AP, LC: the series; BP: the first pressure
        std::vector<const std::deque<float>*> pressures;
        const std::deque<float>* ecg;
        // Copies of the derivative series handed in (AP and LC: the one derivative).
        std::vector<std::deque<float>> derivatives;
        std::deque<float> second;
        std::deque<float> fourth;
    };
    struct Metabolic
    {
        const std::deque<float>* o2;
        const std::deque<float>* co2;
        const std::deque<float>* volume;
        std::deque<float> heart_rate;
        std::deque<float> power;
        std::deque<float> respiratory_rate;
        float rate;
        int mode;
        const CProgressSink* progress; // the sink handed over
        std::vector<CMark> marks;
    };

    // A spike or R-wave search: what the block pass handed over.
    struct EventSearch
    {
        std::string kind; // "spike" or "ecg"
        const std::deque<float>* data;
        float rate;
        int64_t start;
        int64_t stop;
        double time_offset;       // spike: seconds of recording before the block
        double block_time_offset; // ecg: the block's start after the reference
        int block_index;          // ecg
        double block_start;       // ecg: the block's start offset in the file
        const CProgressSink* progress; // the sink handed over
        std::vector<double> settings;
    };

    // The value of column k of the row of the cycle [start, end) with next index next:
    // whole numbers, so that sums and means come out exact.
    static double Encoded(int64_t start, int64_t end, int64_t next, size_t k)
    {
        switch (k) {
        case 0:
            return 1;
        case 2:
            return static_cast<double>(start);
        case 3:
            return static_cast<double>(end);
        case 4:
            return static_cast<double>(next);
        default:
            return static_cast<double>(start % 1000) + static_cast<double>(k);
        }
    }

    // With a script, a search answers the scripted indices that lie in [start, stop);
    // without one, the real engine searches.
    std::function<std::vector<int>(const Search&)> boundaries;
    // The columns 112 to 136 of a beat row hold this (the engine leaves them 0; the pass
    // must replace them).
    double bp_mark_columns = 0;
    // Cycles starting at these samples get an empty row.
    std::set<int64_t> empty_rows;
    // Keep copies of the derivative series of each call (small fixtures only).
    bool keep_series = true;
    int metabolic_result = 17;

    std::vector<Search> searches;
    std::vector<Cycle> cycles;
    std::vector<Metabolic> metabolic_calls;
    std::vector<EventSearch> event_searches;
    int event_result = 0;

    // The scripted boundaries in [start, stop) of a search.
    static std::function<std::vector<int>(const Search&)> Script(std::vector<int> at)
    {
        return [at](const Search& search) {
            std::vector<int> inside;
            for (int i : at) {
                if (i >= search.start && i < search.stop)
                    inside.push_back(i);
            }
            return inside;
        };
    }

    int FindMinIndices(const std::deque<float>& data, const std::deque<float>& detection, std::vector<int>& indices,
                       int count, float t1, float t2, int start, int stop) override
    {
        searches.push_back({"min", &data, &detection, count, t1, t2, start, stop, 0, nullptr, Kept(detection)});
        if (boundaries) {
            indices = boundaries(searches.back());
            return 0;
        }
        return CDocumentPassEngine::FindMinIndices(data, detection, indices, count, t1, t2, start, stop);
    }
    int FindMaxVctrIndices(const std::deque<float>& data, const std::deque<float>& detection, std::vector<int>& indices,
                           int count, float t1, float t2, int start, int stop, int skip,
                           CProgressSink* progress) override
    {
        searches.push_back({"max", &data, &detection, count, t1, t2, start, stop, skip, progress, Kept(detection)});
        if (boundaries) {
            indices = boundaries(searches.back());
            return 0;
        }
        return CDocumentPassEngine::FindMaxVctrIndices(data, detection, indices, count, t1, t2, start, stop, skip,
                                                       progress);
    }

    std::vector<double> CalculateBPParameters(COfflineCalcData&, std::vector<const std::deque<float>*>& pressures,
                                              std::vector<std::deque<float>>& derivatives, const std::deque<float>* ecg,
                                              const std::deque<float>& second, const std::deque<float>& fourth,
                                              float rate, int64_t start, int64_t end, int64_t next_end) override
    {
        Cycle cycle{"BP",      0,   start, end, next_end, rate, pressures.empty() ? nullptr : pressures[0],
                    pressures, ecg, {},    {},  {}};
        if (keep_series) {
            cycle.derivatives = derivatives;
            cycle.second = second;
            cycle.fourth = fourth;
        }
        cycles.push_back(std::move(cycle));
        if (empty_rows.count(start))
            return {};
        std::vector<double> row(BP_ROW);
        for (size_t k = 0; k < BP_ROW; ++k)
            row[k] = Encoded(start, end, next_end, k);
        row[1] = static_cast<double>(start) / rate;
        for (size_t k = 112; k <= 136; ++k)
            row[k] = bp_mark_columns;
        return row;
    }
    std::vector<double> CalculateAPParameters(COfflineCalcData&, const std::deque<float>& data,
                                              const std::deque<float>& derivative, float rate, int64_t start,
                                              int64_t end) override
    {
        return CycleRow("AP", AP_ROW, data, derivative, rate, 0, start, end);
    }
    std::vector<double> CalculateLCParameters(COfflineCalcData&, const std::deque<float>& data,
                                              const std::deque<float>& derivative, float rate, int64_t previous,
                                              int64_t start, int64_t end) override
    {
        return CycleRow("LC", LC_ROW, data, derivative, rate, previous, start, end);
    }
    int CalculateMetabolicOutput(COfflineCalcData&, const std::deque<float>& o2, const std::deque<float>& co2,
                                 const std::deque<float>& volume, const std::deque<float>& heart_rate, float rate,
                                 const std::deque<float>& power, const std::deque<float>& respiratory_rate,
                                 std::vector<std::vector<double>>& rows, std::vector<wxString>& texts, int mode,
                                 CProgressSink* progress, std::vector<CMark>* marks) override
    {
        metabolic_calls.push_back({&o2, &co2, &volume, heart_rate, power, respiratory_rate, rate, mode, progress,
                                   marks ? *marks : std::vector<CMark>()});
        rows.push_back({static_cast<double>(o2.size()), static_cast<double>(mode)});
        texts.push_back(wxT("segment"));
        return metabolic_result;
    }

    // A spike search answers the series' length and the start as its peaks (the engine's
    // search empties them first), and one record and one waveform, the record's block index
    // the series' length and its position the offset in samples.
    int FindSpike_Location(const std::deque<float>& data, std::vector<int>& peaks,
                           std::vector<CSpikeClassifierData>& records, std::vector<std::deque<float>>& waveforms,
                           float rate, int64_t start, int64_t stop, const std::vector<double>& settings,
                           CProgressSink* progress, double& time_offset, CSpikeWindowSink*) override
    {
        event_searches.push_back({"spike", &data, rate, start, stop, time_offset, 0, 0, 0, progress, settings});
        peaks = {static_cast<int>(data.size()), static_cast<int>(start)};
        CSpikeClassifierData record;
        record.m_block_index = static_cast<int64_t>(data.size());
        record.m_position = static_cast<int64_t>(time_offset * rate);
        // The window of record k is waveforms[k], written over one an earlier pass left.
        waveforms.resize(records.size() + 1);
        waveforms[records.size()] = std::deque<float>(1, static_cast<float>(data.size()));
        records.push_back(record);
        return event_result;
    }
    // An R-wave search appends one record (its R index the series' length) and one waveform.
    int FindECG_R_Location(const std::deque<float>& ecg, std::vector<CECGClassifierData>& records,
                           std::vector<std::deque<float>>& waveforms, float rate, int64_t start, int64_t stop,
                           const std::vector<double>& settings, double block_time_offset, int block_index,
                           CProgressSink* progress, double block_start_time) override
    {
        event_searches.push_back(
            {"ecg", &ecg, rate, start, stop, 0, block_time_offset, block_index, block_start_time, progress, settings});
        CECGClassifierData record;
        record.m_r_index = static_cast<int64_t>(ecg.size());
        records.push_back(record);
        waveforms.push_back(std::deque<float>(1, static_cast<float>(ecg.size())));
        return event_result;
    }

private:
    std::deque<float> Kept(const std::deque<float>& series) const { return keep_series ? series : std::deque<float>(); }
    std::vector<double> CycleRow(const char* kind, size_t size, const std::deque<float>& data,
                                 const std::deque<float>& derivative, float rate, int64_t previous, int64_t start,
                                 int64_t end)
    {
        Cycle cycle{kind, previous, start, end, 0, rate, &data, {}, nullptr, {}, {}, {}};
        if (keep_series)
            cycle.derivatives = {derivative};
        cycles.push_back(std::move(cycle));
        if (empty_rows.count(start))
            return {};
        std::vector<double> row(size);
        for (size_t k = 0; k < size; ++k)
            row[k] = Encoded(start, end, previous, k);
        return row;
    }
};

} // namespace zvotest
