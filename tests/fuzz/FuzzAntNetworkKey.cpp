// The ANT network key file: eight hexadecimal bytes in the user's own text, read from the
// file as the ANT stick's session reads it.
#include "CAntNetworkKey.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CAntNetworkKey::Key key{};
    const wxString path = zvofuzz::AsFile(data, size, CAntNetworkKey::FILE_NAME);
    const bool read = CAntNetworkKey::ReadKey(path, key);
    // A file without a key gives the zero key.
    if (!read) {
        for (uint8_t byte : key) {
            if (byte != 0)
                std::abort();
        }
    }
    return 0;
}
