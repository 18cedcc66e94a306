// The ANT+ network key, a setting of the user.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>

// The eight bytes the ANT+ devices set for network 0. The program comes with none: the user
// writes the key into the file ant_network_key.txt of the program's user data folder, as
// eight two-digit hexadecimal bytes (blanks, commas and "0x" prefixes are allowed between
// them). Without that file, or with one that holds no such key, the key is eight zero bytes.
class CAntNetworkKey
{
public:
    using Key = std::array<uint8_t, 8>;
    static constexpr const char* FILE_NAME = "ant_network_key.txt";

    CAntNetworkKey() = delete;

    // The key in text; false (key zeroed) when the text holds anything but eight bytes.
    static bool Parse(const wxString& text, Key& key);
    // The key of the file at path; zeros when it cannot be read or holds no key.
    static Key Read(const wxString& path);
    // The key of the user's file.
    static Key Load();
    static wxString DefaultPath();
};
