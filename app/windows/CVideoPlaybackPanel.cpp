/*
 * Plays the video that belongs to a recording and keeps its position and the chart's display
 * window in step. Which side leads depends on m_playing: during playback a timer calls
 * UpdateGraph, which moves the chart to the video's position; otherwise UpdateDataIfNeeded moves
 * the video to the chart's cursor time. Loading finishes later, in OnMediaLoaded, which requests
 * another update so that the seek happens once the length is known. The player works in
 * milliseconds, the chart in seconds.
 */
#include "CVideoPlaybackPanel.h"

#include "CDisplayChannel.h"
#include "CMediaCtrlVideoPlayer.h"
#include "CPlxDocument.h"
#include "CVideoCaptureData.h"
#include "CZvoMessageHook.h"

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

namespace {

enum class PanelIcon
{
    BACK,
    PLAY,
    STOP
};

// The 32 x 32 pictures of the two buttons.
wxBitmap PanelIconBitmap(PanelIcon icon)
{
    wxBitmap bitmap(32, 32, 24);
    wxMemoryDC dc(bitmap);
    // White serves as the transparent colour of the mask below, so the picture itself must not use
    // it.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(40, 40, 40)));
    if (icon == PanelIcon::STOP) {
        dc.DrawRectangle(8, 8, 16, 16);
    } else if (icon == PanelIcon::PLAY) {
        const wxPoint triangle[] = {{9, 6}, {26, 16}, {9, 26}};
        dc.DrawPolygon(3, triangle);
    } else {
        dc.DrawRectangle(6, 7, 4, 18);
        const wxPoint triangle[] = {{26, 7}, {11, 16}, {26, 25}};
        dc.DrawPolygon(3, triangle);
    }
    // The bitmap has to be released from the drawing context before a mask can be made from it.
    dc.SelectObject(wxNullBitmap);
    // The button's own face shows around the picture.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

} // namespace

void wxMediaPlayerTimer::Notify()
{
    m_panel->UpdateGraph();
}

wxIMPLEMENT_DYNAMIC_CLASS(CVideoPlaybackPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CVideoPlaybackPanel, wxPanel)
    EVT_IDLE(CVideoPlaybackPanel::OnIdle)
    EVT_BUTTON(CVideoPlaybackPanel::ID_BACK, CVideoPlaybackPanel::OnBitmapbuttonBackClick)
    EVT_BUTTON(CVideoPlaybackPanel::ID_PLAY, CVideoPlaybackPanel::OnBitmapbuttonPlayClick)
    EVT_BUTTON(CVideoPlaybackPanel::ID_NEXT, CVideoPlaybackPanel::OnBitmapbuttonNextClick)
wxEND_EVENT_TABLE()
    // clang-format on

    CVideoPlaybackPanel::CVideoPlaybackPanel()
{
    Init();
}

CVideoPlaybackPanel::CVideoPlaybackPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    Init();
    m_document = document;
    Create(parent, id, pos, size, style);
}

CVideoPlaybackPanel::~CVideoPlaybackPanel()
{
    // The timer's Notify calls back into this panel, so the ticks are stopped before its members
    // are destroyed.
    if (m_timer)
        m_timer->Stop();
}

void CVideoPlaybackPanel::Init()
{
    // With -1 in both values no ordinary display window matches, so the first update is not
    // skipped as unchanged.
    m_last_display_time = -1;
    m_last_display_start = -1;
    m_video_start = 0;
    m_update_pending = false;
    m_media_loaded = false;
    m_media_length = 0;
    m_playing = false;
    m_current_capture = nullptr;
}

