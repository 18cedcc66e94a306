/*
 * Exercises one settings object as the shared record of a recording: four lists of channel
 * records, the bit sets that say which channels are used and shown, and the stimulator, group and
 * hardware values beside them. One integer index addresses all four lists, and the same index
 * numbers the bits of the shown set. Mode indexes in the records are the source of truth, and
 * UpdateChannelsUsed derives the bit sets from them. ResizeVectorsIfNecessary fits the lists to
 * the reported hardware counts, so an index may name no record after it.
 */
#include "CAcquisitionSettings.h"
#include "CPlurimondConstants.h"
#include "CZvoOnlineCalcData.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Settings with 3 analog, 31 stimulator, 4 digital and 2 computed records, each titled
// after its list and position.
CAcquisitionSettings Populated()
{
    CAcquisitionSettings s;
    // The digital list already holds four records after construction, so for it this only replaces
    // titles; the other three lists grow here. No mode is set, so the channels stay off until a
    // test gives one a mode index.
    auto fill = [](std::vector<CChannelUnitsSettings>& list, size_t count, const char* prefix) {
        list.resize(count);
        for (size_t j = 0; j < count; ++j)
            list[j].SetTitle(wxString::Format("%s%d", prefix, static_cast<int>(j)));
    };
    fill(s.m_ain_calibration, 3, "A");
    fill(s.m_dac_calibration, 31, "S");
    fill(s.m_din_calibration, 4, "D");
    fill(s.m_comp_calibration, 2, "C");
    return s;
}

TEST(AcquisitionSettings, DefaultsAfterConstructionAndReset)
{
    CAcquisitionSettings s;
    // This is the single-precision value nearest 4.343, widened to double. An exact comparison
    // with the double literal 4.343 would fail.
    EXPECT_EQ(s.m_version, 4.3429999351501465);
    EXPECT_EQ(s.m_speed, 100.0);
    // 31 is 0b11111, so analog channels 0 to 4 count as used although the analog list is still
    // empty. The shown set starts with 15, channels 0 to 3.
    EXPECT_EQ(s.m_ain_used.to_ullong(), 31u);
    EXPECT_EQ(s.m_displayed, std::bitset<256>(15));
    EXPECT_TRUE(s.m_ain_calibration.empty());
    // The list is empty but has room for 64 records, so growing it up to that size does not move
    // records that callers hold pointers to.
    EXPECT_GE(s.m_ain_calibration.capacity(), 64u);
    ASSERT_EQ(s.m_din_calibration.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(s.m_din_calibration[j].GetTitle(), wxT("Dig. Input"));
        EXPECT_EQ(s.m_din_calibration[j].m_colour, *CPlurimondConstants::GetGraphColour(j));
        // A mode index of -1 means the channel is off; 0 and above select a mode.
        EXPECT_EQ(s.m_din_calibration[j].m_mode_index, -1);
    }
    EXPECT_EQ(s.m_trigger_channel, -1);
    EXPECT_EQ(s.m_trigger_type, 4);
    EXPECT_EQ(s.m_start_stimulator, 1);
    EXPECT_TRUE(s.GetStartStimulatorWithRecording());
    EXPECT_FALSE(s.m_start_time.IsValid());
    EXPECT_EQ(s.m_barometric_pressure, -1);

    // Reset keeps what the hardware and the data module set.
    std::vector<CZvoOnlineCalcData*> list;
    s.m_online_calc_list = &list;
    s.m_num_ain_available = 8;
    s.m_shared_speed = true;
    s.m_ain_boundaries.set(4);
    // Unlike the counts and boundaries above, the hardware name and the computed definitions do
    // not survive the reset, and the changed version returns to its default.
    s.m_hardware_name = wxT("unit");
    s.m_comp_settings.resize(2);
    s.m_version = 3.0;
    s.Reset();
    EXPECT_EQ(s.m_online_calc_list, &list);
    EXPECT_EQ(s.m_num_ain_available, 8);
    EXPECT_TRUE(s.m_shared_speed);
    EXPECT_TRUE(s.m_ain_boundaries.test(4));
    EXPECT_TRUE(s.m_hardware_name.empty());
    EXPECT_TRUE(s.m_comp_settings.empty());
    EXPECT_EQ(s.m_version, 4.3429999351501465);
}

