// The device's side of the acquisition settings: publishing its channels and applying the
// settings before a recording.
#include "CAcquisitionSettings.h"
#include "ZvoErrorCodes.h"
#include "CDevice.h"
#include "CPlurimondConstants.h"
#include "CTraceLog.h"

#include <wx/intl.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// Digital entries that a publication looks at.
constexpr int DIGITAL_BITS = 4;
// Channel-value budget above which a device's highest speed is not raised.
constexpr double SPEED_BUDGET = 400000.0;
// Oversampling from the chain rate when it gives at least this many raw samples per value.
constexpr double CHAIN_RATE_MIN_RATIO = 100.0;
// Bytes every raw buffer has beyond its frames.
constexpr uint64_t RAW_BUFFER_SPARE = 128;
const wxString NO_LABEL = wxT("-");

wxString Numbered(const char* word, int number)
{
    return wxString::Format(wxT("%s %d"), wxGetTranslation(word), number);
}

// Raw samples per recorded sample from a rate and the recording speed, truncated; a ratio
// beyond the integer range (a speed of 0 or less, a huge rate) is the largest integer.
int RatioOf(double rate, double speed)
{
    const double ratio = std::trunc(rate / speed);
    if (!(ratio < static_cast<double>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return ratio < 1.0 ? 1 : static_cast<int>(ratio);
}

int TruncatedToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// a × b into product; false when it does not fit 64 bits.
bool MultiplyInto(uint64_t& product, uint64_t factor)
{
    if (factor != 0 && product > std::numeric_limits<uint64_t>::max() / factor)
        return false;
    product *= factor;
    return true;
}

// The names of a published entry: the channel's label when the driver gave one, else the
// word with the entry's number over all devices and the short label with that number.
void NameEntry(CChannelUnitsSettings& entry, const wxString& label, const char* word, const char* short_format,
               int number)
{
    if (label != NO_LABEL) {
        entry.m_default_title = label;
        entry.m_hardware_label = label;
        return;
    }
    entry.m_default_title = Numbered(word, number);
    entry.m_hardware_label = wxString::Format(short_format, number);
}

// Entries from first on lose their mode and their used bit; used bits from the list's end
// up to the set's width are cleared as well.
template <size_t N> void ClearEntriesFrom(std::vector<CChannelUnitsSettings>& list, std::bitset<N>& used, int first)
{
    for (size_t g = first < 0 ? 0 : static_cast<size_t>(first); g < list.size(); ++g) {
        list[g].m_mode_index = -1;
        if (g < N)
            used.reset(g);
    }
    for (size_t g = list.size(); g < N; ++g)
        used.reset(g);
}

template <size_t N> void ClearUsedBitsFrom(std::bitset<N>& used, int first)
{
    for (int g = first < 0 ? 0 : first; g < static_cast<int>(N); ++g)
        used.reset(static_cast<size_t>(g));
}

template <size_t N> bool IsUsed(const std::bitset<N>& used, int g)
{
    return g >= 0 && g < static_cast<int>(N) && used.test(static_cast<size_t>(g));
}

// Takes the channels of one kind whose entries the settings use: their bits, the used list
// in ascending order, and the entry's names numbered within the device. take applies what
// the kind needs and gives the channel's raw unit. Entries from the width of the settings'
// set up have no used bit and stay unused. The number of channels taken.
template <class Channel, size_t SettingsBits, size_t DeviceBits, class Take>
int TakeUsedChannels(std::vector<Channel>& channels, int first, const std::bitset<SettingsBits>& settings_used,
                     std::vector<CChannelUnitsSettings>& entries, std::bitset<DeviceBits>& device_used,
                     std::vector<Channel*>& used_list, const char* word, Take take)
{
    int taken = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        const int g = first + static_cast<int>(i);
        if (!IsUsed(settings_used, g))
            continue;
        CChannelUnitsSettings& entry = entries.at(static_cast<size_t>(g));
        if (i < DeviceBits)
            device_used.set(i);
        entry.m_default_units = take(channels[i], entry);
        entry.m_default_title = Numbered(word, static_cast<int>(i) + 1);
        used_list.push_back(&channels[i]);
        ++taken;
    }
    return taken;
}

template <size_t N> void MarkEnd(std::bitset<N>& marks, int end)
{
    if (end >= 0 && end < static_cast<int>(N))
        marks.set(static_cast<size_t>(end));
}

// The largest offered speed not above limit; limit itself when no offered speed is that small.
float LargestOfferedSpeed(double limit)
{
    for (int i = CPlurimondConstants::MAX_NUM_SPEEDS - 1; i >= 0; --i) {
        if (CPlurimondConstants::m_speed_combo_values[i] <= limit)
            return static_cast<float>(CPlurimondConstants::m_speed_combo_values[i]);
    }
    return static_cast<float>(limit);
}

// Replaces the device's raw buffer by one for buffer_frames frames of its used channels at the
// oversampled rate, plus spare bytes; 23 without a buffer when the size cannot be had.
int AllocateRawBuffer(CDevice& device, int buffer_frames)
{
    device.m_raw_buffer.reset();
    device.m_raw_buffer_size = 0;
    if (buffer_frames < 0 || device.m_bytes_per_sample < 0 || device.m_oversampling < 0)
        return CODE_MEMORY;
    uint64_t bytes = static_cast<uint64_t>(device.m_num_channels_used);
    const bool fits = MultiplyInto(bytes, static_cast<uint64_t>(buffer_frames)) &&
                      MultiplyInto(bytes, static_cast<uint64_t>(device.m_bytes_per_sample)) &&
                      MultiplyInto(bytes, static_cast<uint64_t>(device.m_oversampling)) &&
                      bytes <= std::numeric_limits<uint64_t>::max() - RAW_BUFFER_SPARE;
    if (!fits)
        return CODE_MEMORY;
    bytes += RAW_BUFFER_SPARE;
    if (bytes > static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()))
        return CODE_MEMORY;
    uint8_t* buffer = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)];
    if (!buffer)
        return CODE_MEMORY;
    device.m_raw_buffer.reset(buffer);
    device.m_raw_buffer_size = static_cast<size_t>(bytes);
    return 0;
}

} // namespace

