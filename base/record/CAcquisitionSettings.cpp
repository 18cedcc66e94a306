/*
 * Holds the settings of a recording and the unit records of its channels in four lists: analog,
 * stimulator, digital and computed. One mapped index addresses them all, each list starting at its
 * own offset, and the lookup, the shown bits and the title and unit maps use that numbering.
 * Whether a channel is used is decided by its record's mode; the used bits are derived from it and
 * must be refreshed after a mode changes. The stimulator outputs share one set of toolbar steps
 * owned with the record, so code that replaces outputs has to connect them to it again.
 */
#include "CAcquisitionSettings.h"

#include "CPlurimondConstants.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The version written into every record, a float widened to double.
const double SETTINGS_VERSION = static_cast<double>(4.343f);

// A mode of -1 marks a channel that is switched off; every other value counts as in use.
bool InUse(const CChannelUnitsSettings& record)
{
    return record.m_mode_index != -1;
}

// How many records a list may hold for the hardware's count, within the list's cap.
size_t Wanted(int available, size_t cap)
{
    // The sign is tested before the cast, since a negative count would turn into a huge unsigned
    // one.
    return available <= 0 ? 0 : std::min(static_cast<size_t>(available), cap);
}

// Sets the used bit and, when a displayed set is given, the shown bit of every record of
// a list; records beyond cap have no bits.
template <size_t N>
void MarkUsed(const std::vector<CChannelUnitsSettings>& list, size_t cap, std::bitset<N>& used,
              std::bitset<CAcquisitionSettings::NUM_MAPPED_CHANNELS>* displayed, int first_index)
{
    // Limited by the bitset's size as well, because setting a bit beyond it throws.
    const size_t count = std::min(list.size(), std::min(cap, N));
    for (size_t j = 0; j < count; ++j) {
        // Writes the bit either way, so a channel that was switched off is cleared and not just
        // left unset.
        used.set(j, InUse(list[j]));
        if (displayed)
            displayed->set(static_cast<size_t>(first_index) + j, InUse(list[j]));
    }
}

// Only ever shortens a list; a shorter one is left as it is.
template <class Record> void TrimTo(std::vector<Record>& list, size_t count)
{
    if (list.size() > count)
        list.resize(count);
}

} // namespace

// Reset repeats most of these values. The hardware's channel counts, its top speed, the
// shared-speed flag and the calculation list get their start values only here, since Reset leaves
// them alone.
CAcquisitionSettings::CAcquisitionSettings()
    : m_version(SETTINGS_VERSION), m_speed(100), m_start_mode(0), m_trigger_channel(-1), m_stop_mode(0), m_stop_time(0),
      m_trigger_type(4), m_trigger_high(10), m_trigger_low(-10), m_trigger_time(0), m_start_stimulator(1),
      m_acquisition_mode(0), m_num_sweeps(1), m_sweep_delay(0), m_sweep_wait(0), m_audio_channel(-1),
      m_recording_group(0), m_save_file_every(0), m_num_ain_available(0), m_num_dac_available(0),
      m_num_din_available(0), m_num_dout_available(0), m_max_speed(0), m_shared_speed(false), m_num_points(0),
      m_binary_data(0), m_barometric_pressure(-1), m_advanced_event_setup(false), m_online_calc_list(nullptr)
{
    Reset();
}

// The version is set first because CopyFrom reads it and puts it back at the end.
CAcquisitionSettings::CAcquisitionSettings(const CAcquisitionSettings& other) : m_version(SETTINGS_VERSION)
{
    CopyFrom(other);
}

CAcquisitionSettings& CAcquisitionSettings::operator=(const CAcquisitionSettings& other)
{
    if (&other != this)
        CopyFrom(other);
    return *this;
}

