/*
 * Opens a wired unit, asks it for its identity over vendor requests and picks numbers out of the
 * text it answers. OpenKnownUnit has to come first, because the requests run on the open unit.
 * Both request forms go through RequestBlock, so a refusal leaves the device in one state:
 * stopped, closed and with model -1. The text parsers touch no device and work on any string.
 */
#include "CWiredIdentification.h"

#include "CDevice.h"
#include "CDeviceSleep.h"
#include "CUsbModelTable.h"

#include <wx/intl.h>

#include <climits>
#include <cstdlib>
#include <string>

wxString CWiredIdentification::TextFromReply(const uint8_t* reply, size_t length)
{
    return TextFromReply(reply, length, FIRST_CHARACTER, MAX_CHARACTERS);
}

wxString CWiredIdentification::TextFromReply(const uint8_t* reply, size_t length, size_t first, size_t characters)
{
    wxString text;
    if (!reply)
        return text;
    for (size_t k = 0; k < characters; ++k) {
        const size_t at = first + 2 * k;
        // The bound is checked before the byte is read, so a reply shorter than the text's full
        // range just ends the text.
        if (at >= length || reply[at] == 0)
            break;
        // Built from the number, not from a char, so a byte above 127 becomes the character with
        // that code whatever the locale.
        text += wxUniChar(static_cast<unsigned>(reply[at]));
    }
    return text;
}

int CWiredIdentification::LeadingNumber(const wxString& text, size_t position)
{
    long long value = 0;
    for (size_t i = position; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (static_cast<int>(c.GetValue()) - '0');
        // The value is at most INT_MAX before each step, so ten times it plus a digit fits a long
        // long. Leaving here keeps that true for any run of digits.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

int CWiredIdentification::BoardNumber(const wxString& text)
{
    const int b = text.Find('B', true);
    const int n = text.Find('N', true);
    // The last "N" must follow the last "B": "B12N7" gives 12, but "N7B12" gives 0.
    if (b == wxNOT_FOUND || n == wxNOT_FOUND || n <= b)
        return 0;
    // Only the digits before the "N" count.
    return LeadingNumber(text.Left(static_cast<size_t>(n)), static_cast<size_t>(b) + 1);
}

int CWiredIdentification::FirmwareNumber(const wxString& text)
{
    const int f = text.Find('F', true);
    if (f == wxNOT_FOUND)
        return 0;
    return LeadingNumber(text, static_cast<size_t>(f) + 1);
}

int CWiredIdentification::FirmwareLevelOf(const wxString& text)
{
    const int f = text.Find('F', true);
    // Unlike LeadingNumber, strtol skips leading blanks and takes a sign: "F-2" gives -2 here and
    // 0 from FirmwareNumber.
    const std::string digits(text.Mid(f == wxNOT_FOUND ? 0 : static_cast<size_t>(f) + 1).ToStdString());
    return static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
}

bool CWiredIdentification::OpenKnownUnit(CDevice& device, const std::function<bool(int model)>& known, bool close_first)
{
    if (close_first && device.m_usb.IsDeviceOpened())
        device.m_usb.CloseUsbDev();
    // An emulated unit has no USB: the transport would search the bus for it.
    device.m_model = device.GetDeviceIndex() < 0
                         ? -1
                         : device.m_usb.OpenUsbDev(CUsbModelTable::GetCurrent().GetVendorId(), device.GetDeviceIndex());
    // An empty known takes no model, so the unit is closed again as for an unknown one.
    if (known && known(device.m_model))
        return true;
    device.m_model = -1;
    device.SetDeviceName(_("None"));
    device.m_usb.CloseUsbDev();
    return false;
}

bool CWiredIdentification::RequestIdentity(CDevice& device, Reply& reply)
{
    // Bytes the transfer does not write stay zero, and a zero byte ends the serial text.
    reply.fill(0);
    if (!RequestBlock(device, REQUEST, reply.data(), REPLY_LENGTH))
        return false;
    device.m_serial_number = TextFromReply(reply.data(), reply.size());
    return true;
}

bool CWiredIdentification::RequestBlock(CDevice& device, uint8_t request, uint8_t* reply, uint16_t length)
{
    if (device.m_usb.UsbVendorCmdRead(request, REQUEST_VALUE, 0, length, reply))
        return true;
    // Stop runs before the close, while the transport is still open.
    device.Stop();
    CDeviceSleep::Milliseconds(2);
    device.m_usb.CloseUsbDev();
    CDeviceSleep::Milliseconds(2);
    device.m_model = -1;
    return false;
}

wxString CWiredIdentification::DateText(const uint8_t* block)
{
    if (!block)
        return wxString();
    // Reads up to byte 7 without a length to check, so the caller must pass a whole date block.
    return wxString::Format("%d-%d-%d", block[DATE_BLOCK_FIRMWARE + 1] + 2000, block[DATE_BLOCK_FIRMWARE + 2],
                            block[DATE_BLOCK_FIRMWARE + 3]);
}

bool CWiredIdentification::RequestDateIdentity(CDevice& device, uint8_t request)
{
    CDeviceSleep::Milliseconds(10);
    uint8_t block[DATE_BLOCK_LENGTH] = {};
    if (!RequestBlock(device, request, block, sizeof(block)))
        return false;
    device.m_firmware_level = block[DATE_BLOCK_FIRMWARE];
    device.m_serial_number = DateText(block);
    return true;
}
