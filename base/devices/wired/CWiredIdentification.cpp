#include "CWiredIdentification.h"

#include "CDevice.h"
#include "CDeviceSleep.h"
#include "CUsbModelTable.h"

#include <wx/intl.h>

#include <climits>

wxString CWiredIdentification::TextFromReply(const uint8_t* reply, size_t length)
{
    wxString text;
    if (!reply)
        return text;
    for (size_t k = 0; k < MAX_CHARACTERS; ++k) {
        const size_t at = FIRST_CHARACTER + 2 * k;
        if (at >= length || reply[at] == 0)
            break;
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
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

int CWiredIdentification::BoardNumber(const wxString& text)
{
    const int b = text.Find('B', true);
    const int n = text.Find('N', true);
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

bool CWiredIdentification::OpenKnownUnit(CDevice& device, const std::function<bool(int model)>& known)
{
    if (device.m_usb.IsDeviceOpened())
        device.m_usb.CloseUsbDev();
    // An emulated unit has no USB: the transport would search the bus for it.
    device.m_model = device.GetDeviceIndex() < 0
                         ? -1
                         : device.m_usb.OpenUsbDev(CUsbModelTable::GetCurrent().GetVendorId(), device.GetDeviceIndex());
    if (known && known(device.m_model))
        return true;
    device.m_model = -1;
    device.SetDeviceName(_("None"));
    device.m_usb.CloseUsbDev();
    return false;
}

bool CWiredIdentification::RequestIdentity(CDevice& device, Reply& reply)
{
    reply.fill(0);
    if (!device.m_usb.UsbVendorCmdRead(REQUEST, REQUEST_VALUE, 0, REPLY_LENGTH, reply.data())) {
        device.Stop();
        CDeviceSleep::Milliseconds(2);
        device.m_usb.CloseUsbDev();
        CDeviceSleep::Milliseconds(2);
        device.m_model = -1;
        return false;
    }
    device.m_serial_number = TextFromReply(reply.data(), reply.size());
    return true;
}
