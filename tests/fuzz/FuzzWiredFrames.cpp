// What the wired recorders' frame decoders make of the words a unit streams: every layout of
// words the drivers decode (16 and 32 bits, signed and unsigned, marked read-backs, 12-bit
// read-backs, the status word of a current stimulator), over any channel set and
// oversampling a driver can set up.
//
// Input: byte 0 picks the layout, bytes 1 to 4 the analog inputs (0-16), the stimulator
// outputs (0-4), the digital inputs (0-4) and the oversampling (1-16), byte 5 the status
// layout's recorded outputs; the rest are the bytes read, as many whole frames as they hold.
// The raw words and the values each lie in a buffer of exactly their size, so a decoder that
// reads or writes one word too far is caught.
#include "FuzzHarness.h"

#include "CAnalogInChannel.h"
#include "CDacChannel.h"
#include "CDigInputChannel.h"
#include "CWiredFrameDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

enum Layout
{
    WORDS_16,
    INPUTS_ONLY_16,
    SIGNED_16,
    SIGNED_32,
    TRIGGERED_32,
    MARKED_16,
    READ_BACK_12,
    WITH_STATUS_16,
    LAYOUTS
};

// Frames a read may hold at the most, as a driver's raw buffer bounds it.
constexpr int MAX_FRAMES = 4096;

struct Channels
{
    std::vector<std::unique_ptr<CAnalogInChannel>> analog_store;
    std::vector<std::unique_ptr<CDacChannel>> output_store;
    std::vector<std::unique_ptr<CDigInputChannel>> digital_store;
    std::vector<CAnalogInChannel*> analog;
    std::vector<CDacChannel*> outputs;
    std::vector<CDigInputChannel*> digital;

    Channels(int analog_count, int output_count, int digital_count)
    {
        for (int k = 0; k < analog_count; ++k) {
            analog_store.push_back(std::make_unique<CAnalogInChannel>());
            analog.push_back(analog_store.back().get());
        }
        for (int k = 0; k < output_count; ++k) {
            output_store.push_back(std::make_unique<CDacChannel>());
            outputs.push_back(output_store.back().get());
        }
        for (int k = 0; k < digital_count; ++k) {
            digital_store.push_back(std::make_unique<CDigInputChannel>());
            digital.push_back(digital_store.back().get());
        }
    }
};

// Words in a sub-sample and values in a frame of a layout.
struct Shape
{
    int word_bytes;
    int words;
    int values;
};

Shape ShapeOf(int layout, const Channels& c, const CWiredFrameDecoder::StatusLayout& status)
{
    const int a = static_cast<int>(c.analog.size());
    const int o = static_cast<int>(c.outputs.size());
    const int d = static_cast<int>(c.digital.size());
    switch (layout) {
    case INPUTS_ONLY_16:
        return {2, a, a + o};
    case SIGNED_16:
        return {2, a, a};
    case SIGNED_32:
        return {4, a, a};
    case TRIGGERED_32:
        return {4, a + o + d, a + o + d};
    case WITH_STATUS_16: {
        const int v = status.voltage_output ? 1 : 0;
        const int i = status.current_output ? 1 : 0;
        return {2, a + v + (i ? 1 : d), a + v + i + d};
    }
    default:
        return {2, a + o + d, a + o + d};
    }
}

bool Decode(int layout, const uint8_t* raw, int frames, int oversampling, Channels& c,
            const CWiredFrameDecoder::StatusLayout& status, float* values, long& event_frame)
{
    switch (layout) {
    case WORDS_16:
        CWiredFrameDecoder::Decode16(raw, frames, oversampling, c.analog, c.outputs, c.digital, values);
        return false;
    case INPUTS_ONLY_16:
        CWiredFrameDecoder::Decode16InputsOnly(raw, frames, oversampling, c.analog, static_cast<int>(c.outputs.size()),
                                               values);
        return false;
    case SIGNED_16:
        CWiredFrameDecoder::Decode16Signed(raw, frames, oversampling, c.analog, values);
        return false;
    case SIGNED_32:
        CWiredFrameDecoder::Decode32Signed(raw, frames, oversampling, c.analog, values);
        return false;
    case TRIGGERED_32:
        return CWiredFrameDecoder::Decode32(raw, frames, oversampling, c.analog, c.outputs, c.digital, values,
                                            event_frame);
    case MARKED_16:
        return CWiredFrameDecoder::Decode16Marked(raw, frames, oversampling, c.analog, c.outputs, c.digital, values,
                                                  event_frame);
    case READ_BACK_12:
        CWiredFrameDecoder::Decode16ReadBack12(raw, frames, oversampling, c.analog, c.outputs, c.digital, values);
        return false;
    default:
        return CWiredFrameDecoder::Decode16WithStatus(raw, frames, oversampling, c.analog, status, c.digital, values,
                                                      event_frame);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t HEADER = 6;
    if (size < HEADER)
        return 0;
    const int layout = data[0] % LAYOUTS;
    Channels channels(data[1] % 17, data[2] % 5, data[3] % 5);
    const int oversampling = 1 + data[4] % 16;
    CWiredFrameDecoder::StatusLayout status;
    if (layout == WITH_STATUS_16) {
        // The status layout records at most the unit's two outputs, as its own channels.
        if ((data[5] & 1) && !channels.outputs.empty())
            status.voltage_output = channels.outputs[0];
        if ((data[5] & 2) && channels.outputs.size() > 1)
            status.current_output = channels.outputs[1];
        status.pulse_value = static_cast<float>(data[5] >> 2);
    }
    const Shape shape = ShapeOf(layout, channels, status);
    const size_t frame_bytes = static_cast<size_t>(shape.word_bytes) * shape.words * oversampling;
    if (frame_bytes == 0)
        return 0;
    const int frames = static_cast<int>(std::min<size_t>((size - HEADER) / frame_bytes, MAX_FRAMES));
    const std::vector<uint8_t> raw(data + HEADER, data + HEADER + frame_bytes * static_cast<size_t>(frames));
    std::vector<float> values(static_cast<size_t>(shape.values) * static_cast<size_t>(frames));

    long event_frame = -1;
    const bool set = Decode(layout, raw.data(), frames, oversampling, channels, status, values.data(), event_frame);
    // A reported event lies in a frame of this read; no event stays below 0.
    if (set != (event_frame >= 0) || event_frame >= frames)
        std::abort();
    // An event found earlier is kept.
    if (frames > 0 && (layout == TRIGGERED_32 || layout == MARKED_16 || layout == WITH_STATUS_16)) {
        long kept = 3;
        if (Decode(layout, raw.data(), frames, oversampling, channels, status, values.data(), kept) || kept != 3)
            std::abort();
    }
    return 0;
}
