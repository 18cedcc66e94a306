// The samples of one channel of a block, with the online ring the charts draw from.
#pragma once

#include "CZvoFilter.h"

#include <atomic>
#include <bitset>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CBufferFileStream;
class CChannelUnitsSettings;
class wxFileOutputStream;
class CProgressSink;
class wxString;

// One channel of a block: a store of calibrated samples (a deque, so appending never moves
// what is stored and pointers handed out stay valid), its calibration (value = raw x
// slope + offset), the online ring the charts draw from while recording, a store for the
// samples that arrive while the display is paused, scope-sweep averaging and a low-pass
// filter for imported data. A raw channel keeps its samples on disk too, in its buffer
// file "CH%03d.dat" of the block's working folder (CBufferFileStream gives the layout).
//
// Threads. The GUI creates and deletes the ring only while the recording worker is not
// running; in between the worker alone writes the store, the paused store and the ring.
// The GUI's pause, resume and calibration changes reach the worker as requests that it
// carries out before its next sample; without a request the worker takes no lock. The
// GUI reads a recorded channel's store only after IsHeldForReading() has shown it held and
// until it asks to resume, or after the recording; GetNumPointsInChannel() and the ring
// (through COnlineRingAccess) may be read at any time. The buffer file is opened before
// the worker starts, written only by it, and closed after it has been joined; the whole-
// file writes and the reading refuse a channel whose ring is live (47).
class CDataChannel
{
public:
    // Values behind the ring (and behind the three segments in averaged scope mode).
    static constexpr int ONLINE_SPARE_VALUES = 10;
    enum PauseState
    {
        PAUSE_STORING = 0,
        PAUSE_RESUMING = 1,
        PAUSE_HOLDING = 2
    };

    CDataChannel();
    explicit CDataChannel(int mapped_index);
    CDataChannel(const CDataChannel& other);
    CDataChannel& operator=(const CDataChannel& other);
    virtual ~CDataChannel();

    // Ends a scope sweep of n points whose last sample lies before ring position pos.
    virtual int OnSweepAcquired(int n, int pos, bool averaged);

    // ---- Calibration. A slope of 0 or a value that is not finite is refused (22): the
    // stored samples are re-mapped through a division by the slope. SetCalibrationFunction
    // sets up a channel before its recording; ChangeCalibration may come at any time.
    int SetCalibrationFunction(const CChannelUnitsSettings& units, int mapped_index);
    int ChangeCalibration(const CChannelUnitsSettings& units, int mapped_index, bool force);
    float GetCalibratedData(const float& raw) const { return static_cast<float>(raw * m_slope + m_offset); }
    double GetSlope() const { return m_slope; }
    double GetOffset() const { return m_offset; }

    // ---- The store.
    uint64_t GetNumPointsInChannel() const { return m_num_points.load(std::memory_order_acquire); }
    float GetData(long i) const { return m_samples[static_cast<size_t>(i)]; }
    // Sample i's address, valid for reading to the end of its storage chunk; null past the
    // end. Clears the changed flag.
    const float* GetReadDataPointer(long i);
    int GetChannelIndex() const { return m_channel_index; }
    int GetChannelCategory() const { return m_channel_category; }
    bool IsDataChanged() const { return m_data_changed.load(); }
    void ClearChannelData();
    void AppendToOfflineDisplayData(const double& raw);
    // A run of n raw values, calibrated, in one call: the samples of n single appends.
    void AppendToOfflineDisplayData(const double* raw, size_t n);
    // A run of n values stored as they are.
    void AppendArray(const double* values, int n);
    int SetupImportFilter(int rate, int cutoff);
    void ImportandFilterData(const double& raw);
    int SetDataSize(int, long& keep_from);
    long GetDisplayDataVector(std::vector<const std::deque<float>*>& stores, std::bitset<256>& changed,
                              int* samples_per_value);
    // Keeps samples first ... end - 1.
    int CropV2Data(long first, long end);

