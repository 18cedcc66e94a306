/*
 * Pins down how a channel units record is written as text, read back, rescaled and bound to a
 * hardware input. Text flows from a record through WrittenText into a TextInput and ReadHeader,
 * and the record read is compared field by field with the one written. Tables feed damaged text to
 * the reader and slope changes to the calibration methods. The later tests follow the mode list
 * shared between record and input: binding fills the record from the input, while copying,
 * assigning or an explicit push sends the record's list back. The last test repeats those steps
 * after the input has been destroyed.
 */
#include "CChannelUnitsSettings.h"
#include "ZvoTestSupport.h"
#include "CHardwareChannel.h"
#include "../hw/ChannelModeExpect.h"
#include "ZvoRecordText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::TextInput;
using zvotest::WrittenText;

// Serves both as the expected output and as reader input, so one wrong blank or digit fails the
// test. The last but one GENERAL field is the mode index plus one: the 0 here stands for index -1.
const char* const DEFAULT_TEXT =
    "    GENERAL: : Raw Ch: Volt: Volt: 1.0000000000000000: 0.0000000000000000: 5.0000000000000000: "
    "-5.0000000000000000: 0: 0\n"
    "        CHANNEL_COLOR: 0: 0: 255:\n"
    "        CHANNEL_OPTIONS: 2: Off: Record: \n"
    "        CHANNEL_OPTION_TYPE: 0:\n"
    "    END_CHANNEL_SETTING\n";

using zvotest::Names;

// Compares what the text carries and leaves out m_hardware_channel, because a record that was just
// read is unbound even when the one written was bound.
void ExpectSameRecord(const CChannelUnitsSettings& a, const CChannelUnitsSettings& b)
{
    EXPECT_EQ(a.m_cursor_value_type, b.m_cursor_value_type);
    EXPECT_EQ(a.m_slope, b.m_slope);
    EXPECT_EQ(a.m_offset, b.m_offset);
    EXPECT_EQ(a.m_units, b.m_units);
    EXPECT_EQ(a.m_default_units, b.m_default_units);
    EXPECT_EQ(a.m_default_title, b.m_default_title);
    EXPECT_EQ(a.m_display_max, b.m_display_max);
    EXPECT_EQ(a.m_display_min, b.m_display_min);
    EXPECT_EQ(a.m_colour, b.m_colour);
    EXPECT_EQ(Names(a.m_options), Names(b.m_options));
    EXPECT_EQ(a.m_option_type, b.m_option_type);
    EXPECT_EQ(a.m_mode_index, b.m_mode_index);
    // ASSERT leaves this helper on a size mismatch, so the loop below can't index past the shorter
    // list. The calling test still carries on, and the fields after the loop go unchecked in that
    // case.
    ASSERT_EQ(a.m_channel_modes.size(), b.m_channel_modes.size());
    for (size_t i = 0; i < a.m_channel_modes.size(); ++i)
        zvotest::ExpectSameMode(a.m_channel_modes[i], b.m_channel_modes[i]);
    EXPECT_EQ(a.m_normalization.m_micrometer, b.m_normalization.m_micrometer);
    EXPECT_EQ(a.m_normalization.m_force, b.m_normalization.m_force);
    EXPECT_EQ(a.m_normalization.m_parameters, b.m_normalization.m_parameters);
    EXPECT_EQ(a.m_title, b.m_title);
}

// Builds a mode with fixed ranges, unit mV and filter limits, so that modes made here differ only
// in name and type.
CChannelMode TypedMode(const wxString& name, int mode_type)
{
    CChannelMode mode(2.0f, -2.0f, 2.0f, 65535.0f, -2.0f, 0.0f, 2, wxT("mV"), name, 0x10u);
    mode.SetFilterAndOptions(100.0f, 5000.0f, 1u);
    // The constructor call above has no argument for the mode type, so it is set afterwards.
    mode.m_mode_type = mode_type;
    return mode;
}

// An input of mode type 4 with two modes of its own.
CHardwareChannel ExtendableInput()
{
    CHardwareChannel channel;
    channel.m_saved_modes = {TypedMode(wxT("Gain 1"), 4), TypedMode(wxT("Gain 10"), 4)};
    // Reset brings the saved modes into m_modes, the list that records exchange with the input.
    // The binding test relies on this when it finds two modes again after a later reset.
    channel.Reset();
    return channel;
}

