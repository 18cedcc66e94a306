/*
 * Turns raw converter counts into averaged values in units, under the mode chosen from a table. A
 * driver fills the table with SetNumChModes and the Push methods; selecting a mode or changing its
 * calibration runs CalcSlopeOffset, which derives slope and offset, builds the mode's converter
 * and may tighten the low-pass. Samples enter through the ClockDataIn variants, and
 * GetCurrentValue returns their mean and restarts it. A separate saved table lets Reset restore
 * the modes, and a locked registry records which channel objects exist.
 */
#include "CHardwareChannel.h"

#include "CZvoHardware64xDoutCh.h"
#include "CZvoHardwareBioTempCh.h"
#include "CZvoHardwareClampDataCh.h"
#include "CZvoHardwareDREVORespCh.h"
#include "CZvoHardwareEMVYRCh.h"
#include "CZvoHardwareFIRFilterCh.h"
#include "CZvoHardwareFilterCh.h"
#include "CZvoHardwareGSRCh.h"
#include "CZvoHardwareKondelRespCh.h"
#include "CZvoHardwareLeadOffCh.h"
#include "CZvoHardwarePavonLeadOffCh.h"
#include "CZvoHardwarePavonLeadOffPosNegCh.h"
#include "CZvoHardwareRespCh.h"
#include "CZvoHardwareSPO2Ch.h"
#include "CZvoHardwareTMVYR_OhmCh.h"
#include "CZvoHardwareTemperatureCh.h"

#include <mutex>
#include <unordered_map>
#include <wx/intl.h>

#include <cmath>

