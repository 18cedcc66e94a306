// The window of a document's display: what its traces show, its cursors, the view of its
// marks, the sound output's place and the value format. Every trace of one document shows
// this one window.
#pragma once

#include "CDisplaySettings.h"
#include "CMark.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

struct FN_STRUCT;

// A count of display points truncated towards 0; one that is not finite or does not fit
// counts as 0.
long TruncatedDisplayCount(double value);

// One per document: the data module owns it and gives it to each display channel it makes;
// the charts reach it through their channels and the save through the data module. All of
// it belongs to the GUI thread; the one exception is the online-window hand-over
// (PublishOnlineWindow), which the recording worker may call at any time.
class CDisplayWindow
{
public:
    CDisplayWindow() = default;
    CDisplayWindow(const CDisplayWindow&) = delete;
    CDisplayWindow& operator=(const CDisplayWindow&) = delete;

    // ---- Time base.
    // The display ends at end_sample and shows num_points points from now on; separators
    // and marks move with the start.
    void SetNumPoints(long end_sample, int num_points);
    // Moves the start of the online display to start (a ring count).
    void MoveStart(int start, int online_display_points, bool online, long display_start_sample);
    // After the last channel of a display pass: the point count and the display speed.
    void OnDoneAddingData(long points_added, float display_speed);
    // After the last channel of a pass averaged with replace: one sweep, whose separator is
    // the point count. Nothing without replace or with fewer than two sweeps.
    void OnDoneAveragingSweeps(bool replace);
    // Adds to the time offset; 0 does nothing.
    void AddSharedTimeOffsetPoints(double points);
    // The time offset gathered since the last call, which sets it back to 0.
    double GetTimeOffsetPoints();

    // Hand-over of the online window from the recording worker: any thread may publish;
    // the GUI thread applies the latest window (MoveStart) when it handles the
    // data-acquired event. Returns false when nothing new was published.
    void PublishOnlineWindow(int start, int points, long first_sample);
    bool ApplyPublishedOnlineWindow();

    // ---- Cursors.
    void SetNumCursors(int n, bool online);
    void SetDualCursors();
    void SetBothCursorsPointIndex(long p1, long p2, bool online);
    int SetCursor1PointIndex(long p, bool online);
    int SetCursor2PointIndex(long p, bool online);
    int SetCursorPointIndex(int which, long p, bool online, bool& changed);
    int SetTrendCursorPointIndex(long p, bool online);
    bool SwapIfCursor1AfterCursor2();
    void OnLockCursors();
    void MoveCursor(int step);
    void SetCursorPosition(long& c1, long& c2);
    void SetCursorPositions(long c1, long c2);
    void GetCursorPosition(long& first, long& second) const;
    void CheckandGetAwindowCursorPositions(long& first, long& second);
    // The clock time of a display point in whole milliseconds, truncated.
    wxString GetTimeAtCursor(long point) const;
    wxString TimeAtCursor1() const { return GetTimeAtCursor(m_cursor1_point_index); }
    // The time from the cursor that sits on the media cursor to the other cursor.
    float GetMediaOffset() const;

    // ---- Marks view. Holds p_mark_mutex while it is set (an empty lock otherwise):
    // every reader or writer of the marks behind p_mark_vector on the GUI thread takes it
    // first.
    std::unique_lock<std::mutex> LockMarks() const;

    // ---- Display preferences and analysis-window functions of the document.
    void SetDisplayAndAwinSettings(CDisplaySettings* settings, std::vector<FN_STRUCT>* functions);

    // ---- What the window shows.
    int m_num_data_points = 0;
    int m_online_num_data_points = 0;
    int m_online_buffer_size = 0;
    int m_online_display_points = 10;
    int m_start_index = 0;
    int m_buffer_start_index = 0;
    int m_num_sweeps = 1;
    float m_current_display_speed = 100.0f;
    std::vector<long> m_block_separator_vector;
    int m_last_block_index = 0;
    double m_time_offset_points = 0;
    wxDateTime m_data_start_time = wxDateTime::UNow();

    // ---- Marks view: the document's mark list and, while a recording worker appends to
    // it, the mutex it appends under (the recording block's marks mutex; null otherwise).
    // The data module sets the mutex when the worker starts and clears it once the worker
    // has been joined.
    std::vector<CMark>* p_mark_vector = nullptr;
    std::mutex* p_mark_mutex = nullptr;
    // Whether the marks of shown images and media count as visible (the toolbar's switch).
    bool m_show_image_marks = true;
    // Whether the scope charts draw the average sweep (the scope window's "Show Average"
    // and "Hide Average").
    bool m_show_average_sweep = true;

    // ---- What every chart of the document shares.
    // The charts' own copy of the document's display settings (taken when a chart is set
    // up and when the preferences are applied); the settings charts draw with while
    // p_display_settings is not set.
    CDisplaySettings m_display_settings;
    // The charts show a running recording: live traces, no cursors to drag.
    bool m_is_recording = false;
    bool m_show_channel_bar = true;
    bool m_show_media_cursor = false;

    // ---- Cursors.
    long m_cursor1_point_index = 3;
    long m_cursor2_point_index = 6;
    long m_trend_cursor_point_index = 3;
    int m_num_cursors = 2;
    int m_last_cursor_moved = -1;
    bool m_lock_cursor_separation = false;
    float m_media_cursor_location = 0.5f;

    // ---- Sound output of the display data.
    long m_audio_out_index = 0;
    double m_audio_speed_ratio = 1.0;
    double m_audio_current_ratio_cnt = 0;

    // ---- Settings and format.
    bool m_auto_offset = false;
    wxString m_value_format_str = "%f ";
    CDisplaySettings* p_display_settings = nullptr;
    std::vector<FN_STRUCT>* p_awin_fn_struct_vector = nullptr;
    float m_awin_baseline = 0;

private:
    // The online window that the worker published last, guarded by a sequence count
    // (odd while a publisher writes).
    struct PublishedWindow
    {
        std::atomic<uint64_t> sequence{0};
        std::atomic<int> start{0};
        std::atomic<int> points{0};
        std::atomic<long> first_sample{0};
    };
    PublishedWindow m_published_window;
    uint64_t m_applied_sequence = 0;

    long CursorLimit(bool online) const { return online ? m_online_num_data_points : m_num_data_points; }
    bool ApplyLockAndOrder(int moved, long old_c1, long old_c2, long limit);
    // Places every mark of the list for a display that starts at display_start_sample.
    void PlaceMarks(long display_start_sample, int block);
};