TEST(AcquisitionSettings, MappedIndexAddressing)
{
    struct Case
    {
        int index;
        const wxChar* title; // null: no record
    };
    // The position in a list is the index minus the base of its range: analog from 0, stimulator
    // from 65, digital from 96, computed from 128. So 95 gives stimulator record 30 and 99 digital
    // record 3. Index 64 lies between two ranges, while 3 and 130 lie just past the records
    // present.
    const Case cases[] = {
        {-1, nullptr},   {0, wxT("A0")},   {2, wxT("A2")},   {3, nullptr},    {64, nullptr},
        {65, wxT("S0")}, {95, wxT("S30")}, {96, wxT("D0")},  {99, wxT("D3")}, {100, nullptr},
        {127, nullptr},  {128, wxT("C0")}, {129, wxT("C1")}, {130, nullptr},  {255, nullptr},
    };
    const CAcquisitionSettings s = Populated();
    for (const Case& c : cases) {
        const CChannelUnitsSettings* record = s.GetChannelUnitsSettings(c.index);
        if (c.title) {
            ASSERT_NE(record, nullptr) << c.index;
            EXPECT_EQ(record->GetTitle(), c.title) << c.index;
            EXPECT_EQ(s.GetChannelTitle(c.index), c.title);
        } else {
            EXPECT_EQ(record, nullptr) << c.index;
            // An index without a record still yields a printable title, so callers of
            // GetChannelTitle need no null check.
            EXPECT_EQ(s.GetChannelTitle(c.index), wxT("None")) << c.index;
        }
    }
}

TEST(AcquisitionSettings, UpdateChannelsUsedFollowsTheModes)
{
    CAcquisitionSettings s = Populated();
    s.m_ain_calibration[0].m_mode_index = 0;
    s.m_ain_calibration[2].m_mode_index = 1;
    s.m_dac_calibration[30].m_mode_index = 0;
    s.m_din_calibration[3].m_mode_index = 0;
    // Channel 1 is shown but off, and 130 is a computed index past the two records. The first must
    // disappear from the shown set and the second must stay.
    s.m_displayed.reset();
    s.m_displayed.set(1).set(130);
    s.UpdateChannelsUsed(true);
    EXPECT_EQ(s.m_ain_used.to_ullong(), 0b101u);
    EXPECT_EQ(s.m_dac_used.to_ulong(), 1u << 30);
    EXPECT_EQ(s.m_din_used.to_ulong(), 0b1000u);
    std::bitset<256> shown;
    // Raw channels are shown exactly when used: stimulator record 30 becomes bit 65 + 30 = 95 and
    // digital record 3 becomes 96 + 3 = 99. Computed bits are carried over without a look at the
    // computed list.
    shown.set(0).set(2).set(95).set(99).set(130);
    EXPECT_EQ(s.m_displayed, shown);

    struct Case
    {
        size_t analog;
        bool computed_shown;
        unsigned long long expected_used;
    };
    // With no channel in use and no computed channel shown, the first analog channels are switched
    // on, four at the most: 6 records give 0b1111 and 2 give 0b11. A shown computed channel is
    // enough to prevent this.
    for (const Case& c : {Case{6, false, 0b1111u}, Case{2, false, 0b11u}, Case{6, true, 0u}, Case{0, false, 0u}}) {
        CAcquisitionSettings off;
        off.m_ain_calibration.resize(c.analog);
        off.m_displayed.reset();
        if (c.computed_shown)
            off.m_displayed.set(128);
        off.UpdateChannelsUsed(true);
        EXPECT_EQ(off.m_ain_used.to_ullong(), c.expected_used) << c.analog << " " << c.computed_shown;
        // The fallback writes mode 0 into the records themselves, so a later update finds the same
        // channels in use.
        for (size_t j = 0; j < c.analog; ++j)
            EXPECT_EQ(off.m_ain_calibration[j].m_mode_index, (c.expected_used >> j) & 1u ? 0 : -1);
    }
}

TEST(AcquisitionSettings, TitlesMapListsRawChannelsInUseOrShownAndEveryComputedChannel)
{
    CAcquisitionSettings s = Populated();
    s.m_ain_calibration[0].m_mode_index = 0;
    s.m_displayed.reset();
    s.m_displayed.set(1).set(65);
    // The map is replaced, not extended: key 7 must be gone afterwards.
    std::map<int, wxString> titles = {{7, wxT("stale")}};
    s.GetChTitlesMap(titles);
    const std::map<int, wxString> expected = {
        {0, wxT("A0")}, {1, wxT("A1")}, {65, wxT("S0")}, {128, wxT("C0")}, {129, wxT("C1")}};
    EXPECT_EQ(titles, expected);
    // The used set began as 31 and is now 1, so building the map also refreshes it from the modes.
    // Channel 2, neither used nor shown, gets no title.
    EXPECT_EQ(s.m_ain_used.to_ullong(), 1u);
    EXPECT_EQ(s.m_displayed.count(), 2u); // the shown set is not touched
}