namespace {

// Returned when the asked mode does not exist; the getters then leave their output arguments
// untouched.
constexpr int INVALID_CHANNEL_INFO = 22;

using ConverterPtr = std::unique_ptr<CZvoHardwareChUnitsConverter>;

// How a mode type turns its low-pass setting lp into the channel's cut-off, as a
// fraction of the internal rate R.
enum class LowPassRule
{
    None,         // the setting is not a low-pass
    FiveNyquist,  // 5 × lp / (2R)
    Hertz,        // lp / (2R)
    TenthsOfHertz // (lp / 10) / (2R)
};

// A type listed here has its m_lp_filter applied by TightenCutoff. For the others the setting has
// no effect on the channel's cut-off, even where MakeConverter gives them a converter of their
// own.
LowPassRule LowPassRuleOf(int mode_type)
{
    switch (mode_type) {
    case 3:
    case 7:
        return LowPassRule::FiveNyquist;
    case 4:
    case 101:
    case 114:
        return LowPassRule::Hertz;
    case 102:
    case 104:
    case 105:
    case 106:
    case 107:
    case 108:
    case 111:
    case 119:
        return LowPassRule::TenthsOfHertz;
    default:
        return LowPassRule::None;
    }
}

// The converter of a mode, by its type, for the calibration slope and offset and the
// internal rate; the linear converter for every type without one of its own.
ConverterPtr MakeConverter(const CChannelMode& mode, float slope, float offset, float rate)
{
    const int hp = mode.m_hp_filter;
    const int options = static_cast<int>(mode.m_options);
    // The lead-off converters take the internal rate without its fraction: 1000.5 is passed as
    // 1000.
    const float window = std::trunc(rate);
    switch (mode.m_mode_type) {
    case 101:
        // A high-pass of 0 or -1 means none, so the mode falls through to the linear converter at
        // the end.
        if (hp > 0)
            return std::make_unique<CZvoHardwareFilterCh>(slope, offset, rate, hp, options);
        break;
    case 4:
    case 114:
        if (hp > 0)
            return std::make_unique<CZvoHardwareFIRFilterCh>(slope, offset, rate, hp, options);
        break;
    case 100:
        // Without an options word the temperature type is also converted linearly.
        if (mode.m_options != 0)
            return std::make_unique<CZvoHardwareTemperatureCh>(slope, offset, options);
        break;
    case 102:
        return std::make_unique<CZvoHardwareGSRCh>(slope, offset);
    case 103:
        return std::make_unique<CZvoHardwareLeadOffCh>(slope, offset, window);
    case 104:
        return std::make_unique<CZvoHardwareBioTempCh>(slope, offset);
    case 105:
        return std::make_unique<CZvoHardwareTMVYR_OhmCh>(slope, offset);
    case 106:
        return std::make_unique<CZvoHardwareEMVYRCh>(slope, offset);
    case 107:
    case 108:
        return std::make_unique<CZvoHardwareRespCh>(slope, offset, rate);
    case 109:
        return std::make_unique<CZvoHardware64xDoutCh>(slope, offset);
    case 111:
        return std::make_unique<CZvoHardwareDREVORespCh>(slope, offset);
    case 115:
        return std::make_unique<CZvoHardwarePavonLeadOffCh>(slope, offset, window);
    case 116:
        return std::make_unique<CZvoHardwarePavonLeadOffPosNegCh>(slope, offset, window);
    case 117:
        return std::make_unique<CZvoHardwareSPO2Ch>(slope, offset, rate);
    case 118:
        return std::make_unique<CZvoHardwareClampDataCh>(slope, offset, mode.m_range_max, mode.m_range_min);
    case 119:
        return std::make_unique<CZvoHardwareKondelRespCh>(slope, offset, rate);
    default:
        break;
    }
    return std::make_unique<CZvoHardwareChUnitsConverter>(slope, offset);
}

// The live channel objects and their numbers. Never destroyed, so channels in objects
// that outlive static destruction still find it.
class LiveChannels
{
public:
    static LiveChannels& Get()
    {
        static LiveChannels* live = new LiveChannels;
        return *live;
    }
    uint64_t Add(const CHardwareChannel* channel)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Numbers start at 1 and are not reused. A new channel at the address of a destroyed one
        // gets another number, so a remembered pair of address and old number no longer matches.
        const uint64_t id = ++m_last_id;
        m_ids[channel] = id;
        return id;
    }
    void Remove(const CHardwareChannel* channel)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ids.erase(channel);
    }
    bool Holds(const CHardwareChannel* channel, uint64_t id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The address serves only as a key and is not dereferenced, so a pointer to a destroyed
        // channel may be asked about.
        const auto found = m_ids.find(channel);
        return found != m_ids.end() && found->second == id;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<const CHardwareChannel*, uint64_t> m_ids;
    uint64_t m_last_id = 0;
};

} // namespace

bool CHardwareChannel::IsLive(const CHardwareChannel* channel, uint64_t instance_id)
{
    // The answer holds for the moment of the call; it does not keep the channel alive.
    return channel && LiveChannels::Get().Holds(channel, instance_id);
}

CHardwareChannel::CHardwareChannel() : m_label(wxT("-")), m_instance_id(LiveChannels::Get().Add(this))
{
    // The default mode maps raw 0 to -5 and raw 65535 to 5 Volts. Reset then leaves slope 1 and
    // offset 0, so this mapping applies only after CalcSlopeOffset has run.
    m_modes.emplace_back(5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, wxT("Volts"), wxT("Record"), 0u);
    // The saved copy must exist before Reset, which replaces m_modes with it; otherwise the
    // channel would start with an empty table.
    m_saved_modes = m_modes;
    Reset();
}

CHardwareChannel::CHardwareChannel(const CHardwareChannel& other)
    : m_internal_rate(other.m_internal_rate), m_aa_cutoff(other.m_aa_cutoff),
      m_instance_id(LiveChannels::Get().Add(this))
{
    // CopyFrom leaves the rate and cut-off alone for the sake of assign, so the constructor copies
    // these two itself. The copy is registered under its own number.
    CopyFrom(other);
}

CHardwareChannel& CHardwareChannel::operator=(const CHardwareChannel& other)
{
    assign(other);
    return *this;
}

