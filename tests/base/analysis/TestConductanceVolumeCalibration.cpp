// The stored form of the conductance catheter's volume calibration, filled back and read by
// the channel's evaluation.
#include "CConductanceVolumeCalibration.h"

#include "CCompChannelSettings.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

using Calibration = CConductanceVolumeCalibration;

// The volume the channel computes from one source sample.
float VolumeOf(const CCompChannelSettings& record, float source)
{
    // The record under test is the last channel added, so its index is the count less one, and
    // source channel 0 holds just the one sample to convert.
    ComputeBench bench(1000);
    bench.AddSource(0, {source});
    bench.AddComputed(record);
    bench.RunOffline();
    return bench.Stored(bench.ComputedCount() - 1).at(0);
}

// Starts from the three values of a channel as first created, so a slot that Store leaves alone
// shows up as a stale 1 or 4 in the caller's comparison.
CCompChannelSettings Stored(int subtype, const CConductanceVolumeFields& fields)
{
    CCompChannelSettings record = ComputedDefinition(17, subtype);
    record.m_extra_parameters = {1, 1, 4};
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a record.
    EXPECT_EQ(Calibration::Store(subtype, fields, record), Calibration::Refusal::NONE);
    return record;
}

} // namespace

TEST(ConductanceVolumeCalibration, ParallelVolumeAndBaansEquationAsStoredAndEvaluated)
{
    CConductanceVolumeFields volume;
    volume.alpha = 2;
    volume.parallel = 30;
    const CCompChannelSettings parallel = Stored(0, volume);
    // The vector grows from three values to four, and the resistivity and length slots are cleared
    // because subtype 0 uses neither.
    EXPECT_EQ(parallel.m_extra_parameters, (std::vector<double>{2, 0, 0, 0}));
    EXPECT_EQ(parallel.m_parameters[1], 30);
    EXPECT_EQ(parallel.m_parameters[2], 0.5);
    // Here the parallel volume comes off after the gain: 100 * 0.5 - 30 = 20. Taking it off first
    // would give 35.
    EXPECT_FLOAT_EQ(VolumeOf(parallel, 100), 20);

    CConductanceVolumeFields baan;
    baan.alpha = 1;
    baan.rho = 5;
    baan.rho_unit = Calibration::UNIT_MILLISIEMENS;
    baan.length = 4;
    baan.parallel = 1000;
    const CCompChannelSettings conductance = Stored(1, baan);
    // 5 mS is stored as 1000 / 5 = 200 ohm-centimetres, and the last slot keeps the unit so that
    // Fill can turn the value back.
    EXPECT_EQ(conductance.m_extra_parameters, (std::vector<double>{1, 200, 4, 2}));
    EXPECT_EQ(conductance.m_parameters[1], 1000);
    // With alpha 1 the gain is resistivity times length squared times 1e-5: 200 * 16 * 1e-5 =
    // 0.032. Unlike subtype 0, the parallel value is subtracted before this gain.
    EXPECT_DOUBLE_EQ(conductance.m_parameters[2], 0.032);
    // 2000 uS less 1000 uS of parallel conductance: 32 uL.
    EXPECT_NEAR(VolumeOf(conductance, 2000), 32, 1e-4);
    const CConductanceVolumeFields shown = Calibration::Fill(1, conductance);
    EXPECT_DOUBLE_EQ(shown.rho, 5);
    EXPECT_EQ(shown.rho_unit, Calibration::UNIT_MILLISIEMENS);
}