TEST(AcquisitionSettings, SetInputModeTable)
{
    struct Case
    {
        int index;
        int option;
        int expected_mode; // of analog record 1
    };
    // Option 0 turns the channel off (-1) and option 1 selects its first mode (0). Other options,
    // and indexes that name no record, leave the old mode 5 in place.
    const Case cases[] = {{1, 0, -1}, {1, 1, 0}, {1, 2, 5}, {1, -1, 5}, {-1, 1, 5}, {200, 1, 5}};
    for (const Case& c : cases) {
        CAcquisitionSettings s = Populated();
        s.m_ain_calibration[1].m_mode_index = 5;
        s.SetInputMode(c.index, c.option);
        EXPECT_EQ(s.m_ain_calibration[1].m_mode_index, c.expected_mode) << c.index << "," << c.option;
    }
    CAcquisitionSettings s = Populated();
    s.SetInputMode(97, 1);
    s.SetInputMode(129, 1);
    EXPECT_EQ(s.m_din_calibration[1].m_mode_index, 0);
    EXPECT_EQ(s.m_comp_calibration[1].m_mode_index, 0);
}

TEST(AcquisitionSettings, ResizeGrowsShrinksAndCapsTheLists)
{
    CAcquisitionSettings s;
    s.m_num_ain_available = 5;
    s.m_num_dac_available = 2;
    s.m_num_din_available = 1;
    // Without the shrink flag, the analog and stimulator lists only grow up to their counts. The
    // stimulator settings must keep the same length as the stimulator records, since both are
    // indexed by output.
    EXPECT_EQ(s.ResizeVectorsIfNecessary(false), 0);
    ASSERT_EQ(s.m_ain_calibration.size(), 5u);
    EXPECT_EQ(s.m_ain_calibration[4].m_colour, *CPlurimondConstants::GetGraphColour(4));
    EXPECT_EQ(s.m_ain_calibration[4].m_mode_index, -1);
    ASSERT_EQ(s.m_dac_calibration.size(), 2u);
    EXPECT_EQ(s.m_dac_calibration[1].GetTitle(), wxT("Stim"));
    EXPECT_EQ(s.m_dac_calibration[1].m_colour, *CPlurimondConstants::GetGraphColour(1));
    EXPECT_EQ(s.m_dac_settings.size(), 2u);
    EXPECT_EQ(s.m_din_calibration.size(), 4u); // a list that holds records stays

    // Lower counts alone discard nothing, so user calibrations survive; passing true drops the
    // surplus records.
    s.m_num_ain_available = 3;
    s.m_num_dac_available = 1;
    s.ResizeVectorsIfNecessary(false);
    EXPECT_EQ(s.m_ain_calibration.size(), 5u);
    EXPECT_EQ(s.m_dac_settings.size(), 2u);
    s.ResizeVectorsIfNecessary(true);
    EXPECT_EQ(s.m_ain_calibration.size(), 3u);
    EXPECT_EQ(s.m_dac_calibration.size(), 1u);
    EXPECT_EQ(s.m_dac_settings.size(), 1u);

    // Summed multi-unit counts beyond the mapped ranges stop at the caps.
    s.m_num_ain_available = 100;
    s.m_num_dac_available = 40;
    s.m_num_din_available = 8;
    // Six digital records exceed the four mapped indexes 96 to 99, so the list is cut to 4 even
    // without the shrink flag.
    s.m_din_calibration.resize(6);
    s.ResizeVectorsIfNecessary(false);
    EXPECT_EQ(s.m_ain_calibration.size(), 64u);
    EXPECT_EQ(s.m_dac_calibration.size(), 31u);
    EXPECT_EQ(s.m_dac_settings.size(), 31u);
    EXPECT_EQ(s.m_din_calibration.size(), 4u);
    EXPECT_EQ(s.m_num_ain_available, 100); // what the hardware reported is kept
    s.UpdateChannelsUsed(false);
    // Even a full analog list ends at index 63, so 64 still names nothing.
    EXPECT_EQ(s.GetChannelUnitsSettings(64), nullptr);

    // A count of zero empties the digital list, again without the shrink flag. Starting from
    // empty, it then gets one record although two inputs are available, so its length is not the
    // input count.
    s.m_num_din_available = 0;
    s.ResizeVectorsIfNecessary(false);
    EXPECT_TRUE(s.m_din_calibration.empty());
    s.m_num_din_available = 2;
    s.ResizeVectorsIfNecessary(false);
    EXPECT_EQ(s.m_din_calibration.size(), 1u);
}