void CHardwareChannel::assign(const CHardwareChannel& other)
{
    // The target's internal rate and cut-off stay: the device set-up sets both and the
    // filter again before recording.
    CopyFrom(other);
}

void CHardwareChannel::CopyFrom(const CHardwareChannel& other)
{
    // Self-assignment skips only the field copies; the mean, filter and converter below still
    // restart.
    if (&other != this) {
        m_third_count = other.m_third_count;
        m_slope = other.m_slope;
        m_offset = other.m_offset;
        m_current_mode = other.m_current_mode;
        m_current_filter_mode = other.m_current_filter_mode;
        m_modes = other.m_modes;
        m_saved_modes = other.m_saved_modes;
        m_filter_modes = other.m_filter_modes;
        m_label = other.m_label;
        m_position = other.m_position;
    }
    // A copy restarts its mean, passes values unchanged and has no converter until the
    // next calibration computation.
    m_sum = 0.0;
    m_num_summed = 0;
    m_aa_filter.Reset();
    m_converter.reset();
}

CHardwareChannel::~CHardwareChannel()
{
    // Without this the registry would go on reporting a destroyed channel as live.
    LiveChannels::Get().Remove(this);
}

void CHardwareChannel::Reset()
{
    m_third_count = 1;
    m_slope = 1.0f;
    m_offset = 0.0f;
    m_sum = 0.0;
    m_num_summed = 0;
    m_current_mode = 0;
    m_current_filter_mode = 0;
    m_internal_rate = 1000.0f;
    m_aa_cutoff = 1.0f;
    m_filter_modes.clear();
    // Changes made to the modes since the last save are undone. Label and position are not reset.
    m_modes = m_saved_modes;
    m_aa_filter.Reset();
    m_converter.reset();
}

const CChannelMode* CHardwareChannel::ModeAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_modes.size())
        return nullptr;
    // The pointer leads into the vector, so it is valid only until the mode table is refilled,
    // extended or replaced.
    return &m_modes[static_cast<size_t>(index)];
}

CChannelMode* CHardwareChannel::ModeAt(int index)
{
    return const_cast<CChannelMode*>(static_cast<const CHardwareChannel*>(this)->ModeAt(index));
}

// ---- Sample path

double CHardwareChannel::GetCurrentValue()
{
    // With no sample since the last read the result is 0.0, which also avoids a division by zero.
    const double mean = m_num_summed > 0 ? m_sum / static_cast<double>(m_num_summed) : 0.0;
    m_sum = 0.0;
    m_num_summed = 0;
    return mean;
}

int CHardwareChannel::ClockDataIn_int16(unsigned short& raw)
{
    Accumulate(static_cast<float>(raw));
    return 0;
}

int CHardwareChannel::ClockDataIn_int32(unsigned& raw)
{
    Accumulate(static_cast<float>(raw));
    return 0;
}

int CHardwareChannel::ClockDataIn_Signed_int16(short& raw)
{
    Accumulate(static_cast<float>(raw));
    return 0;
}

int CHardwareChannel::ClockDataIn_Signed_int32(int& raw)
{
    Accumulate(static_cast<float>(raw));
    return 0;
}

int CHardwareChannel::ClockDataIn(const float& value)
{
    Accumulate(value);
    return 0;
}

// ---- Building the mode table

int CHardwareChannel::SetNumChModes(const int& num_modes, const int& num_filter_modes)
{
    // Starts a new, empty table. The counts only reserve room; the modes themselves come from the
    // Push methods, and the saved table stays as it is until the first push.
    m_modes.clear();
    m_filter_modes.clear();
    if (num_modes > 0)
        m_modes.reserve(static_cast<size_t>(num_modes));
    if (num_filter_modes > 0)
        m_filter_modes.reserve(static_cast<size_t>(num_filter_modes));
    m_current_mode = 0;
    // -1 stands for no filter choice until PushFilterModeSetting selects entry 0.
    m_current_filter_mode = -1;
    return 0;
}

