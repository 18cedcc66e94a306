#include "CWiredFrameDecoder.h"

namespace {

unsigned short NextWord(const uint8_t*& raw)
{
    const unsigned short word = static_cast<unsigned short>(raw[0] | (raw[1] << 8));
    raw += 2;
    return word;
}

} // namespace

void CWiredFrameDecoder::Decode16(const uint8_t* raw, int frames, int oversampling,
                                  const std::vector<CAnalogInChannel*>& analog, const std::vector<CDacChannel*>& outputs,
                                  const std::vector<CDigInputChannel*>& digital, float* values)
{
    for (int frame = 0; frame < frames; ++frame) {
        for (int sub = 0; sub < oversampling; ++sub) {
            for (CAnalogInChannel* channel : analog) {
                unsigned short word = NextWord(raw);
                channel->ClockDataIn_int16(word);
            }
            for (CDacChannel* channel : outputs) {
                unsigned short word = NextWord(raw);
                channel->ClockDataIn_int16(word);
            }
            for (CDigInputChannel* channel : digital) {
                unsigned short word = NextWord(raw);
                channel->ClockDataIn_int16(word);
            }
        }
        for (CAnalogInChannel* channel : analog)
            *values++ = static_cast<float>(channel->GetCurrentValue());
        for (CDacChannel* channel : outputs)
            *values++ = static_cast<float>(channel->GetCurrentValue());
        for (CDigInputChannel* channel : digital)
            *values++ = static_cast<float>(channel->GetCurrentDigInValue());
    }
}
