#include "CDataChannel.h"
#include "ZvoErrorCodes.h"

#include "CBufferFileStream.h"
#include "CChannelUnitsSettings.h"
#include "COnlineRingAccess.h"

#include <wx/wfstream.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Values converted at a time on their way into the store by a run.
constexpr size_t APPEND_BLOCK_VALUES = 2048;

int CategoryOf(int mapped_index)
{
    if (mapped_index >= 65 && mapped_index <= 95)
        return 1;
    if (mapped_index >= 96 && mapped_index <= 127)
        return 2;
    return 0;
}

} // namespace

CDataChannel::CDataChannel() : CDataChannel(-1) {}

CDataChannel::CDataChannel(int mapped_index)
    : m_last_saved_raw(0), m_channel_category(CategoryOf(mapped_index)), m_online_buffer_length(0), m_new_slope(1),
      m_new_offset(0), m_pause_state(PAUSE_STORING), m_channel_index(mapped_index), m_slope(1), m_offset(0),
      m_data_changed(false), m_sweeps_averaged(0), m_samples_per_value(1), m_samples_since_save(0), m_recording(false),
      m_ring_size(0), m_pause_request(REQUEST_NONE), m_calibration_pending(false), m_store_at_new(false),
      m_release_replaces_store(false), m_num_points(0), m_buffer_write_failed(false)
{
}

CDataChannel::CDataChannel(const CDataChannel& other) : CDataChannel(other.m_channel_index)
{
    CopyFrom(other);
}

CDataChannel& CDataChannel::operator=(const CDataChannel& other)
{
    if (this != &other) {
        CloseBufferFile();
        CopyFrom(other);
    }
    return *this;
}

// A copy takes the channel's identity, calibration and samples; it has no ring, no
// buffer file and no paused samples of its own, and counts as changed.
void CDataChannel::CopyFrom(const CDataChannel& other)
{
    m_channel_category = other.m_channel_category;
    m_channel_index = other.m_channel_index;
    m_slope = m_new_slope = other.m_slope;
    m_offset = m_new_offset = other.m_offset;
    m_samples = other.m_samples;
    m_online_buffer_length = other.m_online_buffer_length;
    m_samples_per_value = other.m_samples_per_value;
    std::deque<float>().swap(m_online_buffer);
    m_ring_size = 0;
    m_recording = false;
    m_pause_state.store(PAUSE_STORING);
    m_pause_request.store(REQUEST_NONE);
    m_calibration_pending.store(false);
    m_store_at_new = false;
    m_release_replaces_store = false;
    m_sweeps_averaged = 0;
    m_samples_since_save = 0;
    m_data_changed.store(true);
    PublishCount();
}

CDataChannel::~CDataChannel()
{
    CloseBufferFile();
}

// What is still gathered goes to the file first; a failed write or close is remembered.
void CDataChannel::CloseBufferFile()
{
    // The data stream writes through the file stream: it goes first.
    if (m_buffer_stream && !m_buffer_stream->Flush())
        m_buffer_write_failed.store(true, std::memory_order_release);
    m_buffer_stream.reset();
    if (m_buffer_file && !m_buffer_file->Close())
        m_buffer_write_failed.store(true, std::memory_order_release);
    m_buffer_file.reset();
}

// ---- Calibration.

bool CDataChannel::UsableCalibration(double slope, double offset)
{
    return slope != 0 && std::isfinite(slope) && std::isfinite(offset);
}

namespace {

std::atomic<uint64_t> g_samples_epoch{0};

} // namespace

uint64_t CDataChannel::SamplesEpoch()
{
    return g_samples_epoch.load(std::memory_order_acquire);
}

void CDataChannel::NoteSamplesChanged()
{
    g_samples_epoch.fetch_add(1, std::memory_order_acq_rel);
}

void CDataChannel::Remap(std::deque<float>& values, double slope0, double offset0, double slope1, double offset1)
{
    NoteSamplesChanged();
    for (float& v : values)
        v = static_cast<float>((static_cast<double>(v) - offset0) / slope0 * slope1 + offset1);
}

int CDataChannel::SetCalibrationFunction(const CChannelUnitsSettings& units, int mapped_index)
{
    m_channel_index = mapped_index;
    if (!UsableCalibration(units.m_slope, units.m_offset))
        return ERROR_CHANNEL_INFORMATION;
    m_slope = m_new_slope = units.m_slope;
    m_offset = m_new_offset = units.m_offset;
    return 0;
}