// Copies field by field, so a new member must be added here by hand or it will be missing from
// copies and assignments.
void CAcquisitionSettings::CopyFrom(const CAcquisitionSettings& other)
{
    const double version = m_version;
    // Every field at once, the lists element by element; the version stays this record's.
    m_speed = other.m_speed;
    m_ain_used = other.m_ain_used;
    m_dac_used = other.m_dac_used;
    m_din_used = other.m_din_used;
    m_displayed = other.m_displayed;
    m_ain_boundaries = other.m_ain_boundaries;
    m_dac_boundaries = other.m_dac_boundaries;
    m_din_boundaries = other.m_din_boundaries;
    m_start_mode = other.m_start_mode;
    m_trigger_channel = other.m_trigger_channel;
    m_stop_mode = other.m_stop_mode;
    m_stop_time = other.m_stop_time;
    m_trigger_type = other.m_trigger_type;
    m_trigger_high = other.m_trigger_high;
    m_trigger_low = other.m_trigger_low;
    m_trigger_time = other.m_trigger_time;
    m_start_stimulator = other.m_start_stimulator;
    m_acquisition_mode = other.m_acquisition_mode;
    m_sweep_title = other.m_sweep_title;
    m_num_sweeps = other.m_num_sweeps;
    m_sweep_delay = other.m_sweep_delay;
    m_sweep_wait = other.m_sweep_wait;
    m_audio_channel = other.m_audio_channel;
    m_recording_group = other.m_recording_group;
    m_save_file_every = other.m_save_file_every;
    m_start_time = other.m_start_time;
    m_num_ain_available = other.m_num_ain_available;
    m_num_dac_available = other.m_num_dac_available;
    m_num_din_available = other.m_num_din_available;
    m_num_dout_available = other.m_num_dout_available;
    m_max_speed = other.m_max_speed;
    m_shared_speed = other.m_shared_speed;
    m_hardware_name = other.m_hardware_name;
    m_hardware_serial = other.m_hardware_serial;
    m_stimulator_names = other.m_stimulator_names;
    m_user_name = other.m_user_name;
    m_num_points = other.m_num_points;
    m_binary_data = other.m_binary_data;
    m_barometric_pressure = other.m_barometric_pressure;
    m_advanced_event_setup = other.m_advanced_event_setup;
    m_ain_calibration = other.m_ain_calibration;
    m_dac_calibration = other.m_dac_calibration;
    m_din_calibration = other.m_din_calibration;
    m_comp_calibration = other.m_comp_calibration;
    m_comp_settings = other.m_comp_settings;
    m_dac_settings = other.m_dac_settings;
    *m_dac_toolbar_steps = *other.m_dac_toolbar_steps;
    // Connects the copied outputs to this record's own steps, whatever the element copy left them
    // with. Otherwise a change to the steps in one record could show up in the other.
    ShareDacToolbarSteps();
    // The pointer is copied, not the list, so both records then refer to the same calculations.
    m_online_calc_list = other.m_online_calc_list;
    m_version = version;
}

CChannelUnitsSettings CAcquisitionSettings::ListRecord(int position, const wxString& default_title)
{
    CChannelUnitsSettings record;
    // The colour follows from the position in the list, so a channel gets the same one each time
    // its record is created.
    record.m_colour = *CPlurimondConstants::GetGraphColour(position);
    record.m_mode_index = -1;
    // An empty title leaves the default title that the new record came with.
    if (!default_title.empty())
        record.m_default_title = default_title;
    return record;
}