// The written text has to use a decimal point whatever numeric locale is active, and the reader
// has to accept that point under the same locale.
TEST(ChannelUnitsSettings, DefaultRecordWritesGoldenTextAndReadsBack)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        CChannelUnitsSettings def;
        EXPECT_EQ(WrittenText(def), DEFAULT_TEXT) << locale;
        CChannelUnitsSettings read;
        // The default title is empty, so a reader that skipped the empty title field would leave
        // "stale" behind and fail the comparison.
        read.m_title = wxT("stale");
        TextInput in(DEFAULT_TEXT);
        EXPECT_TRUE(read.ReadHeader(in.stream));
        ExpectSameRecord(read, def);
        EXPECT_EQ(read.m_mode_index, -1);
    });
}

TEST(ChannelUnitsSettings, PopulatedBoundRecordRoundTrips)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        CHardwareChannel input = ExtendableInput();
        CChannelUnitsSettings rec;
        // Bound first, because binding fills the options, modes and default units from the input;
        // the values set below then stay as given.
        rec.SetHardwareChannel(&input);
        rec.m_title = wxT("Flow: left");
        rec.m_units = wxT("L/s");
        rec.SetSlopeOffset(-0.25, 1.5, wxT("L/s"));
        rec.m_mode_index = 1;
        rec.m_cursor_value_type = 5;
        rec.m_colour = CZvoColour(12, 200, 7);
        // 13.3f, and 0.1f below, have no exact decimal form. The text must carry enough digits for
        // the reader to arrive at the same float, since the vectors are compared for equality.
        rec.m_normalization.m_parameters = {13.3f, 40.0f, 2000.0f, 90.0f, 0.0f};
        rec.m_normalization.m_micrometer = {0.5f, 1.25f};
        rec.m_normalization.m_force = {0.1f};

        // Writing comes before the comparison because it also changes rec: the colon separates
        // fields, so it can't stay in a title.
        const std::string text = WrittenText(rec);
        EXPECT_EQ(rec.m_title, wxT("Flow  left")) << locale; // the colon is replaced in the record too
        EXPECT_NE(text.find("    CHANNEL_MODE_SETTING_v2: "), std::string::npos);
        // Each value is followed by a colon and a tab, the last one too, so the reader has to cope
        // with an empty rest of the line.
        EXPECT_NE(text.find("        NORMALIZATION_MICROMETER: 0.5000000000000000:\t1.2500000000000000:\t\n"),
                  std::string::npos);
        TextInput in(text);
        CChannelUnitsSettings read;
        EXPECT_TRUE(read.ReadHeader(in.stream));
        // Reading restores data only. The caller has to bind the record again before it can
        // exchange modes with an input.
        EXPECT_EQ(read.m_hardware_channel, nullptr);
        ExpectSameRecord(read, rec);
    });
}

// Two conditions must hold before mode lines are written: the record is bound, and its input has a
// mode type other than 0. Each write below breaks one of them while the record has been given a
// mode.
TEST(ChannelUnitsSettings, ModeLinesOnlyForBoundInputsOfAModeType)
{
    CChannelUnitsSettings rec;
    std::vector<CChannelMode> modes = {TypedMode(wxT("A"), 0)};
    rec.SetChannelModeVector(modes, false);
    EXPECT_EQ(WrittenText(rec).find("CHANNEL_MODE_SETTING"), std::string::npos); // unbound
    CHardwareChannel plain;
    rec.SetHardwareChannel(&plain);
    // Binding takes over the modes of the input, so the list is set again to leave something that
    // could be written. With false the input's own list stays as it is.
    rec.SetChannelModeVector(modes, false);
    EXPECT_EQ(WrittenText(rec).find("CHANNEL_MODE_SETTING"), std::string::npos); // input of type 0
}

using DamagedUnitsCase = zvotest::ReaderCase<CChannelUnitsSettings>;

