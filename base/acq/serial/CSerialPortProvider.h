// Which serial-port service the serial connections use.
#pragma once

#include "CPosixSerialPortService.h"
#include "ISerialPortService.h"

#include <wx/string.h>

#include <memory>

// The service of every serial connection. On first use the choice is read once from the
// environment variable PLURIMOND_SERIAL_PORTS: unset or empty, the system's serial ports;
// otherwise the ports its comma list names, as the lister of listed ports makes them (the
// serial devices install CListedSerialPorts's at start-up; without one the list names no
// port). Tests set a service directly.
class CSerialPortProvider
{
public:
    CSerialPortProvider() = delete;

    static std::shared_ptr<ISerialPortService> Get();
    // Null puts back the choice by the environment at the next Get.
    static void Set(std::shared_ptr<ISerialPortService> service);
    // The service a value of the variable selects.
    static std::shared_ptr<ISerialPortService> MakeService(const wxString& value);

    // What lists the ports a non-empty value names.
    using ListedPorts = CPosixSerialPortService::Lister (*)(const wxString& value);
    static void SetListedPorts(ListedPorts listed);
};
