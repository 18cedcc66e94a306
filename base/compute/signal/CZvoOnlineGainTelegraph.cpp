#include "CZvoOnlineGainTelegraph.h"

#include <cmath>

namespace {

using GainTable = CZvoOnlineGainTelegraph::GainTable;

// Tables by maker and model; thresholds are the decimal values, not accumulated sums.
const GainTable TELEGRAPH_TABLES[] = {
    // maker 0, model 0
    {21,
     1,
     {0.1, 0.2, 0.5, 1, 2, 5, 10, 1, 2, 5, 10, 20, 50, 100, 10, 20, 50, 100, 200, 500, 1000},
     {0.3, 0.5, 0.7, 0.9, 1.1, 1.3, 1.5, 1.7, 1.9, 2.1, 2.3, 2.5, 2.7, 2.9, 3.1, 3.3, 3.5, 3.7, 3.9, 4.1, 4.3}},
    // maker 0, model 1
    {15,
     1,
     {1, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000},
     {0.3, 0.75, 1.2, 1.7, 2.2, 2.7, 3.2, 3.7, 4.2, 4.7, 5.2, 5.7, 6.2, 6.7, 7.2}},
    // maker 0, model 2
    {8, 1, {1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000}, {0.3, 0.5, 0.7, 0.9, 1.1, 1.3, 1.5, 1.7}},
    // maker 0, models 3 and 8
    {8, 1, {1, 2, 5, 10, 20, 50, 100, 200}, {2.7, 3.2, 3.7, 4.2, 4.7, 5.2, 5.7, 6.2}},
    // maker 0, models 4 to 6
    {7, 1, {0.1, 0.2, 0.5, 1, 2, 5, 10}, {0.1, 0.3, 0.5, 0.7, 0.9, 1.1, 1.3}},
    // maker 0, model 7
    {13,
     1,
     {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100},
     {0.3, 0.5, 0.7, 0.9, 1.1, 1.3, 1.5, 1.7, 1.9, 2.1, 2.3, 2.5, 2.7}},
    // maker 1, model 0
    {8, 100, {100, 200, 500, 1000, 2000, 5000, 10000, 20000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2}},
    // maker 1, model 1
    {8, 10, {100, 200, 500, 1000, 2000, 5000, 10000, 20000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2}},
    // maker 1, model 2
    {8, 1, {100, 200, 500, 1000, 2000, 5000, 10000, 20000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2}},
    // maker 1, model 3
    {8, 0.1, {100, 200, 500, 1000, 2000, 5000, 10000, 20000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2}},
    // maker 1, model 4
    {8, 1, {1000, 2000, 5000, 10000, 20000, 50000, 100000, 500000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2}},
    // maker 1, model 5
    {8, 1, {100, 200, 500, 1000, 2000, 5000, 10000, 50000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2}},
    // maker 1, model 6
    {8, 1, {100, 200, 500, 1000, 2000, 5000, 10000, 20000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2}},
    // maker 1, model 7
    {7, 1, {50, 100, 500, 1000, 2000, 5000, 10000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8}},
    // maker 1, model 8
    {6, 0.05, {1000, 2000, 5000, 10000, 20000, 50000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4}},
    // maker 1, model 9
    {6, 0.1, {1000, 2000, 5000, 10000, 20000, 50000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4}},
    // maker 1, model 10
    {6, 0.5, {1000, 2000, 5000, 10000, 20000, 50000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4}},
    // maker 1, model 11
    {6, 1, {1000, 2000, 5000, 10000, 20000, 50000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4}},
    // maker 1, model 12
    {6, 5, {1000, 2000, 5000, 10000, 20000, 50000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4}},
    // maker 1, model 13
    {6, 10, {1000, 2000, 5000, 10000, 20000, 50000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4}},
    // maker 1, model 14
    {6, 50, {1000, 2000, 5000, 10000, 20000, 50000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4}},
    // maker 1, model 15
    {6, 100, {1000, 2000, 5000, 10000, 20000, 50000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4}},
    // maker 2, model 0
    {8, 1, {50, 100, 200, 500, 1000, 2000, 5000, 10000}, {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2}},
};

// Rows of TELEGRAPH_TABLES.
constexpr int TELEGRAPH_MAKER1_FIRST = 6;
constexpr int TELEGRAPH_MAKER1_MODELS = 16;
constexpr int TELEGRAPH_MAKER2_MODEL0 = 22;
// Maker 0's models 0 to 8 in their tables.
constexpr int TELEGRAPH_MAKER0_ROWS[] = {0, 1, 2, 3, 4, 4, 4, 5, 3};

const GainTable TELEGRAPH_NO_TABLE = {0, 1, {}, {}};

// The row of TELEGRAPH_TABLES, or -1 for the pairs without a table.
int TelegraphTableRow(int maker, int model)
{
    switch (maker) {
    case 0:
        return model >= 0 && model <= 8 ? TELEGRAPH_MAKER0_ROWS[model] : -1;
    case 1:
        return model >= 0 && model < TELEGRAPH_MAKER1_MODELS ? TELEGRAPH_MAKER1_FIRST + model : -1;
    case 2:
        return model == 0 ? TELEGRAPH_MAKER2_MODEL0 : -1;
    default:
        return -1;
    }
}

} // namespace

CZvoOnlineGainTelegraph::CZvoOnlineGainTelegraph(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_table(&TableFor(settings->m_subtype, settings->m_parameters[1]))
{
    for (int i = 0; i < MAX_GAIN_ROWS; ++i)
        m_ratios[i] = i < m_table->count ? m_table->reference_gain / m_table->gains[i] : 1.0;
}

CZvoOnlineGainTelegraph::~CZvoOnlineGainTelegraph() = default;

const CZvoOnlineGainTelegraph::GainTable& CZvoOnlineGainTelegraph::TableFor(int maker, double model)
{
    // A model index that is not a number or far outside any list has no table.
    if (!(std::fabs(model) < 1e6))
        return TELEGRAPH_NO_TABLE;
    const int row = TelegraphTableRow(maker, static_cast<int>(std::trunc(model)));
    return row < 0 ? TELEGRAPH_NO_TABLE : TELEGRAPH_TABLES[row];
}
