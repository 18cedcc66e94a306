// The hidden raw-request loop of the six-output stimulator unit, for the developer who
// brings up its firmware.
#include "CPavonStimDevice.h"

#include "CKeyStateQuery.h"
#include "CZvoPromptHook.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <array>

using namespace pavonstim;

namespace {

// The three numbers of an answer "command,wValue,wIndex"; false when any is missing or not
// a decimal number.
bool ParseAnswer(const wxString& answer, long numbers[3])
{
    const wxArrayString parts = wxStringTokenize(answer, ",", wxTOKEN_RET_EMPTY_ALL);
    if (parts.size() < 3)
        return false;
    for (size_t k = 0; k < 3; ++k) {
        wxString part = parts[k];
        part.Trim(true).Trim(false);
        if (part.empty() || !part.ToLong(&numbers[k], 10))
            return false;
    }
    return true;
}

bool IsReadCommand(unsigned command)
{
    return command <= 5 || command == 7;
}

bool IsWriteCommand(unsigned command)
{
    return (command >= REQ_SETUP && command <= REQ_START_OUTPUTS) || command == REQ_AMPLITUDE;
}

} // namespace

bool CPavonStimDevice::DeveloperCommandsWanted()
{
    // Control alone is held by every hardware search started with Shift+Control, and the
    // loop reaches the supply and the outputs: it also needs the developer's own switch.
    wxString value;
    if (!wxGetEnv(DEVELOPER_SWITCH, &value) || value != "1")
        return false;
    return CKeyStateQuery::IsKeyDown(WXK_CONTROL);
}

int CPavonStimDevice::ExerciseVendorCommands()
{
    std::array<uint8_t, BLOCK_LENGTH> buffer{};
    for (;;) {
        wxString answer = "-1,0,0";
        if (!CZvoPromptHook::GetTextEntry("Send Cmd,wValue,wIndex", "Exercise Vendor Command", answer))
            break;
        if (!ExerciseVendorCommand(answer, buffer.data()))
            break;
    }
    return 0;
}

bool CPavonStimDevice::ExerciseVendorCommand(const wxString& answer, uint8_t* buffer)
{
    long numbers[3] = {};
    if (!ParseAnswer(answer, numbers) || numbers[0] < 0)
        return false;
    const unsigned command = static_cast<unsigned>(numbers[0]) & 0xFFFFu;
    const uint16_t value = static_cast<uint16_t>(numbers[1]);
    const uint16_t index = static_cast<uint16_t>(numbers[2]);
    const uint8_t request = static_cast<uint8_t>(command);
    if (IsReadCommand(command)) {
        Read(request, value, index, BLOCK_LENGTH, buffer);
    } else if (IsWriteCommand(command)) {
        Send(request, value, index, BLOCK_LENGTH, buffer);
    } else if (command == REQ_LOAD_RECORD) {
        const int output = ValidOutput(index) ? index : 0;
        uint8_t stage[BLOCK_LENGTH];
        ImageBytes(static_cast<size_t>(output) * RECORD_WORDS, stage);
        Send(REQ_LOAD_RECORD, RECORD_BYTES, static_cast<uint16_t>(output), BLOCK_LENGTH, stage);
    } else if (command == REQ_LOAD_PULSES) {
        const int output = ValidOutput(value) ? value : 0;
        uint8_t stage[BLOCK_LENGTH];
        PulseListBytes(output, stage);
        Send(REQ_LOAD_PULSES, value, index, BLOCK_LENGTH, stage);
    }
    // Every other command sends nothing; the prompt comes again.
    return true;
}