// Returns the recording options to their defaults but keeps what was learnt about the hardware's
// capacity, so the lists can be filled again from the channel counts.
void CAcquisitionSettings::Reset()
{
    m_version = SETTINGS_VERSION;
    m_speed = 100;
    // 31 sets bits 0 to 4, the first five analog inputs.
    m_ain_used = std::bitset<64>(31);
    m_dac_used.reset();
    m_din_used.reset();
    m_displayed.reset();
    // 15 sets bits 0 to 3, so the first four analog inputs are shown.
    m_displayed |= std::bitset<NUM_MAPPED_CHANNELS>(15);
    m_start_mode = 0;
    m_trigger_channel = -1;
    m_stop_mode = 0;
    m_stop_time = 0;
    m_trigger_type = 4;
    m_trigger_high = 10;
    m_trigger_low = -10;
    m_trigger_time = 0;
    m_start_stimulator = 1;
    m_acquisition_mode = 0;
    m_sweep_title.clear();
    m_num_sweeps = 1;
    m_sweep_delay = 0;
    m_sweep_wait = 0;
    m_audio_channel = -1;
    m_recording_group = 0;
    m_save_file_every = 0;
    m_start_time = wxDateTime();
    m_hardware_name.clear();
    m_hardware_serial.clear();
    m_user_name.clear();
    m_num_points = 0;
    m_binary_data = 0;
    // A value not above 0 stands for no measured pressure.
    m_barometric_pressure = -1;
    m_advanced_event_setup = false;
    m_ain_calibration.clear();
    // Reserves room only; the list stays empty until ResizeVectorsIfNecessary adds records.
    m_ain_calibration.reserve(64);
    m_dac_calibration.clear();
    m_dac_calibration.reserve(32);
    m_din_calibration.clear();
    // Unlike the other lists, the digital one is filled at once up to its cap, with records that
    // are switched off.
    for (int j = 0; j < static_cast<int>(MAX_DIGITAL); ++j)
        m_din_calibration.push_back(ListRecord(j, wxGetTranslation(wxT("Dig. Input"))));
    m_comp_calibration.clear();
    m_comp_settings.clear();
    m_dac_settings.clear();
    m_dac_settings.reserve(32);
    *m_dac_toolbar_steps = CDacToolbarSteps();
}

void CAcquisitionSettings::ShareDacToolbarSteps()
{
    // All outputs point to the same object, so a change made through one of them is seen by the
    // others.
    for (CDacChannelSettings& output : m_dac_settings)
        output.ShareToolbarSteps(m_dac_toolbar_steps);
}

void CAcquisitionSettings::SetDacSettings(const std::vector<CDacChannelSettings>& outputs)
{
    // A caller may pass this record's own list after editing it in place; then only the steps need
    // attention.
    if (&outputs != &m_dac_settings)
        m_dac_settings = outputs;
    // When the outputs come with other steps, those of the last output win. Their contents are
    // copied into the existing object, so holders of that object stay connected. This has to
    // happen before the sharing below, which drops the incoming steps.
    if (!m_dac_settings.empty() && m_dac_settings.back().SharedToolbarSteps() != m_dac_toolbar_steps)
        *m_dac_toolbar_steps = m_dac_settings.back().ToolbarSteps();
    ShareDacToolbarSteps();
}

CChannelUnitsSettings* CAcquisitionSettings::GetChannelUnitsSettings(int mapped_index)
{
    // The const reference selects the const overload; calling through this directly would recurse
    // without end. Casting the result back is legitimate because the object itself is not const
    // here.
    const CAcquisitionSettings& self = *this;
    return const_cast<CChannelUnitsSettings*>(self.GetChannelUnitsSettings(mapped_index));
}

const CChannelUnitsSettings* CAcquisitionSettings::GetChannelUnitsSettings(int mapped_index) const
{
    if (mapped_index < 0)
        return nullptr;
    const std::vector<CChannelUnitsSettings>* list = &m_ain_calibration;
    int position = mapped_index;
    // The starts are tested from the highest down, so the first match is the right range. The
    // third digital input, FIRST_DIGITAL_INDEX + 2, becomes position 2 of the digital list.
    if (mapped_index >= FIRST_COMPUTED_INDEX) {
        list = &m_comp_calibration;
        position -= FIRST_COMPUTED_INDEX;
    } else if (mapped_index >= FIRST_DIGITAL_INDEX) {
        list = &m_din_calibration;
        position -= FIRST_DIGITAL_INDEX;
    } else if (mapped_index >= FIRST_STIM_INDEX) {
        list = &m_dac_calibration;
        position -= FIRST_STIM_INDEX;
    }
    // An index in a range whose list is too short gives null. The pointer refers into a vector, so
    // it must not be kept across calls that grow, trim or replace the list.
    return static_cast<size_t>(position) < list->size() ? &(*list)[static_cast<size_t>(position)] : nullptr;
}