    // ---- The buffer file. Each returns 0 or a result code.
    // "CH%03d.dat" of the mapped index, in folder.
    static wxString GetBufferFileName(const wxString& folder, int mapped_index);
    // A number that moves on whenever the samples of any channel change on the GUI thread
    // (appended, cleared, cut, recalibrated, swapped in, recomputed), so that a reader can
    // keep what it derived from samples while the number stays. The samples a recording
    // worker stores one by one do not move it: a block being recorded is read anew.
    static uint64_t SamplesEpoch();
    // Creates or truncates the file for recording: 28 when it cannot be created.
    int SetOnlineBufferFilename(const wxString& folder);
    // Hands the values gathered so far to the file; on the worker, at the end of each
    // device buffer. A write that fails raises BufferFileWriteFailed().
    void FlushBufferFile();
    // Any write of the recording's buffer file failed; readable from any thread.
    bool BufferFileWriteFailed() const { return m_buffer_write_failed.load(std::memory_order_acquire); }
    // The whole store as a new file; with only_if_missing, an existing file is kept.
    // 15 when the file cannot be created or written: the store is left as it was.
    int SaveChannelData(const wxString& folder, bool only_if_missing);
    // Keeps samples first ... end - 1 and writes them as a new file; 15 as above.
    int CropData(long first, long end, const wxString& folder);
    // Averages each whole group of f samples into one (a shorter last group is dropped)
    // and writes the result as a new file; 15 as above, 18 for f below 1.
    int DownSample(int f, const wxString& folder);
    // Appends the file's samples, calibrated, to the store and sets count to the store's
    // sample count; 16 with the store unchanged when the file cannot be read or its
    // header is damaged. The sink (may be null) hears how far the reading has come.
    int ReadChannelDataFromFolder(const wxString& folder, int64_t& count, CProgressSink* sink);
    // The same from the bytes of a whole channel file in memory: 0; 16 with the store
    // unchanged when its header is damaged.
    int ReadChannelData(const unsigned char* bytes, size_t size);
    int GetSamplesPerValue() const { return m_samples_per_value; }

    // ---- The online ring.
    // True between CreateOnlineCircularBuffer and DeleteOnlineCircularBuffer: the channel
    // is being recorded. GUI thread only.
    bool HasLiveRing() const { return m_recording; }
    int CreateOnlineCircularBuffer(int n, int mode);
    int ResetOnlineCircularBuffer();
    int DeleteOnlineCircularBuffer();
    void PreloadOnlineBuffer(const std::deque<float>& shown);
    void GetOnlineDisplayDataVector(const std::deque<float>** rings, std::vector<const std::deque<float>*>& stores);
    int GetOnlineBufferLength() const { return m_online_buffer_length; }
    const std::deque<float>& GetOnlineBuffer() const { return m_online_buffer; }

    // ---- Storing, on the recording worker. Each returns the calibrated value stored.
    float WriteDataToOnlineBuffer(const float& raw, const int& pos)
    {
        TakeRequests();
        const float value = static_cast<float>(raw * m_slope + m_offset);
        StoreSample(value, pos);
        return value;
    }
    float WriteAndSaveDataToOnlineBuffer(const float& raw, const int& pos);
    float WriteScopeDataToOnlineBuffer(const float& raw, const int& pos, const int& segment);

    // ---- Pause and resume of the display, asked for on the GUI thread.
    void PauseData();
    void ResumeData();
    // PAUSE_HOLDING once the worker has stopped adding to the store.
    int GetPauseState() const { return m_pause_state.load(std::memory_order_acquire); }
    // The store may be read: it is held and no pause or resume is waiting for the worker.
    // A resume asked for earlier and taken late would otherwise release the held samples
    // into the store while it is read.
    bool IsHeldForReading() const
    {
        return m_pause_request.load(std::memory_order_acquire) == REQUEST_NONE &&
               m_pause_state.load(std::memory_order_acquire) == PAUSE_HOLDING;
    }

protected:
    static void NoteSamplesChanged();
    // For channel classes whose kind is fixed by their type, whatever their mapped index.
    void SetChannelCategory(int category) { m_channel_category = category; }

