/*
 * Keeps the values a chart channel draws and gives them out raw, scaled, averaged or as sound. A
 * display pass either clears the buffer and appends, writes over the values after the sweeps it
 * keeps, or refills by comparing new values with those held, so that an identical refill leaves
 * the display stamp as it was. m_display_count is both the write position and the limit of what
 * can be read while such a pass runs. Online data stays in a ring the channel merely points to.
 * The time base and the audio position belong to the window, so a change made through one channel
 * reaches others on that window.
 */
#include "CDisplayChannel.h"

#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "COnlineRingAccess.h"
#include "CPlurimondConstants.h"
#include "ZvoDequeRuns.h"
#include "ZvoDisplayEvents.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/thread.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace {

const wxString RESET_VALUE_TEXT = " V2-V1 = 1.00000 Volts   ";
const wxString RESET_UNITS = "Volts ";
const wxString RESET_FUNCTION_TEXT = "Raw (Channel 1)";
constexpr size_t RESET_DISPLAY_POINTS = 10;
constexpr size_t COPY_DISPLAY_POINTS = 2;

// Stamps of display buffers and ring bindings: one count for all channels, so that no two
// states ever share one. 0 is never given.
uint64_t NextDisplayChannelStamp()
{
    static std::atomic<uint64_t> last{0};
    // fetch_add returns the old count, so the first stamp is 1 and 0 is left to mean "no stamp
    // yet". Relaxed order is enough, as only the uniqueness of the number matters.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

void CDisplayChannel::AssertGuiThread()
{
#ifndef NDEBUG
    // With NDEBUG defined this function is empty, so callers get a check while debugging but no
    // protection from it otherwise.
    wxASSERT_MSG(wxIsMainThread(), "display channel state belongs to the GUI thread");
#endif
}

// ---- Construction, copy and identity.

CDisplayChannel::CDisplayChannel(CDisplayWindow& window) : m_window(&window)
{
    Reset();
}

CDisplayChannel::CDisplayChannel(CDisplayWindow& window, int ch_index, int ch_type, CChannelUnitsSettings* units,
                                 CCompChannelSettings* comp)
    : m_window(&window)
{
    Reset();
    m_ch_index = static_cast<unsigned int>(ch_index);
    m_ch_type = ch_type;
    // The casts turn a negative number into a very large one, so one comparison rejects both ends:
    // -1 becomes 4294967295. A rejected channel falls back to index 0 and type 0 and stays without
    // settings.
    if (static_cast<unsigned int>(ch_index) > MAX_CH_INDEX || static_cast<unsigned int>(ch_type) > MAX_CH_TYPE) {
        m_ch_index = 0;
        m_ch_type = 0;
        m_fn_raw_ch_info = RawFunctionText(ch_index);
    } else {
        m_units_settings = units;
        m_comp_settings = comp;
        if (units) {
            m_pref_ymax = units->m_display_max;
            m_pref_ymin = units->m_display_min;
            m_units = units->m_units;
            m_y_span = m_pref_ymax - m_pref_ymin;
        }
        // Types below 3 are raw channels, named after their recording mode; the higher ones take
        // the title of their comp settings.
        if (m_ch_type < 3) {
            if (units)
                TakeModeName();
            else
                m_fn_raw_ch_info = RawFunctionText(ch_index);
        } else if (comp) {
            m_fn_raw_ch_info = comp->m_title;
        }
    }
    // Computed after the range check, so the start-index table is read with a corrected type.
    // CBlock picks the channel's store by this index.
    m_mapped_index = CPlurimondConstants::CHANNEL_START_INDEX[m_ch_type] + static_cast<int>(m_ch_index);
    m_display_data.assign(COPY_DISPLAY_POINTS, 0.0f);
    SyncDisplayCount();
    ResetTimeBase(false);
}

// The event handler base starts fresh: handlers bound to the other channel and events pending
// there are not taken over.
CDisplayChannel::CDisplayChannel(const CDisplayChannel& other) : wxEvtHandler(), m_window(other.m_window)
{
    assign(other);
}

CDisplayChannel& CDisplayChannel::operator=(const CDisplayChannel& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

CDisplayChannel::~CDisplayChannel() = default;

// Copies a channel's description and shares its settings records, but not its values: the buffer
// becomes two zeros, the average is emptied and Reset has already dropped the online ring. Since
// both channels then name the same window, copying also puts that window's time base back to
// blank.
void CDisplayChannel::assign(const CDisplayChannel& other)
{
    m_window = other.m_window;
    Reset();
    const bool usable = other.m_ch_index <= MAX_CH_INDEX && static_cast<unsigned int>(other.m_ch_type) <= MAX_CH_TYPE;
    m_units_settings = usable ? other.m_units_settings : nullptr;
    m_comp_settings = usable ? other.m_comp_settings : nullptr;
    m_fn_raw_ch_info = other.m_fn_raw_ch_info;
    m_ch_type = usable ? other.m_ch_type : 0;
    m_mapped_index = other.m_mapped_index;
    m_ch_index = usable ? other.m_ch_index : 0;
    m_value_str = other.m_value_str;
    m_value_units_str = other.m_value_units_str;
    m_units = other.m_units;
    m_y_span = other.m_y_span;
    m_pref_ymax = other.m_pref_ymax;
    m_pref_ymin = other.m_pref_ymin;
    m_font = other.m_font;
    m_display_data.assign(COPY_DISPLAY_POINTS, 0.0f);
    SyncDisplayCount();
    std::deque<float>().swap(m_average_data);
    ResetTimeBase(true);
}

void CDisplayChannel::Reset()
{
    m_fn_raw_ch_info = RESET_FUNCTION_TEXT;
    m_units_settings = nullptr;
    m_comp_settings = nullptr;
    m_ch_type = 0;
    m_font.SetDefault();
    m_value_str = RESET_VALUE_TEXT;
    m_value_units_str = RESET_VALUE_TEXT;
    m_units = RESET_UNITS;
    m_y_span = 10.0;
    m_display_data.assign(RESET_DISPLAY_POINTS, 0.0f);
    SyncDisplayCount();
    // Swapping with an empty temporary gives the memory back, which clear() need not do.
    std::deque<float>().swap(m_average_data);
    m_pref_ymax = 5.0;
    m_pref_ymin = -5.0;
    m_online_data = nullptr;
    m_online_average_data = nullptr;
    ResetTimeBase(true);
}

// Constructors, copies and Reset put the window's time base back to a blank display; the
// data module's next display pass sets it again.
void CDisplayChannel::ResetTimeBase(bool start_index_too)
{
    AssertGuiThread();
    m_window->m_num_data_points = static_cast<int>(COPY_DISPLAY_POINTS);
    m_window->m_online_num_data_points = 0;
    if (start_index_too)
        m_window->m_start_index = 0;
}

bool CDisplayChannel::IsValid() const
{
    return m_ch_index <= MAX_CH_INDEX && static_cast<unsigned int>(m_ch_type) <= MAX_CH_TYPE && m_units_settings;
}

wxString CDisplayChannel::RawFunctionText(int ch_index)
{
    // The category text is cut at its first semicolon and the number counts from 1, so index 0
    // ends in "(1)".
    const wxString category = wxGetTranslation(CPlurimondConstants::m_Comp_fn_Categories[0]).BeforeFirst(';');
    return category + wxString::Format("(%d)", ch_index + 1);
}

// The function text of a raw channel is the name of its recording mode; a mode index
// that names no mode is corrected to the first mode in the record itself.
void CDisplayChannel::TakeModeName()
{
    const int names = static_cast<int>(m_units_settings->m_options.GetCount());
    const int mode = m_units_settings->m_mode_index;
    // Option 0 is the "Off" entry, so mode m has its name at option m + 1. With four options, mode
    // 2 reads option 3; mode 3 would need option 4, so it falls back to option 1 and the record's
    // mode index becomes 0.
    int k = mode + 1;
    if (mode < 0 || k >= names)
        k = 1;
    if (k >= names) {
        // A record that offers no mode beyond "Off": nothing to name or correct.
        m_fn_raw_ch_info = RawFunctionText(static_cast<int>(m_ch_index));
        return;
    }
    m_fn_raw_ch_info = m_units_settings->m_options[k];
    m_units_settings->m_mode_index = k - 1;
}

// ---- Display buffer.

void CDisplayChannel::ReserveDataSize(int num_points, int num_sweeps)
{
    AssertGuiThread();
    m_display_data.clear();
    SyncDisplayCount();
    // The window learns the number of points the pass aims for before any value arrives;
    // PadDataIfNecessary later fills up a buffer that stayed short.
    m_window->m_num_data_points = num_points;
    m_window->m_start_index = 0;
    m_window->m_num_sweeps = num_sweeps;
    std::deque<float>().swap(m_average_data);
    ForgetSweepSums();
}

void CDisplayChannel::ForgetSweepSums()
{
    m_sums = SweepSums();
    m_sums_before = SweepSums();
}

// Keeps the first values of the buffer and lets the pass write over the rest in place. With 300
// values held and points = 100, writing starts at value 100; if 150 more arrive, the count stops
// at 250 and EndSweepsOf cuts the last 50. Values past the count stay in memory but read as 0
// until they are written over.
void CDisplayChannel::KeepSweepsOf(long points, int num_points, int num_sweeps)
{
    AssertGuiThread();
    m_display_count = std::clamp<size_t>(static_cast<size_t>(std::max(points, 0L)), 0, m_display_data.size());
    // A stamp of 0 makes the next GetDisplayStamp draw a new one.
    m_display_stamp = 0;
    m_refilling = false;
    m_window->m_num_data_points = num_points;
    m_window->m_start_index = 0;
    m_window->m_num_sweeps = num_sweeps;
    // The sums stay until the pass's AverageSweeps, which takes them on only for sweeps
    // kept or moved within them; with points > 0 the average too, whose memory it writes
    // over.
    if (m_display_count == 0)
        std::deque<float>().swap(m_average_data);
}

void CDisplayChannel::EndSweepsOf()
{
    // A pass that filled or outgrew the old buffer has no leftovers to cut.
    if (m_display_count < m_display_data.size())
        StopRefill();
}

// Shifts the held sweeps to a moved window and copies in only the values that are new. Take two
// sweeps of 4 points moved on by 1: dropping the first value and appending b4 gives a1 a2 a3 b0 b1
// b2 b3 b4, and writing a4 over b0 completes the first sweep. Returns false before changing
// anything when the move cannot be done this way, so the caller can still fill the buffer
// normally.
bool CDisplayChannel::MoveHeldSweeps(const std::vector<SweepWindow>& windows, long points, int64_t moved)
{
    const size_t sweeps = windows.size();
    // The pass must have started with nothing kept and not be a refill, and the buffer must hold
    // exactly these sweeps. A move of a whole sweep length or more leaves no value in common, and
    // a move of 0 needs no work.
    if (m_refilling || m_display_count != 0 || sweeps == 0 || moved == 0 || points <= 0 ||
        moved <= -static_cast<int64_t>(points) || moved >= static_cast<int64_t>(points) ||
        m_display_data.size() != sweeps * static_cast<size_t>(points))
        return false;
    // Every window is checked before the buffer is touched, as a store found too short halfway
    // would leave the sweeps half moved. The unsigned sum is valid because a negative first has
    // been ruled out.
    for (const SweepWindow& window : windows) {
        if (!window.store || window.first < 0 ||
            static_cast<uint64_t>(window.first) + static_cast<uint64_t>(points) > window.store->size())
            return false;
    }
    const std::ptrdiff_t span = static_cast<std::ptrdiff_t>(points);
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(moved > 0 ? moved : -moved);
    // Where, within each sweep, the values the window brings in lie: at its end for a window
    // moved on, at its start for one moved back.
    const std::ptrdiff_t fresh = moved > 0 ? span - shift : 0;
    const auto brought = [&](size_t s) {
        return windows[s].store->begin() + static_cast<std::ptrdiff_t>(windows[s].first) + fresh;
    };
    // Moving the buffer's start by the shift puts every value both windows hold where its
    // sweep now has it; the buffer's other end takes the values of the sweep that lies there.
    const size_t moved_in = moved > 0 ? sweeps - 1 : 0;
    // A deque grows and shrinks at its ends without moving its middle, so the cost follows the
    // shift and not the length of the sweeps.
    if (moved > 0) {
        m_display_data.erase(m_display_data.begin(), m_display_data.begin() + shift);
        m_display_data.insert(m_display_data.end(), brought(moved_in), brought(moved_in) + shift);
    } else {
        m_display_data.insert(m_display_data.begin(), brought(moved_in), brought(moved_in) + shift);
        m_display_data.erase(m_display_data.end() - shift, m_display_data.end());
    }
    // The other sweeps' new values go over those of the next (or the last) sweep.
    for (size_t s = 0; s < sweeps; ++s) {
        if (s != moved_in)
            std::copy(brought(s), brought(s) + shift,
                      m_display_data.begin() + static_cast<std::ptrdiff_t>(s) * span + fresh);
    }
    SyncDisplayCount();
    return true;
}

// Starts a pass that expects mostly the same values again. The buffer is not cleared and its stamp
// is not touched: setting the count to 0 makes the held values the ones that new values are
// compared with.
void CDisplayChannel::BeginRefill(int num_points, int num_sweeps)
{
    AssertGuiThread();
    m_refilling = true;
    m_display_count = 0;
    ForgetSweepSums();
    m_window->m_num_data_points = num_points;
    m_window->m_start_index = 0;
    m_window->m_num_sweeps = num_sweeps;
    std::deque<float>().swap(m_average_data);
}

void CDisplayChannel::EndRefill()
{
    // If fewer values came than were held, the rest are stale and are cut. If the count reached
    // the end, every value matched, and buffer and stamp stay as they were.
    if (m_refilling && m_display_count < m_display_data.size())
        StopRefill();
    m_refilling = false;
}

void CDisplayChannel::StopRefill()
{
    m_display_data.resize(m_display_count);
    SyncDisplayCount();
}

namespace {

bool SameBits(float a, float b)
{
    // Comparing bits lets a NaN match itself, which == would not, and tells 0.0 from -0.0. Thus a
    // match means the buffer need not be written at all.
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

} // namespace

void CDisplayChannel::RefillValue(float value)
{
    if (m_display_count < m_display_data.size() && SameBits(m_display_data[m_display_count], value)) {
        ++m_display_count;
        return;
    }
    // The first value that differs ends the comparison: everything from the write position on is
    // dropped, and this value is appended like any other.
    StopRefill();
    AddData(value);
}

void CDisplayChannel::AddData(float value, int count)
{
    // m_refilling is tested again for each value. If the refill ends midway, the loop stops with
    // the count that remains, and the code below adds those values.
    for (; m_refilling && count > 0; --count)
        RefillValue(value);
    if (m_refilling)
        return;
    // The part that lands on held values; the rest is appended. With 10 values held and the write
    // position at 8, a count of 5 writes over 2 and appends 3. A negative count adds nothing.
    const size_t over = std::min(static_cast<size_t>(std::max(count, 0)), m_display_data.size() - m_display_count);
    std::fill_n(m_display_data.begin() + static_cast<std::ptrdiff_t>(m_display_count), over, value);
    m_display_count += over;
    // Set here because the early return below leaves without SyncDisplayCount.
    m_display_stamp = 0;
    if (m_display_count < m_display_data.size())
        return; // within the values a scope pass writes over
    if (count > static_cast<int>(over))
        m_display_data.insert(m_display_data.end(), static_cast<size_t>(count) - over, value);
    SyncDisplayCount();
}

// Compares the source with the held values one contiguous stretch at a time. A stretch that
// differs anywhere counts as not matching from its start, so the result can be lower than the true
// number of equal values; the caller then merely writes some equal values again. It cannot exceed
// the held values that are left.
size_t CDisplayChannel::SameValuesAhead(const std::deque<float>& source, size_t from, size_t count) const
{
    const size_t n = std::min(count, m_display_data.size() - m_display_count);
    size_t same = 0;
    // What is left of the run of each deque that holds the values compared next: a run
    // is found once and read in pieces where the other deque's runs end first.
    size_t source_left = 0;
    size_t held_left = 0;
    while (same < n) {
        if (source_left == 0)
            source_left = ContiguousDequeRun(source, from + same, n - same);
        if (held_left == 0)
            held_left = ContiguousDequeRun(m_display_data, m_display_count + same, n - same);
        // Only memory contiguous in both deques can go to one memcmp. With 100 values left in the
        // source's run and 60 in the held one, 60 are compared and the source's remaining 40 serve
        // the next round.
        const size_t run = std::min(source_left, held_left);
        if (std::memcmp(&source[from + same], &m_display_data[m_display_count + same], run * sizeof(float)) != 0)
            break;
        same += run;
        source_left -= run;
        held_left -= run;
    }
    return same;
}

// The source must hold from + count values, as the range is not checked here. In a refill the
// matching front is only counted; the remainder is appended after StopRefill has cut the buffer at
// the write position.
void CDisplayChannel::AddData(const std::deque<float>& source, size_t from, size_t count)
{
    if (m_refilling) {
        const size_t same = SameValuesAhead(source, from, count);
        m_display_count += same;
        from += same;
        count -= same;
        if (count == 0)
            return;
        StopRefill();
    }
    const std::deque<float>::const_iterator first = source.begin() + static_cast<std::ptrdiff_t>(from);
    const size_t over = std::min(count, m_display_data.size() - m_display_count);
    std::copy(first, first + static_cast<std::ptrdiff_t>(over),
              m_display_data.begin() + static_cast<std::ptrdiff_t>(m_display_count));
    m_display_count += over;
    m_display_stamp = 0;
    if (m_display_count < m_display_data.size())
        return; // within the values a scope pass writes over
    m_display_data.insert(m_display_data.end(), first + static_cast<std::ptrdiff_t>(over),
                          first + static_cast<std::ptrdiff_t>(count));
    SyncDisplayCount();
}

void CDisplayChannel::PadDataIfNecessary(long num_points)
{
    AssertGuiThread();
    m_window->m_num_data_points = static_cast<int>(num_points);
    // Leftovers of a scope pass must go first, or they would count as held values and hide that
    // the pass came up short.
    EndSweepsOf();
    const size_t held = m_display_data.size();
    if (num_points <= 0 || held >= static_cast<size_t>(num_points))
        return;
    // Repeats the last value, so 1 2 3 padded to five points becomes 1 2 3 3 3. A buffer of fewer
    // than two values is padded with zeros. A buffer that is already long enough is not shortened.
    const float pad = held >= 2 ? m_display_data.back() : 0.0f;
    m_display_data.insert(m_display_data.end(), static_cast<size_t>(num_points) - held, pad);
    SyncDisplayCount();
}

void CDisplayChannel::StopPausedData()
{
    m_display_data.clear();
    SyncDisplayCount();
    m_window->m_start_index = m_window->m_buffer_start_index;
    SetStartIndex(m_window->m_buffer_start_index, -1, true, m_window->m_buffer_start_index);
}

uint64_t CDisplayChannel::GetDisplayStamp() const
{
    // The stamp is drawn only when asked for, so any number of changes between two calls uses up
    // one stamp. An unchanged stamp means unchanged values.
    if (m_display_stamp == 0)
        m_display_stamp = NextDisplayChannelStamp();
    return m_display_stamp;
}

void CDisplayChannel::NameSweeps(size_t kept)
{
    const size_t sweeps =
        std::min(m_window->m_block_separator_vector.size(), static_cast<size_t>(std::max(m_window->m_num_sweeps, 0)));
    // The first kept sweeps hold on to their names and the later ones get new ones: with 5 sweeps
    // and kept = 3, names 0 to 2 stay and 3 and 4 are new.
    m_sweep_names.resize(std::min({kept, sweeps, m_sweep_names.size()}));
    while (m_sweep_names.size() < sweeps)
        m_sweep_names.push_back(NextDisplayChannelStamp());
    // Ties the names to the buffer as it is now; GetSweepNames gives them out only while this
    // stamp is still the current one.
    m_sweep_names_stamp = GetDisplayStamp();
}

std::vector<uint64_t> CDisplayChannel::GetSweepNames() const
{
    // The test for 0 is needed because two unset stamps would otherwise compare equal.
    if (m_sweep_names_stamp != 0 && m_sweep_names_stamp == m_display_stamp)
        return m_sweep_names;
    return {};
}

// ---- Online binding.

void CDisplayChannel::SetOnlineData(const std::deque<float>* ring, int num_points, int buffer_size,
                                    const std::deque<float>* average)
{
    AssertGuiThread();
    m_online_data = ring;
    // A new stamp is drawn even when the same ring is bound again. The ring is kept by pointer, so
    // it has to outlive the binding.
    m_online_stamp = NextDisplayChannelStamp();
    m_online_average_data = average;
    m_window->m_online_buffer_size = buffer_size;
    m_window->m_online_num_data_points = num_points;
    m_window->m_start_index = 0;
}

long CDisplayChannel::RingSize() const
{
    return m_online_data ? static_cast<long>(m_online_data->size()) : 0;
}

float CDisplayChannel::RingValue(long i) const
{
    if (!m_online_data || i < 0 || i >= RingSize())
        return 0;
    return COnlineRingAccess::Load((*m_online_data)[static_cast<size_t>(i)]);
}

// ---- Time base.

void CDisplayChannel::SetStartIndex(int start, int online_display_points, bool online, long display_start_sample)
{
    m_window->MoveStart(start, online_display_points, online, display_start_sample);
}

void CDisplayChannel::AddTimeOffsetPoints(double points)
{
    // Without this, a move by nothing would still send a notification.
    if (points == 0)
        return;
    m_window->AddSharedTimeOffsetPoints(points);
    SendDataChangedNotification();
}

// ---- Values.

float CDisplayChannel::GetRawData(int i) const
{
    // The limit is the write position, not the buffer size, so values that a running pass has yet
    // to write over are not given out.
    if (i < 0 || static_cast<size_t>(i) >= m_display_count)
        return 0;
    return m_display_data[i];
}

float CDisplayChannel::GetScaledAverageDataForGraph(int i) const
{
    if (!m_units_settings || i < 0 || static_cast<size_t>(i) >= m_average_data.size())
        return 0;
    // Maps the display range to 0 at its bottom and 1 at its top: with a minimum of -5 and a span
    // of 10, the value 2.5 gives 0.75.
    return static_cast<float>((m_average_data[i] - GetYMin()) / m_y_span);
}

float CDisplayChannel::GetOnlineScaledDataForGraph(int i) const
{
    // This checks the buffer size the window was told; RingValue checks the ring's real size as
    // well.
    if (!m_online_data || !m_units_settings || i < 0 || i >= m_window->m_online_buffer_size)
        return 0;
    return static_cast<float>((RingValue(i) - GetYMin()) / m_y_span);
}

float CDisplayChannel::GetOnlineRawData(int i) const
{
    if (!m_online_data || !m_units_settings || i < 0 || i >= m_window->m_online_buffer_size)
        return 0;
    return RingValue(i);
}

double CDisplayChannel::DisplayValue(long i) const
{
    if (i < 0 || static_cast<size_t>(i) >= m_display_count)
        return 0;
    return m_display_data[static_cast<size_t>(i)];
}

double CDisplayChannel::GetOfflineValueAtCursor(long i) const
{
    if (m_display_data.empty() || i < 0 || i >= m_window->m_num_data_points)
        return 0;
    return DisplayValue(i);
}

// The online window's point i lies i points after its oldest point, wrapped into the ring.
double CDisplayChannel::GetOnlineValueAtCursor(long i) const
{
    if (!m_online_data || i < 0 || i >= m_window->m_online_num_data_points || m_window->m_online_buffer_size <= 0)
        return 0;
    // With a ring of 1000 points whose oldest is at 900, point 250 is at position 150. The check
    // above keeps the divisor from being 0.
    const long position = (static_cast<long>(m_window->m_buffer_start_index) + i) % m_window->m_online_buffer_size;
    return RingValue(position);
}

// Averages the points from first up to but not including last, counted from the window's start
// index: first = 2 and last = 5 average three values. An empty or reversed range gives 0, as does
// one that reaches outside the buffer.
double CDisplayChannel::GetMeanValue(long first, long last) const
{
    if (m_display_data.empty() || first < 0 || first >= last || last >= m_window->m_num_data_points)
        return 0;
    const long begin = static_cast<long>(m_window->m_start_index) + first;
    const long end = static_cast<long>(m_window->m_start_index) + last;
    if (begin < 0 || end > static_cast<long>(m_display_data.size()))
        return 0;
    double sum = 0;
    for (long k = begin; k < end; ++k)
        sum += m_display_data[static_cast<size_t>(k)];
    return sum / static_cast<double>(end - begin);
}

// ---- Descriptive data.

wxString CDisplayChannel::GetTitle() const
{
    return m_units_settings ? m_units_settings->GetTitle() : wxString();
}

void CDisplayChannel::SetTitle(const wxString& title)
{
    if (m_units_settings)
        m_units_settings->SetTitle(title);
}

wxString CDisplayChannel::GetTitleAndPrefix() const
{
    if (!m_units_settings)
        return wxString();
    return m_units_settings->m_hardware_label + ":" + m_units_settings->GetTitle();
}

wxString CDisplayChannel::GetTitleandUnits() const
{
    return GetTitle() + " (" + m_units + ")";
}

CZvoColour CDisplayChannel::GetLineColor() const
{
    return m_units_settings ? m_units_settings->m_colour : CZvoColour(0, 0, 255);
}

void CDisplayChannel::SetLineColor(const CZvoColour& colour)
{
    if (m_units_settings)
        m_units_settings->m_colour = colour;
}

void CDisplayChannel::SetYMax(double value)
{
    // With settings the new limit goes into the shared record alone; the channel's own copy and
    // its span follow in OnChannelSettingsChanged.
    if (m_units_settings)
        m_units_settings->m_display_max = value;
    else
        m_pref_ymax = value;
}

void CDisplayChannel::SetYMin(double value)
{
    if (m_units_settings)
        m_units_settings->m_display_min = value;
    else
        m_pref_ymin = value;
}

// ---- Notification.

void CDisplayChannel::SendDataChangedNotification()
{
    wxThreadEvent event(wxEVT_ZVO_ON_DATA_CHANGED, -1);
    // The event is queued and handled later by the event loop, so no handler runs inside this
    // call.
    AddPendingEvent(event);
}

void CDisplayChannel::OnChannelSettingsChanged()
{
    if (!m_units_settings)
        return;
    // The range, units and span are taken over before the notification goes out, so that handlers
    // find the new values.
    m_pref_ymax = m_units_settings->m_display_max;
    m_pref_ymin = m_units_settings->m_display_min;
    m_units = m_units_settings->m_units;
    m_y_span = m_pref_ymax - m_pref_ymin;
    TraceRange("OnChannelSettingsChanged");
    SendDataChangedNotification();
}

// ---- Sound output.

double CDisplayChannel::SetAudioStartIndex(long start_point, float audio_rate)
{
    AssertGuiThread();
    m_window->m_audio_out_index = start_point;
    // The ratio is the number of sound frames per display point: 48000 frames over 20000 points
    // per second give 2.4. The count of owed frames starts at the ratio, so the first point is
    // heard at once if the ratio is at least 1.
    m_window->m_audio_speed_ratio = audio_rate / m_window->m_current_display_speed;
    m_window->m_audio_current_ratio_cnt = m_window->m_audio_speed_ratio;
    return m_window->m_audio_speed_ratio;
}

// A zero-order hold from display points to sound frames: each display value goes into
// as many stereo frames as the ratio owes it.
void CDisplayChannel::GetAudioData(float* frames, unsigned long count)
{
    // The caller's array must hold 2 * count floats, left and right in turn.
    if (count == 0 || !frames)
        return;
    AssertGuiThread();
    unsigned long written = 0;
    long point = m_window->m_audio_out_index;
    double owed = m_window->m_audio_current_ratio_cnt;
    const double ratio = m_window->m_audio_speed_ratio;
    // A ratio that never owes a frame would never fill the request.
    if (!(ratio > 0)) {
        std::fill(frames, frames + 2 * count, 0.0f);
        return;
    }
    while (written < count) {
        // Points before or after the buffer, and channels without settings, play as 0.
        float value = 0;
        if (m_units_settings && point >= 0 && static_cast<size_t>(point) < m_display_data.size())
            value = static_cast<float>((m_display_data[static_cast<size_t>(point)] - GetYMin()) / m_y_span);
        // The fraction left over is carried to the next point: with a ratio of 2.5, points get 2,
        // 3, 2, 3 frames. With 0.5, every second point gets none and is skipped.
        for (; written < count && owed >= 1; ++written, owed -= 1) {
            frames[2 * written] = value;
            frames[2 * written + 1] = value;
        }
        ++point;
        owed += ratio;
    }
    // Position and remainder are stored so that the next request goes on from here without
    // drifting from the ratio.
    m_window->m_audio_out_index = point;
    m_window->m_audio_current_ratio_cnt = owed;
}