std::vector<CChannelUnitsSettings>* CAcquisitionSettings::UnitsOfKind(int kind)
{
    // The kinds follow the order of the mapped ranges: analog, stimulator, digital, computed.
    switch (kind) {
    case 0:
        return &m_ain_calibration;
    case 1:
        return &m_dac_calibration;
    case 2:
        return &m_din_calibration;
    case 3:
        return &m_comp_calibration;
    default:
        return nullptr;
    }
}

wxString CAcquisitionSettings::GetChannelTitle(int mapped_index) const
{
    const CChannelUnitsSettings* record = GetChannelUnitsSettings(mapped_index);
    // An index without a record still yields a text that can be displayed.
    return record ? record->GetTitle() : wxGetTranslation(wxT("None"));
}

void CAcquisitionSettings::UpdateUsedSets(std::bitset<NUM_MAPPED_CHANNELS>* displayed)
{
    // Cleared first, because MarkUsed touches only the bits of existing records and a list that
    // has shrunk would otherwise leave old ones set. Shown bits past a list's end do keep their
    // values.
    m_ain_used.reset();
    m_dac_used.reset();
    m_din_used.reset();
    MarkUsed(m_ain_calibration, MAX_ANALOG, m_ain_used, displayed, 0);
    MarkUsed(m_dac_calibration, MAX_STIM, m_dac_used, displayed, FIRST_STIM_INDEX);
    MarkUsed(m_din_calibration, MAX_DIGITAL, m_din_used, displayed, FIRST_DIGITAL_INDEX);
}

void CAcquisitionSettings::UpdateChannelsUsed(bool ensure_something_shown)
{
    // The shown bits of computed channels are left as they are.
    UpdateUsedSets(&m_displayed);
    // A shown computed channel is enough to skip the fallback.
    if (!ensure_something_shown || m_displayed.any() || m_ain_calibration.empty())
        return;
    const size_t count = std::min<size_t>(m_ain_calibration.size(), 4);
    for (size_t j = 0; j < count; ++j) {
        // Mode 0 switches the channel on in its record too. With the bits alone, the next refresh
        // would derive it as unused and hide it again.
        m_ain_calibration[j].m_mode_index = 0;
        m_ain_used.set(j);
        m_displayed.set(j);
    }
}

void CAcquisitionSettings::ForEachListedChannel(const std::function<void(int, const CChannelUnitsSettings&)>& visit)
{
    // No shown set is passed, so listing the channels refreshes the used bits without changing
    // what is displayed.
    UpdateUsedSets(nullptr);
    for (size_t j = 0; j < std::min(m_ain_calibration.size(), MAX_ANALOG); ++j) {
        // A channel that is switched off is still listed while its shown bit is set.
        if (m_ain_used.test(j) || m_displayed.test(j))
            visit(static_cast<int>(j), m_ain_calibration[j]);
    }
    for (size_t j = 0; j < std::min(m_dac_calibration.size(), MAX_STIM); ++j) {
        if (m_dac_used.test(j) || m_displayed.test(FIRST_STIM_INDEX + j))
            visit(FIRST_STIM_INDEX + static_cast<int>(j), m_dac_calibration[j]);
    }
    for (size_t j = 0; j < std::min(m_din_calibration.size(), MAX_DIGITAL); ++j) {
        if (m_din_used.test(j) || m_displayed.test(FIRST_DIGITAL_INDEX + j))
            visit(FIRST_DIGITAL_INDEX + static_cast<int>(j), m_din_calibration[j]);
    }
    // Computed channels have no used bits, so each of them is visited.
    for (size_t j = 0; j < m_comp_calibration.size(); ++j)
        visit(FIRST_COMPUTED_INDEX + static_cast<int>(j), m_comp_calibration[j]);
}

void CAcquisitionSettings::GetChTitlesMap(std::map<int, wxString>& titles)
{
    titles.clear();
    ForEachListedChannel(
        [&titles](int mapped, const CChannelUnitsSettings& record) { titles[mapped] = record.GetTitle(); });
}

void CAcquisitionSettings::GetChUnitsMap(std::map<int, wxString>& units)
{
    units.clear();
    ForEachListedChannel([&units](int mapped, const CChannelUnitsSettings& record) { units[mapped] = record.m_units; });
}

