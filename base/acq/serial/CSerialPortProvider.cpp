/*
 * Keeps one service for the program behind a function-local static choice that Get and Set both go
 * through. MakeService consults the lister at the moment it runs, so a lister installed after the
 * choice has been made does not change the service already chosen.
 */
#include "CSerialPortProvider.h"

#include "CEnvironmentChoice.h"
#include "CPosixSerialPortService.h"
#include "CSystemSerialPorts.h"

#include <utility>

namespace {

// Built on the first call, so code that runs during static initialisation still finds it ready.
CEnvironmentChoice<ISerialPortService>& TheChoice()
{
    static CEnvironmentChoice<ISerialPortService> choice(wxT("PLURIMOND_SERIAL_PORTS"),
                                                         &CSerialPortProvider::MakeService);
    return choice;
}

CSerialPortProvider::ListedPorts& TheListedPorts()
{
    static CSerialPortProvider::ListedPorts listed = nullptr;
    return listed;
}

} // namespace

std::shared_ptr<ISerialPortService> CSerialPortProvider::MakeService(const wxString& value)
{
    if (value.empty())
        return std::make_shared<CPosixSerialPortService>([] { return CSystemSerialPorts::List(); });
    if (!TheListedPorts())
        return std::make_shared<CPosixSerialPortService>([] { return std::vector<SerialPortEntry>(); });
    return std::make_shared<CPosixSerialPortService>(TheListedPorts()(value));
}

std::shared_ptr<ISerialPortService> CSerialPortProvider::Get()
{
    return TheChoice().Get();
}

void CSerialPortProvider::Set(std::shared_ptr<ISerialPortService> service)
{
    TheChoice().Set(std::move(service));
}

void CSerialPortProvider::SetListedPorts(ListedPorts listed)
{
    TheListedPorts() = listed;
}
