#include "CSerialPortProvider.h"

#include "CListedSerialPorts.h"
#include "CPosixSerialPortService.h"
#include "CSystemSerialPorts.h"

#include <wx/utils.h>

#include <mutex>

namespace {

struct Choice
{
    std::mutex lock;
    std::shared_ptr<ISerialPortService> service;
};

Choice& TheChoice()
{
    static Choice choice;
    return choice;
}

} // namespace

std::shared_ptr<ISerialPortService> CSerialPortProvider::MakeService(const wxString& value)
{
    if (value.empty())
        return std::make_shared<CPosixSerialPortService>([] { return CSystemSerialPorts::List(); });
    auto listed = std::make_shared<CListedSerialPorts>(value);
    return std::make_shared<CPosixSerialPortService>([listed] { return listed->List(); });
}

std::shared_ptr<ISerialPortService> CSerialPortProvider::Get()
{
    {
        std::lock_guard<std::mutex> guard(TheChoice().lock);
        if (TheChoice().service)
            return TheChoice().service;
    }
    wxString value;
    wxGetEnv("PLURIMOND_SERIAL_PORTS", &value);
    std::shared_ptr<ISerialPortService> service = MakeService(value);
    std::lock_guard<std::mutex> guard(TheChoice().lock);
    if (!TheChoice().service)
        TheChoice().service = service;
    return TheChoice().service;
}

void CSerialPortProvider::Set(std::shared_ptr<ISerialPortService> service)
{
    std::lock_guard<std::mutex> guard(TheChoice().lock);
    TheChoice().service = std::move(service);
}
