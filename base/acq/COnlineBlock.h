// The block being recorded.
#pragma once

#include "CBlock.h"
#include "CEvent.h"
#include "MarkType.h"

#include <wx/event.h>
#include <wx/string.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CAcquisitionSettings;
class CDisplayChannel;
class CZvoOnlineCalcData;
class CZvoOnlineGenericCalcFn;
class CProgressSink;
class CUserParameters;

// An event of the block's event list fired and a macro runs or waits for it; the event's
// id is the event's index in the list. Posted from the recording worker on the block.
wxDECLARE_EVENT(wxEVT_ZVO_DATA_EVENT_DETECTED, wxThreadEvent);

// A block while it is recorded: besides the stored block it has one online ring per
// channel for the live display, one buffer file per raw channel in its buffer folder, the
// tables that map a frame of samples onto its channels, the start trigger with its
// pre-trigger buffer, the delayed start, the online calculators and the events checked on
// every frame. Copies take only the stored block: a copy starts with a fresh online state.
//
// The recording's state machine lives in the data module's run-state word (RunState),
// which the block reads and changes on every frame: a delayed start lets samples pass to
// the display only, a triggered start waits for its trigger (keeping the pre-trigger
// frames), a chart recording stops at its stop time and a scope sweep ends at its length.
//
// Threads. The set-up runs on the GUI thread while no worker runs; the four SaveOnline
// operations (and through them the events and the switch from preview) run on the
// recording worker, one call per pass. PauseData and ResumeData come from the GUI and
// reach every channel as a request that the worker carries out before its next sample.
// Marks come from both threads: the marks list, the marks file and the data module's mark
// list are appended to under the block's marks mutex (CBlock::GetMarksMutex), which every
// reader of those lists takes while the recording runs. Stop runs on the GUI thread after
// the worker has been joined.
class COnlineBlock : public CBlock, public wxEvtHandler
{
public:
    // The bits of the run-state word that the block reads and writes.
    enum RunState : int
    {
        RUN_SAVING = 0x1,       // values go to the buffer files; the stop time counts
        RUN_TRIGGERED = 0x2,    // triggered start: a finished sweep waits again
        RUN_WAITING = 0x4,      // waiting for the start trigger
        RUN_STOP_REACHED = 0x8, // the stop time or the sweep length is reached
        RUN_WORKER = 0x10,      // the data module's worker runs
        RUN_END_WORKER = 0x20,  // the worker ends after this pass
        RUN_DELAYED = 0x200,    // delayed start: values go to the display only
    };
    enum AcquisitionMode
    {
        MODE_CHART = 0,
        MODE_REPETITIVE_SCOPE = 1,
        MODE_MULTIPLE_SCOPE = 2,
        MODE_AVERAGED_SCOPE = 3,
        MODE_MULTIPLE_CHART = 4,
    };
    static constexpr int NUM_MAPPED = NUM_MAPPED_CHANNELS;

    COnlineBlock();
    COnlineBlock(const COnlineBlock& other);
    // Assigns the stored block and forgets the status bar; the rest of the online state
    // stays this block's own.
    COnlineBlock& operator=(const COnlineBlock& other);
    ~COnlineBlock() override;

    // ---- Set-up, on the GUI thread before the worker starts.
    // Creates the buffer folder (its parent must exist), the marks file with its header
    // and the channels with their rings and buffer files, preloads the rings from the
    // displays, writes the block settings file and arms the start. 0; 45 when the folder
    // cannot be created (nothing else is set up); 28 when a buffer file or the block
    // settings file cannot be created (every channel is set up all the same).
    int SetupChannels(const CAcquisitionSettings& settings, const wxString& folder, int unused,
                      const std::vector<CDisplayChannel>& displays, int& run_state, unsigned ring_length,
                      CProgressSink* sink, int acquisition_mode);
    // Restarts the counters and the pre-trigger buffer and re-arms the start trigger; the
    // ring position stays. Adds the delayed-start and trigger bits; returns 0.
    int SetupRestartChannels(int& run_state);
    // One calculator for every enabled record of a calculation type 1 to 12.
    void SetupOnlineCalculations(std::vector<CZvoOnlineCalcData*>& records, float speed);
    // Binds every display to its channel's ring and stored data (null where the block has
    // no such channel); returns 0.
    int GetOnlineDataToDisplay(int display_points, std::vector<CDisplayChannel>& displays);
    // The worker stamps the start; other threads read it through StartTimeMs.
    void UpdateBlockStartTime();
    // The block's start time in milliseconds since the epoch, as last stamped; 0 before.
    int64_t StartTimeMs() const { return m_start_time_ms.load(std::memory_order_acquire); }
    void ClearChannelData();
    // Counts to 0, rings deleted (held samples join the stores), buffer files closed.
    void DeleteOnlineCircularBuffer();

