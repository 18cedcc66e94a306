// What a wired recorder's identification reply says about the unit, and how it is asked.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

class CDevice;

// The wired recorders answer their identification request (0, 0x0BF0, 0) with a 64-byte
// block that carries a short text, one character in every second byte from byte 4 on. The
// text is the unit's serial text; its end holds the board number after a "B", up to an
// "N", and the firmware number after an "F" (for example "...B12N3456F5": board 12,
// firmware 5).
class CWiredIdentification
{
public:
    static constexpr uint8_t REQUEST = 0;
    static constexpr uint16_t REQUEST_VALUE = 0x0BF0;
    static constexpr uint16_t REPLY_LENGTH = 64;
    // Characters at bytes 4, 6, ..., 28 of the reply.
    static constexpr size_t FIRST_CHARACTER = 4;
    static constexpr size_t MAX_CHARACTERS = 13;

    using Reply = std::array<uint8_t, REPLY_LENGTH>;

    CWiredIdentification() = delete;

    // Up to 13 characters (each byte a character code 0 to 255), ending early at a zero byte
    // or at the end of the reply.
    static wxString TextFromReply(const uint8_t* reply, size_t length);
    // The same for a unit whose text starts at byte first and holds up to characters.
    static wxString TextFromReply(const uint8_t* reply, size_t length, size_t first, size_t characters);
    // The decimal number that starts right after the last "B", when a "N" follows that "B"
    // later in the text; 0 without such a number.
    static int BoardNumber(const wxString& text);
    // The decimal number that starts right after the last "F"; 0 without one.
    static int FirmwareNumber(const wxString& text);
    // The firmware level of a text of the units that read it this way: the decimal number
    // after its last "F", or at its start when it holds no "F", read as strtol reads base
    // 10; 0 without one.
    static int FirmwareLevelOf(const wxString& text);

    // The unit at the device's hardware index opened anew (closed first when it is open and
    // close_first is set), with the model it reports in m_model. A model that `known` does
    // not take, or an emulated unit (never searched for): m_model -1, the name "None", the
    // unit closed, false.
    static bool OpenKnownUnit(CDevice& device, const std::function<bool(int model)>& known, bool close_first = true);
    // The identification request on the open unit. Answered: the reply, the serial text
    // from it, true. Refused: the device stopped (its own Stop), closed, with model -1;
    // false.
    static bool RequestIdentity(CDevice& device, Reply& reply);
    // One identification request of another form (request, wValue 0x0BF0, wIndex 0, length
    // bytes into reply): true when answered; refused as RequestIdentity, the serial text
    // left as it was.
    static bool RequestBlock(CDevice& device, uint8_t request, uint8_t* reply, uint16_t length);

    // The older units answer with an 8-byte block: byte 4 the firmware number, bytes 5 to 7
    // the firmware date (year - 2000, month, day). The date as "2008-3-21", without leading
    // zeros.
    static constexpr size_t DATE_BLOCK_LENGTH = 8;
    static constexpr size_t DATE_BLOCK_FIRMWARE = 4;
    static wxString DateText(const uint8_t* block);
    // After a 10 ms pause, the 8-byte block asked with request: answered, the firmware
    // number in m_firmware_level, the date as the serial text, true; refused as RequestBlock.
    static bool RequestDateIdentity(CDevice& device, uint8_t request);

private:
    // The digits from position on as a number (saturating), 0 when there are none.
    static int LeadingNumber(const wxString& text, size_t position);
};
