// Playback entries for the device tests: archives built in memory, an entry handed to the
// device the way the data module hands it, and channels chosen the way the device set-up
// chooses them.
#pragma once

#include "CZvoFileDevice.h"
#include "ZvoPlaybackEvents.h"
#include "ZvoTestSupport.h"

#include <wx/app.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>
#include <vector>

namespace zvotest {

// A zip archive in memory with one entry (deflated) of the given name and bytes.
inline std::string PlaybackArchive(const std::string& text, const wxString& name = wxT("playback.txt"))
{
    wxMemoryOutputStream bytes;
    {
        wxZipOutputStream zip(bytes, -1, wxConvUTF8);
        zip.PutNextEntry(name);
        zip.Write(text.data(), text.size());
        zip.CloseEntry();
        zip.Close();
    }
    std::string archive(bytes.GetSize(), '\0');
    if (!archive.empty())
        bytes.CopyTo(&archive[0], archive.size());
    return archive;
}

// The archive's first entry handed to LoadFilePiece; its result.
inline int LoadArchive(CZvoFileDevice& device, const std::string& archive)
{
    wxMemoryInputStream in(archive.data(), archive.size());
    wxZipInputStream zip(in);
    std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry)
        return -100;
    wxString name = entry->GetName();
    return device.LoadFilePiece(zip, name);
}

inline int LoadPlayback(CZvoFileDevice& device, const std::string& text, const wxString& name = wxT("playback.txt"))
{
    return LoadArchive(device, PlaybackArchive(text, name));
}

// The channels at these indices in this order are used, each value the mean of averaging
// rows, as the device set-up leaves them.
inline void UseChannels(CZvoFileDevice& device, const std::vector<int>& indices, int averaging = 1)
{
    device.m_used_analog_channels.clear();
    for (int index : indices)
        device.m_used_analog_channels.push_back(&device.m_analog_channels.at(static_cast<size_t>(index)));
    device.m_num_channels_used = static_cast<int>(indices.size());
    device.m_num_analog_used = static_cast<int>(indices.size());
    device.m_oversampling = averaging;
}

// ReadData with a buffer of capacity values preset to -99 and frames preset to -1.
struct ReadResult
{
    int code = 0;
    int frames = -1;
    std::vector<float> values; // the frames written
    std::vector<float> buffer; // the whole buffer
};

inline ReadResult ReadFrames(CZvoFileDevice& device, int capacity)
{
    ReadResult result;
    std::vector<float> buffer(static_cast<size_t>(capacity), -99.0f);
    long trigger = 0;
    std::atomic<int> keep_waiting{1};
    wxString trigger_text;
    result.code = device.ReadData(buffer.data(), capacity, result.frames, trigger, keep_waiting, trigger_text);
    const size_t written =
        result.frames > 0 ? static_cast<size_t>(result.frames) * device.m_used_analog_channels.size() : 0;
    result.values.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(written));
    result.buffer = buffer;
    return result;
}

// Stands in for the application object, which the device's events travel to; a
// RestoreAppInstance declared before it puts the application object before it back.
class FileLoadedApp : public wxAppConsole
{
public:
    FileLoadedApp()
    {
        wxAppConsole::SetInstance(this);
        Bind(wxEVT_ZVO_ON_FILEDEVICE_LOADED, [this](wxThreadEvent& event) {
            paths.push_back(event.GetString());
            ids.push_back(event.GetId());
        });
    }
    int OnRun() override { return 0; }

    std::vector<wxString> paths;
    std::vector<int> ids;
};

} // namespace zvotest
