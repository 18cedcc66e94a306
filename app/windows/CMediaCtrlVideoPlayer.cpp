/*
 * Passes the player's calls on to a media control made in the constructor. When none could be
 * made, Window gives null, Load and IsPlaying give false, the times are 0 and the other calls do
 * nothing.
 */
#include "CMediaCtrlVideoPlayer.h"

#include "CMediaControls.h"

#include <wx/mediactrl.h>

CMediaCtrlVideoPlayer::CMediaCtrlVideoPlayer(wxWindow* parent, int id, std::function<void()> loaded,
                                             std::function<void()> finished)
    : m_ctrl(CMediaControls::Create(parent, id))
{
    if (!m_ctrl)
        return;
    // The lambdas keep their own copies of the callbacks, since the events arrive after the
    // constructor has returned. Both callbacks must be callable.
    m_ctrl->Bind(wxEVT_MEDIA_LOADED, [loaded](wxMediaEvent&) { loaded(); });
    m_ctrl->Bind(wxEVT_MEDIA_FINISHED, [finished](wxMediaEvent&) { finished(); });
}

wxWindow* CMediaCtrlVideoPlayer::Window()
{
    return m_ctrl;
}

bool CMediaCtrlVideoPlayer::Load(const wxString& path)
{
    // True does not yet mean ready to play; the loaded callback reports that.
    return m_ctrl && m_ctrl->Load(path);
}

void CMediaCtrlVideoPlayer::Seek(int64_t milliseconds)
{
    if (m_ctrl)
        m_ctrl->Seek(static_cast<wxFileOffset>(milliseconds), wxFromStart);
}

int64_t CMediaCtrlVideoPlayer::Tell() const
{
    return m_ctrl ? static_cast<int64_t>(m_ctrl->Tell()) : 0;
}

int64_t CMediaCtrlVideoPlayer::Length() const
{
    return m_ctrl ? static_cast<int64_t>(m_ctrl->Length()) : 0;
}

void CMediaCtrlVideoPlayer::Play()
{
    if (m_ctrl)
        m_ctrl->Play();
}

void CMediaCtrlVideoPlayer::Pause()
{
    if (m_ctrl)
        m_ctrl->Pause();
}

void CMediaCtrlVideoPlayer::Stop()
{
    if (m_ctrl)
        m_ctrl->Stop();
}

bool CMediaCtrlVideoPlayer::IsPlaying() const
{
    // A paused video counts as not playing.
    return m_ctrl && m_ctrl->GetState() == wxMEDIASTATE_PLAYING;
}