// Every unit fills back what was typed; ohm-metres are stored as 100 ohm-centimetres each.
TEST(ConductanceVolumeCalibration, EachResistivityUnitFillsBackWhatWasStored)
{
    struct Case
    {
        int unit;
        double typed, stored;
    };
    // Conductivities are inverted, 1e6 / 6700 for microsiemens and 1000 / 8 = 125 for
    // millisiemens, while 1.5 ohm-metres are multiplied to 150.
    for (const Case& c :
         {Case{Calibration::UNIT_OHM_M, 1.5, 150}, Case{Calibration::UNIT_MICROSIEMENS, 6700, 1e6 / 6700},
          Case{Calibration::UNIT_MILLISIEMENS, 8, 125}}) {
        SCOPED_TRACE(c.unit);
        CConductanceVolumeFields fields;
        fields.alpha = 0.6;
        fields.rho = c.typed;
        fields.rho_unit = c.unit;
        fields.length = 4.5;
        const CCompChannelSettings record = Stored(1, fields);
        EXPECT_DOUBLE_EQ(record.m_extra_parameters[1], c.stored);
        const CConductanceVolumeFields shown = Calibration::Fill(1, record);
        EXPECT_DOUBLE_EQ(shown.rho, c.typed);
        EXPECT_EQ(shown.rho_unit, c.unit);
        // Alpha and length are stored as typed and compare exactly; the resistivity goes through a
        // conversion and back, so it gets a rounding tolerance.
        EXPECT_EQ(shown.alpha, 0.6);
        EXPECT_EQ(shown.length, 4.5);
    }
}

TEST(ConductanceVolumeCalibration, FillingShortAndEmptyVectors)
{
    CCompChannelSettings record = ComputedDefinition(17, 1);
    record.m_parameters[1] = 55;
    // With no extra values, even the parallel value stays 0, although the record holds 55.
    CConductanceVolumeFields shown = Calibration::Fill(1, record);
    EXPECT_EQ(shown.alpha, 0);
    EXPECT_EQ(shown.parallel, 0);
    // A channel as first created: 1, 1, 4 shows "Ohm-m" and the resistivity unchanged.
    record.m_extra_parameters = {1, 1, 4};
    // Three values carry no unit slot, so the resistivity is not divided by 100 as a stored
    // ohm-metre value is.
    shown = Calibration::Fill(1, record);
    EXPECT_EQ(shown.alpha, 1);
    EXPECT_EQ(shown.rho, 1);
    EXPECT_EQ(shown.rho_unit, Calibration::UNIT_OHM_M);
    EXPECT_EQ(shown.length, 4);
    EXPECT_EQ(shown.parallel, 55);
    // Subtype 0 has no resistivity, so the 1 still in that slot is not shown.
    shown = Calibration::Fill(0, record);
    EXPECT_EQ(shown.rho, 0);
}

// Alpha 0 or no conductivity would make the gain infinite: nothing is stored.
TEST(ConductanceVolumeCalibration, AnInfiniteGainIsRefused)
{
    CCompChannelSettings record = ComputedDefinition(17, 1);
    record.m_extra_parameters = {1, 1, 4};
    // A known gain, so that the check after both refusals can tell that Store left it alone.
    record.m_parameters[2] = 1;
    const CCompChannelSettings before = record;
    CConductanceVolumeFields fields;
    fields.rho = 5;
    fields.length = 4;
    // Alpha has not been set yet, and its default is refused.
    EXPECT_EQ(Calibration::Store(0, fields, record), Calibration::Refusal::ALPHA_NOT_POSITIVE);
    fields.alpha = 1;
    fields.rho = 0;
    fields.rho_unit = Calibration::UNIT_MICROSIEMENS;
    EXPECT_EQ(Calibration::Store(1, fields, record), Calibration::Refusal::NO_CONDUCTIVITY);
    EXPECT_EQ(record.m_extra_parameters, before.m_extra_parameters);
    EXPECT_EQ(record.m_parameters[2], 1);
    // No resistivity in ohm-metres is a gain of 0, not an infinite one.
    fields.rho_unit = Calibration::UNIT_OHM_M;
    // Ohm-metres are only multiplied, so 0 passes where the same 0 in microsiemens would be a
    // divisor.
    EXPECT_EQ(Calibration::Store(1, fields, record), Calibration::Refusal::NONE);
    EXPECT_EQ(record.m_parameters[2], 0);
}