// Each case gives the text, the expected result of ReadHeader and a check of the record. Only the
// list end makes ReadHeader return false; damaged fields, missing fields and a missing end line
// still return true.
TEST(ChannelUnitsSettings, DamagedOrOddInputTable)
{
    // The lambdas capture this record by reference, so it must live until the cases have run.
    const CChannelUnitsSettings def;
    const std::vector<DamagedUnitsCase> cases = {
        {"list end first", "AIN_CH_CALIBRATION_END \n    GENERAL: T: D\n", false,
         [&def](const CChannelUnitsSettings& r) { ExpectSameRecord(r, def); }},
        {"short general line", "    GENERAL: T\n", true,
         [](const CChannelUnitsSettings& r) {
             EXPECT_EQ(r.m_title, wxT("T"));
             // A missing text field reads as empty here, not as the "Raw Ch" of a default record,
             // while the missing units and slope do fall back to their defaults.
             EXPECT_EQ(r.m_default_title, wxT(""));
             EXPECT_EQ(r.m_units, wxT("Volt"));
             EXPECT_EQ(r.m_slope, 1.0);
             // A missing option field counts as 1 and gives index 0. A field that is present but
             // has no digits counts as 0 and gives -1, as a later case shows.
             EXPECT_EQ(r.m_mode_index, 0);
         }},
        {"older zero before the slope", "    GENERAL: T: D: mV: V: 0.0000000000000000: 2.5: 1.0: 9.0: -9.0: 3: 2\n",
         true,
         [](const CChannelUnitsSettings& r) {
             // A zero in the slope's place is skipped and the later fields move up by one: 2.5
             // becomes the slope, 1.0 the offset, 9.0 and -9.0 the limits, and option 3 gives mode
             // index 2.
             EXPECT_EQ(r.m_slope, 2.5);
             EXPECT_EQ(r.m_offset, 1.0);
             EXPECT_EQ(r.m_display_max, 9.0);
             EXPECT_EQ(r.m_display_min, -9.0);
             EXPECT_EQ(r.m_mode_index, 2);
             EXPECT_EQ(r.m_cursor_value_type, 2);
         }},
        {"slope still zero", "    GENERAL: T: D: mV: V: 0.0: 0.0: 1.0\n", true,
         [](const CChannelUnitsSettings& r) {
             // The first 0.0 is skipped as in the case above. The second is still no usable slope,
             // so 1.0 replaces it, and the third number becomes the offset.
             EXPECT_EQ(r.m_slope, 1.0);
             EXPECT_EQ(r.m_offset, 1.0);
         }},
        {"cursor type -3 and negative option", "    GENERAL: T: D: V: V: 1.0: 0.0: 5.0: -5.0: -4: -3\n", true,
         [](const CChannelUnitsSettings& r) {
             EXPECT_EQ(r.m_cursor_value_type, 0);
             // Option -4 would give index -5; anything below the first option ends at -1, meaning
             // no mode.
             EXPECT_EQ(r.m_mode_index, -1);
         }},
        {"integer fields without digits",
         "    GENERAL: T: D: V: V: 1.0: 0.0: 5.0: -5.0: x: \n"
         "        CHANNEL_COLOR: 9: : red:\n        CHANNEL_OPTION_TYPE: ?:\n",
         true,
         [](const CChannelUnitsSettings& r) {
             EXPECT_EQ(r.m_mode_index, -1);
             EXPECT_EQ(r.m_cursor_value_type, 0);
             // A component without digits takes its own default from the colour 0, 0, 255: the
             // empty green gives 0 and "red" gives 255.
             EXPECT_EQ(r.m_colour, CZvoColour(9, 0, 255));
             EXPECT_EQ(r.m_option_type, 0);
         }},
        {"colour components keep their low eight bits", "        CHANNEL_COLOR: 256: 511: -1:\n", true,
         [](const CChannelUnitsSettings& r) { EXPECT_EQ(r.m_colour, CZvoColour(0, 255, 255)); }},
        {"options count -5", "        CHANNEL_OPTIONS: -5: Off: Record: \n", true,
         [](const CChannelUnitsSettings& r) { EXPECT_TRUE(r.m_options.IsEmpty()); }},
        {"options count 10^9", "        CHANNEL_OPTIONS: 1000000000: Off: Gain 1: Gain 2: \n", true,
         [](const CChannelUnitsSettings& r) {
             // The count is only an upper limit. The names on the line end the list, so a count of
             // 1000000000 yields three entries, while the next case shows a count of 1 cutting two
             // names down to one.
             EXPECT_EQ(Names(r.m_options), (std::vector<wxString>{wxT("Off"), wxT("Gain 1"), wxT("Gain 2")}));
         }},
        {"options count of one", "        CHANNEL_OPTIONS: 1: Off: Record: \n", true,
         [](const CChannelUnitsSettings& r) { EXPECT_EQ(Names(r.m_options), (std::vector<wxString>{wxT("Off")})); }},
        {"options count without digits", "        CHANNEL_OPTIONS: many: A: B: \n", true,
         [&def](const CChannelUnitsSettings& r) { EXPECT_EQ(Names(r.m_options), Names(def.m_options)); }},
        {"normalization with 3 values and with 7",
         "        NORMALIZATION_PARAMETERS: 1.0:\t2.0:\t3.0:\t\n"
         "        NORMALIZATION_FORCE: 1.0:\t2,5:\t 3.5:\tx:\t\n",
         true,
         [](const CChannelUnitsSettings& r) {
             // Parameters count only as a full set of five: three values leave the list empty
             // instead of partly filled, and of seven the first five are kept.
             EXPECT_TRUE(r.m_normalization.m_parameters.empty());
             // The force list has no fixed length, so bad entries are dropped one by one. "2,5"
             // goes as a whole and isn't cut to 2.
             EXPECT_EQ(r.m_normalization.m_force, (std::vector<float>{1.0f, 3.5f}));
         }},
        {"seven parameters keep five", "        NORMALIZATION_PARAMETERS: 1:\t2:\t3:\t4:\t5:\t6:\t7:\t\n", true,
         [](const CChannelUnitsSettings& r) {
             EXPECT_EQ(r.m_normalization.m_parameters, (std::vector<float>{1, 2, 3, 4, 5}));
         }},
        {"older mode line and a short one",
         "    CHANNEL_MODE_SETTING: 1.0: -1.0: 1.0: 4095.0: -1.0: 0.0: 3: -1: -1: 0: 0: V: Low:\n"
         "    CHANNEL_MODE_SETTING_v2: 1.0: -1.0:\n",
         true,
         [](const CChannelUnitsSettings& r) {
             // The second line stops after two fields and adds no mode, not even one filled with
             // defaults.
             ASSERT_EQ(r.m_channel_modes.size(), 1u);
             EXPECT_EQ(r.m_channel_modes[0].m_name, wxT("Low"));
             EXPECT_EQ(r.m_channel_modes[0].m_raw_value1, 4095.0f);
             EXPECT_EQ(r.m_channel_modes[0].m_mode_type, 0);
         }},
        {"keywords inside title and option names",
         "    GENERAL: END_CHANNEL_SETTING CHANNEL_COLOR: AIN_CH_CALIBRATION_END: V: V: 2.0\n"
         "        CHANNEL_OPTIONS: 2: Off: GENERAL CH_CALIBRATION_END: \n"
         "        CHANNEL_COLOR: 1: 2: 3:\n    END_CHANNEL_SETTING\n    GENERAL: next\n",
         true,
         [](const CChannelUnitsSettings& r) {
             // Keywords count only at the start of a line. If they were searched for anywhere,
             // this title would end the record early and the slope and colour below would be lost.
             EXPECT_EQ(r.m_title, wxT("END_CHANNEL_SETTING CHANNEL_COLOR"));
             EXPECT_EQ(r.m_default_title, wxT("AIN_CH_CALIBRATION_END"));
             EXPECT_EQ(r.m_slope, 2.0);
             EXPECT_EQ(Names(r.m_options), (std::vector<wxString>{wxT("Off"), wxT("GENERAL CH_CALIBRATION_END")}));
             // The colour line is still read, and reading stops at the real end line after it;
             // otherwise the title would have become "next".
             EXPECT_EQ(r.m_colour, CZvoColour(1, 2, 3));
         }},
        {"stream ends before the end line", "    GENERAL: T: D: V: V: 3.0", true,
         [](const CChannelUnitsSettings& r) { EXPECT_EQ(r.m_slope, 3.0); }},
    };
    // Nothing of an earlier record may survive a read.
    zvotest::RunReaderCases<CChannelUnitsSettings>(cases, [](CChannelUnitsSettings& record) {
        // These values differ from the defaults, so a leftover shows. The list end case expects a
        // plain default record, which means that ReadHeader resets the fields even when it returns
        // false.
        record.m_title = wxT("earlier");
        record.m_cursor_value_type = 4;
        record.m_option_type = 7;
        record.m_normalization.m_force = {9.0f};
    });
}

