// CBlock: the dose-response selections of one block.
#include "CBlockDoseResponsePass.h"

#include "CBlock.h"

#include "CDoseResponseData.h"
#include "COfflineCalcData.h"
#include "CProgressSink.h"
#include "ZvoErrorCodes.h"
#include "ZvoSaturatingCast.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

// The dose-response settings' numbers and texts, by position.
enum DoseSetting
{
    DOSE_STUDY_TYPE = 0,      // 0: the concentration from the mark's text; 1: from the channel's label
    DOSE_SELECTION_START = 1, // the pass runs only at 0 (a mark)
    DOSE_OFFSET = 2,          // seconds from the mark to the selection start
    DOSE_DURATION = 4,
    DOSE_BASELINE_KIND = 6,
    DOSE_BASELINE_FROM = 7,
    DOSE_BASELINE_TO = 8,
    DOSE_RESPONSE_KIND = 9,
    DOSE_RESPONSE_FROM = 10,
    DOSE_RESPONSE_TO = 11,
    DOSE_LABEL_COUNT = 12,
    DOSE_FIRST_CONCENTRATION = 13
};
enum DoseText
{
    DOSE_COMPOUND_NAME = 0,
    DOSE_COMPOUND_UNITS = 1,
    DOSE_MARK_TEXT = 2,
    DOSE_FIRST_LABEL = 3
};
// Texts besides the labels and the channel labels: the three leading ones, and the two
// graph colours and the spare row's colour after the channel labels.
constexpr double DOSE_TEXTS_BESIDE_LABELS = 6;

// What the pass reads of the settings; a number or text beyond the record's lists reads as
// 0 or empty.
class DoseSettings
{
public:
    explicit DoseSettings(const COfflineCalcData& settings) : m_settings(settings) {}

    double Number(size_t k) const { return k < m_settings.m_parameters.size() ? m_settings.m_parameters[k] : 0.0; }
    wxString Text(size_t k) const
    {
        return k < m_settings.m_text_parameters.size() ? m_settings.m_text_parameters[k] : wxString();
    }
    int64_t Texts() const { return static_cast<int64_t>(m_settings.m_text_parameters.size()); }
    double LabelCount() const { return Number(DOSE_LABEL_COUNT); }
    // The concentration of the label that equals text, when one does (the last one wins):
    // label k is text 3 + k, its concentration number 13 + k, for every k that both lists
    // and the label count hold.
    bool Concentration(const wxString& text, double& concentration) const
    {
        bool found = false;
        const int64_t numbers = static_cast<int64_t>(m_settings.m_parameters.size()) - DOSE_FIRST_CONCENTRATION;
        for (int64_t k = 0; static_cast<double>(k) < LabelCount() && k < Texts() - DOSE_FIRST_LABEL && k < numbers;
             ++k) {
            if (Text(static_cast<size_t>(DOSE_FIRST_LABEL + k)) == text) {
                concentration = Number(static_cast<size_t>(DOSE_FIRST_CONCENTRATION + k));
                found = true;
            }
        }
        return found;
    }

private:
    const COfflineCalcData& m_settings;
};

int64_t DoseWhole(double x)
{
    return SaturatingCast<int64_t>(x);
}

// One window [first, end) of a channel, its end limited to the channel.
struct DoseWindow
{
    DoseWindow(const std::deque<float>& x, int64_t a, int64_t b)
        : first(std::max<int64_t>(a, 0)), end(std::min<int64_t>(b, static_cast<int64_t>(x.size())))
    {
        const int64_t n = static_cast<int64_t>(x.size());
        inside = first < n;
        if (!inside)
            return;
        maximum = minimum = x[static_cast<size_t>(first)];
        for (auto it = x.begin() + first, stop = x.begin() + std::max(first, end); it != stop; ++it) {
            maximum = std::max<double>(maximum, *it);
            minimum = std::min<double>(minimum, *it);
            sum += *it;
            ++count;
        }
    }
    int64_t first;
    int64_t end;
    // False when the window starts at or past the channel's end: it measures nothing.
    bool inside = false;
    double maximum = 0;
    double minimum = 0;
    double sum = 0;
    int64_t count = 0;
};

// The baseline of kind 1 maximum, 2 minimum, 3 maximum less minimum, 4 mean; 0 else.
// False when a measured window lies past the channel's end.
bool DoseBaseline(const std::deque<float>& x, int64_t s, double kind, const DoseSettings& settings, double r,
                  double& baseline)
{
    baseline = 0;
    if (kind != 1 && kind != 2 && kind != 3 && kind != 4)
        return true;
    const DoseWindow w(x, s + DoseWhole(settings.Number(DOSE_BASELINE_FROM) * r),
                       s + DoseWhole(settings.Number(DOSE_BASELINE_TO) * r));
    if (!w.inside)
        return false;
    if (kind == 1)
        baseline = w.maximum;
    else if (kind == 2)
        baseline = w.minimum;
    else if (kind == 3)
        baseline = w.maximum - w.minimum;
    else
        baseline = w.count > 0 ? w.sum / static_cast<double>(w.count) : 0.0;
    return true;
}

