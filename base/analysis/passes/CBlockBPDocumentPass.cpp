// CBlock: the blood-pressure pass over one block: beats found in selection windows of the
// first pressure, measured by the engine and averaged per window with the values the
// block's marks carry (barometric pressure, temperatures, activities).
#include "CBlockBPDocumentPass.h"

#include "CBlock.h"
#include "CBlockDocumentPasses.h"

#include "BPMarkValues.h"
#include "CDocumentPassEngine.h"
#include "COfflineCalcData.h"
#include "CProgressSink.h"
#include "CZvoDerivative.h"
#include "CZvoUiHook.h"
#include "ZvoSaturatingCast.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// The row of a window: the columns of the blood-pressure catalog.
constexpr size_t BP_WINDOW_ROW_SIZE = 138;
// Columns the pass fills from marks: "Mark: Pressure", then twelve temperatures and twelve
// activities.
constexpr size_t BP_MARK_PRESSURE = 112;
constexpr size_t BP_MARK_COLUMNS_END = 137;

// Settings of the pass, by number.
enum BPSetting
{
    BP_ECG_FOR_END_DIASTOLE = 33,
    BP_FIRST_WINDOW_START = 29, // seconds
    BP_WINDOW_LENGTH = 30,      // seconds
    BP_STEP_WINDOWS = 31,       // whole part not 0: more than one window
    BP_WINDOW_STEP = 32,        // seconds
    BP_BAND_DIVISOR = 34,
    BP_BOUNDARY_SEARCH = 35, // 1: minima by the derivative's thresholds
    BP_DERIVATIVE_UPPER = 36,
    BP_DERIVATIVE_LOWER = 37,
    BP_MAX_RATE = 38, // beats per minute: the shortest beat
    BP_MIN_RATE = 39, // the longest beat
};

constexpr int BP_NUM_PRESSURES = 4;
constexpr size_t BP_ECG_ENTRY = 4;

// The values that marks carry, each by the sample index of its mark and its column; at an
// index met twice the first value stays.
class BPMarkTables
{
public:
    void Collect(const std::vector<CMark>& marks)
    {
        const std::vector<BPMarkKey> keys = BPMarkKeys();
        for (const CMark& mark : marks) {
            for (const BPMarkKey& key : keys) {
                double value = 0;
                if (ReadMarkValue(mark.m_text, key.key, key.end, value))
                    m_tables[key.column - BP_MARK_PRESSURE].emplace(mark.m_sample_index, value);
            }
        }
    }

    // Columns 112 to 136 of a beat ending before end: each takes the value of the latest
    // mark before end, where its table has one.
    void Fill(std::vector<double>& row, int64_t end) const
    {
        for (size_t k = 0; k < m_tables.size(); ++k)
            Latest(m_tables[k], end, row[BP_MARK_PRESSURE + k]);
    }

private:
    using Table = std::map<int64_t, double>;

    static void Latest(const Table& table, int64_t end, double& value)
    {
        auto it = table.lower_bound(end);
        if (it != table.begin())
            value = std::prev(it)->second;
    }

    std::array<Table, BP_MARK_COLUMNS_END - BP_MARK_PRESSURE> m_tables;
};

// The smoothed derivative of a whole series, as the engine expects it (edge, no tail).
std::deque<float> BPDerivativeOf(const std::deque<float>& in, float rate, int64_t edge)
{
    std::deque<float> out(in.size(), 0.0f);
    CZvoDerivative derivative;
    derivative.CalcDerivative(in, out, rate, edge, static_cast<unsigned>(in.size()), 0);
    return out;
}

// The state of one block's pass: its series, the tables of its marks, and the row of the
// last accepted beat, whose mark columns carry over to the next beat.
class BPBlockPass
{
public:
    BPBlockPass(CBlock& block, COfflineCalcData& settings, CDocumentPassEngine& engine,
                std::vector<std::vector<double>>& rows, std::vector<wxString>& texts, CProgressSink& progress)
        : m_block(block), m_settings(settings), m_engine(engine), m_rows(rows), m_texts(texts), m_progress(progress),
          m_rate(block.m_acq_settings.m_speed), m_previous(BP_WINDOW_ROW_SIZE, 0.0)
    {
    }

