// Takes whole frames of a wired recorder's stream from its transport.
#pragma once

#include <atomic>

class CDevice;

// The first half of every wired driver's read (CWiredDevice::ReadData): how many whole frames of the device's
// used channels (words of word_bytes, m_oversampling sub-samples per frame) a read
// delivers, and their raw bytes copied from the transport's ring into the device's raw
// buffer, where the driver then decodes them.
class CWiredFrameReader
{
public:
    CWiredFrameReader() = delete;

    // frames on entry: the frames wanted, or below 1 for as many as are buffered; on return
    // the frames in the raw buffer. Frames wanted that are not yet buffered are waited for in
    // steps of 10 ms while run is set (with run cleared the caller drops the read and gets
    // what there is). A read never holds more frames than capacity floats, nor than the raw
    // buffer of the set-up. Returns 0; -3 when none was asked for and none is buffered; 14
    // when the device uses no channel; 20 when the transport cannot give the bytes.
    // values is only checked: without a place for them no frame is taken.
    static int Take(CDevice& device, int word_bytes, const float* values, int capacity, int& frames,
                    std::atomic<int>& run);
    // The same for a unit whose sub-sample holds stream_words words (at least 1) for its
    // used channels, where one word may carry several channels; capacity still counts one
    // float per used channel.
    static int Take(CDevice& device, int word_bytes, int stream_words, const float* values, int capacity, int& frames,
                    std::atomic<int>& run);
};
