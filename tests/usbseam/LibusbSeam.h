// The test seam under the libusb host: the libusb functions it calls, over simulated units.
#pragma once

#include "SimUsbUnit.h"

#include <memory>
#include <string>
#include <vector>

// Programs linked with the seam get these definitions of the libusb functions instead of
// the library's. Each listed device forwards to a simulated unit; results can be forced
// per function to check how the host maps them.
namespace libusbseam {

struct Device
{
    std::shared_ptr<SimUsbUnit> unit;
    uint8_t bus = 1;
    std::vector<uint8_t> ports{1};
    int active_configuration = 0; // what libusb_get_configuration reports before any set
};

// A non-zero value is returned by that function instead of its normal result.
struct Faults
{
    int init = 0;
    int device_list = 0;
    int descriptor_after = -1; // descriptor reads fail (LIBUSB_ERROR_IO) after this many calls
    int open = 0;
    int config_descriptor = 0;
    int get_configuration = 0;
    int set_configuration = 0;
    int claim = 0;
    int release = 0;
};

// Empties the bus, the faults and the call log.
void Reset();
void AddDevice(const Device& device);
Faults& GetFaults();
// The functions called, in order ("libusb_open", ...), bulk transfers left out.
std::vector<std::string> GetCalls();
int CountCalls(const std::string& name);
// The auto-detach setting of the last claimed interface's handle (-1 when never set).
int GetAutoDetach();
// References to devices not yet given back, beyond those of an open list.
int GetDeviceReferences();
int GetOpenHandles();
int GetActiveConfiguration(int device);

} // namespace libusbseam
