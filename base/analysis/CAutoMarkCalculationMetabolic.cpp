// The metabolic segments of the cycle-detection engine: breath by breath and mixing chamber.
#include "CAutoMarkCalculation.h"

#include "CMark.h"
#include "COfflineCalcData.h"
#include "CProgressSink.h"
#include "CRecordingHooks.h"
#include "CZvoDerivative.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoUiHook.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The O2, CO2 and volume series of a test, read over their common length n, and the
// optional series that hold at least n samples (null otherwise).
struct MetabolicSeries
{
    MetabolicSeries(const std::deque<float>& o2_series, const std::deque<float>& co2_series,
                    const std::deque<float>& volume_series, const std::deque<float>& heart_rate_series,
                    const std::deque<float>& power_series, const std::deque<float>& respiratory_series)
        : o2(o2_series), co2(co2_series), volume(volume_series),
          n(static_cast<int64_t>(std::min({o2_series.size(), co2_series.size(), volume_series.size()})))
    {
        heart_rate = Optional(heart_rate_series);
        power = Optional(power_series);
        respiratory_rate = Optional(respiratory_series);
    }
    const std::deque<float>* Optional(const std::deque<float>& series) const
    {
        return n > 0 && static_cast<int64_t>(series.size()) >= n ? &series : nullptr;
    }

    const std::deque<float>& o2;
    const std::deque<float>& co2;
    const std::deque<float>& volume;
    int64_t n;
    const std::deque<float>* heart_rate = nullptr;
    const std::deque<float>* power = nullptr;
    const std::deque<float>* respiratory_rate = nullptr;
};

// The averaging period in samples, within 0 .. n + 1: a damaged period neither overflows
// the segment bounds nor changes what a period longer than the test gives (no row).
int64_t MetabolicSegmentSamples(double seconds, float rate, int64_t n)
{
    return std::clamp<int64_t>(SaturatingCast<int64_t>(seconds * rate), 0, n + 1);
}

double MetabolicWeight(double kg)
{
    return kg >= 1 ? kg : 1.0;
}

// RER and the shares of fat and carbohydrate from a segment's VO2 and VCO2 (any one unit),
// and the caloric equivalent of its oxygen in kcal per litre. RER stays 0 unless allowed.
struct MetabolicEnergy
{
    MetabolicEnergy(double vo2, double vco2, bool rer_allowed)
    {
        if (rer_allowed)
            rer = vco2 / vo2;
        fat = CZvoOnlineCalcData::FatShare(rer);
        carbs = 100.0 - fat;
        kcal_per_litre = CZvoOnlineCalcData::RER_CALORIC_EQ_TABLE[CZvoOnlineCalcData::RerCaloricIndex(rer)];
    }
    double rer = 0;
    double fat = 0;
    double carbs = 0;
    double kcal_per_litre = 0;
};

wxString MetabolicMarkTexts(const std::vector<CMark>* marks, int64_t first, int64_t last)
{
    wxString text;
    if (marks) {
        for (const CMark& mark : *marks)
            mark.AppendMarkIfNeeded(static_cast<long>(first), static_cast<long>(last), text, wxString());
    }
    return text;
}

// The status after each row, then the pause that lets the line be read.
void ShowMetabolicSegment(CProgressSink* progress, int64_t number)
{
    const int shown = static_cast<int>(std::clamp<int64_t>(number, INT_MIN, INT_MAX));
    CZvoUiHook::ShowProgress(CProgressSink::Or(progress),
                             wxString::Format(wxGetTranslation("Calculating Segment # %d"), shown));
    CRecordingHooks::Sleep(10);
}

double MetabolicMeanOver(const std::deque<float>& series, int64_t first, int64_t end)
{
    double sum = 0;
    for (int64_t i = first; i < end; ++i)
        sum += series[static_cast<size_t>(i)];
    return end > first ? sum / static_cast<double>(end - first) : 0.0;
}

// ---- Breath by breath.

// What one breath gives, or the mean of several: volumes in litres, VO2 and VCO2 in mL/min.
struct MetabolicBreath
{
    double middle_time = 0;
    double lowest_o2 = 0;
    double highest_co2 = 0;
    double expired = 0;
    double inspired = 0;
    double rate = 0;
    double power = 0;
    double heart_rate = 0;
    double vo2 = 0;
    double vco2 = 0;