    // ---- One pass of frames, on the recording worker. Each returns the ring position
    // after the last frame, or the ring length plus the position when the stop time or the
    // end of a sweep was reached; count receives the sample counter. The buffer files hold
    // every value of the pass when it returns. A trigger counts when external_trigger is
    // above 0 (start mode 2).
    // Chart modes, one unit: frames of every raw channel in frame order.
    int SaveOnlineData(const float* buffer, long frames, int64_t& count, int& run_state, int64_t external_trigger);
    // Chart modes, several units: unit k's frames start at buffer + k x stride.
    int SaveOnlineMultipleDeviceData(const float* buffer, long stride, long frames, int64_t& count, int& run_state,
                                     int64_t external_trigger);
    // Scope modes: the frames go to the rings only, until the sweep is complete.
    int SaveOnlineScopeData(const float* buffer, long frames, int64_t& count, int& run_state, int64_t external_trigger);
    // As SaveOnlineScopeData; the end of a sweep leaves the worker running.
    int SaveOnlineMultipleDeviceScopeData(const float* buffer, long unused_stride, long frames, int64_t& count,
                                          int& run_state, int64_t external_trigger);

    // ---- Marks, events, pause and stop.
    // Adds a mark (or, for "text^A1^C2", one per named channel on consecutive samples) to
    // the marks list, the marks file and the data module's list. A negative index means
    // the current sample. Any thread; returns 0.
    int AddOnlineMark(wxString text, int channel, int64_t index, bool unused, MARK_TYPE type);
    // Tests every event against the newest values and carries out what fired; returns 0.
    int CheckIFEventOccured();
    // On the worker between two passes: the preview's samples go, saving starts afresh.
    void SwitchFromPreviewToRecording();
    void PauseData();
    void ResumeData();
    // After the worker has been joined: the block becomes a stored block and the displays
    // are detached. Returns 0.
    int Stop(std::vector<CDisplayChannel>& displays);

    // A write of any raw channel's buffer file failed (the data in memory is whole); any
    // thread.
    bool BufferFileWriteFailed() const;
    // The sample counter as last published by the worker; any thread.
    int64_t GetSampleCount() const { return m_published_count.load(std::memory_order_acquire); }

    int32_t m_online_buffer_size;
    uint32_t m_online_index;
    uint32_t m_pretrigger_index;
    std::vector<float> m_pretrigger_buffer;
    int32_t m_num_analog_ch;
    int32_t m_num_dac_ch;
    int32_t m_num_din_ch;
    int32_t m_num_comp_ch;
    int32_t m_num_real_ch;
    int32_t m_num_events;
    float m_current_values[NUM_MAPPED];
    float m_device_frame[NUM_MAPPED];
    int32_t m_channel_index[NUM_MAPPED];
    std::vector<CEvent> m_events;
    CEvent m_trigger_event;
    int64_t m_sweep_points;
    // Several units restart within the same worker after a sweep: the next frame begins a
    // new sweep at count 0 (one unit is set up again between sweeps instead).
    bool m_next_frame_starts_sweep;
    int32_t m_pretrigger_points;
    int32_t m_delay_points;
    int32_t m_pretrigger_buffer_length;
    CProgressSink* m_progress;
    // The data module's list of every mark, which the marks added to this block join; set
    // on the block being recorded, not owned, null for none.
    std::vector<CMark>* p_mark_vector = nullptr;
    // The data module's user parameters, which the events' parameter actions change and
    // whose awaited event the block reports; set on the block being recorded, not owned,
    // null for none.
    CUserParameters* p_user_parameters = nullptr;
    std::vector<CZvoOnlineCalcData*> m_online_calc_data;
    std::vector<std::unique_ptr<CZvoOnlineGenericCalcFn>> m_online_calculators;
    int32_t m_num_online_calculators;
    std::array<const std::deque<float>*, NUM_MAPPED> m_online_buffers;
    int32_t m_acquisition_mode;

private:
    void ResetOnlineState();
    void SetSampleCount(int64_t count);
    int64_t SampleCount() const { return m_acq_settings.m_num_points; }
    wxString FolderFile(const wxString& name) const;
    static void ShowStatus(CProgressSink* sink, const wxString& text);

    // ---- Set-up steps.
    void WriteMarksFileHeader();
    bool WriteBlockSettingsFile();
    int SetupRealChannel(int i, const std::vector<CDisplayChannel>& displays, int multiplier);
    void SetupComputedChannel(int i, const std::vector<CDisplayChannel>& displays, int multiplier);
    void PreloadFromDisplays(CDataChannel& channel, const std::vector<CDisplayChannel>& displays) const;

    // ---- The frame path.
    template <typename Value> bool SaveChartFrame(Value value, int& run_state, int64_t external_trigger);
    int SaveScopeFrames(const float* buffer, long frames, int64_t& count, int& run_state, int64_t external_trigger,
                        bool single_unit);
    void AdvanceRing();
    bool TriggerFires(int64_t external_trigger);
    void OnChartTrigger(int& run_state);
    void OnTriggerReceived();
    void RunComputedChannels();
    void RunScopeComputedChannels(int offset);
    int FinishPass(int64_t& count, int result);

    // ---- Marks.
    void StoreMark(const CMark& mark);

    // The sample counter for the other threads: a mark placed at "now" from the GUI.
    std::atomic<int64_t> m_published_count;
    // The start time for the other threads, in milliseconds since the epoch.
    std::atomic<int64_t> m_start_time_ms{0};
};
