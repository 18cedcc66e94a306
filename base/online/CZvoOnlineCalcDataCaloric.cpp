// The caloric equivalents of oxygen that the metabolic calculations turn oxygen uptake into
// energy with, and the share of fat in that energy at a RER.
#include "CZvoOnlineCalcData.h"

#include <cmath>
#include <cstdint>

// clang-format off
const double CZvoOnlineCalcData::RER_CALORIC_EQ_TABLE[NUM_RER_CALORIC_EQUIVALENTS] = {
    4.686, 4.690, 4.702, 4.714, 4.727, 4.739, 4.751, 4.764,
    4.776, 4.788, 4.801, 4.813, 4.825, 4.838, 4.850, 4.862,
    4.875, 4.887, 4.899, 4.911, 4.924, 4.936, 4.948, 4.961,
    4.973, 4.985, 4.998, 5.010, 5.022, 5.035, 5.047};
// clang-format on

int CZvoOnlineCalcData::RerCaloricIndex(double rer)
{
    const double row = std::trunc((rer - 0.70) * 100.0 + 0.5);
    // Also false for NaN: the conversion below is then defined.
    if (!(row >= static_cast<double>(INT32_MIN) && row <= static_cast<double>(INT32_MAX)))
        return 0;
    const int i = static_cast<int>(row);
    if (i < 0)
        return 0;
    return i > NUM_RER_CALORIC_EQUIVALENTS - 1 ? NUM_RER_CALORIC_EQUIVALENTS - 1 : i;
}

double CZvoOnlineCalcData::FatShare(double rer)
{
    double fat = (1.0 - rer) * 100.0 / 0.3;
    if (fat < 0)
        fat = 0;
    if (fat > 100)
        fat = 100;
    return fat;
}
