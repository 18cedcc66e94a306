// The toolkit's media control as the video playback panel's player.
#pragma once

#include "CVideoPlayer.h"

#include <functional>

class wxMediaCtrl;
class wxMediaEvent;

class CMediaCtrlVideoPlayer : public CVideoPlayer
{
public:
    // The control on parent with the first playback engine that serves; the two callbacks
    // run when a video has loaded and when it has played to its end.
    CMediaCtrlVideoPlayer(wxWindow* parent, int id, std::function<void()> loaded, std::function<void()> finished);

    wxWindow* Window() override;
    bool Load(const wxString& path) override;
    void Seek(int64_t milliseconds) override;
    int64_t Tell() const override;
    int64_t Length() const override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    bool IsPlaying() const override;

private:
    // Owned by the window tree; null when no engine serves.
    wxMediaCtrl* m_ctrl = nullptr;
};
