#include "CWiredFrameDecoder.h"

namespace {

// The two word sizes of the stream, with the channels' clocking of each.
struct Word16
{
    using Type = unsigned short;
    static constexpr int BYTES = 2;
    static Type Read(const uint8_t* raw) { return static_cast<Type>(raw[0] | (raw[1] << 8)); }
    template <class Channel> static void Clock(Channel* channel, Type word) { channel->ClockDataIn_int16(word); }
};

struct Word16Signed
{
    using Type = short;
    static constexpr int BYTES = 2;
    static Type Read(const uint8_t* raw) { return static_cast<Type>(static_cast<uint16_t>(raw[0] | (raw[1] << 8))); }
    template <class Channel> static void Clock(Channel* channel, Type word) { channel->ClockDataIn_Signed_int16(word); }
};

struct Word32
{
    using Type = unsigned;
    static constexpr int BYTES = 4;
    static Type Read(const uint8_t* raw)
    {
        return static_cast<Type>(raw[0]) | (static_cast<Type>(raw[1]) << 8) | (static_cast<Type>(raw[2]) << 16) |
               (static_cast<Type>(raw[3]) << 24);
    }
    template <class Channel> static void Clock(Channel* channel, Type word) { channel->ClockDataIn_int32(word); }
};

struct Word32Signed
{
    using Type = int;
    static constexpr int BYTES = 4;
    static Type Read(const uint8_t* raw) { return static_cast<Type>(Word32::Read(raw)); }
    template <class Channel> static void Clock(Channel* channel, Type word) { channel->ClockDataIn_Signed_int32(word); }
};

// The words of the stimulator outputs as they come.
struct KeepOutputWord
{
    template <class Type> Type operator()(Type word, int) const { return word; }
};

// Decodes every frame; on_analog sees each analog word with its frame before it is clocked,
// and on_output gives the word to clock for each output word with its frame.
template <class Word, class OnAnalog, class OnOutput = KeepOutputWord>
void DecodeFrames(const uint8_t* raw, int frames, int oversampling, const std::vector<CAnalogInChannel*>& analog,
                  const std::vector<CDacChannel*>& outputs, const std::vector<CDigInputChannel*>& digital,
                  float* values, OnAnalog on_analog, OnOutput on_output = OnOutput())
{
    for (int frame = 0; frame < frames; ++frame) {
        for (int sub = 0; sub < oversampling; ++sub) {
            for (CAnalogInChannel* channel : analog) {
                const typename Word::Type word = Word::Read(raw);
                raw += Word::BYTES;
                on_analog(word, frame);
                Word::Clock(channel, word);
            }
            for (CDacChannel* channel : outputs) {
                Word::Clock(channel, on_output(Word::Read(raw), frame));
                raw += Word::BYTES;
            }
            for (CDigInputChannel* channel : digital) {
                Word::Clock(channel, Word::Read(raw));
                raw += Word::BYTES;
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

} // namespace

void CWiredFrameDecoder::Decode16InputsOnly(const uint8_t* raw, int frames, int oversampling,
                                            const std::vector<CAnalogInChannel*>& analog, int silent_outputs,
                                            float* values)
{
    static const std::vector<CDacChannel*> no_outputs;
    static const std::vector<CDigInputChannel*> no_digital;
    const size_t frame_bytes = Word16::BYTES * analog.size() * static_cast<size_t>(oversampling);
    for (int frame = 0; frame < frames; ++frame) {
        DecodeFrames<Word16>(raw, 1, oversampling, analog, no_outputs, no_digital, values, [](unsigned short, int) {});
        raw += frame_bytes;
        values += analog.size();
        for (int k = 0; k < silent_outputs; ++k)
            *values++ = 0.0f;
    }
}

void CWiredFrameDecoder::Decode16(const uint8_t* raw, int frames, int oversampling,
                                  const std::vector<CAnalogInChannel*>& analog,
                                  const std::vector<CDacChannel*>& outputs,
                                  const std::vector<CDigInputChannel*>& digital, float* values)
{
    DecodeFrames<Word16>(raw, frames, oversampling, analog, outputs, digital, values, [](unsigned short, int) {});
}

void CWiredFrameDecoder::Decode16Signed(const uint8_t* raw, int frames, int oversampling,
                                        const std::vector<CAnalogInChannel*>& analog, float* values)
{
    DecodeFrames<Word16Signed>(raw, frames, oversampling, analog, {}, {}, values, [](short, int) {});
}

void CWiredFrameDecoder::Decode32Signed(const uint8_t* raw, int frames, int oversampling,
                                        const std::vector<CAnalogInChannel*>& analog, float* values)
{
    DecodeFrames<Word32Signed>(raw, frames, oversampling, analog, {}, {}, values, [](int, int) {});
}

bool CWiredFrameDecoder::Decode32(const uint8_t* raw, int frames, int oversampling,
                                  const std::vector<CAnalogInChannel*>& analog,
                                  const std::vector<CDacChannel*>& outputs,
                                  const std::vector<CDigInputChannel*>& digital, float* values, long& event_frame)
{
    bool set = false;
    DecodeFrames<Word32>(raw, frames, oversampling, analog, outputs, digital, values,
                         [&event_frame, &set](unsigned word, int frame) {
                             if ((word & 1u) != 0 && event_frame < 0) {
                                 event_frame = frame;
                                 set = true;
                             }
                         });
    return set;
}

bool CWiredFrameDecoder::Decode16Marked(const uint8_t* raw, int frames, int oversampling,
                                        const std::vector<CAnalogInChannel*>& analog,
                                        const std::vector<CDacChannel*>& outputs,
                                        const std::vector<CDigInputChannel*>& digital, float* values, long& event_frame)
{
    constexpr unsigned short MARKER = 0x8000;
    bool set = false;
    DecodeFrames<Word16>(
        raw, frames, oversampling, analog, outputs, digital, values, [](unsigned short, int) {},
        [&event_frame, &set](unsigned short word, int frame) {
            if ((word & MARKER) != 0 && event_frame < 0) {
                event_frame = frame;
                set = true;
            }
            return static_cast<unsigned short>(word & ~MARKER);
        });
    return set;
}

void CWiredFrameDecoder::Decode16ReadBack12(const uint8_t* raw, int frames, int oversampling,
                                            const std::vector<CAnalogInChannel*>& analog,
                                            const std::vector<CDacChannel*>& outputs,
                                            const std::vector<CDigInputChannel*>& digital, float* values)
{
    constexpr unsigned short LEVEL_BITS = 0x0FFF;
    DecodeFrames<Word16>(
        raw, frames, oversampling, analog, outputs, digital, values, [](unsigned short, int) {},
        [](unsigned short word, int) { return static_cast<unsigned short>(word & LEVEL_BITS); });
}

bool CWiredFrameDecoder::Decode16WithStatus(const uint8_t* raw, int frames, int oversampling,
                                            const std::vector<CAnalogInChannel*>& analog, const StatusLayout& layout,
                                            const std::vector<CDigInputChannel*>& digital, float* values,
                                            long& event_frame)
{
    bool set = false;
    for (int frame = 0; frame < frames; ++frame) {
        bool pulse = false;
        for (int sub = 0; sub < oversampling; ++sub) {
            for (CAnalogInChannel* channel : analog) {
                Word16::Clock(channel, Word16::Read(raw));
                raw += Word16::BYTES;
            }
            if (layout.voltage_output) {
                Word16::Clock(layout.voltage_output, Word16::Read(raw));
                raw += Word16::BYTES;
            }
            if (layout.current_output) {
                const unsigned status = Word16::Read(raw);
                raw += Word16::BYTES;
                pulse = pulse || (status & STATUS_PULSE) != 0;
                if (event_frame < 0 && (status & (STATUS_PULSE | STATUS_COMPLIANCE)) == STATUS_PULSE) {
                    event_frame = frame;
                    set = true;
                }
                if (!digital.empty())
                    Word16::Clock(digital.front(), static_cast<unsigned short>(status & STATUS_DIGITAL_BITS));
                continue;
            }
            for (CDigInputChannel* channel : digital) {
                Word16::Clock(channel, static_cast<unsigned short>(Word16::Read(raw) & STATUS_DIGITAL_BITS));
                raw += Word16::BYTES;
            }
        }
        for (CAnalogInChannel* channel : analog)
            *values++ = static_cast<float>(channel->GetCurrentValue());
        if (layout.voltage_output)
            *values++ = static_cast<float>(layout.voltage_output->GetCurrentValue());
        if (layout.current_output)
            *values++ = pulse ? layout.pulse_value : 0.0f;
        for (CDigInputChannel* channel : digital)
            *values++ = static_cast<float>(channel->GetCurrentDigInValue());
    }
    return set;
}