// While a recording runs the worker owns the store, so the change waits for it, except
// while the display is paused: then the GUI owns the store and re-maps it at once, and
// the worker takes only the new values for the samples still to come.
int CDataChannel::ChangeCalibration(const CChannelUnitsSettings& units, int mapped_index, bool force)
{
    if (mapped_index != m_channel_index)
        return ERROR_CHANNEL_INFORMATION;
    const double slope = units.m_slope;
    const double offset = units.m_offset;
    if (!UsableCalibration(slope, offset))
        return ERROR_CHANNEL_INFORMATION;
    if (!m_recording) {
        m_new_slope = slope;
        m_new_offset = offset;
        if (!force && slope == m_slope && offset == m_offset)
            return 0;
        m_data_changed.store(true);
        Remap(m_samples, m_slope, m_offset, slope, offset);
        m_slope = slope;
        m_offset = offset;
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_calibration_mutex);
    const bool pending = m_calibration_pending.load(std::memory_order_relaxed);
    const double coming_slope = pending ? m_new_slope : m_slope;
    const double coming_offset = pending ? m_new_offset : m_offset;
    if (!force && slope == coming_slope && offset == coming_offset)
        return 0;
    m_data_changed.store(true);
    if (m_pause_state.load(std::memory_order_relaxed) == PAUSE_HOLDING) {
        const bool at_new = pending && m_store_at_new;
        Remap(m_samples, at_new ? m_new_slope : m_slope, at_new ? m_new_offset : m_offset, slope, offset);
        m_store_at_new = true;
    }
    m_new_slope = slope;
    m_new_offset = offset;
    m_calibration_pending.store(true, std::memory_order_release);
    return 0;
}

// ---- Requests carried out by the worker before its next sample.

void CDataChannel::CarryOutRequests()
{
    std::lock_guard<std::mutex> lock(m_calibration_mutex);
    // The calibration first, so that a pause never leaves a store to re-map behind it and
    // a resume joins samples of one calibration.
    ApplyPendingCalibration();
    // Release as well: a GUI that sees its request taken must also see the state the
    // worker left before taking it.
    const int request = m_pause_request.exchange(REQUEST_NONE, std::memory_order_acq_rel);
    const int state = m_pause_state.load(std::memory_order_relaxed);
    if (request == REQUEST_PAUSE && state == PAUSE_STORING) {
        m_paused_samples.clear();
        m_pause_state.store(PAUSE_HOLDING, std::memory_order_release);
    } else if (request == REQUEST_RESUME && state != PAUSE_STORING) {
        ReleasePausedSamples();
        m_pause_state.store(PAUSE_STORING, std::memory_order_release);
    }
}

// Called with the calibration mutex held, or with no worker running.
void CDataChannel::ApplyPendingCalibration()
{
    if (!m_calibration_pending.load(std::memory_order_relaxed))
        return;
    if (!m_store_at_new)
        Remap(m_samples, m_slope, m_offset, m_new_slope, m_new_offset);
    Remap(m_paused_samples, m_slope, m_offset, m_new_slope, m_new_offset);
    m_slope = m_new_slope;
    m_offset = m_new_offset;
    m_store_at_new = false;
    m_calibration_pending.store(false, std::memory_order_relaxed);
}

void CDataChannel::ReleasePausedSamples()
{
    if (m_release_replaces_store)
        m_samples.swap(m_paused_samples);
    else
        m_samples.insert(m_samples.end(), m_paused_samples.begin(), m_paused_samples.end());
    std::deque<float>().swap(m_paused_samples);
    m_release_replaces_store = false;
    PublishCount();
}

void CDataChannel::PauseData()
{
    if (m_recording) {
        m_pause_request.store(REQUEST_PAUSE, std::memory_order_release);
        return;
    }
    if (m_pause_state.load() == PAUSE_STORING) {
        m_paused_samples.clear();
        m_pause_state.store(PAUSE_HOLDING);
    }
}

void CDataChannel::ResumeData()
{
    if (m_recording) {
        m_pause_request.store(REQUEST_RESUME, std::memory_order_release);
        return;
    }
    if (m_pause_state.load() != PAUSE_STORING) {
        ReleasePausedSamples();
        m_pause_state.store(PAUSE_STORING);
    }
}

// ---- The store.

const float* CDataChannel::GetReadDataPointer(long i)
{
    m_data_changed.store(false);
    if (i < 0 || static_cast<size_t>(i) >= m_samples.size())
        return nullptr;
    return &m_samples[static_cast<size_t>(i)];
}