    void Add(const MetabolicBreath& b)
    {
        middle_time += b.middle_time;
        lowest_o2 += b.lowest_o2;
        highest_co2 += b.highest_co2;
        expired += b.expired;
        inspired += b.inspired;
        rate += b.rate;
        power += b.power;
        heart_rate += b.heart_rate;
        vo2 += b.vo2;
        vco2 += b.vco2;
    }
    MetabolicBreath Divided(int count) const
    {
        const double c = count;
        return {middle_time / c, lowest_o2 / c, highest_co2 / c, expired / c, inspired / c,
                rate / c,        power / c,     heart_rate / c,  vo2 / c,     vco2 / c};
    }
};

std::vector<double> MetabolicBreathRow(const MetabolicBreath& m, double weight)
{
    std::vector<double> row(CAutoMarkCalculation::METABOLIC_BREATH_ROW_SIZE, 0.0);
    const MetabolicEnergy energy(m.vo2, m.vco2, m.vo2 > 0);
    row[1] = static_cast<float>(m.middle_time);
    row[2] = m.vo2 / 1000.0;
    row[3] = m.vco2 / 1000.0;
    row[4] = m.vo2 / weight;
    row[5] = m.vco2 / weight;
    row[6] = energy.rer;
    row[7] = (1.1 * m.vco2 + 3.94 * m.vo2) * 1.44;
    row[8] = row[4] * 10.0 / 35.0;
    row[9] = m.lowest_o2;
    row[10] = m.highest_co2;
    row[11] = m.expired;
    row[12] = m.rate;
    row[13] = m.rate * m.inspired;
    row[14] = m.rate * m.expired;
    row[15] = m.power;
    row[16] = m.heart_rate;
    row[17] = energy.fat;
    row[18] = energy.carbs;
    row[19] = m.vo2 / 1000.0 * energy.kcal_per_litre;
    return row;
}

// The breaths of a test and their segments. A breath runs from one CO2 peak (its end-tidal
// CO2) to the next. The O2 trace lags the CO2 trace by the delay of the breath before, and
// the volume of a breath starts at the previous breath's lowest volume, which comes
// before the delayed CO2 peak.
class MetabolicBreathWalk
{
public:
    MetabolicBreathWalk(const MetabolicSeries& series, const std::vector<double>& settings, float rate)
        : m_in(series), m_rate(rate)
    {
        using E = CAutoMarkCalculation;
        const float inspired_o2 = static_cast<float>(E::Setting(settings, E::METABOLIC_INSPIRED_O2));
        const float inspired_co2 = static_cast<float>(E::Setting(settings, E::METABOLIC_INSPIRED_CO2));
        m_inert_inspired = 100.0f - (inspired_o2 + inspired_co2);
        m_weight = MetabolicWeight(E::Setting(settings, E::METABOLIC_BODY_WEIGHT));
        m_segment = MetabolicSegmentSamples(E::Setting(settings, E::METABOLIC_AVERAGE_SECONDS), rate, series.n);
        m_litres_per_sample = E::Setting(settings, E::METABOLIC_ANALYZER_FLOW) / 60.0 / (1000.0 * rate);
    }

    void Run(std::vector<std::vector<double>>& rows, std::vector<wxString>& texts, CProgressSink* progress,
             const std::vector<CMark>* marks)
    {
        const std::vector<int> peaks = FindBreaths();
        if (peaks.size() < 3)
            return;
        TakeReferenceBreath(peaks[0], peaks[1]);
        int64_t segment_start = 0;
        int64_t segment_end = peaks[1] + m_segment;
        MetabolicBreath sums;
        int counted = 0;
        for (size_t k = 1; k + 1 < peaks.size(); ++k) {
            MetabolicBreath breath;
            if (!Measure(peaks[k], peaks[k + 1], breath))
                continue;
            if (peaks[k + 1] < segment_end) {
                sums.Add(breath);
                ++counted;
                continue;
            }
            // The closing breath belongs to neither segment unless this one has no other.
            rows.push_back(MetabolicBreathRow(counted > 0 ? sums.Divided(counted) : breath, m_weight));
            texts.push_back(MetabolicMarkTexts(marks, segment_start, segment_end));
            ShowMetabolicSegment(progress, segment_end);
            segment_start = segment_end;
            segment_end = segment_start + m_segment;
            sums = MetabolicBreath();
            counted = 0;
        }
    }

private:
    float B(int64_t i) const { return m_in.co2[static_cast<size_t>(i)]; }
    float A(int64_t i) const { return m_in.o2[static_cast<size_t>(i)]; }
    float V(int64_t i) const { return m_in.volume[static_cast<size_t>(i)]; }