    void Run(const std::deque<float>& p1, const std::vector<const std::deque<float>*>& pressures,
             const std::deque<float>* ecg, double time_offset);

private:
    double Number(int n) const { return CAutoMarkCalculation::Setting(m_settings.m_parameters, n); }
    void MakeSeries(const std::vector<const std::deque<float>*>& pressures);
    std::vector<int> Boundaries(int64_t s, int64_t e);
    // The window's row and text from the beats between its boundaries; false when no beat
    // was accepted.
    bool Window(const std::vector<int>& boundaries, int64_t e, std::vector<double>& sum, wxString& text);

    CBlock& m_block;
    COfflineCalcData& m_settings;
    CDocumentPassEngine& m_engine;
    std::vector<std::vector<double>>& m_rows;
    std::vector<wxString>& m_texts;
    CProgressSink& m_progress;
    const double m_rate;
    const std::deque<float>* m_p1 = nullptr;
    std::vector<const std::deque<float>*> m_pressures;
    const std::deque<float>* m_ecg = nullptr;
    std::vector<std::deque<float>> m_derivatives;
    std::deque<float> m_second;
    std::deque<float> m_fourth;
    BPMarkTables m_mark_tables;
    std::vector<double> m_previous;
};

void BPBlockPass::MakeSeries(const std::vector<const std::deque<float>*>& pressures)
{
    const float rate = static_cast<float>(m_rate);
    m_pressures = pressures;
    m_derivatives.assign(BP_NUM_PRESSURES, std::deque<float>());
    for (size_t c = 0; c < BP_NUM_PRESSURES; ++c) {
        if (pressures[c])
            m_derivatives[c] = BPDerivativeOf(*pressures[c], rate, 3);
    }
    m_second = BPDerivativeOf(m_derivatives[0], rate, 6);
    const std::deque<float> third = BPDerivativeOf(m_second, rate, 9);
    m_fourth = BPDerivativeOf(third, rate, 12);
}

std::vector<int> BPBlockPass::Boundaries(int64_t s, int64_t e)
{
    const std::deque<float>& p1 = *m_p1;
    const int64_t n = static_cast<int64_t>(p1.size());
    const int count = SaturatingCast<int>(static_cast<double>(n));
    const int from = SaturatingCast<int>(static_cast<double>(s));
    const int to = SaturatingCast<int>(static_cast<double>(e));
    std::vector<int> boundaries;
    if (Number(BP_BOUNDARY_SEARCH) == 1) {
        m_engine.FindMinIndices(p1, m_derivatives[0], boundaries, count,
                                static_cast<float>(Number(BP_DERIVATIVE_UPPER)),
                                static_cast<float>(Number(BP_DERIVATIVE_LOWER)), from, to);
        return boundaries;
    }
    // A band around the middle of the window's range, a fraction of the range wide.
    const int64_t first = std::max<int64_t>(s, 0);
    const int64_t end = std::min(e, n);
    if (first >= end)
        return boundaries;
    const auto extremes = std::minmax_element(p1.begin() + first, p1.begin() + end);
    const double low = *extremes.first;
    const double high = *extremes.second;
    const double middle = (high + low) * 0.5;
    const double half_band = (high - low) / Number(BP_BAND_DIVISOR);
    m_engine.FindMinIndices(p1, p1, boundaries, count, static_cast<float>(middle + half_band),
                            static_cast<float>(middle - half_band), from, to);
    return boundaries;
}

bool BPBlockPass::Window(const std::vector<int>& m, int64_t e, std::vector<double>& sum, wxString& text)
{
    const double shortest = 60.0 * m_rate / Number(BP_MAX_RATE);
    const double longest = 60.0 * m_rate / Number(BP_MIN_RATE);
    const float rate = static_cast<float>(m_rate);
    int64_t next = e;
    int accepted = 0;
    sum.assign(BP_WINDOW_ROW_SIZE, 0.0);
    for (size_t i = 0; i + 1 < m.size(); ++i) {
        const int64_t start = m[i];
        const int64_t end = m[i + 1];
        const double length = static_cast<double>(end - start);
        if (!(length >= shortest && length <= longest))
            continue;
        // The last pair of a window keeps the next index of the beat before it.
        if (i + 2 < m.size())
            next = m[i + 2];
        std::vector<double> row = m_engine.CalculateBPParameters(m_settings, m_pressures, m_derivatives, m_ecg,
                                                                 m_second, m_fourth, rate, start, end, next);
        if (row.size() < BP_WINDOW_ROW_SIZE)
            continue;
        std::copy(m_previous.begin() + BP_MARK_PRESSURE, m_previous.begin() + BP_MARK_COLUMNS_END,
                  row.begin() + BP_MARK_PRESSURE);
        text += m_block.MarkTextsIn(start, end);
        m_mark_tables.Fill(row, end);
        for (size_t k = 0; k < BP_WINDOW_ROW_SIZE; ++k)
            sum[k] += row[k];
        ++accepted;
        std::copy(row.begin(), row.begin() + BP_WINDOW_ROW_SIZE, m_previous.begin());
    }
    if (accepted == 0)
        return false;
    for (double& value : sum)
        value /= accepted;
    return true;
}

