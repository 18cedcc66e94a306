// Drives the channel buffer files for an outside check. Numbers travel as the hexadecimal
// bits of their doubles (16 digits) or floats (8 digits), so every value passes exactly.
//   encode <double bits>...            one line of 20 hex digits per value
//   decode <20 hex digits>...          one line of double bits per value
//   save <folder> <index> <float bits>...    a channel's store as a file: the result code
//   record <folder> <index> <float bits>...  the same values recorded as raw samples
//   read <folder> <index>              the result code, the count, the samples per value,
//                                      then one line of float bits per sample
#include "CDataChannel.h"
#include "CIeeeExtended.h"

#include <wx/init.h>
#include <wx/string.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double DoubleOf(const char* hex)
{
    const uint64_t bits = std::strtoull(hex, nullptr, 16);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float FloatOf(const char* hex)
{
    const uint32_t bits = static_cast<uint32_t>(std::strtoul(hex, nullptr, 16));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int Encode(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        unsigned char bytes[CIeeeExtended::BYTES];
        CIeeeExtended::Encode(DoubleOf(argv[i]), bytes);
        for (unsigned char b : bytes)
            std::printf("%02X", b);
        std::printf("\n");
    }
    return 0;
}

int Decode(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        const std::string hex = argv[i];
        if (hex.size() != 2 * CIeeeExtended::BYTES)
            return 2;
        unsigned char bytes[CIeeeExtended::BYTES];
        for (int b = 0; b < CIeeeExtended::BYTES; ++b)
            bytes[b] = static_cast<unsigned char>(std::stoul(hex.substr(2 * static_cast<size_t>(b), 2), nullptr, 16));
        const double value = CIeeeExtended::Decode(bytes);
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        std::printf("%016" PRIX64 "\n", bits);
    }
    return 0;
}

int Write(int argc, char** argv, bool record)
{
    if (argc < 4)
        return 2;
    const wxString folder = wxString::FromUTF8(argv[2]);
    CDataChannel channel(std::atoi(argv[3]));
    int result = 0;
    if (record) {
        result = channel.SetOnlineBufferFilename(folder);
        channel.CreateOnlineCircularBuffer(16, 1);
        for (int i = 4; i < argc; ++i)
            channel.WriteAndSaveDataToOnlineBuffer(FloatOf(argv[i]), (i - 4) % 16);
        channel.DeleteOnlineCircularBuffer();
    } else {
        for (int i = 4; i < argc; ++i)
            channel.AppendToOfflineDisplayData(FloatOf(argv[i]));
        result = channel.SaveChannelData(folder, false);
    }
    std::printf("%d\n", result);
    return 0;
}

int Read(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    CDataChannel channel(std::atoi(argv[3]));
    int64_t count = -1;
    const int result = channel.ReadChannelDataFromFolder(wxString::FromUTF8(argv[2]), count, nullptr);
    std::printf("%d %" PRId64 " %d\n", result, count, channel.GetSamplesPerValue());
    for (uint64_t i = 0; i < channel.GetNumPointsInChannel(); ++i) {
        const float value = channel.GetData(static_cast<long>(i));
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        std::printf("%08" PRIX32 "\n", bits);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (argc < 2 || !initializer.IsOk())
        return 2;
    const std::string command = argv[1];
    if (command == "encode")
        return Encode(argc, argv);
    if (command == "decode")
        return Decode(argc, argv);
    if (command == "save" || command == "record")
        return Write(argc, argv, command == "record");
    if (command == "read")
        return Read(argc, argv);
    return 2;
}