    // The CO2 peaks between thresholds a twentieth of the trace's range (at most 10 %)
    // above and below its middle.
    std::vector<int> FindBreaths() const
    {
        float largest = 0;
        float smallest = 10;
        for (int64_t i = 0; i < m_in.n; ++i) {
            const float b = B(i);
            if (b > largest)
                largest = b;
            if (b < smallest)
                smallest = b;
        }
        const float mid = (largest + smallest) / 2.0f;
        const float h = std::min(10.0f, largest - smallest) / 20.0f;
        const int n = static_cast<int>(std::min<int64_t>(m_in.n, INT_MAX));
        std::vector<int> peaks;
        CAutoMarkCalculation::FindMaxVctrIndices(m_in.co2, m_in.co2, peaks, n, mid + h, mid - h, 0, n, 0, nullptr);
        return peaks;
    }

    // The first breath only gives the O2 delay and where the next breath's volume starts.
    void TakeReferenceBreath(int64_t s, int64_t e)
    {
        const int64_t co2_low = CAutoMarkCalculation::FindMinIndex(s, e, m_in.co2);
        m_volume_start = CAutoMarkCalculation::FindMinIndex(s, e, m_in.volume);
        m_delay = CAutoMarkCalculation::FindMinIndex(s, co2_low, m_in.o2) - s;
    }

    // Breath [s, e): false when it is passed over (its O2 window would run past the series,
    // or it breathed nothing out).
    bool Measure(int64_t s, int64_t e, MetabolicBreath& breath)
    {
        const int64_t length = e - s;
        if (!(length > 0 && e + m_delay < m_in.n))
            return false;
        const int64_t co2_low = CAutoMarkCalculation::FindMinIndex(s, e, m_in.co2);
        const int64_t next_volume_start = CAutoMarkCalculation::FindMinIndex(s, e, m_in.volume);
        // The lowest O2 before the CO2 falls to its lowest: the breath's own first sample
        // when nothing lies below it.
        const int64_t o2_low = CAutoMarkCalculation::FindMinIndex(s, co2_low, m_in.o2);
        // The O2 window as it is read, with this breath's delay, must fit too.
        if (o2_low + length > m_in.n)
            return false;
        m_delay = o2_low - s;
        const int64_t v0 = m_volume_start;
        m_volume_start = next_volume_start;

        // Volume steps up are breathed in, steps down out; the analyser draws its flow from
        // the line all the time, which the inspired volume loses and the expired gains.
        double inspired = 0;
        double expired = 0;
        double o2_sum = 0;
        double co2_sum = 0;
        float o2_top = A(s);
        for (int64_t j = 0; j < length; ++j) {
            const float o = A(o2_low + j);
            const float c = B(s + j);
            // v0 lies in the previous breath, after the first CO2 peak: v0 - 1 >= 0.
            const float step = V(v0 + j) - V(v0 + j - 1);
            if (o > o2_top)
                o2_top = o;
            if (step >= 0) {
                inspired += step - m_litres_per_sample;
            } else {
                const double dv = m_litres_per_sample - step;
                expired += dv;
                o2_sum += o * dv;
                co2_sum += c * dv;
            }
        }
        const double ve = std::fabs(expired);
        // Nothing breathed out: its gas sums per litre do not exist.
        if (!(ve > 0))
            return false;
        const double o2_low_value = A(o2_low);
        const double co2_top = B(s);
        const double co2_low_value = B(co2_low);
        const double inert_expired = 100.0 - (o2_low_value + co2_top);
        const double inert_ratio = inert_expired / m_inert_inspired;
        const double vo2 = ve * (o2_top * inert_ratio - std::fabs(o2_sum / ve)) * 10.0;
        const double vco2 = ve * (std::fabs(co2_sum / ve) - co2_low_value * inert_ratio) * 10.0;
        const float per_minute = 60.0f * m_rate / static_cast<float>(length);

        breath.middle_time = static_cast<float>(s + e) / (2.0f * m_rate);
        breath.lowest_o2 = o2_low_value;
        breath.highest_co2 = co2_top;
        breath.expired = ve;
        breath.inspired = inspired;
        breath.rate = per_minute;
        breath.vo2 = vo2 * per_minute;
        breath.vco2 = vco2 * per_minute;
        if (m_in.heart_rate)
            breath.heart_rate = MetabolicMeanOver(*m_in.heart_rate, s, e);
        if (m_in.power)
            breath.power = MetabolicMeanOver(*m_in.power, s, e);
        return true;
    }