int CHardwareChannel::PushChannelModeSetting(const Channel_Mode& mode)
{
    m_modes.emplace_back(mode);
    // Each push selects the first mode again and recomputes its calibration, not that of the mode
    // just added. A selection therefore has to follow the last push.
    m_current_mode = 0;
    m_saved_modes = m_modes;
    CalcSlopeOffset();
    return 0;
}

int CHardwareChannel::PushChannelModeSetting(Channel_Mode mode, const wxString& unit, const wxString& name, int hp,
                                             int lp, unsigned options, int mode_type)
{
    // mode is a by-value copy, so replacing its unit and name does not touch the caller's record.
    mode.unit = unit;
    mode.name = name;
    CChannelMode added(mode);
    added.SetFilterAndOptions(static_cast<float>(hp), static_cast<float>(lp), options);
    added.m_mode_type = mode_type;
    m_modes.push_back(added);
    m_current_mode = 0;
    m_saved_modes = m_modes;
    CalcSlopeOffset();
    return 0;
}

int CHardwareChannel::PushFilterModeSetting(const Filter_Mode& filter)
{
    m_filter_modes.push_back(filter);
    m_current_filter_mode = 0;
    return 0;
}

// ---- Selecting and reading modes

int CHardwareChannel::SetCurrentChannelMode(int index)
{
    // The index is checked before anything changes, so a refused selection leaves the current mode
    // and its calibration in force.
    if (!ModeAt(index))
        return INVALID_CHANNEL_INFO;
    m_current_mode = index;
    CalcSlopeOffset();
    return 0;
}

CChannelMode* CHardwareChannel::GetChannelInfoPointer(int index)
{
    return index == -1 ? CurrentMode() : ModeAt(index);
}

int CHardwareChannel::GetChModeType() const
{
    const CChannelMode* mode = CurrentMode();
    return mode ? mode->m_mode_type : 0;
}

void CHardwareChannel::SetChModeType(int mode_type)
{
    // Only the stored type changes; the converter and cut-off follow at the next CalcSlopeOffset.
    if (CChannelMode* mode = CurrentMode())
        mode->m_mode_type = mode_type;
}

int CHardwareChannel::GetCurrentValues(int& hp, int& lp, int& mode_number, unsigned& options) const
{
    const CChannelMode* mode = CurrentMode();
    if (!mode)
        return INVALID_CHANNEL_INFO;
    hp = mode->m_hp_filter;
    lp = mode->m_lp_filter;
    mode_number = mode->m_mode_number;
    options = mode->m_options;
    return 0;
}

int CHardwareChannel::GetCurrentUSBValueToSend(unsigned& code) const
{
    const CChannelMode* mode = CurrentMode();
    if (!mode)
        return INVALID_CHANNEL_INFO;
    code = mode->m_usb_code;
    return 0;
}

int CHardwareChannel::SetUSBValueToSend(int index, unsigned code, bool make_current)
{
    CChannelMode* mode = ModeAt(index);
    if (!mode)
        return INVALID_CHANNEL_INFO;
    mode->m_usb_code = code;
    // This moves the selection without a new calibration: slope, offset and converter stay until
    // CalcSlopeOffset runs again.
    if (make_current)
        m_current_mode = index;
    return 0;
}

int CHardwareChannel::GetRange(float& range_max, float& range_min) const
{
    const CChannelMode* mode = CurrentMode();
    if (!mode)
        return INVALID_CHANNEL_INFO;
    range_max = mode->m_range_max;
    range_min = mode->m_range_min;
    return 0;
}

wxString CHardwareChannel::GetDefaultUnit() const
{
    const CChannelMode* mode = CurrentMode();
    return mode ? mode->m_unit : wxGetTranslation(wxT("Error"));
}

wxString CHardwareChannel::GetDefaultName() const
{
    const CChannelMode* mode = CurrentMode();
    return mode ? mode->m_name : wxGetTranslation(wxT("Error"));
}

int CHardwareChannel::GetNumGains(int& n) const
{
    n = static_cast<int>(m_modes.size());
    return 0;
}