// On the worker while the display holds, the store belongs to the GUI: the samples kept
// meanwhile then replace it when the display resumes.
void CDataChannel::ClearChannelData()
{
    if (m_recording && m_pause_state.load(std::memory_order_relaxed) != PAUSE_STORING) {
        m_paused_samples.clear();
        m_release_replaces_store = true;
        return;
    }
    std::deque<float>().swap(m_samples);
    PublishCount();
}

void CDataChannel::AppendToOfflineDisplayData(const double& raw)
{
    m_samples.push_back(Calibrated(raw));
    PublishCount();
}

// The store grows by whole runs: its chunks are taken for the run at once and filled by
// block copies, instead of a check for room and a count for every sample.
template <class Convert> void CDataChannel::AppendConverted(const double* values, size_t n, Convert convert)
{
    float block[APPEND_BLOCK_VALUES];
    for (size_t done = 0; done < n;) {
        const size_t k = std::min(n - done, APPEND_BLOCK_VALUES);
        for (size_t i = 0; i < k; ++i)
            block[i] = convert(values[done + i]);
        m_samples.insert(m_samples.end(), block, block + k);
        done += k;
    }
    PublishCount();
}

void CDataChannel::AppendToOfflineDisplayData(const double* raw, size_t n)
{
    AppendConverted(raw, n, [this](double v) { return Calibrated(v); });
}

void CDataChannel::AppendArray(const double* values, int n)
{
    AppendConverted(values, static_cast<size_t>(std::max(n, 0)), [](double v) { return static_cast<float>(v); });
}

int CDataChannel::SetupImportFilter(int rate, int cutoff)
{
    m_import_filter.SetParameters(static_cast<float>(rate), 0.0f, static_cast<float>(cutoff), 51, 0);
    return 0;
}

void CDataChannel::ImportandFilterData(const double& raw)
{
    m_samples.push_back(static_cast<float>(m_import_filter.FilterData(raw * m_slope + m_offset)));
    PublishCount();
}

int CDataChannel::SetDataSize(int, long& keep_from)
{
    keep_from = -1;
    DeleteOnlineCircularBuffer();
    std::deque<float>().swap(m_samples);
    PublishCount();
    return 0;
}

long CDataChannel::GetDisplayDataVector(std::vector<const std::deque<float>*>& stores, std::bitset<256>& changed,
                                        int* samples_per_value)
{
    if (m_channel_index >= 0 && m_channel_index < 256) {
        if (static_cast<size_t>(m_channel_index) < stores.size())
            stores[m_channel_index] = &m_samples;
        changed[m_channel_index] = m_data_changed.load();
        if (samples_per_value)
            samples_per_value[m_channel_index] = m_samples_per_value;
    }
    m_data_changed.store(false);
    return static_cast<long>(GetNumPointsInChannel());
}

int CDataChannel::CropV2Data(long first, long end)
{
    const long count = static_cast<long>(m_samples.size());
    end = std::clamp(end, 0L, count);
    first = std::clamp(first, 0L, end);
    m_samples.erase(m_samples.begin() + end, m_samples.end());
    m_samples.erase(m_samples.begin(), m_samples.begin() + first);
    PublishCount();
    return 0;
}

// ---- The online ring.

void CDataChannel::StoreRing(int pos, float value)
{
    COnlineRingAccess::Store(m_online_buffer[static_cast<size_t>(pos)], value);
}

float CDataChannel::LoadRing(int pos) const
{
    return COnlineRingAccess::Load(m_online_buffer[static_cast<size_t>(pos)]);
}

int CDataChannel::CreateOnlineCircularBuffer(int n, int mode)
{
    m_online_buffer_length = std::max(n, 0);
    const size_t segments = mode < 2 ? 1 : 3;
    m_online_buffer.resize(segments * static_cast<size_t>(m_online_buffer_length) + ONLINE_SPARE_VALUES, 0.0f);
    m_ring_size = static_cast<uint32_t>(m_online_buffer.size());
    m_pause_state.store(PAUSE_STORING);
    m_pause_request.store(REQUEST_NONE);
    m_recording = true;
    return 0;
}

int CDataChannel::ResetOnlineCircularBuffer()
{
    m_online_buffer.clear();
    m_ring_size = 0;
    return 0;
}

// After the recording: a request the worker did not come to is settled here, the
// paused samples join the store and the buffer file is closed.
int CDataChannel::DeleteOnlineCircularBuffer()
{
    CarryOutRequests();
    std::deque<float>().swap(m_online_buffer);
    m_ring_size = 0;
    if (m_pause_state.load() != PAUSE_STORING) {
        ReleasePausedSamples();
        m_pause_state.store(PAUSE_STORING);
    }
    CloseBufferFile();
    m_recording = false;
    return 0;
}

