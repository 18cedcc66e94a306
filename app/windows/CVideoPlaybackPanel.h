// The video playback panel in the main frame's "Video Playback" pane.
#pragma once

#include "CVideoPlayer.h"

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CPlxDocument;
class CVideoCaptureData;
class CVideoPlaybackPanel;
class wxBitmapButton;

// The playback timer: every tick is one playback step of its panel.
class wxMediaPlayerTimer : public wxTimer
{
public:
    explicit wxMediaPlayerTimer(CVideoPlaybackPanel* panel) : m_panel(panel) {}
    void Notify() override;

private:
    CVideoPlaybackPanel* m_panel;
};

// Shows the video captured with the block under the media cursor and keeps it in step with
// the main chart: while paused the video follows the chart, while playing the chart follows
// the video. GUI thread only.
class CVideoPlaybackPanel : public wxPanel
{
public:
    enum
    {
        ID_MEDIA_CTRL = 10001,
        ID_NEXT = 10002,
        ID_BACK = 10003,
        ID_PLAY = 10004,
    };
    static constexpr int TIMER_PERIOD_MS = 100;

    CVideoPlaybackPanel();
    CVideoPlaybackPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);
    ~CVideoPlaybackPanel() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    CPlxDocument* GetDocument() const { return m_document; }
    // Brings the video to the time under the media cursor when the display window changed
    // or when forced; nothing while the video plays or the acquisition runs.
    void UpdateDataIfNeeded(bool force);
    // One playback step: the chart follows the video.
    void UpdateGraph();
    // Between playing and paused.
    void OnPlayClick();
    // Moves the video of the block under the media cursor by the time between the data
    // cursor on the media cursor and the other data cursor.
    void SetVideoOffsetForBlock();
    // Forgets the loaded video, so that the next update loads the new file's.
    void OnNewFile();

    void OnIdle(wxIdleEvent& event);
    void OnMediaLoaded();
    void OnMediaFinished();
    void OnBitmapbuttonBackClick(wxCommandEvent& event);
    void OnBitmapbuttonPlayClick(wxCommandEvent& event);
    void OnBitmapbuttonNextClick(wxCommandEvent& event);

    // Another player (tests); the panel owns it.
    void UsePlayer(std::unique_ptr<CVideoPlayer> player);
    // What redraws the main window after the panel moved the chart; the frame that holds
    // the panel sets its own redraw, and without one nothing is redrawn.
    void SetRedraw(std::function<void()> redraw) { m_redraw = std::move(redraw); }

    // ---- Members, in the order the panel's parts know them.
    std::unique_ptr<CVideoPlayer> m_player;
    wxBitmapButton* m_back_button = nullptr;
    wxBitmapButton* m_play_button = nullptr;
    double m_video_start = 0;
    CPlxDocument* m_document = nullptr;
    double m_last_display_time = -1;
    double m_last_display_start = -1;
    bool m_update_pending = false;
    wxString m_loaded_file;
    bool m_media_loaded = false;
    int64_t m_media_length = 0;
    std::unique_ptr<wxMediaPlayerTimer> m_timer;
    bool m_playing = false;
    CVideoCaptureData* m_current_capture = nullptr;
    std::vector<CVideoCaptureData*> m_all_captures;

private:
    void Redraw();
    // The document's display start so that the media cursor shows the video at seconds.
    void ShowVideoTimeInChart(double seconds);
    void ShowPlayIcon(bool playing);

    std::function<void()> m_redraw;
    wxBitmap m_play_icon;
    wxBitmap m_stop_icon;
    bool m_stop_icon_shown = false;

    wxDECLARE_DYNAMIC_CLASS(CVideoPlaybackPanel);
    wxDECLARE_EVENT_TABLE();
};