int CHardwareChannel::GetNumFilters(int& n) const
{
    n = static_cast<int>(m_filter_modes.size());
    return 0;
}

int CHardwareChannel::GetNumGainsFilters(int& modes, int& filters, int& third) const
{
    GetNumGains(modes);
    GetNumFilters(filters);
    third = m_third_count;
    return 0;
}

int CHardwareChannel::GetFilters(wxString* names, const int& count) const
{
    // names must have room for count entries; those beyond the filter list are filled with
    // "NoFilter".
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(m_filter_modes.size()))
            names[i] = wxString(m_filter_modes[static_cast<size_t>(i)].name);
        else
            names[i] = "NoFilter";
    }
    return 0;
}

// ---- Exchanging the mode list with the units record

int CHardwareChannel::SetChRecordingOptions(std::vector<CChannelMode>& modes)
{
    // Only the working table is replaced. The saved table, the selected index and the computed
    // calibration stay.
    m_modes = modes;
    return 0;
}

// Inputs whose mode type is 1 to 99 let the user extend their mode list: the caller's
// list wins, and for type 4 its first entries are refreshed from the driver's own modes.
void CHardwareChannel::KeepCallersModes(int mode_type, wxArrayString& names, std::vector<CChannelMode>& modes)
{
    // Entry 0 of names is not a mode, so mode k has its name at k + 1. For type 4 with 3 saved
    // modes and a caller's list of 5, modes 0 to 2 and names 1 to 3 are refreshed, while modes 3
    // and 4 remain the caller's.
    const size_t refreshed = mode_type == 4 ? m_saved_modes.size() : 0;
    while (names.GetCount() < refreshed + 1)
        names.Add(wxString());
    // The refresh reads that many entries of m_modes, so it is skipped when the working table is
    // shorter.
    if (m_modes.size() >= refreshed) {
        if (modes.size() < refreshed)
            modes.resize(refreshed);
        for (size_t k = 0; k < refreshed; ++k) {
            modes[k] = m_modes[k];
            names[k + 1] = m_modes[k].m_name;
        }
    }
    m_modes = modes;
    if (m_modes.empty()) {
        m_modes = m_saved_modes;
        modes = m_modes;
    }
    // Only missing names are added. The first loop left at least one entry, so the index cannot
    // fall below 0.
    while (names.GetCount() < modes.size() + 1)
        names.Add(modes[names.GetCount() - 1].m_name);
}

int CHardwareChannel::GetChRecordingOptions(wxArrayString& names, int& mode_type, std::vector<CChannelMode>& modes)
{
    if (modes.empty())
        modes = m_saved_modes;
    const int type = GetChModeType();
    // mode_type comes in as the type the caller's list was made for. If it differs from the
    // channel's type, the list belongs to another kind of input and is replaced below.
    if (type >= 1 && type <= 99 && type == mode_type) {
        KeepCallersModes(type, names, modes);
        return 0;
    }
    modes = m_modes;
    names.Clear();
    names.Add(wxGetTranslation(wxT("Off")));
    for (const CChannelMode& mode : m_modes)
        names.Add(mode.m_name);
    mode_type = type;
    return 0;
}

// ---- Calibration

void CHardwareChannel::CalcSlopeOffset()
{
    CChannelMode* current = CurrentMode();
    if (!current)
        return;
    CChannelMode& mode = *current;
    // With equal raw values the unit values are written into the mode as raw values. Units 5 and
    // -5 with raw 0 and 0 become raw 5 and -5, which gives slope 1 and offset 0.
    if (mode.m_raw_value1 == mode.m_raw_value2) {
        mode.m_raw_value1 = mode.m_unit_value1;
        mode.m_raw_value2 = mode.m_unit_value2;
    }
    const float raw_span = mode.m_raw_value1 - mode.m_raw_value2;
    if (raw_span == 0.0f) {
        // Two equal points define no line: the identity keeps every sample finite.
        m_slope = 1.0f;
        m_offset = 0.0f;
    } else {
        // The line through both points: units 5 and -5 at raw 65535 and 0 give slope 10 / 65535,
        // about 0.00015, and offset -5.
        m_slope = (mode.m_unit_value1 - mode.m_unit_value2) / raw_span;
        const float scaled = m_slope * mode.m_raw_value1;
        m_offset = mode.m_unit_value1 - scaled;
    }
    m_converter.reset();
    // Each computation builds a new converter, so whatever the old one had gathered from earlier
    // samples is lost.
    m_converter = MakeConverter(mode, m_slope, m_offset, m_internal_rate);
    TightenCutoff(mode);
}