    const MetabolicSeries& m_in;
    float m_rate;
    float m_inert_inspired = 0;
    double m_weight = 1;
    int64_t m_segment = 0;
    // The analyser's sampling flow, in litres per sample.
    double m_litres_per_sample = 0;
    int64_t m_delay = 0;
    int64_t m_volume_start = 0;
};

// ---- Mixing chamber.

// The expired minute volume over the whole breaths around a segment [first, end) of the
// flow series: from the end of the expiration at or before its start to the start of the
// first expiration after its end. 0 with `found` false when there are no such breaths.
float ChamberBreathVolume(const std::deque<float>& flow, const std::deque<float>& volume, int64_t n, int64_t first,
                          int64_t end, float rate, bool& found)
{
    auto f = [&flow](int64_t i) { return flow[static_cast<size_t>(i)]; };
    float largest = -10.0f;
    for (int64_t i = first; i < end; ++i)
        largest = std::max(largest, f(i));
    const float q = 0.25f * largest;
    int64_t b1 = first;
    while (b1 < n - 1 && f(b1) > q)
        ++b1;
    while (b1 > 0 && f(b1) <= q)
        --b1;
    while (b1 < n - 1 && f(b1) > 0)
        ++b1;
    if (b1 > 0)
        --b1;
    found = false;
    if (b1 >= end)
        return 0;
    int64_t b2 = end;
    while (b2 < n && f(b2) > q)
        ++b2;
    while (b2 < n && f(b2) <= q)
        ++b2;
    if (b2 <= b1)
        return 0;
    const int64_t b3 = std::min(b2 < n - 1 ? b2 + 1 : b2, n - 1);
    found = true;
    const float litres = volume[static_cast<size_t>(b3)] - volume[static_cast<size_t>(b1)];
    return litres * rate * 60.0f / static_cast<float>(b3 - b1 + 1);
}

// The sums of one mixing-chamber segment.
struct ChamberSums
{
    double o2 = 0;
    double co2 = 0;
    double heart_rate = 0;
    double power = 0;
    double respiratory_rate = 0;
    int64_t count = 0;
};

} // namespace

int CAutoMarkCalculation::CalculateMetabolicOutput(const COfflineCalcData& settings, const std::deque<float>& o2,
                                                   const std::deque<float>& co2, const std::deque<float>& volume,
                                                   const std::deque<float>& heart_rate, float rate,
                                                   const std::deque<float>& power,
                                                   const std::deque<float>& respiratory_rate,
                                                   std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                                   int mode, CProgressSink* progress, const std::vector<CMark>* marks)
{
    // Shown without a yield: the line repaints when the toolkit next gets to it.
    CProgressSink::Or(progress).Message(wxGetTranslation("Starting Calculations"));
    const std::vector<double>& p = settings.m_parameters;
    if (mode == 0)
        return CalculateMixingChamberOutput(o2, co2, volume, heart_rate, power, rate,
                                            static_cast<float>(Setting(p, METABOLIC_INSPIRED_O2)),
                                            static_cast<float>(Setting(p, METABOLIC_INSPIRED_CO2)),
                                            static_cast<float>(MetabolicWeight(Setting(p, METABOLIC_BODY_WEIGHT))),
                                            static_cast<float>(Setting(p, METABOLIC_AVERAGE_SECONDS)), respiratory_rate,
                                            rows, texts, 0, progress, marks);
    // Without a rate there are no times, breath rates or flows.
    if (!(rate > 0))
        return 0;
    const MetabolicSeries series(o2, co2, volume, heart_rate, power, respiratory_rate);
    MetabolicBreathWalk(series, p, rate).Run(rows, texts, progress, marks);
    return 0;
}

