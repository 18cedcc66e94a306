// The playback entry: read as the entry "playback.txt" of a playback file by the
// playback-file device, whose channels and replay it then sets up, and a few frames handed
// over with every channel used at an averaging factor the input's first byte chooses.
#include "CZvoFileDevice.h"
#include "FuzzHarness.h"

#include <wx/zipstrm.h>

#include <atomic>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned plan = data[0];
    wxMemoryOutputStream archive;
    {
        wxZipOutputStream zip(archive, 0, wxConvUTF8);
        zip.PutNextEntry(wxT("playback.txt"));
        zip.Write(data + 1, size - 1);
        zip.CloseEntry();
        zip.Close();
    }
    std::vector<char> bytes(archive.GetSize());
    archive.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxZipInputStream zip(in);
    std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry)
        return 0;

    CZvoFileDevice device;
    wxString name = entry->GetName();
    if (device.LoadFilePiece(zip, name) != 0)
        return 0;
    for (CAnalogInChannel& channel : device.m_analog_channels)
        device.m_used_analog_channels.push_back(&channel);
    device.m_num_channels_used = static_cast<int>(device.m_used_analog_channels.size());
    device.m_oversampling = 1 + static_cast<int>(plan % 4);
    device.m_running = true;
    device.m_frames_released = 1 + static_cast<int>(plan % 16) * device.m_oversampling;
    std::vector<float> values(1 + plan % 64 * device.m_used_analog_channels.size());
    int frames = 0;
    long trigger = 0;
    std::atomic<int> keep_waiting{1};
    wxString text;
    device.ReadData(values.data(), static_cast<int>(values.size()), frames, trigger, keep_waiting, text);
    return 0;
}