int CDevice::GetDeviceAcquisitionSettings(CAcquisitionSettings& settings)
{
    const int na = static_cast<int>(m_analog_channels.size());
    const int ns = static_cast<int>(m_dac_channels.size());

    if (m_first_device) {
        m_first_analog = 0;
        m_first_dac = 0;
        m_first_din = 0;
        m_first_dout = 0;
        settings.m_ain_boundaries.reset();
        settings.m_dac_boundaries.reset();
        settings.m_din_boundaries.reset();
        settings.m_din_boundaries.set(m_num_din_lines > 0 ? 1 : 0);
        settings.m_num_ain_available = na;
        settings.m_num_dac_available = ns;
        settings.m_num_din_available = m_num_din_lines;
        settings.m_num_dout_available = m_num_dout_lines;
        settings.m_max_speed = m_max_speed;
        settings.m_shared_speed = m_speed_shared;
    } else {
        m_first_dout = settings.m_num_dout_available;
        m_first_analog = settings.m_num_ain_available;
        m_first_dac = settings.m_num_dac_available;
        settings.m_num_ain_available += na;
        settings.m_num_dac_available += ns;
        settings.m_num_dout_available += m_num_dout_lines;
        if (m_max_speed > settings.m_max_speed)
            settings.m_max_speed = m_max_speed;
        if (m_speed_shared)
            settings.m_shared_speed = true;
    }
    MarkEnd(settings.m_ain_boundaries, m_first_analog + na);
    MarkEnd(settings.m_dac_boundaries, m_first_dac + ns);

    // Entries the lists gain now take the unit of their input's values; entries that were
    // there before keep the units the user gave them. This holds for every device of a
    // chain, so it compares with the list sizes alone, not with the device's first index.
    const int analog_before = static_cast<int>(settings.m_ain_calibration.size());
    const int stim_before = static_cast<int>(settings.m_dac_calibration.size());
    settings.ResizeVectorsIfNecessary(m_last_device);

    // The lists stop at what the mapped channel ranges hold; channels beyond get no entry.
    for (int i = 0; i < na; ++i) {
        const int g = m_first_analog + i;
        if (g < 0 || g >= static_cast<int>(settings.m_ain_calibration.size()))
            break;
        CChannelUnitsSettings& entry = settings.m_ain_calibration[static_cast<size_t>(g)];
        NameEntry(entry, m_analog_channels[i].GetLabel(), "Raw Ch", "A%d", g + 1);
        entry.SetHardwareChannel(&m_analog_channels[i]);
        if (g >= analog_before)
            entry.m_units = entry.m_default_units;
    }
    if (m_last_device)
        ClearEntriesFrom(settings.m_ain_calibration, settings.m_ain_used, m_first_analog + na);

    for (int i = 0; i < ns; ++i) {
        const int g = m_first_dac + i;
        if (g < 0)
            break;
        if (g < static_cast<int>(settings.m_dac_calibration.size())) {
            CChannelUnitsSettings& entry = settings.m_dac_calibration[static_cast<size_t>(g)];
            NameEntry(entry, m_dac_channels[i].GetLabel(), "Stim", "S%d", g + 1);
            settings.m_stimulator_names.SetName(g, entry.m_default_title);
            entry.SetHardwareChannel(&m_dac_channels[i]);
            if (g >= stim_before)
                entry.m_units = entry.m_default_units;
        }
        if (g < static_cast<int>(settings.m_dac_settings.size()))
            settings.m_dac_settings[static_cast<size_t>(g)].m_limits = m_dac_channels[i].GetCommonLimits();
    }
    settings.m_stimulator_names.SetCount(m_first_dac + ns);
    if (m_last_device)
        ClearEntriesFrom(settings.m_dac_calibration, settings.m_dac_used, m_first_dac + ns);

    if (m_first_device) {
        for (size_t i = 0; i < settings.m_din_calibration.size() && i < static_cast<size_t>(DIGITAL_BITS); ++i) {
            CChannelUnitsSettings& entry = settings.m_din_calibration[i];
            if (i > 0) {
                settings.m_din_used.reset(i);
                entry.m_mode_index = -1;
                continue;
            }
            // Without a digital-input port the entry takes the default names.
            const wxString label = m_din_channels.empty() ? NO_LABEL : m_din_channels.front().GetLabel();
            if (label != NO_LABEL) {
                entry.m_default_title = label;
                entry.m_hardware_label = label;
            } else {
                entry.m_default_title = Numbered("Dig. Input", 1);
                entry.m_default_units = wxT("#");
                entry.m_hardware_label = wxT("Din");
            }
        }
    }
    return 0;
}