// The response of kind 0 to 4 into record (its included flag too); other kinds keep the
// record's response. False when the window lies past the channel's end.
bool DoseResponse(const std::deque<float>& x, int64_t s, double kind, const DoseSettings& settings, double r,
                  CDoseResponseData& record)
{
    record.m_included = 1;
    if (kind != 0 && kind != 1 && kind != 2 && kind != 3 && kind != 4)
        return true;
    const int64_t from = DoseWhole(settings.Number(DOSE_RESPONSE_FROM) * r);
    const int64_t to = DoseWhole(settings.Number(DOSE_RESPONSE_TO) * r);
    const DoseWindow w(x, s + from, s + to);
    if (!w.inside)
        return false;
    const double b = record.m_baseline;
    if (kind == 0) {
        record.m_response = w.maximum - b;
    } else if (kind == 1) {
        record.m_response = w.minimum - b;
    } else if (kind == 2) {
        record.m_response = w.maximum - w.minimum;
    } else if (kind == 3) {
        const double length = static_cast<double>(to) - static_cast<double>(from);
        record.m_response = (length > 0 ? w.sum / length : w.sum) - b;
    } else if (b != 0) {
        record.m_response = (w.maximum - w.minimum) * 100.0 / b;
    } else {
        // A response relative to a baseline of 0 has no value: it stays out of the means.
        record.m_response = 0;
        record.m_included = 0;
    }
    return true;
}

// The data vector from s for the selection's length, less the baseline, with its range.
bool DoseDataVector(const std::deque<float>& x, int64_t s, int64_t length, CDoseResponseData& record)
{
    const int64_t n = static_cast<int64_t>(x.size());
    if (s >= n)
        return false;
    const double b = record.m_baseline;
    const int64_t end = std::min(n, s + std::max<int64_t>(length, 0));
    record.m_data.clear();
    record.m_data.reserve(static_cast<size_t>(std::max<int64_t>(end - s, 0)));
    record.m_data_max = record.m_data_min = x[static_cast<size_t>(s)] - b;
    for (auto it = x.begin() + s, stop = x.begin() + std::max(s, end); it != stop; ++it) {
        const double v = *it - b;
        record.m_data.push_back(v);
        record.m_data_max = std::max(record.m_data_max, v);
        record.m_data_min = std::min(record.m_data_min, v);
    }
    return true;
}

} // namespace

int CBlockDoseResponsePass::FindDoseResponseSelections(CBlock& block, std::vector<CDoseResponseData>& selections,
                                                       COfflineCalcData& settings, CProgressSink& progress)
{
    if (!block.AreStoresReadable())
        return ERROR_RECORDING_NOT_STOPPED;
    const DoseSettings dose(settings);
    const double r = static_cast<double>(static_cast<float>(block.m_acq_settings.m_speed));
    CDoseResponseData record;
    record.m_compound_name = dose.Text(DOSE_COMPOUND_NAME);
    record.m_compound_units = dose.Text(DOSE_COMPOUND_UNITS);
    record.m_sampling_rate = r;
    if (dose.Number(DOSE_SELECTION_START) != 0)
        return 0;
    const wxString search = dose.Text(DOSE_MARK_TEXT);
    const double study = dose.Number(DOSE_STUDY_TYPE);
    const double labels = dose.LabelCount();
    long after = static_cast<long>(DoseWhole(dose.Number(DOSE_OFFSET) * r));
    for (;;) {
        wxString text;
        int mark_channel = -1;
        const long at = block.FindMark(after, search, text, mark_channel, false);
        if (at < 0)
            break;
        after = at;
        const int64_t s = std::max<int64_t>(DoseWhole(dose.Number(DOSE_OFFSET) * r + static_cast<double>(at)), 0);
        // A mark that names no concentration of the table opens no selection: it has no
        // concentration of its own, and the one before it would count it as a response to
        // a dose it was not given.
        if (study == 0 && dose.Texts() >= 4 && labels >= 1 && !dose.Concentration(text, record.m_concentration))
            continue;
        progress.Message(_("Analyzing selection corresponding to:") + search);
        record.m_mark_strings.assign(1, text);
        record.m_mark_positions.assign(1, SaturatingCast<int32_t>(static_cast<double>(at - s)));
        record.m_start_time = block.m_acq_settings.m_start_time;
        if (record.m_start_time.IsValid() && r > 0)
            record.m_start_time += wxTimeSpan::Milliseconds(
                wxLongLong(static_cast<wxLongLong_t>(std::llround(static_cast<double>(s) * 1000.0 / r))));
        for (size_t i = 0; i < settings.m_channels.size(); ++i) {
            const int channel = settings.m_channels[i];
            float speed = 0;
            const std::deque<float>* x = block.GetConstDataVector(channel, speed);
            if ((mark_channel >= 0 && mark_channel != channel) || !x)
                continue;
            const int64_t entry = static_cast<int64_t>(i);
            // Likewise a channel whose label names no concentration gives no record.
            if (study == 1 && labels >= 1 &&
                static_cast<double>(entry) < static_cast<double>(dose.Texts()) - DOSE_TEXTS_BESIDE_LABELS - labels &&
                !dose.Concentration(dose.Text(static_cast<size_t>(DOSE_FIRST_LABEL + DoseWhole(labels) + entry)),
                                    record.m_concentration))
                continue;
            record.m_start_index = SaturatingCast<int32_t>(static_cast<double>(s));
            double baseline = 0;
            if (!DoseBaseline(*x, s, dose.Number(DOSE_BASELINE_KIND), dose, r, baseline))
                continue;
            record.m_baseline = baseline;
            if (!DoseResponse(*x, s, dose.Number(DOSE_RESPONSE_KIND), dose, r, record) ||
                !DoseDataVector(*x, s, DoseWhole(dose.Number(DOSE_DURATION) * r), record))
                continue;
            selections.push_back(record);
        }
    }
    return 0;
}

int CBlock::FindDoseResponseSelections(std::vector<CDoseResponseData>& selections, COfflineCalcData& settings,
                                       CProgressSink* progress)
{
    return CBlockDoseResponsePass::FindDoseResponseSelections(*this, selections, settings, CProgressSink::Or(progress));
}