    enum Request
    {
        REQUEST_NONE = 0,
        REQUEST_PAUSE = 1,
        REQUEST_RESUME = 2
    };

    // The worker's check before each sample: two loads while nothing is asked for.
    void TakeRequests()
    {
        if (m_pause_request.load(std::memory_order_acquire) != REQUEST_NONE ||
            m_calibration_pending.load(std::memory_order_acquire))
            CarryOutRequests();
    }
    void CarryOutRequests();
    void ApplyPendingCalibration();
    void StoreSample(float value, int pos)
    {
        if (m_pause_state.load(std::memory_order_relaxed) == PAUSE_STORING) {
            m_samples.push_back(value);
            m_num_points.store(m_samples.size(), std::memory_order_release);
        } else {
            m_paused_samples.push_back(value);
        }
        if (static_cast<unsigned>(pos) < m_ring_size)
            StoreRing(pos, value);
    }
    float Calibrated(double raw) const { return static_cast<float>(raw * m_slope + m_offset); }
    // Appends convert(values[i]) for i = 0 ... n - 1, a block of the store at a time.
    template <class Convert> void AppendConverted(const double* values, size_t n, Convert convert);
    void StoreRing(int pos, float value);
    float LoadRing(int pos) const;
    void ReleasePausedSamples();
    // count stored values (each VALUE_BYTES) into the store, each copies times.
    void AppendStoredValues(const unsigned char* values, size_t count, int copies);
    void PublishCount()
    {
        m_num_points.store(m_samples.size(), std::memory_order_release);
        NoteSamplesChanged();
    }
    void CloseBufferFile();
    void SaveRawToBufferFile(float raw);
    int WriteWholeFile(const wxString& folder, const std::deque<float>& values, size_t first, size_t end);
    void SaveSweepToBufferFile(const std::deque<float>& sweep, bool rewrite);
    void CopyFrom(const CDataChannel& other);
    static bool UsableCalibration(double slope, double offset);
    static void Remap(std::deque<float>& values, double slope0, double offset0, double slope1, double offset1);

    float m_last_saved_raw;
    int32_t m_channel_category;
    std::deque<float> m_samples;
    std::deque<float> m_paused_samples;
    std::deque<float> m_online_buffer;
    CZvoFilter m_import_filter;
    int32_t m_online_buffer_length;
    double m_new_slope;
    double m_new_offset;
    std::atomic<int> m_pause_state;
    int32_t m_channel_index;
    double m_slope;
    double m_offset;
    std::atomic<bool> m_data_changed;
    int32_t m_sweeps_averaged;
    std::unique_ptr<CBufferFileStream> m_buffer_stream;
    std::unique_ptr<wxFileOutputStream> m_buffer_file;
    int32_t m_samples_per_value;
    int32_t m_samples_since_save;

    // ---- The hand-over between the GUI and the recording worker.
    // Set between CreateOnlineCircularBuffer and DeleteOnlineCircularBuffer; GUI only.
    bool m_recording;
    // Ring elements the worker may write; fixed while it runs.
    uint32_t m_ring_size;
    // The latest pause or resume asked for and not yet carried out.
    std::atomic<int> m_pause_request;
    // Guards the pending calibration, m_store_at_new, the worker's change of m_slope and
    // m_offset and its changes of the pause state.
    std::mutex m_calibration_mutex;
    std::atomic<bool> m_calibration_pending;
    // The GUI has re-mapped the store to the pending calibration itself (while paused).
    bool m_store_at_new;
    // On release the paused store replaces the store instead of following it (a sweep or
    // an emptied store that arrived while paused).
    bool m_release_replaces_store;
    std::atomic<uint64_t> m_num_points;
    // Raised by the worker when a write of the buffer file failed.
    std::atomic<bool> m_buffer_write_failed;
};