// One calibration step: the state before, the call, and the state expected after it.
struct CalibrationCase
{
    const char* what;
    double slope, offset, max, min; // before
    std::function<void(CChannelUnitsSettings&)> change;
    double new_slope, new_offset, new_max, new_min;
    const wxChar* new_units;
};

// The display limits follow the raw span. With slope 1 and offset 0, limits 5 and -5 are raw 5 and
// -5; slope -2 and offset 1 turn them into -9 and 11, which are swapped so that the maximum stays
// the larger. Invert negates slope, offset and limits and swaps the limits too: 8 and -2 become 2
// and -8.
TEST(ChannelUnitsSettings, SlopeOffsetAndInvertTable)
{
    const CalibrationCase cases[] = {
        {"slope of the other sign", 1, 0, 5, -5, [](CChannelUnitsSettings& r) { r.SetSlopeOffset(-2, 1, wxT("mV")); },
         -2, 1, 11, -9, wxT("mV")},
        {"same raw span", 2, 1, 11, -9, [](CChannelUnitsSettings& r) { r.SetSlopeOffset(4, 0, wxT("mV")); }, 4, 0, 20,
         -20, wxT("mV")},
        {"slope 0 changes nothing", 2, 1, 11, -9, [](CChannelUnitsSettings& r) { r.SetSlopeOffset(0, 3, wxT("mV")); },
         2, 1, 11, -9, wxT("Volt")},
        {"invert", 2, 1, 8, -2, [](CChannelUnitsSettings& r) { r.Invert(); }, -2, -1, 2, -8, wxT("Volt")},
        {"invert twice", 2, 1, 8, -2,
         [](CChannelUnitsSettings& r) {
             r.Invert();
             r.Invert();
         },
         2, 1, 8, -2, wxT("Volt")},
    };
    for (const CalibrationCase& c : cases) {
        SCOPED_TRACE(c.what);
        CChannelUnitsSettings rec;
        // The fields are set directly because SetSlopeOffset would already move the display
        // limits.
        rec.m_slope = c.slope;
        rec.m_offset = c.offset;
        rec.m_display_max = c.max;
        rec.m_display_min = c.min;
        c.change(rec);
        EXPECT_EQ(rec.m_slope, c.new_slope);
        EXPECT_EQ(rec.m_offset, c.new_offset);
        EXPECT_EQ(rec.m_display_max, c.new_max);
        EXPECT_EQ(rec.m_display_min, c.new_min);
        // The units start as Volt. A call with slope 0 is refused as a whole, so its "mV" must not
        // show up here.
        EXPECT_EQ(rec.m_units, c.new_units);
    }
}

