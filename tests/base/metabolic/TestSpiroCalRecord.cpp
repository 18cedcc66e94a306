// The spirometer set-up's rows filled from a channel definition and stored back, by subtype.
#include "CSpiroCalRecord.h"

#include "CCompChannelSettings.h"
#include "CSpiroLinearCalibration.h"
#include "CSpirometerVolumeRules.h"
#include "ZvoComputeBench.h"
#include "ZvoSpiroChannel.h"

#include <gtest/gtest.h>

#include <vector>

using zvotest::NewSpirometerChannel;

// Checks how a spirometer channel definition is turned into the set-up's text fields and curve
// state, and how these are stored back, with different rules by subtype. Fill reads the record,
// and can also write a parameter into it; Store turns the texts into numbers in m_parameters and
// m_extra_parameters and puts the curve's name in m_expression. The tests share no state, since
// each builds its records with NewSpirometerChannel. Several go round twice, storing and then
// filling fresh fields, as on reopening. The last one takes a calibrated curve all the way through
// the online evaluator.
TEST(SpiroCalRecord, ANewChannelFillsTheDefaults)
{
    // The rows shown depend on the subtype, so the checks on pressure, exhaled, inhaled and
    // humidity below run only where the record class says that the row exists.
    for (int subtype : {0, 1, 2, 7, 8}) {
        SCOPED_TRACE(subtype);
        CCompChannelSettings record = NewSpirometerChannel(subtype);
        CSpiroCalFields fields;
        CSpiroCurveState curve;
        CSpiroCalRecord::Fill(subtype, record, fields, curve);
        EXPECT_EQ(fields.litre_field, "0.450000");
        EXPECT_EQ(fields.baseline, "5.000000");
        EXPECT_EQ(fields.baseline_choice, 0);
        // Subtype 8 starts on another flow head than the rest.
        EXPECT_EQ(fields.flow_head, subtype == 8 ? 1 : 0);
        // No Reset writes param1 at once; subtype 8 has no reset row and writes param2.
        EXPECT_EQ(record.m_parameters[1], subtype == 8 ? -1 : 0);
        EXPECT_EQ(record.m_parameters[2], 0);
        if (CSpiroCalRecord::HasPressureRow(subtype)) {
            EXPECT_EQ(fields.pressure, "760.000000");
            EXPECT_EQ(fields.exhaled, "29");
        }
        if (CSpiroCalRecord::HasInhaledRow(subtype)) {
            EXPECT_EQ(fields.inhaled, "0.000000");
            EXPECT_EQ(fields.humidity, "60");
        }
        // A new definition has no stored curve, and an empty name is how that shows.
        EXPECT_TRUE(curve.name.empty());
    }
}

