/*
 * Turns the mode type of an input into the set of filter corners and ranges an editor can offer.
 * The number tables are constants with static lifetime and a set holds only pointers and lengths
 * into them, so copying a set is cheap. ForModeType picks the set, falling back on Generic, and
 * the label and range helpers then read from it by position.
 */
#include "CInputModeTables.h"

#include "Zvo560Filters.h"

#include <wx/translation.h>

#include <iterator>

namespace {

// The array is taken by reference so that its length is deduced and the count cannot drift from
// the table: input_hp_values gives 4.
template <class T, size_t N> CInputModeChoices<T> ModeChoices(const T (&table)[N])
{
    return {table, static_cast<int>(N)};
}

// The 648 recorder's bio-amplifier inputs, and the generic manager.
const int input_hp_values[] = {0, 30, 300, 3000};
// Position 2 means 125 here but 200 in the DC table. Reordering or inserting entries changes what
// already stored positions mean.
const float input_range_values[] = {1000.0f, 250.0f, 125.0f, 50.0f, 25.0f, 12.5f, 5.0f, 2.5f};
const float input_range_DC_values[] = {1000.0f, 500.0f, 200.0f, 100.0f, 50.0f, 20.0f, 10.0f};
// The common low-pass corners are the model-17 table without its leading 5 Hz.
static_assert(zvo560::input_lp_values[0] == 5 && zvo560::NUM_LOW_PASS == 31, "5 Hz, then the 30 common corners");
// Position 0 here is position 1 of the zvo560 table, so positions cannot be exchanged between the
// two.
const CInputModeChoices<int> input_lp_values = {zvo560::input_lp_values + 1, zvo560::NUM_LOW_PASS - 1};

// The bio and digital-input amplifiers of the REROD units.
const int input_Rerod_hp_values[] = {500, 5000, 10000, 100000};
const int input_Rerod_lp_values[] = {5, 25, 150, 2000, 10000};
const float input_range_Rerod_Bio_values[] = {100.0f, 200.0f, 500.0f, 1000.0f};
const int input_Rerod_DIN_hp_values[] = {0};
const float input_range_Rerod_DIN_values[] = {1.0f, 2.0f, 5.0f, 10.0f};

const int input_ZV560Z_lp_values[] = {2000};

} // namespace

CInputModeTables CInputModeTables::ForModeType(int mode_type)
{
    CInputModeTables tables;
    tables.mode_type = mode_type;
    switch (mode_type) {
    case 3: // model 17
        tables.num_fixed = 5;
        tables.high_pass = ModeChoices(zvo560::hp_values);
        tables.low_pass = ModeChoices(zvo560::input_lp_values);
        tables.range = ModeChoices(zvo560::input_range_values);
        tables.units = wxTRANSLATE("mV");
        break;
    case 5: // REROD bio inputs
        tables.num_fixed = 3;
        tables.high_pass = ModeChoices(input_Rerod_hp_values);
        tables.low_pass = ModeChoices(input_Rerod_lp_values);
        tables.range = ModeChoices(input_range_Rerod_Bio_values);
        break;
    case 6: // REROD DIN inputs
        tables.num_fixed = 0;
        tables.high_pass = ModeChoices(input_Rerod_DIN_hp_values);
        tables.low_pass = ModeChoices(input_Rerod_lp_values);
        tables.range = ModeChoices(input_range_Rerod_DIN_values);
        tables.units = wxTRANSLATE("Volts");
        break;
    case 7: // the zebrafish model
        tables.num_fixed = 1;
        tables.high_pass = ModeChoices(zvo560::hp_values);
        tables.low_pass = ModeChoices(input_ZV560Z_lp_values);
        tables.range = ModeChoices(zvo560::input_range_Z_values);
        tables.units = wxTRANSLATE("uV");
        break;
    default:
        // Generic() replaces the whole set, including the type and the fixed count, so both are
        // written after it.
        tables = Generic();
        tables.mode_type = mode_type;
        tables.num_fixed = 4;
        if (mode_type == BIO_648_MODE_TYPE)
            tables.range_dc = ModeChoices(input_range_DC_values);
        break;
    }
    return tables;
}

CInputModeTables CInputModeTables::Generic()
{
    CInputModeTables tables;
    tables.mode_type = 0;
    tables.num_fixed = 0;
    tables.high_pass = ModeChoices(input_hp_values);
    tables.low_pass = input_lp_values;
    tables.range = ModeChoices(input_range_values);
    tables.units = wxTRANSLATE("mV");
    tables.first_high_pass_is_dc = true;
    return tables;
}

wxString CInputModeTables::HighPassLabel(int position) const
{
    if (position == 0 && first_high_pass_is_dc)
        return _("DC");
    return CornerLabel(high_pass[position]);
}

// "%g" drops trailing zeros: 300 becomes "0.3" and 3000 becomes "3".
wxString CInputModeTables::CornerLabel(int thousandths)
{
    return wxString::Format(wxT("%g"), thousandths / 1000.0);
}

CInputModeChoices<float> CInputModeTables::RangesFor(int high_pass_position) const
{
    // A position of -1 gets the ordinary table, as does a type whose DC table is empty.
    return range_dc.count > 0 && high_pass_position == 0 ? range_dc : range;
}

wxString CInputModeTables::Units() const
{
    // wxTRANSLATE only marks the text, so the lookup happens here, in the language current at the
    // call.
    return *units ? wxGetTranslation(units) : wxString();
}