TEST(ChannelUnitsSettings, BindingCopiesAndReset)
{
    CHardwareChannel input = ExtendableInput();
    CChannelUnitsSettings rec;
    // Binding replaces the default units but must leave units that were already chosen.
    rec.m_units = wxT("kept");
    EXPECT_EQ(rec.SetHardwareChannel(&input), 0);
    // "Off" is placed ahead of the mode names, so the option list is one longer than the mode
    // list.
    EXPECT_EQ(Names(rec.m_options), (std::vector<wxString>{wxT("Off"), wxT("Gain 1"), wxT("Gain 10")}));
    EXPECT_EQ(rec.m_option_type, 4);
    EXPECT_EQ(rec.m_default_units, wxT("mV"));
    EXPECT_EQ(rec.m_units, wxT("kept"));

    // Every bound copy hands its mode list to the input.
    rec.m_channel_modes.push_back(TypedMode(wxT("User"), 4));
    CChannelUnitsSettings copy(rec);
    EXPECT_EQ(copy.m_hardware_channel, &input);
    EXPECT_EQ(input.m_modes.size(), 3u);
    // Cutting the list makes the next transfer visible; without this the input would hold three
    // modes whether or not the assignment passed them on.
    input.m_modes.resize(1);
    CChannelUnitsSettings assigned;
    // Declared first and assigned here, so that the assignment operator runs and not the copy
    // constructor.
    assigned = rec;
    EXPECT_EQ(input.m_modes.size(), 3u);

    // Only a push hands the list over; names lose their leading blanks.
    std::vector<CChannelMode> modes = {TypedMode(wxT("  Slow"), 4)};
    rec.SetChannelModeVector(modes, false);
    EXPECT_EQ(Names(rec.m_options), (std::vector<wxString>{wxT("Off"), wxT("Slow")}));
    EXPECT_EQ(rec.m_channel_modes[0].m_name, wxT("Slow"));
    EXPECT_EQ(input.m_modes.size(), 3u);
    // The record's own list is the argument, so the setter must give the right result when source
    // and target are the same list.
    rec.SetChannelModeVector(rec.m_channel_modes, true);
    EXPECT_EQ(input.m_modes.size(), 1u);

    // Reset resets the input and unbinds the record; destroying copies never touches it.
    rec.Reset();
    EXPECT_EQ(rec.m_hardware_channel, nullptr);
    // The input returns to its two saved modes; the pushed list with "Slow" is gone.
    EXPECT_EQ(input.m_modes.size(), 2u);
    // Unlike binding, Reset overwrites "kept", and with the mV of the input's modes, not the Volt
    // of a fresh record.
    EXPECT_EQ(rec.m_units, wxT("mV"));
}

