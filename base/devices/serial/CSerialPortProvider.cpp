/*
 * Builds the serial port service the program uses: over the system's own ports when the configured
 * value is empty, otherwise over the ports which that value lists. Get and Set share one
 * function-local choice object, created on first use.
 */
#include "CSerialPortProvider.h"

#include "CEnvironmentChoice.h"
#include "CListedSerialPorts.h"
#include "CPosixSerialPortService.h"
#include "CSystemSerialPorts.h"

#include <utility>

namespace {

CEnvironmentChoice<ISerialPortService>& TheChoice()
{
    static CEnvironmentChoice<ISerialPortService> choice(wxT("PLURIMOND_SERIAL_PORTS"),
                                                         &CSerialPortProvider::MakeService);
    return choice;
}

} // namespace

std::shared_ptr<ISerialPortService> CSerialPortProvider::MakeService(const wxString& value)
{
    if (value.empty())
        return std::make_shared<CPosixSerialPortService>([] { return CSystemSerialPorts::List(); });
    // The lambda holds a share of the list, so the list lives as long as the service can ask for
    // it.
    auto listed = std::make_shared<CListedSerialPorts>(value);
    return std::make_shared<CPosixSerialPortService>([listed] { return listed->List(); });
}

std::shared_ptr<ISerialPortService> CSerialPortProvider::Get()
{
    return TheChoice().Get();
}

void CSerialPortProvider::Set(std::shared_ptr<ISerialPortService> service)
{
    TheChoice().Set(std::move(service));
}
