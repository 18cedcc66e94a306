/*
 * Works out a unit's role in a chain and sets and reads its sync lines. Status sends the same word
 * with both requests and ignores their return values, so the first reply byte alone decides its
 * result.
 */
#include "CWiredSync.h"

#include "CDevice.h"

namespace {

constexpr uint16_t SYNC_REPLY_BYTES = 8;

} // namespace

uint16_t CWiredSync::RoleCode(const CDevice& device)
{
    if (!device.m_sync_enabled)
        return 0;
    if (device.m_first_device)
        return device.m_chain_position == 1 ? 1 : 0;
    if (device.m_chain_position == 3)
        return 2;
    if (device.m_chain_position == 2)
        return 3;
    return 0;
}

bool CWiredSync::Status(CDevice& device, uint8_t setup_request, uint8_t status_request, bool drive, bool enable,
                        bool query_only, bool setup_out)
{
    device.CheckDevice();
    if (!device.m_usb.IsDeviceOpened())
        return false;
    uint16_t word = 0;
    uint8_t reply[SYNC_REPLY_BYTES] = {};
    if (!query_only) {
        // Drive and enable together give 3, enable alone 2.
        word = static_cast<uint16_t>((drive ? 1 : 0) + (enable ? 2 : 0));
        if (setup_out)
            device.m_usb.UsbVendorCmdWrite(setup_request, word, 0, SYNC_REPLY_BYTES, reply);
        else
            device.m_usb.UsbVendorCmdRead(setup_request, word, 0, SYNC_REPLY_BYTES, reply);
    }
    // The set-up may have filled this byte. Clearing it keeps that answer from passing for the
    // line's state when the status read brings nothing.
    reply[0] = 0;
    device.m_usb.UsbVendorCmdRead(status_request, word, 0, SYNC_REPLY_BYTES, reply);
    return reply[0] != 0;
}