void CHardwareChannel::TightenCutoff(const CChannelMode& mode)
{
    // At an internal rate of 10000 a setting of 500 gives 0.125 under FiveNyquist, 0.025 under
    // Hertz and 0.0025 under TenthsOfHertz.
    const double twice_rate = 2.0 * static_cast<double>(m_internal_rate);
    double m = static_cast<double>(mode.m_lp_filter);
    float cutoff = 0.0f;
    switch (LowPassRuleOf(mode.m_mode_type)) {
    case LowPassRule::None:
        return;
    case LowPassRule::FiveNyquist:
        cutoff = 5.0f * static_cast<float>(m / twice_rate);
        break;
    case LowPassRule::Hertz:
        cutoff = static_cast<float>(m / twice_rate);
        break;
    case LowPassRule::TenthsOfHertz:
        m /= 10.0;
        cutoff = static_cast<float>(m / twice_rate);
        break;
    }
    // The cut-off only tightens here; SetOverSamplingRatio widens it again.
    if (m > 0.0 && cutoff < m_aa_cutoff) {
        // A setting of 0 or -1 does not get here. Nor does an equal cut-off, so recomputing the
        // same mode does not restart the running filter.
        m_aa_filter.Reset();
        m_aa_cutoff = cutoff;
        m_aa_filter.SetOnlineFilter(m_aa_cutoff, m_internal_rate, 0, 0);
    }
}

int CHardwareChannel::SetCurrentSlopeOffset(int index, float unit_value1, float raw_value1, float unit_value2,
                                            float raw_value2)
{
    // Any negative index means the current mode; an index past the table changes nothing and still
    // returns 0.
    if (index < 0)
        index = m_current_mode;
    if (CChannelMode* mode = ModeAt(index)) {
        mode->m_unit_value1 = unit_value1;
        mode->m_raw_value1 = raw_value1;
        mode->m_unit_value2 = unit_value2;
        mode->m_raw_value2 = raw_value2;
        // This recomputes the current mode. Points stored for another mode take effect once that
        // mode is selected.
        CalcSlopeOffset();
    }
    return 0;
}

int CHardwareChannel::GetCalibration(float& slope, float& offset)
{
    if (!CurrentMode())
        return INVALID_CHANNEL_INFO;
    // The calibration is computed afresh, so this getter also replaces the converter.
    CalcSlopeOffset();
    slope = m_slope;
    offset = m_offset;
    return 0;
}

float CHardwareChannel::GetCalibratedValue(unsigned raw) const
{
    return LinearValue(static_cast<float>(raw));
}

int CHardwareChannel::SetOverSamplingRatio(float ratio, float rate)
{
    m_aa_filter.Reset();
    // With rate 1000 and ratio 10 the internal rate is 10000 and the cut-off 1 / 20 = 0.05, which
    // is 500 Hz.
    m_internal_rate = rate * ratio;
    // The output rate's Nyquist frequency as a fraction of the internal rate.
    m_aa_cutoff = static_cast<float>(1.0 / (2.0 * static_cast<double>(ratio)));
    m_aa_filter.SetOnlineFilter(m_aa_cutoff, m_internal_rate, 0, 0);
    // This must come last: the converters take the new internal rate, and TightenCutoff compares
    // the mode's low-pass with the cut-off just set.
    CalcSlopeOffset();
    return 0;
}