int CDevice::DeviceSetup(CAcquisitionSettings& settings, int buffer_frames, unsigned num_devices)
{
    CTraceLog::Append(wxT("CDevice::DeviceSetup() entered\n"));
    const double speed = settings.m_speed;
    const int na = static_cast<int>(m_analog_channels.size());
    const int ns = static_cast<int>(m_dac_channels.size());
    const int nd = static_cast<int>(m_din_channels.size());

    settings.m_hardware_name += m_device_name;
    settings.m_hardware_serial += GetDeviceSerialNumber();
    if (num_devices >= 2) {
        settings.m_hardware_name += wxT(":");
        settings.m_hardware_serial += wxT(":");
    }

    m_oversampling = 1;
    m_frames_per_packet = 1;
    if (m_first_device && m_last_device) {
        if (m_single_device_rate > speed) {
            m_oversampling = RatioOf(m_single_device_rate, speed);
            if (m_chain_rate > speed && m_chain_rate / speed >= CHAIN_RATE_MIN_RATIO)
                m_oversampling = RatioOf(m_chain_rate, speed);
        }
    } else if (m_chain_rate > speed) {
        m_oversampling = RatioOf(m_chain_rate, speed);
    }

    m_num_channels_used = 0;
    m_num_analog_used = 0;
    m_num_dac_used = 0;
    m_num_din_used = 0;
    m_start_option = static_cast<uint16_t>(settings.m_start_stimulator & 0xFFFF);
    m_analog_used.reset();
    m_dac_used.reset();
    m_din_used.reset();
    m_used_analog_channels.clear();
    m_used_dac_channels.clear();
    m_used_din_channels.clear();

    m_num_analog_used = TakeUsedChannels(
        m_analog_channels, m_first_analog, settings.m_ain_used, settings.m_ain_calibration, m_analog_used,
        m_used_analog_channels, "Raw Ch", [this, speed](CAnalogInChannel& input, const CChannelUnitsSettings& entry) {
            input.SetCurrentChannelMode(entry.m_mode_index);
            input.SetOverSamplingRatio(static_cast<float>(m_oversampling), static_cast<float>(speed));
            return input.GetDefaultUnit();
        });
    if (m_last_device)
        ClearUsedBitsFrom(settings.m_ain_used, m_first_analog + na);
    m_num_dac_used =
        TakeUsedChannels(m_dac_channels, m_first_dac, settings.m_dac_used, settings.m_dac_calibration, m_dac_used,
                         m_used_dac_channels, "Stim", [](CDacChannel& output, const CChannelUnitsSettings& entry) {
                             output.SetCurrentChannelMode(entry.m_mode_index);
                             return output.GetDefaultUnit();
                         });
    if (m_last_device)
        ClearUsedBitsFrom(settings.m_dac_used, m_first_dac + ns);
    // Digital inputs take no mode.
    m_num_din_used = TakeUsedChannels(
        m_din_channels, m_first_din, settings.m_din_used, settings.m_din_calibration, m_din_used, m_used_din_channels,
        "Dig. Input", [](CDigInputChannel&, const CChannelUnitsSettings&) { return wxString(wxT("#")); });
    if (m_last_device)
        ClearUsedBitsFrom(settings.m_din_used, m_first_din + nd);
    m_num_channels_used = m_num_analog_used + m_num_dac_used + m_num_din_used;

    // The limit counts the highest speed as it was; the raised one counts from the next set-up.
    double limit = m_max_speed;
    if (m_speed_shared)
        limit = m_num_analog_used > 0 ? limit / m_num_analog_used : std::numeric_limits<double>::infinity();
    if (static_cast<double>(m_max_speed) * m_num_channels_used < SPEED_BUDGET) {
        m_max_speed = m_num_channels_used > 0 ? LargestOfferedSpeed(SPEED_BUDGET / m_num_channels_used)
                                              : LargestOfferedSpeed(std::numeric_limits<double>::infinity());
    }
    if (settings.m_speed > limit)
        settings.m_speed = limit;
    m_speed = static_cast<float>(settings.m_speed);

    for (int i = 0; i < ns; ++i) {
        const int g = m_first_dac + i;
        if (g < 0 || g >= static_cast<int>(settings.m_dac_settings.size()))
            break;
        m_dac_channels[static_cast<size_t>(i)].SetDacParameters(&settings.m_dac_settings[static_cast<size_t>(g)]);
    }

    m_stop_value = TruncatedToInt(settings.m_stop_time);
    m_in_use = m_num_channels_used > 0;
    if (num_devices == 1 && m_num_channels_used == 0)
        return CODE_NO_CHANNELS;
    return AllocateRawBuffer(*this, buffer_frames);
}