int CAutoMarkCalculation::CalculateMixingChamberOutput(
    const std::deque<float>& o2, const std::deque<float>& co2, const std::deque<float>& volume,
    const std::deque<float>& heart_rate, const std::deque<float>& power, float rate, float inspired_o2,
    float inspired_co2, float weight, float period, const std::deque<float>& respiratory_rate,
    std::vector<std::vector<double>>& rows, std::vector<wxString>& texts, int /*unused*/, CProgressSink* progress,
    const std::vector<CMark>* marks)
{
    const MetabolicSeries in(o2, co2, volume, heart_rate, power, respiratory_rate);
    const int64_t n = in.n;
    const int64_t segment = MetabolicSegmentSamples(period, rate, n);
    if (!(rate > 0) || segment < 1)
        return 0;
    const double kg = MetabolicWeight(weight);
    const float inert_inspired = 100.0f - (inspired_o2 + inspired_co2);

    // The flow, for the breath boundaries around each segment.
    std::deque<float> flow(static_cast<size_t>(n), 0.0f);
    const std::deque<float> volume_n = static_cast<int64_t>(volume.size()) == n
                                           ? std::deque<float>()
                                           : std::deque<float>(volume.begin(), volume.begin() + n);
    CZvoDerivative derivative;
    derivative.CalcDerivative(volume_n.empty() ? volume : volume_n, flow, rate, 6, static_cast<unsigned>(n), 0);

    ChamberSums sums;
    int64_t segment_start = 0;
    double previous_volume = 0;
    double remembered_power = 0;
    int number = 0;
    for (int64_t k = 0; k < n; ++k) {
        // The gas reaches the analyser 8 seconds after it was breathed.
        const int64_t g = std::clamp<int64_t>(SaturatingCast<int64_t>(8.0 * rate + static_cast<double>(k)), 0, n - 1);
        sums.o2 += in.o2[static_cast<size_t>(g)];
        sums.co2 += in.co2[static_cast<size_t>(g)];
        if (in.heart_rate)
            sums.heart_rate += (*in.heart_rate)[static_cast<size_t>(k)];
        if (in.power)
            sums.power += (*in.power)[static_cast<size_t>(k)];
        if (in.respiratory_rate)
            sums.respiratory_rate += (*in.respiratory_rate)[static_cast<size_t>(k)];
        if (++sums.count < segment)
            continue;

        const double count = static_cast<double>(sums.count);
        const double mean_o2 = sums.o2 / count;
        const double mean_co2 = std::max(sums.co2 / count, 0.0);
        const double v_k = in.volume[static_cast<size_t>(k)];
        double ve = (v_k - previous_volume) * rate * 60.0 / count;
        bool whole_breaths = false;
        const float ve_breaths = ChamberBreathVolume(flow, in.volume, n, segment_start, k + 1, rate, whole_breaths);
        if (whole_breaths && ve_breaths < ve)
            ve = ve_breaths;
        const double inert_expired = 100.0 - (mean_o2 + mean_co2);
        const double vo2 = ve * (inert_expired * inspired_o2 / inert_inspired - mean_o2) / 100.0;
        const double vco2 = ve * (mean_co2 - inert_expired * inspired_co2 / inert_inspired) / 100.0;
        const MetabolicEnergy energy(vo2, vco2, vo2 != 0);

        std::vector<double> row(METABOLIC_CHAMBER_ROW_SIZE, 0.0);
        row[1] = static_cast<float>(k) / rate;
        row[2] = vo2;
        row[3] = vco2;
        row[4] = vo2 * 1000.0 / kg;
        row[5] = vco2 * 1000.0 / kg;
        row[6] = energy.rer;
        row[7] = (1.1 * vco2 + 3.94 * vo2) * 1000.0 * 1.44;
        row[8] = row[4] * 10.0 / 35.0;
        row[9] = energy.fat;
        row[10] = energy.carbs;
        row[11] = energy.kcal_per_litre * vo2;
        row[12] = mean_o2;
        row[13] = mean_co2;
        row[14] = ve;
        row[15] = in.power ? sums.power / count : remembered_power;
        row[16] = in.heart_rate ? sums.heart_rate / count : 0.0;
        row[17] = in.respiratory_rate ? sums.respiratory_rate / count : 0.0;
        row[18] = -1;
        wxString text;
        if (marks) {
            for (const CMark& mark : *marks) {
                if (mark.m_sample_index < segment_start || mark.m_sample_index > k)
                    continue;
                mark.AppendMarkIfNeeded(static_cast<long>(segment_start), static_cast<long>(k + 1), text, wxString());
                const double lactate = mark.GetLactateValue();
                if (lactate > 0)
                    row[18] = lactate;
                const double watts = in.power ? -1.0 : mark.GetPowerValue();
                if (watts >= 0)
                    row[15] = remembered_power = watts;
            }
        }
        rows.push_back(std::move(row));
        texts.push_back(text);
        ShowMetabolicSegment(progress, ++number);
        segment_start = k + 1;
        previous_volume = v_k;
        sums = ChamberSums();
    }
    return 0;
}