void BPBlockPass::Run(const std::deque<float>& p1, const std::vector<const std::deque<float>*>& pressures,
                      const std::deque<float>* ecg, double time_offset)
{
    m_p1 = &p1;
    m_ecg = ecg;
    MakeSeries(pressures);
    {
        std::lock_guard<std::mutex> lock(m_block.GetMarksMutex());
        m_mark_tables.Collect(m_block.m_marks);
    }
    const wxString prefix = m_progress.CurrentMessage();
    const int64_t n = static_cast<int64_t>(p1.size());
    const double length = Number(BP_WINDOW_LENGTH) * m_rate;
    int64_t s = SaturatingCast<int64_t>(Number(BP_FIRST_WINDOW_START) * m_rate);
    int64_t e = SaturatingCast<int64_t>((Number(BP_FIRST_WINDOW_START) + Number(BP_WINDOW_LENGTH)) * m_rate);
    int64_t step = n;
    if (SaturatingCast<int64_t>(Number(BP_STEP_WINDOWS)) != 0)
        step = SaturatingCast<int64_t>(Number(BP_WINDOW_STEP) * m_rate);
    // A step below one sample would analyse the same window for ever: one window then.
    if (step < 1)
        step = n;
    for (int window = 1; s < n && e < n; ++window) {
        const std::vector<int> boundaries = Boundaries(s, e);
        const int cycles = std::max(static_cast<int>(boundaries.size()) - 1, 0);
        CZvoUiHook::ShowProgress(m_progress, prefix + wxString::Format(_(": Sel#: %d  #cycles= %d"), window, cycles));
        std::vector<double> row;
        wxString text;
        if (boundaries.size() >= 2 && Window(boundaries, e, row, text)) {
            row[1] = static_cast<double>(s) / m_rate + time_offset;
            m_texts.push_back(text);
            m_rows.push_back(std::move(row));
        }
        if (step > n - s)
            break;
        s += step;
        e = SaturatingCast<int64_t>(static_cast<double>(s) + length);
    }
    m_progress.Message(prefix + _(": Done"));
}

} // namespace

int CBlockBPDocumentPass::CalculateBPParametersDocument(CBlock& block, COfflineCalcData& settings,
                                                        std::vector<std::vector<double>>& rows,
                                                        std::vector<wxString>& texts, CProgressSink& progress,
                                                        wxDateTime& reference, CDocumentPassEngine* engine)
{
    if (!block.AreStoresReadable())
        return 0;
    const std::deque<float>* p1 = CBlockDocumentPasses::AnalysisSeries(block, settings, 0);
    if (!p1)
        return 0;
    std::vector<const std::deque<float>*> pressures(BP_NUM_PRESSURES, nullptr);
    for (size_t c = 0; c < BP_NUM_PRESSURES; ++c)
        pressures[c] = CBlockDocumentPasses::AnalysisSeries(block, settings, c);
    const std::deque<float>* ecg = nullptr;
    if (CAutoMarkCalculation::Setting(settings.m_parameters, BP_ECG_FOR_END_DIASTOLE) > 0 &&
        settings.m_channels.size() > BP_ECG_ENTRY)
        ecg = CBlockDocumentPasses::AnalysisSeries(block, settings, BP_ECG_ENTRY);
    // The windows' times count whole seconds of this block's start after the reference.
    double time_offset = 0;
    const wxDateTime& start = block.m_acq_settings.m_start_time;
    if (start.IsValid() && reference.IsValid())
        time_offset = (start - reference).GetSeconds().ToDouble();
    CDocumentPassEngine own_engine;
    BPBlockPass pass(block, settings, engine ? *engine : own_engine, rows, texts, progress);
    pass.Run(*p1, pressures, ecg, time_offset);
    return 0;
}

int CBlock::CalculateBPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                          std::vector<wxString>& texts, CProgressSink* progress, wxDateTime& reference,
                                          CDocumentPassEngine* engine)
{
    return CBlockBPDocumentPass::CalculateBPParametersDocument(*this, settings, rows, texts,
                                                               CProgressSink::Or(progress), reference, engine);
}
