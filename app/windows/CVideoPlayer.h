// What the video playback panel asks of a video player.
#pragma once

#include <wx/string.h>

#include <cstdint>

class wxWindow;

// One video at a time; positions in milliseconds from the video's start. A player tells its
// panel that a video has loaded by calling the panel's OnMediaLoaded, and that it reached
// the end by OnMediaFinished.
class CVideoPlayer
{
public:
    virtual ~CVideoPlayer() = default;
    // The window that shows the picture; null when there is none.
    virtual wxWindow* Window() = 0;
    // Starts loading the file (an empty name unloads); false when it cannot even begin.
    virtual bool Load(const wxString& path) = 0;
    virtual void Seek(int64_t milliseconds) = 0;
    virtual int64_t Tell() const = 0;
    virtual int64_t Length() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};
