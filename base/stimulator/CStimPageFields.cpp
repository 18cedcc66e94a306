#include "CStimPageFields.h"

#include "CDacChannelSettings.h"
#include "StimConstants.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace zvostim;

namespace {

// The capability bit of each fixed step and its resolution index, in the choice's order.
struct FixedStep
{
    int bit;
    int index;
    const char* text;
};
constexpr FixedStep FIXED_STEPS[] = {
    {10, 4, "1 ms"}, {13, 7, "2 ms"}, {14, 8, "5 ms"}, {11, 5, "10 ms"}, {12, 6, "100 ms"},
};
// Capability bits of the 10, 100 and 1000 fold base step.
constexpr int FOLD_BITS[] = {5, 6, 7};

} // namespace

std::vector<CStimPageFields::Resolution> CStimPageFields::ResolutionEntries(const DAC_Common_Limits& limits,
                                                                            unsigned capabilities)
{
    std::vector<Resolution> entries;
    const double base_ms = static_cast<double>(limits.update_period) * MS_PER_SECOND;
    const wxString msec = _("msec");
    entries.push_back({wxString::Format(wxT("%.2f %s"), base_ms, msec), 0});
    double fold = 1;
    for (int n = 0; n < 3; ++n) {
        fold *= 10;
        if (capabilities & (1u << FOLD_BITS[n]))
            entries.push_back({wxString::Format(wxT("%.2f %s"), fold * base_ms, msec), n + 1});
    }
    for (const FixedStep& step : FIXED_STEPS) {
        if (capabilities & (1u << step.bit))
            entries.push_back({wxString::FromAscii(step.text), step.index});
    }
    return entries;
}

CStimPageFields::Range CStimPageFields::MakeRange(double min, double max, double increment)
{
    Range range;
    range.min = min;
    range.max = max;
    range.increment = increment;
    range.valid = std::isfinite(min) && std::isfinite(max) && min <= max;
    return range;
}

CStimPageFields::Range CStimPageFields::TimeRange(bool seconds, double min, double max, double step)
{
    const double factor = seconds ? 1.0 : MS_PER_SECOND;
    return MakeRange(min * factor, max * factor, step * factor);
}

CStimPageFields::Range CStimPageFields::FrequencyRange(double periods, double longest, double shortest,
                                                       double increment)
{
    if (!(longest > 0) || !(shortest > 0))
        return Range{};
    return MakeRange(1.0 / (periods * longest), 1.0 / (periods * shortest), increment);
}

void CStimPageFields::OffTimeFromFrequency(CDacChannelSettings& record)
{
    if (record.m_frequency > 0)
        record.m_off_time = static_cast<float>(1.0 / record.m_frequency - record.m_on_time);
}

void CStimPageFields::FrequencyFromOffTime(CDacChannelSettings& record)
{
    const double period = static_cast<double>(record.m_off_time) + record.m_on_time;
    if (period > 0)
        record.m_frequency = static_cast<float>(1.0 / period);
}

CStimPageFields::S1S2Bounds CStimPageFields::S1S2Counts(int transitions)
{
    // Two transitions per S1 pulse, less the four the protocol's frame takes.
    const long long memory = std::llabs(static_cast<long long>(transitions));
    const long long s1 = memory / 2 - 4;
    S1S2Bounds bounds;
    bounds.s1_max = static_cast<int>(std::max(1LL, s1));
    bounds.s23_max = static_cast<int>(std::max(0LL, s1 / 3));
    return bounds;
}

bool CStimPageFields::ParseNumber(const wxString& text, double& value)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    if (trimmed.empty())
        return false;
    return trimmed.ToCDouble(&value) || trimmed.ToDouble(&value);
}

std::vector<float> CStimPageFields::ReadVoltages(const std::vector<wxString>& cells, float min, float max,
                                                 bool& out_of_range)
{
    std::vector<float> values;
    out_of_range = false;
    for (const wxString& cell : cells) {
        double voltage = 0;
        if (!ParseNumber(cell, voltage))
            break;
        values.push_back(static_cast<float>(voltage));
        if (voltage > max || voltage < min)
            out_of_range = true;
    }
    return values;
}

std::vector<float> CStimPageFields::ReadTimeVoltages(const std::vector<std::pair<wxString, wxString>>& rows,
                                                     double longest, double update_period, float min, float max,
                                                     bool& too_long, bool& out_of_range)
{
    std::vector<float> values;
    too_long = false;
    out_of_range = false;
    for (const auto& [time_text, voltage_text] : rows) {
        double time_ms = 0;
        if (!ParseNumber(time_text, time_ms))
            continue;
        const double time = time_ms / MS_PER_SECOND;
        if (time - longest > update_period)
            too_long = true;
        double voltage = 0;
        if (!ParseNumber(voltage_text, voltage))
            continue;
        values.push_back(static_cast<float>(time));
        values.push_back(static_cast<float>(voltage));
        if (voltage > max || voltage < min)
            out_of_range = true;
    }
    return values;
}

wxString CStimPageFields::CellsToText(const std::vector<std::vector<wxString>>& cells)
{
    wxString text;
    for (size_t row = 0; row < cells.size(); ++row) {
        if (row > 0)
            text += wxT('\n');
        for (size_t column = 0; column < cells[row].size(); ++column) {
            if (column > 0)
                text += wxT('\t');
            text += cells[row][column];
        }
    }
    return text;
}

std::vector<std::vector<wxString>> CStimPageFields::TextToCells(const wxString& text)
{
    std::vector<std::vector<wxString>> cells;
    std::vector<wxString> row;
    wxString cell;
    bool row_open = false;
    auto end_row = [&] {
        row.push_back(cell);
        cells.push_back(row);
        row.clear();
        cell.clear();
        row_open = false;
    };
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == wxT('\r') || c == wxT('\n')) {
            end_row();
            if (c == wxT('\r') && i + 1 < text.length() && text[i + 1] == wxT('\n'))
                ++i;
        } else if (c == wxT('\t')) {
            row.push_back(cell);
            cell.clear();
            row_open = true;
        } else {
            cell += c;
            row_open = true;
        }
    }
    if (row_open)
        end_row();
    return cells;
}