void CDataChannel::PreloadOnlineBuffer(const std::deque<float>& shown)
{
    const int n = m_online_buffer_length;
    const int k = static_cast<int>(std::min<size_t>(shown.size(), static_cast<size_t>(n)));
    if (k < 1 || m_online_buffer.size() < static_cast<size_t>(n))
        return;
    for (int i = 0; i < k; ++i)
        StoreRing(n - k + i, shown[static_cast<size_t>(i)]);
}

void CDataChannel::GetOnlineDisplayDataVector(const std::deque<float>** rings,
                                              std::vector<const std::deque<float>*>& stores)
{
    if (m_channel_index < 0 || m_channel_index >= 256)
        return;
    if (rings)
        rings[m_channel_index] = &m_online_buffer;
    if (static_cast<size_t>(m_channel_index) < stores.size())
        stores[m_channel_index] = &m_samples;
}

// The raw value goes to the buffer file first; the stored value is the one last saved.
// Without an open file nothing is written, and the input itself is stored.
float CDataChannel::WriteAndSaveDataToOnlineBuffer(const float& raw, const int& pos)
{
    TakeRequests();
    if (++m_samples_since_save >= m_samples_per_value)
        SaveRawToBufferFile(raw);
    const float value = static_cast<float>(m_last_saved_raw * m_slope + m_offset);
    StoreSample(value, pos);
    return value;
}

float CDataChannel::WriteScopeDataToOnlineBuffer(const float& raw, const int& pos, const int& segment)
{
    TakeRequests();
    const float value = static_cast<float>(raw * m_slope + m_offset);
    const int64_t at = static_cast<int64_t>(pos) + segment;
    if (at >= 0 && at < static_cast<int64_t>(m_ring_size))
        StoreRing(static_cast<int>(at), value);
    return value;
}

// The sweep's sample i lies at segment position (pos - n + i) mod N. Without averaging
// the store becomes the sweep; with it, the running sum (segment 2) and average (segment
// 0) take the sweep in and the store becomes the average.
int CDataChannel::OnSweepAcquired(int n, int pos, bool averaged)
{
    TakeRequests();
    const int64_t length = m_online_buffer_length;
    const size_t needed = static_cast<size_t>(length) * (averaged ? 3 : 1) + ONLINE_SPARE_VALUES;
    int64_t k = std::min<int64_t>(n, length);
    if (k < 1 || n < 1 || length < 1 || m_ring_size < needed)
        k = 0;
    const int segment = averaged ? static_cast<int>(length) : 0;
    const int64_t start = k > 0 ? ((static_cast<int64_t>(pos) - n) % length + length) % length : 0;
    const int c = m_sweeps_averaged;
    const bool holding = m_pause_state.load(std::memory_order_relaxed) != PAUSE_STORING;
    std::deque<float>& target = holding ? m_paused_samples : m_samples;
    target.clear();
    for (int64_t i = 0; i < k; ++i) {
        const int at = static_cast<int>((start + i) % length);
        const float x = LoadRing(segment + at);
        if (!averaged) {
            target.push_back(x);
            continue;
        }
        const int sum_at = static_cast<int>(2 * length + i);
        const int average_at = static_cast<int>(i);
        float sum = x;
        if (c > 0)
            sum = LoadRing(sum_at) + x;
        const float average = c > 0 ? sum / static_cast<float>(c + 1) : x;
        StoreRing(sum_at, sum);
        StoreRing(average_at, average);
        target.push_back(average);
    }
    m_sweeps_averaged = c < 0 ? 1 : c + 1;
    if (holding)
        m_release_replaces_store = true;
    else
        PublishCount();
    SaveSweepToBufferFile(target, averaged);
    return 0;
}

// Without averaging the file collects every sweep; with it the file holds the latest
// average only.
void CDataChannel::SaveSweepToBufferFile(const std::deque<float>& sweep, bool rewrite)
{
    if (!m_buffer_stream)
        return;
    if (rewrite && m_buffer_file) {
        FlushBufferFile();
        m_buffer_file->SeekO(0);
        m_buffer_stream->WriteHeader(static_cast<uint32_t>(m_samples_per_value));
    }
    m_samples_since_save = 0;
    for (float v : sweep) {
        if (++m_samples_since_save >= m_samples_per_value) {
            m_buffer_stream->WriteDouble((static_cast<double>(v) - m_offset) / m_slope);
            m_samples_since_save = 0;
        }
    }
}
