/*
 * Works out what the values grid and the online graph show. TakeRow stores one row for each new
 * period, Capacity fits the time axis to the stored rows, and SeriesPoints places their values
 * with that capacity, using BandY for the height. No state is held here: the latest row, the
 * stored rows, the last period and the time span belong to the caller and are updated through
 * references.
 */
#include "COnlineMCDisplayMath.h"

#include "CMetabolicChannelRoles.h"
#include "CZvoOnlineCalcData.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

int COnlineMCDisplayMath::ScaledFontSize(int nominal, float scaling)
{
    return static_cast<int>(static_cast<float>(nominal) / scaling);
}

int COnlineMCDisplayMath::GridRowFontSize(int grid_height, int rows, float scaling)
{
    // Whole-number steps: height 330 with 9 rows gives 33, five eighths of that is 20, and a
    // scaling of 1.5 makes it 13. The row count must not be -1, which would divide by zero.
    int c = grid_height / (rows + 1);
    c = c * 5 / 8;
    return std::max(1, static_cast<int>(static_cast<float>(c) / scaling));
}

std::vector<int> COnlineMCDisplayMath::GridOutputs(const std::vector<int32_t>& selected)
{
    std::vector<int> outputs;
    for (int32_t output : selected) {
        // Counts accepted outputs rather than entries read, so an invalid number uses up no row; a
        // repeated output takes a row each time.
        if (static_cast<int>(outputs.size()) >= MAX_GRID_ROWS)
            break;
        if (output >= 0 && output < NUM_OUTPUTS)
            outputs.push_back(output);
    }
    return outputs;
}

wxString COnlineMCDisplayMath::CellText(const std::vector<double>& row, int output)
{
    // The index tests must stay ahead of the finite test, which reads the cell.
    if (output < 0 || static_cast<size_t>(output) >= row.size() || !std::isfinite(row[static_cast<size_t>(output)]))
        return wxT("-");
    const std::vector<int32_t>& decimals = CZvoOnlineCalcData::MC_Decimal_Resolution;
    const int places = static_cast<size_t>(output) < decimals.size() ? decimals[static_cast<size_t>(output)] : 2;
    return wxCLocaleTextOutputStream::FormatFixed(row[static_cast<size_t>(output)], places);
}

wxString COnlineMCDisplayMath::RowLabel(int output)
{
    if (output == 0)
        return wxGetTranslation(wxT("#"));
    const std::vector<wxString>& labels = CZvoOnlineCalcData::Online_MC_Short_Labels;
    return output > 0 && static_cast<size_t>(output) < labels.size() ? labels[static_cast<size_t>(output)] : wxString();
}

wxString COnlineMCDisplayMath::EmptyValuesReason(const CZvoOnlineCalcData& record, size_t rows)
{
    if (rows > 0)
        return wxString();
    // The O2, CO2 and volume entries; a list too short for them reads channel 0.
    const std::vector<int32_t>& channels = record.m_channels;
    CMetabolicChannelRoles named;
    // All or nothing: a list of two entries reads as 0 for all three, even for the entries it does
    // hold.
    if (channels.size() >= 3) {
        named.m_o2 = channels[0];
        named.m_co2 = channels[1];
        named.m_volume = channels[2];
    } else {
        named.m_o2 = named.m_co2 = named.m_volume = 0;
    }
    const wxString missing = named.Missing();
    return missing.empty() ? wxGetTranslation(wxT("Averaging window not yet filled")) : missing;
}

bool COnlineMCDisplayMath::TakeRow(const CZvoOnlineCalcData& record, std::vector<double>& latest,
                                   std::vector<std::vector<double>>& rows, float& last_period)
{
    double values[CZvoPublishedRow::CAPACITY];
    const int count = record.ReadPublishedRow(values, CZvoPublishedRow::CAPACITY);
    // Replaced even when the result is false, so latest can hold a row that is not stored, or be
    // empty.
    latest.assign(values, values + count);
    if (count == 0 || !std::isfinite(values[0]))
        return false;
    // Compared as float because last_period is one; a double could differ from its own rounded
    // copy and store the same period twice. Any difference counts, so a numbering that starts
    // again from a lower value is taken as new.
    const float period = static_cast<float>(values[0]);
    if (period == last_period)
        return false;
    last_period = period;
    rows.push_back(latest);
    return true;
}

int COnlineMCDisplayMath::Capacity(int32_t& time_span, double period, size_t rows)
{
    if (!(period > 0) || !std::isfinite(period))
        return 0;
    const double fitting = std::floor(static_cast<double>(time_span) / period);
    // Capped before the cast, since a very small period could give a quotient too large for int.
    int capacity = fitting > 1e9 ? 1000000000 : static_cast<int>(fitting);
    // With a span of 60, a period of 30 and 3 rows, only 2 fit, so the capacity becomes 4 and the
    // span 120. A negative span is replaced here too.
    if (capacity < 0 || static_cast<size_t>(capacity) < rows) {
        capacity = static_cast<int>(rows) + 1;
        const double span = std::floor(period * capacity);
        time_span = span > 2e9 ? 2000000000 : static_cast<int32_t>(span);
    }
    return capacity;
}

double COnlineMCDisplayMath::BandY(int axis, int axes, double value, float ymin, float ymax)
{
    // Axis 0 is the top band: of 4 axes it starts at 0.75, and a value of 50 between 0 and 100
    // lies at 0.75 + 0.5 / 4 = 0.875. Values beyond the limits are not clamped and fall outside
    // the band.
    const double band_bottom = static_cast<double>(axes - 1 - axis) / axes;
    const float range = ymax - ymin;
    if (range == 0.0f)
        return band_bottom;
    return band_bottom + ((value - static_cast<double>(ymin)) / range) / axes;
}

std::vector<std::vector<std::pair<double, double>>>
COnlineMCDisplayMath::SeriesPoints(const std::vector<std::vector<double>>& rows, const std::vector<CYaxisData>& axes,
                                   int capacity)
{
    const int a = static_cast<int>(axes.size());
    // One series per axis, even an empty one, so that series and axes share their index.
    std::vector<std::vector<std::pair<double, double>>> series(axes.size());
    if (capacity <= 0)
        return series;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Taken from the row index and not from the number of points, so a skipped value leaves
        // the later ones at their proper time.
        const float x = static_cast<float>(r) / static_cast<float>(capacity);
        for (int j = 0; j < a; ++j) {
            const CYaxisData& axis = axes[static_cast<size_t>(j)];
            const int k = axis.m_value_index;
            if (k < 0 || k >= NUM_OUTPUTS || static_cast<size_t>(k) >= rows[r].size())
                continue;
            const double v = rows[r][static_cast<size_t>(k)];
            if (!std::isfinite(v))
                continue;
            series[static_cast<size_t>(j)].emplace_back(x, BandY(j, a, v, axis.m_ymin, axis.m_ymax));
        }
    }
    return series;
}
