// The data pages the ANT+ sensors send over the air, as the three sensor devices decode
// them: the input's first byte chooses the device, the rest are pages of 8 bytes one after
// the other, each in a buffer of the message's own size (byte 0 the channel), after each
// page the newest values read as the recording clocks them.
#include "CzvoAntPlusBikePowerDevice.h"
#include "CzvoAntPlusHRDevice.h"
#include "CzvoAntPlusMuscleOxygenDevice.h"
#include "FuzzHarness.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr size_t PAGE_BYTES = 8;

// The devices, built once: a device registers its channel when it is built.
std::array<CzvoAntPlusDevice*, 3>& Devices()
{
    static std::array<CzvoAntPlusDevice*, 3> devices = {new CzvoAntPlusHRDevice(), new CzvoAntPlusBikePowerDevice(),
                                                         new CzvoAntPlusMuscleOxygenDevice()};
    return devices;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    CzvoAntPlusDevice& device = *Devices()[data[0] % 3];
    std::vector<uint8_t> buffer(ANT_MESSAGE_BUFFER_BYTES);
    for (size_t at = 1; at < size; at += PAGE_BYTES) {
        std::fill(buffer.begin(), buffer.end(), 0);
        buffer[0] = device.GetProfile().channel;
        std::copy(data + at, data + std::min(size, at + PAGE_BYTES), buffer.begin() + 1);
        device.Decode(buffer.data());
        for (int input = 0; input < device.GetProfile().num_inputs; ++input)
            (void)device.NewestValue(input);
    }
    return 0;
}