void CAcquisitionSettings::SetInputMode(int mapped_index, int option)
{
    CChannelUnitsSettings* record = GetChannelUnitsSettings(mapped_index);
    // Option 0 is the off entry and becomes mode -1, and option 3 becomes mode 2. An option
    // outside the record's list changes nothing. The used bits are not updated here.
    if (record && option >= 0 && static_cast<size_t>(option) < record->m_options.GetCount())
        record->m_mode_index = option - 1;
}

int CAcquisitionSettings::ResizeVectorsIfNecessary(bool shrink)
{
    // Multi-unit hardware may report more than the mapped ranges hold: the lists stop at
    // their caps, whatever the hardware offers.
    const size_t analog = Wanted(m_num_ain_available, MAX_ANALOG);
    // Only missing records are appended, so the existing ones keep their calibration.
    while (m_ain_calibration.size() < analog)
        m_ain_calibration.push_back(ListRecord(static_cast<int>(m_ain_calibration.size()), wxString()));
    // With eight records and four inputs available, shrinking leaves four; without it all eight
    // stay, and the settings survive a session on smaller hardware.
    TrimTo(m_ain_calibration, shrink ? analog : MAX_ANALOG);

    const size_t stim = Wanted(m_num_dac_available, MAX_STIM);
    while (m_dac_calibration.size() < stim)
        m_dac_calibration.push_back(
            ListRecord(static_cast<int>(m_dac_calibration.size()), wxGetTranslation(wxT("Stim"))));
    // Filled to the same wanted length as the unit records, with each new output connected to the
    // common steps as it is created.
    while (m_dac_settings.size() < stim)
        m_dac_settings.emplace_back().ShareToolbarSteps(m_dac_toolbar_steps);
    TrimTo(m_dac_calibration, shrink ? stim : MAX_STIM);
    TrimTo(m_dac_settings, shrink ? stim : MAX_STIM);

    // The digital list does not follow the hardware's count: none available empties it, and
    // otherwise at least one record is ensured.
    if (m_num_din_available <= 0)
        m_din_calibration.clear();
    else if (m_din_calibration.empty())
        m_din_calibration.emplace_back();
    TrimTo(m_din_calibration, MAX_DIGITAL);
    return 0;
}

float CAcquisitionSettings::GetStimPulseDelay(int& pulses, float& period) const
{
    // The first output with the pulse protocol decides; later ones are not looked at.
    for (const CDacChannelSettings& output : m_dac_settings) {
        if (output.m_protocol == CDacChannelSettings::PROTOCOL_PULSE) {
            pulses = output.m_num_pulses;
            // The period runs from one pulse's start to the next, so 5 on and 45 off give 50.
            period = output.m_on_time + output.m_off_time;
            return output.m_delay;
        }
    }
    // Without a pulse output the result is a single pulse with no period and no delay.
    pulses = 1;
    period = 0;
    return 0;
}

void CAcquisitionSettings::PreDeviceSetup()
{
    // Forgets the previous device, so its name and serial number cannot be taken for those of the
    // one about to be set up.
    m_hardware_name.clear();
    m_hardware_serial.clear();
}

// The third argument is accepted but ignored.
void CAcquisitionSettings::SetCurrentHardwareInfo(wxString name, wxString serial, wxString)
{
    m_hardware_name = name;
    m_hardware_serial = serial;
}

void CAcquisitionSettings::GetSettingsHardwareInfo(wxString& name, wxString& serial) const
{
    name = m_hardware_name;
    serial = m_hardware_serial;
}

void CAcquisitionSettings::IncrementRecordingGroupIndex()
{
    // The upper 16 bits hold the group and the lower 16 an index that restarts at 1, so 0x00020005
    // becomes 0x00030001. The mask makes group 0xFFFF wrap to 0 instead of spilling out of its
    // half.
    const uint32_t group = ((m_recording_group >> 16) + 1u) & 0xFFFFu;
    m_recording_group = (group << 16) | 1u;
}
