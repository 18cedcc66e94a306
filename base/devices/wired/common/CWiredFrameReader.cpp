#include "CWiredFrameReader.h"
#include "ZvoErrorCodes.h"

#include "CDevice.h"
#include "CDeviceSleep.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int FRAME_WAIT_STEP_MS = 10;

// The whole frames of frame_bytes the transport holds. Until the bytes that a start skips
// have come, its count is below 0: that is no frame yet, not a negative number of them
// (which, with frames of a single sub-sample, read as frames to take and failed the read).
int WholeFrames(const CUSB& usb, int frame_bytes)
{
    return std::max(usb.GetNumOfBytesAvailable(), 0) / frame_bytes;
}

// Waits while the run flag is set until the transport holds at least `wanted` frames of
// frame_bytes; the whole frames it holds.
int WaitForWholeFrames(CUSB& usb, int wanted, int frame_bytes, std::atomic<int>& run)
{
    int whole = WholeFrames(usb, frame_bytes);
    while (whole < wanted && run.load() != 0) {
        CDeviceSleep::Milliseconds(FRAME_WAIT_STEP_MS);
        whole = WholeFrames(usb, frame_bytes);
    }
    return whole;
}

// The used channels of a device (the lists and the count agree after the set-up; the lists
// are what the words are handed to).
int UsedChannels(const CDevice& device)
{
    return static_cast<int>(device.m_used_analog_channels.size() + device.m_used_dac_channels.size() +
                            device.m_used_din_channels.size());
}

} // namespace

int CWiredFrameReader::Take(CDevice& device, int word_bytes, const float* values, int capacity, int& frames,
                            std::atomic<int>& run)
{
    // One word per used channel in every sub-sample.
    return Take(device, word_bytes, UsedChannels(device), values, capacity, frames, run);
}

int CWiredFrameReader::Take(CDevice& device, int word_bytes, int stream_words, const float* values, int capacity,
                            int& frames, std::atomic<int>& run)
{
    const int words = UsedChannels(device);
    if (words == 0 || stream_words < 1) {
        frames = 0;
        return CODE_NO_CHANNELS;
    }
    const int frame_bytes = word_bytes * stream_words * std::max(device.m_oversampling, 1);
    int whole = WholeFrames(device.m_usb, frame_bytes);
    if (frames < 1) {
        if (whole == 0)
            return CODE_WAITING_FOR_DATA;
        frames = whole;
    } else if (whole < frames) {
        whole = WaitForWholeFrames(device.m_usb, frames, frame_bytes, run);
        frames = std::min(frames, whole);
    }
    frames = std::min(frames, std::max(capacity, 0) / words);
    frames = static_cast<int>(
        std::min<size_t>(static_cast<size_t>(frames), device.m_raw_buffer_size / static_cast<size_t>(frame_bytes)));
    if (frames <= 0 || !values || !device.m_raw_buffer) {
        frames = 0;
        return 0;
    }
    if (device.m_usb.ReadData(device.m_raw_buffer.get(), frames * frame_bytes) != 0) {
        frames = 0;
        return CODE_INSUFFICIENT_DATA;
    }
    return 0;
}