TEST(SpiroCalRecord, StoredListsBySubtype)
{
    struct Case
    {
        int subtype;
        std::vector<double> list;
    };
    // Position 0 is the pressure in mmHg, 1 the inhaled temperature, 2 its water vapour pressure,
    // 4 the exhaled temperature and 5 the humidity. Subtypes 0 and 1 keep zeros for the
    // temperatures and 50 for the humidity. Without a calibrated flow head the list stops at 13
    // values and positions 7 to 9 hold 1.
    const Case cases[] = {
        {0, {760, 0, 0, 0, 0, 50, 0, 1, 1, 1, 0, 1, 1}},
        {1, {760, 0, 0, 0, 0, 50, 0, 1, 1, 1, 0, 1, 1}},
        // 21 deg C and 60 %: 60 x 18.6 / 100.
        {2, {760, 21, 11.16, 0, 29, 60, 0, 1, 1, 1, 0, 0, 1}},
        {7, {760, 21, 11.16, 0, 29, 60, 0, 1, 1, 1, 0, 0, 1}},
        // The mixing chamber: inhaled = exhaled, the saturation pressure at 29 deg C.
        {8, {760, 29, 30.0, 0, 29, 50, 0, 1, 1, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        CCompChannelSettings record = NewSpirometerChannel(c.subtype);
        // The fields are not filled from the record here, so the 21, 29 and 60 in the lists are
        // the defaults of the fields object itself; Fill on a new channel gives an inhaled
        // temperature of 0 instead.
        CSpiroCalFields fields;
        fields.pressure = wxT("760");
        CSpiroCurveState curve;
        CSpiroCalRecord::Store(c.subtype, fields, curve, record);
        // The length must match before the loop indexes the stored list by the expected one.
        ASSERT_EQ(record.m_extra_parameters.size(), c.list.size());
        for (size_t k = 0; k < c.list.size(); ++k)
            EXPECT_NEAR(record.m_extra_parameters[k], c.list[k], 1e-9) << k;
        EXPECT_EQ(record.m_expression, wxString());
    }
    // Subtype 8 outside 15 to 40 deg C: no saturation pressure; param2 always 0.
    CCompChannelSettings record = NewSpirometerChannel(8);
    // Both the record and the field hold 3 beforehand, so the 0 found below can come only from
    // Store.
    record.m_parameters[2] = 3;
    CSpiroCalFields fields;
    fields.exhaled = wxT("41");
    fields.reset_type = 3;
    CSpiroCalRecord::Store(8, fields, CSpiroCurveState(), record);
    EXPECT_EQ(record.m_extra_parameters[2], 0);
    EXPECT_EQ(record.m_parameters[2], 0);
}

TEST(SpiroCalRecord, PressureUnitsAndHumidityThereAndBack)
{
    struct Case
    {
        const char* field;
        int unit;
        double mmhg;
    };
    // The list holds mmHg whatever unit was chosen. 1013.25 mbar and 101.325 kPa are one pressure
    // and give the same 760.0021; a value already in mmHg passes unchanged.
    const Case cases[] = {{"1013.25", CSpiroCalRecord::UNIT_MBAR, 760.0021},
                          {"14.7", CSpiroCalRecord::UNIT_PSI, 760.2116},
                          {"101.325", CSpiroCalRecord::UNIT_KPA, 760.0021},
                          {"755", CSpiroCalRecord::UNIT_MMHG, 755}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        CCompChannelSettings record = NewSpirometerChannel(2);
        CSpiroCalFields fields;
        fields.pressure = c.field;
        fields.pressure_unit = c.unit;
        CSpiroCalRecord::Store(2, fields, CSpiroCurveState(), record);
        // The expected values are rounded to four decimals, which gives the tolerance of half a
        // unit in the last place.
        EXPECT_NEAR(record.m_extra_parameters[0], c.mmhg, 5e-5);
        // Reopened: the number in mmHg.
        CSpiroCalFields shown;
        CSpiroCurveState curve;
        CSpiroCalRecord::Fill(2, record, shown, curve);
        // The chosen unit is not kept in the list, so a pressure typed in kPa comes back as a
        // number in mmHg. Number and unit must change together, or the next Store would convert it
        // a second time.
        EXPECT_EQ(shown.pressure_unit, CSpiroCalRecord::UNIT_MMHG);
        EXPECT_EQ(shown.pressure, wxString::Format(wxT("%f"), record.m_extra_parameters[0]));
    }
    // A definition of five values: the humidity comes back from the vapour pressure.
    CCompChannelSettings five = NewSpirometerChannel(2);
    // Position 5, the humidity, is absent, so Fill has to work it out: 11.16 x 100 / 18.6 = 60,
    // with 18.6 the saturation pressure at 21 deg C.
    five.m_extra_parameters = {760, 21, 11.16, 0, 29};
    CSpiroCalFields fields;
    CSpiroCurveState curve;
    CSpiroCalRecord::Fill(2, five, fields, curve);
    EXPECT_EQ(fields.humidity, "60");
    // 25 deg C is inside the table's window both ways (15 to 40).
    five.m_extra_parameters = {760, 37, 23.5, 0, 29};
    // The same fields are filled again, so the 60 left from before must be overwritten: 23.5 x 100
    // / 47.1 is about 49.9.
    CSpiroCalRecord::Fill(2, five, fields, curve);
    EXPECT_EQ(fields.humidity, wxString::Format(wxT("%g"), 23.5 * 100 / 47.1));
}

TEST(SpiroCalRecord, SpirometerRulesAndTheCalibratedCurve)
{
    // Ambor: the Calibrated flow head, the internal sensor offered.
    CSpiroCalFields fields;
    fields.spirometer = CSpiroCalRecord::SPIROMETER_AMBOR;
    CSpiroCalRecord::ApplySpirometer(2, fields);
    EXPECT_EQ(fields.flow_head, 3);
    EXPECT_EQ(fields.pressure_sources, 2);
    // Being offered is not enough: the internal sensor, index 1, is also selected.
    EXPECT_EQ(fields.pressure_source, 1);
    fields.spirometer = CSpiroCalRecord::SPIROMETER_SP704;
    CSpiroCalRecord::ApplySpirometer(2, fields);
    EXPECT_EQ(fields.pressure_sources, 1);
    // With one source left, the index must go back to 0, as the 1 set for the spirometer before
    // would point past the list.
    EXPECT_EQ(fields.pressure_source, 0);

    // The curve stored from position 13 and restored on reopening.
    CSpiroCurveState curve;
    curve.curve = CSpiroNLCalibration::DefaultCurve();
    curve.step_voltage = 0.01;
    curve.version = 2;
    curve.nl_scale = 1.85871;
    curve.name = wxT("head7");
    // Fresh fields, so that nothing set by the two spirometer rules above reaches the stored
    // record.
    fields = CSpiroCalFields();
    fields.flow_head = 3;
    fields.spirometer = CSpiroCalRecord::SPIROMETER_ZVTA;
    CCompChannelSettings record = NewSpirometerChannel(1);
    CSpiroCalRecord::Store(1, fields, curve, record);
    // 13 fixed values and the 100 entries of the default curve. The curve has no stored length, so
    // the size of the list is what tells it.
    ASSERT_EQ(record.m_extra_parameters.size(), 113u);
    EXPECT_EQ(record.m_extra_parameters[7], 0.01);
    EXPECT_EQ(record.m_extra_parameters[8], 2);
    EXPECT_EQ(record.m_extra_parameters[9], 1.85871);
    // This position is 1 for the calibrated flow head and 0 in the lists of the other heads.
    EXPECT_EQ(record.m_extra_parameters[10], 1);
    EXPECT_EQ(record.m_expression, "head7");
    CSpiroCalFields shown;
    CSpiroCurveState back;
    CSpiroCalRecord::Fill(1, record, shown, back);
    EXPECT_EQ(shown.flow_head, 3);
    // Compared exactly: the curve is carried as doubles and does not pass through a text field,
    // which would round it to six decimals.
    EXPECT_EQ(back.curve, curve.curve);
    EXPECT_EQ(back.step_voltage, 0.01);
    EXPECT_EQ(back.version, 2);
    EXPECT_EQ(back.nl_scale, 1.85871);
    EXPECT_EQ(back.name, "head7");
}

TEST(SpiroCalRecord, FieldsWithoutANumberLeaveWhatTheyFeed)
{
    CCompChannelSettings record = NewSpirometerChannel(2);
    // Values that differ from what the fields would give by default, so that a parameter left
    // alone can be recognised.
    record.m_parameters[1] = 12;
    record.m_parameters[3] = 0.25;
    CSpiroCalFields fields;
    fields.reset_type = CSpiroCalRecord::RESET_AFTER;
    fields.reset_seconds = wxT("abc");
    fields.litre_field = wxT("0.5 V");
    fields.baseline = wxT("");
    fields.pressure = wxT("x");
    fields.humidity = wxT("");
    CSpiroCalRecord::Store(2, fields, CSpiroCurveState(), record);
    // The seconds feed this parameter, and "abc" has no number, so the 12 stays even though a
    // reset type that uses it is chosen.
    EXPECT_EQ(record.m_parameters[1], 12);
    EXPECT_EQ(record.m_parameters[4], 0.5) << "a field that starts with a number gives it";
    EXPECT_EQ(record.m_parameters[3], 0.25);
    // These two positions still need a number, so an unreadable pressure gives 760 and an empty
    // humidity 50, not the 60 that untouched fields would store.
    EXPECT_EQ(record.m_extra_parameters[0], 760);
    EXPECT_EQ(record.m_extra_parameters[5], 50);
    double value = 0;
    // A point without a digit is not a number; leading blanks, as in the next call, are skipped.
    EXPECT_FALSE(CSpiroCalRecord::LeadingNumber(wxT("."), value));
    EXPECT_TRUE(CSpiroCalRecord::LeadingNumber(wxT("  -3.5e2"), value));
    EXPECT_EQ(value, -3.5) << "the exponent is not part of a field's number";
}

// The whole way of a "Calibrated" flow head: the syringe stroke calibrates the default curve,
// the rows are stored into the definition, filled back as on reopening, and the online
// evaluator run over the same stroke gives 0.98 x the syringe volume (times the gas law's
// factor of the definition).
TEST(SpiroCalRecord, ACalibratedCurveGivesTheSyringeVolumeThroughTheEvaluator)
{
    const double rate = 100;
    const double volume = 3;
    // One second of zeros, two seconds at 0.5 and one second of zeros. The lead covers the
    // baseline of half a second, and the tail brings the signal back to zero, which ends the
    // stroke.
    std::vector<double> stroke(100, 0.0);
    stroke.insert(stroke.end(), 200, 0.5);
    stroke.insert(stroke.end(), 100, 0.0);

    CCompChannelSettings record = NewSpirometerChannel(0);
    record.m_source_channels[0] = 0;
    // The evaluator takes its baseline from the definition, so this is set to the same 0.5 s as
    // the calibration input below, and before Fill so that the fields carry it into Store.
    record.m_parameters[3] = 0.5;
    CSpiroCalFields fields;
    CSpiroCurveState curve;
    CSpiroCalRecord::Fill(0, record, fields, curve);
    // Store appends the curve only for this flow head; with another one the evaluator would not
    // get the calibrated table.
    fields.flow_head = CSpiroLinearCalibration::HEAD_CALIBRATED;
    CSpiroNLCalibration::Input input;
    input.sampling_rate = rate;
    input.volume = volume;
    input.baseline_from_start = true;
    input.baseline_seconds = 0.5;
    const CSpiroNLCalibration::Result result = CSpiroNLCalibration::Update(stroke, input, curve);
    ASSERT_EQ(result.status, CSpiroNLCalibration::Status::CALIBRATED);
    // The curve state was empty after Fill, so Update had to start from the default curve.
    EXPECT_TRUE(result.default_loaded);
    EXPECT_EQ(result.strokes, 1);
    CSpiroCalRecord::Store(0, fields, curve, record);

    CCompChannelSettings reopened = record;
    CSpiroCalFields shown;
    CSpiroCurveState back;
    CSpiroCalRecord::Fill(0, reopened, shown, back);
    EXPECT_EQ(shown.flow_head, CSpiroLinearCalibration::HEAD_CALIBRATED);
    EXPECT_EQ(back.curve, curve.curve);
    // Scale and curve belong together: the volume is right only if both survive the round trip
    // unchanged.
    EXPECT_EQ(back.nl_scale, curve.nl_scale);

    zvotest::ComputeBench bench(rate);
    // Source 0 is the channel named in m_source_channels, so the evaluator reads the very samples
    // the calibration used.
    bench.AddSource(0, std::vector<float>(stroke.begin(), stroke.end()));
    bench.AddComputed(reopened);
    const std::vector<float> volumes = bench.RunOnline()[0];
    ASSERT_EQ(volumes.size(), stroke.size());
    const double gas_law = CSpirometerVolumeRules::ForSubtype(reopened, 760).gas_law;
    // The last sample holds the volume of the whole stroke, as the zeros after it add nothing:
    // 0.98 x 3 = 2.94 times the gas law's factor. One percent either way is allowed.
    EXPECT_NEAR(volumes.back(), 0.98 * volume * gas_law, 0.01 * 0.98 * volume * gas_law) << "G " << gas_law;
}