TEST(AcquisitionSettings, CopiesKeepTheVersionRuleAndTheWholeStartValue)
{
    // The values cover off, single and mixed bits, all bits, and a bit above 32, which a narrower
    // copy would turn into 0 and so into "do not start".
    const int64_t starts[] = {0, 1, 5, int64_t(1) << 40, -1};
    for (int64_t start : starts) {
        CAcquisitionSettings source = Populated();
        std::vector<CZvoOnlineCalcData*> list;
        source.m_online_calc_list = &list;
        source.m_version = 3.5;
        source.SetStimulatorStartMask(start);
        source.m_sweep_title = wxT("run 2");
        source.m_comp_settings.resize(1);
        source.m_dac_settings.resize(2);
        source.m_dac_settings[1].m_protocol = CDacChannelSettings::PROTOCOL_PULSE;
        source.m_num_points = int64_t(1) << 33;

        const CAcquisitionSettings copy(source);
        // A copy-constructed object takes the current version instead of the source's 3.5, while
        // assignment leaves the target's own version alone. The other fields checked below come
        // from the source.
        EXPECT_EQ(copy.m_version, 4.3429999351501465);
        CAcquisitionSettings target;
        target.m_version = 2.0;
        target = source;
        EXPECT_EQ(target.m_version, 2.0);
        // The cast gives both pointers one type, which the braced list needs to be deduced.
        for (const CAcquisitionSettings* s : {&copy, static_cast<const CAcquisitionSettings*>(&target)}) {
            EXPECT_EQ(s->GetStimulatorStartMask(), start);
            EXPECT_EQ(s->GetStartStimulatorWithRecording(), start != 0);
            // Only the address is copied, so source and copies share one list, which must outlive
            // their use of it.
            EXPECT_EQ(s->m_online_calc_list, &list);
            EXPECT_EQ(s->m_sweep_title, wxT("run 2"));
            EXPECT_EQ(s->m_dac_calibration.size(), 31u);
            EXPECT_EQ(s->GetChannelTitle(129), wxT("C1"));
            EXPECT_EQ(s->m_dac_settings[1].m_protocol, 1);
            EXPECT_EQ(s->m_num_points, int64_t(1) << 33);
        }
        target = target;
        EXPECT_EQ(target.GetStimulatorStartMask(), start);
    }
}

TEST(AcquisitionSettings, StimulatorPulseDelay)
{
    CAcquisitionSettings s;
    int pulses = 0;
    float period = -1;
    // With no stimulator settings both output arguments are still written: one pulse and a period
    // of 0.
    EXPECT_EQ(s.GetStimPulseDelay(pulses, period), 0.0f);
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(period, 0.0f);
    s.m_dac_settings.resize(3);
    s.m_dac_settings[0].m_protocol = 2;
    for (int i : {1, 2}) {
        s.m_dac_settings[i].m_protocol = CDacChannelSettings::PROTOCOL_PULSE;
        s.m_dac_settings[i].m_delay = 0.25f * static_cast<float>(i);
        s.m_dac_settings[i].m_num_pulses = 3 * i;
        s.m_dac_settings[i].m_on_time = 0.5f;
        s.m_dac_settings[i].m_off_time = 1.0f;
    }
    // The first output with the pulse protocol decides. Output 0 has another protocol and is
    // skipped, output 1 wins over 2, and the period is 0.5 + 1.0 = 1.5.
    EXPECT_EQ(s.GetStimPulseDelay(pulses, period), 0.25f);
    EXPECT_EQ(pulses, 3);
    EXPECT_EQ(period, 1.5f);
}

TEST(AcquisitionSettings, GroupIndexPressureAndHardwareInfo)
{
    CAcquisitionSettings s;
    // The high 16 bits hold the group and the low 16 bits the index within it. Incrementing moves
    // to the next group and restarts the index at 1, so (3, 7) becomes (4, 1).
    s.m_recording_group = (3u << 16) | 7u;
    s.IncrementRecordingGroupIndex();
    EXPECT_EQ(s.m_recording_group, (4u << 16) | 1u);
    // Group 0xFFFF wraps to 0 without disturbing the low half, leaving just the index 1.
    s.m_recording_group = 0xFFFF0002u;
    s.IncrementRecordingGroupIndex();
    EXPECT_EQ(s.m_recording_group, 1u);

    s.SetBarometricPressure(745);
    EXPECT_EQ(s.m_barometric_pressure, 745);

    s.SetCurrentHardwareInfo(wxT("unit"), wxT("SN1"), wxT("fw 2"));
    wxString name, serial;
    s.GetSettingsHardwareInfo(name, serial);
    EXPECT_EQ(name, wxT("unit"));
    EXPECT_EQ(serial, wxT("SN1"));
    // Preparing for a device forgets the previous one's name and serial number.
    s.PreDeviceSetup();
    s.GetSettingsHardwareInfo(name, serial);
    EXPECT_TRUE(name.empty() && serial.empty());
}

} // namespace