bool CVideoPlaybackPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void CVideoPlaybackPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // The callbacks hold a plain pointer to this panel. That works because the panel owns the
    // player and destroys it along with itself.
    m_player = std::make_unique<CMediaCtrlVideoPlayer>(
        this, ID_MEDIA_CTRL, [this] { OnMediaLoaded(); }, [this] { OnMediaFinished(); });
    // The player object exists even if it has no window to show; the text then takes the place of
    // the picture and the buttons are still made.
    if (wxWindow* picture = m_player->Window())
        top->Add(picture, 1, wxEXPAND | wxALL, 5);
    else
        top->Add(new wxStaticText(this, wxID_ANY, _("No media player is available: the video cannot be shown.")), 1,
                 wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    m_play_icon = PanelIconBitmap(PanelIcon::PLAY);
    m_stop_icon = PanelIconBitmap(PanelIcon::STOP);
    m_back_button = new wxBitmapButton(this, ID_BACK, PanelIconBitmap(PanelIcon::BACK));
    m_play_button = new wxBitmapButton(this, ID_PLAY, m_play_icon);
    buttons->Add(m_back_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    buttons->Add(m_play_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
}

wxBitmap CVideoPlaybackPanel::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CVideoPlaybackPanel::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void CVideoPlaybackPanel::UsePlayer(std::unique_ptr<CVideoPlayer> player)
{
    // Takes ownership; the player used until now is destroyed.
    m_player = std::move(player);
}

void CVideoPlaybackPanel::Redraw()
{
    if (m_redraw)
        m_redraw();
}

void CVideoPlaybackPanel::ShowPlayIcon(bool playing)
{
    // Every paused update asks for the play icon: the button is touched only on a change.
    if (!m_play_button || playing == m_stop_icon_shown)
        return;
    m_stop_icon_shown = playing;
    m_play_button->SetBitmapLabel(playing ? m_stop_icon : m_play_icon);
}

void CVideoPlaybackPanel::ShowVideoTimeInChart(double seconds)
{
    // Puts the video's time in the middle of the chart. With a video start of 10, 2.5 seconds
    // played and 4 seconds displayed, the window starts at 10.5 and its middle is 12.5.
    m_document->SetDisplayStart(m_video_start + seconds - 0.5 * m_document->DisplayTime());
}

void CVideoPlaybackPanel::UpdateDataIfNeeded(bool force)
{
    // Cleared before the early returns, so a request that cannot be met is dropped and not tried
    // again in each idle pass.
    m_update_pending = false;
    if (!m_document || !m_player)
        return;
    CDataModule& module = m_document->DataModule();
    // During playback the chart follows the video, and a seek from here would work against that.
    // Nothing is looked up during live recording either.
    if (m_playing || (module.GetRecordFlags() & CDataModule::RECORD_LIVE) != 0)
        return;
    const double display_time = module.GetDisplayTime();
    const double display_start = m_document->DisplayStart();
    // Exact comparison works here because the stored values are copies of earlier readings, not
    // results of a calculation. With force set, an unchanged window is handled as well.
    if (display_time == m_last_display_time && display_start == m_last_display_start && !force)
        return;
    m_last_display_time = display_time;
    m_last_display_start = display_start;
    double video_time = 0;
    m_current_capture = module.GetVideoPlayBackDataAtMediaCursor(video_time);
    if (!m_current_capture) {
        // m_loaded_file is kept, so coming back to the same video needs a seek and no new load.
        m_player->Stop();
        return;
    }
    const wxString file = m_current_capture->m_video_file;
    m_video_start = m_current_capture->m_video_start_in_file;
    if (file.empty()) {
        // The control shows nothing now, so coming back to a block with a video loads it
        // again.
        m_player->Load(file);
        m_loaded_file.clear();
        m_media_loaded = false;
        return;
    }
    if (file != m_loaded_file) {
        // The length is not known until the load has finished, so no seek is made here.
        // OnMediaLoaded asks for another update, which then finds the file unchanged and seeks.
        m_player->Load(file);
        m_loaded_file = file;
        m_media_loaded = false;
        return;
    }
    if (m_media_loaded) {
        // A time that is not finite cannot be converted to an integer and counts as 0. The rest is
        // cut to whole milliseconds and held between 0 and the length: 2.3456 seconds gives 2345,
        // or 2000 if the video is 2000 long.
        const double milliseconds = std::isfinite(video_time) ? std::trunc(video_time * 1000.0) : 0.0;
        const double length = static_cast<double>(m_media_length);
        m_player->Seek(static_cast<int64_t>(std::min(std::max(milliseconds, 0.0), length)));
    }
    if (!m_player->IsPlaying())
        ShowPlayIcon(false);
}

void CVideoPlaybackPanel::OnMediaLoaded()
{
    m_media_loaded = true;
    m_media_length = m_player ? m_player->Length() : 0;
    if (m_player) {
        // Shows the first frame.
        m_player->Play();
        m_player->Pause();
    }
    // The window has not changed since the load was asked for; forgetting it lets the next
    // idle pass bring the video to the cursor time.
    m_last_display_time = -1;
    m_last_display_start = -1;
    m_update_pending = true;
    m_playing = false;
}

void CVideoPlaybackPanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Requests are collected in the flag and handled once the window is idle, so several changes
    // in a row cost one update.
    if (m_update_pending)
        UpdateDataIfNeeded(false);
}

void CVideoPlaybackPanel::OnPlayClick()
{
    if (!m_player)
        return;
    // UpdateGraph and OnMediaFinished also call this method to stop playback. It is a toggle, so
    // they may do so only while m_playing is set; otherwise it would start the video.
    if (m_playing) {
        m_playing = false;
        m_player->Pause();
        // The timer is stopped but not deleted, because this can run inside its own Notify by way
        // of UpdateGraph.
        if (m_timer)
            m_timer->Stop();
        ShowPlayIcon(false);
        return;
    }
    m_player->Play();
    // Replaces the stopped timer of the previous playback.
    m_timer = std::make_unique<wxMediaPlayerTimer>(this);
    m_timer->Start(TIMER_PERIOD_MS, wxTIMER_CONTINUOUS);
    m_playing = true;
    ShowPlayIcon(true);
}

void CVideoPlaybackPanel::UpdateGraph()
{
    if (!m_player || !m_document)
        return;
    const int64_t position = m_player->Tell();
    // At the end this pauses playback and leaves the chart at its last position. A length of 0
    // stops at the first tick.
    if (position >= m_media_length) {
        OnPlayClick();
        return;
    }
    ShowVideoTimeInChart(static_cast<double>(position) / 1000.0);
    // The latest start at which the window is still filled with data: 56 for a file of 60 seconds
    // with 4 displayed. If the video would take the start to 56.5, playback stops and the chart is
    // put back to 56.
    const double last_start = static_cast<float>(m_document->GetTotalTimeInFile() - m_document->DisplayTime());
    if (m_document->DisplayStart() > last_start) {
        OnPlayClick();
        m_document->SetDisplayStart(last_start);
    }
    Redraw();
}

void CVideoPlaybackPanel::OnMediaFinished()
{
    // UpdateGraph may have noticed the end first and stopped already. Calling the toggle again
    // would then restart the video.
    if (!m_playing || !m_document)
        return;
    OnPlayClick();
    // The last tick may have come a little before the end, so the chart is set from the full
    // length.
    ShowVideoTimeInChart(static_cast<double>(m_media_length) / 1000.0);
    Redraw();
}

void CVideoPlaybackPanel::OnBitmapbuttonBackClick(wxCommandEvent&)
{
    if (!m_player || !m_document)
        return;
    // m_playing is not changed, so a running video goes on from its beginning.
    m_player->Seek(0);
    ShowVideoTimeInChart(0.0);
    Redraw();
}

void CVideoPlaybackPanel::OnBitmapbuttonPlayClick(wxCommandEvent&)
{
    OnPlayClick();
}

void CVideoPlaybackPanel::OnBitmapbuttonNextClick(wxCommandEvent&)
{
    if (m_document)
        m_all_captures = m_document->DataModule().GetVideoCaptureDataforFile();
}

void CVideoPlaybackPanel::SetVideoOffsetForBlock()
{
    // The offset is the time measured between the two cursors. Zero means there is nothing to
    // apply, and the user is told how to place them.
    const float offset = m_document->GetDisplayWindow().GetMediaOffset();
    if (offset == 0.0f) {
        CZvoMessageHook::ShowMessage(_("To set the offset, place one cursor on the media cursor and the second cursor "
                                       "where the media cursor should have been."),
                                     _("Message"), wxOK | wxCENTRE);
        return;
    }
    // The measured time is how far the video, as it stands, is off: it adds to the offset
    // the video already has.
    if (m_current_capture)
        m_current_capture->SetTimeOffset(m_current_capture->m_time_offset + offset);
    Redraw();
}

void CVideoPlaybackPanel::OnNewFile()
{
    // Forgetting the file name makes the next update load the video even if the new recording
    // names the same file, and no seek is made until that load is done.
    m_media_loaded = false;
    m_loaded_file.clear();
}