TEST(ChannelUnitsSettings, ErgCleanChannel)
{
    CChannelUnitsSettings rec;
    rec.m_normalization.m_force = {1.0f};
    ASSERT_TRUE(rec.CreateERGCleanChannel());
    EXPECT_EQ(rec.GetTitle(), wxT("Clean ERG"));
    EXPECT_EQ(rec.m_units, wxT("uV"));
    // The prepared channel selects the first mode, whereas a default record has -1.
    EXPECT_EQ(rec.m_mode_index, 0);
    EXPECT_EQ(rec.m_display_max, 200.0);
    EXPECT_EQ(rec.m_display_min, -100.0);
    // Only the channel description is replaced; normalization data already in the record survives.
    EXPECT_EQ(rec.m_normalization.m_force, (std::vector<float>{1.0f}));
    rec.SetTitle(wxString());
    EXPECT_EQ(rec.GetTitle(), wxT("Clean ERG")); // the default title
}

// The device owning a bound input may be replaced (a new hardware search): the records
// bound to its inputs, and their copies, then count as unbound and never reach the freed
// input. Under the address sanitizer any such access fails the run.
TEST(ChannelUnitsSettings, ARecordOutlivingItsInputCountsAsUnbound)
{
    auto input = std::make_unique<CHardwareChannel>(ExtendableInput());
    CChannelUnitsSettings bound;
    bound.SetHardwareChannel(input.get());
    // Taken while the input is alive, as the reference text with mode lines.
    const std::string with_modes = WrittenText(bound);
    input.reset();

    CChannelUnitsSettings copy;
    // Assigning a bound record normally hands its modes to the input, so this is one of the steps
    // that could reach the destroyed object. The push below and the Reset further down are others.
    copy = bound;
    std::vector<CChannelMode> modes = {TypedMode(wxT("Gain 2"), 4)};
    copy.SetChannelModeVector(modes, true);
    EXPECT_NE(WrittenText(copy), with_modes);
    // Without its input the record writes no mode lines.
    EXPECT_NE(WrittenText(bound), with_modes);
    bound.Reset();
    EXPECT_EQ(bound.m_hardware_channel, nullptr);

    // A record bound again follows its new input.
    CHardwareChannel replacement = ExtendableInput();
    copy.SetHardwareChannel(&replacement);
    // Binding also replaces the "Gain 2" list set above with the two modes of the new input, which
    // is why the text matches the first one exactly.
    EXPECT_EQ(WrittenText(copy), with_modes);
}

} // namespace
