// The playback-file device: a stored recording replayed as if a unit recorded it.
#pragma once

#include "CDevice.h"
#include "IFileSource.h"
#include "CReplayPacing.h"

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

class CFileThread;
class CPlaybackEntry;

// Model 47, "File" in the hardware search. Created, it asks for a playback file (.zvoply);
// the document then opens that file, and its entry "playback.txt" reaches LoadFilePiece:
// one channel per column, the file's speed as the unit's rates. While a replay runs, the
// pacing thread releases rows at the file's rate by the time since the start (t seconds
// into a replay, floor(t x speed) rows) and ReadData hands them to the recording thread
// through ordinary hardware channels, each enabled channel taking its own column, going back
// to the first row after the last one until the recording stops.
//
// Threads: the GUI thread builds the device, loads the entry, starts and stops it; the
// pacing thread only raises m_frames_released; the recording thread reads. No lock: the
// flag and the counters are atomic. The pacing thread is joinable and one at a time: Stop,
// StopADConly, a new start (Restart) and the destructor join it.
class CZvoFileDevice : public CDevice, public IFileSource
{
public:
    static constexpr int MODEL = 47;
    // The pause between two releases before a file is read, and at rates above 100 rows a
    // second; a slower file pauses one row's time.
    static constexpr int DEFAULT_RELEASE_INTERVAL_MS = 10;
    // The pacing thread looks at the clock (and at the stop) at least this often.
    static constexpr int PACING_SLICE_MS = 10;

    // The device base only; asks for no file.
    CZvoFileDevice();
    // The device at a hardware index: asks for a file.
    explicit CZvoFileDevice(int device_index);
    // A negative index: the channel table of model only; otherwise as above.
    CZvoFileDevice(int device_index, int model);
    // The device base only: no samples, no file name.
    CZvoFileDevice(const CZvoFileDevice& other);
    CZvoFileDevice& operator=(const CZvoFileDevice& other);
    // Ends and joins the pacing thread.
    ~CZvoFileDevice() override;

    // A replay has no outputs (no capability for them); these answer callers that name them
    // on the device.
    int ChangeOutputSetting(const CSequenceMessage& message); // 0
    int CheckDevice() override;                               // 0: always present
    int SetDOutput(unsigned value);                           // 11: no outputs
    // End the replay; the pacing thread is joined. Stop also frees the raw buffer. 0.
    int Stop() override;
    int StopADConly() override;
    int StartDacs(unsigned outputs, bool first_flag, bool second_flag); // 0
    int StopDacs(unsigned outputs);                                     // 0
    // A new replay from the first row.
    int Restart(unsigned outputs) override;
    // Nothing: the replay goes on. 0.
    int Pause() override;
    // Up to the frames that fit and are released: each frame is the mean of as many rows as
    // the averaging factor says and uses up that many released rows. 0; -3 while no whole
    // frame is released and the replay runs, 47 once it has stopped and nothing whole is
    // left (frames and values are then untouched).
    int ReadData(float* values, int capacity, int& frames, long& trigger_position, std::atomic<int>& keep_waiting,
                 wxString& trigger_text) override;
    wxString GetFilename() override { return m_filename; }
    // Reads the playback entry (an entry whose name does not hold "playback.txt" is not
    // read: 7, nothing changes): 0, or 7 with the message "Error reading playback file" (23
    // when memory runs out). A sound header without samples still rebuilds the channels; a
    // header that cannot be played, or an entry that cannot be read, leaves the device as it
    // was. A replay that runs is ended first.
    int LoadFilePiece(wxZipInputStream& zip, wxString& name) override;
    // Starts a replay from the first row: 0, or 23 when no pacing thread can be had.
    int StartAcquisition(int start_arg) override;
    // As the constructor with an index after the base; 7.
    int InitializeDevice() override;

    // Four "BNC" channels at 100 samples per second; for model 47 it first asks for the file
    // and, when one is chosen, announces it (wxEVT_ZVO_ON_FILEDEVICE_LOADED). Returns 0.
    int CommonInitialization(int model);
    // One pacing step on the caller's thread: releases the rows due by now, then sleeps
    // m_release_interval_ms.
    int OnRecordTimer();
    // The replay's clock, microseconds of a steady clock; empty: the steady clock. Set while
    // no replay runs; the pacing thread calls it.
    void SetClock(CReplayPacing::Clock clock) { m_pacing.SetClock(std::move(clock)); }
    int SetInputMode();

    std::atomic<bool> m_running{false};
    int m_release_interval_ms = DEFAULT_RELEASE_INTERVAL_MS;
    // The file's rate against the clock, from the start of the replay.
    CReplayPacing m_pacing;
    int m_repeat_count = 0;
    int m_num_file_channels = 4;
    // Every sample of the file, row after row; whole rows only.
    std::vector<float> m_samples;
    // Rows released by the pacing thread since the start.
    std::atomic<int64_t> m_frames_released{0};
    // The recording thread's own: the next sample to clock, the rows clocked in and the
    // frames written since the start.
    size_t m_read_index = 0;
    std::atomic<int64_t> m_rows_consumed{0};
    std::atomic<int64_t> m_frames_delivered{0};
    wxString m_filename;

private:
    friend class CFileThread;

    // The pacing thread's routine.
    void PacingMain();
    // Raises m_frames_released to the rows due by now.
    void ReleaseDueRows();
    void JoinPacing();
    // Rebuilds the channels from an entry read.
    void ApplyEntry(CPlaybackEntry& entry); // takes its samples
    void SetRates(float speed);
    void BuildChannels(int count, const wxArrayString& names, uint32_t usb_code);

    CFileThread* m_thread = nullptr; // joinable; not yet joined
};
