#include "CUsbHostProvider.h"

#include "LibusbHost.h"
#include "SimUsbHost.h"

#include <wx/utils.h>

#include <mutex>

namespace {

// The most simulated units a choice may ask for.
constexpr long MAX_SIMULATED_UNITS = 64;

struct Choice
{
    std::mutex lock;
    std::shared_ptr<IUsbHost> host;
    CUsbHostProvider::SimulatedBusBuilder builder;
};

Choice& TheChoice()
{
    static Choice choice;
    return choice;
}

} // namespace

int CUsbHostProvider::ParseChoice(const wxString& value)
{
    if (value == "sim")
        return 1;
    if (!value.StartsWith("sim:"))
        return -1;
    long units = 0;
    const wxString digits = value.Mid(4);
    if (digits.empty() || !digits.IsNumber() || !digits.ToCLong(&units) || units < 0 || units > MAX_SIMULATED_UNITS)
        return -1;
    return static_cast<int>(units);
}

std::shared_ptr<IUsbHost> CUsbHostProvider::MakeHost(const wxString& value)
{
    const int units = ParseChoice(value);
    if (units < 0)
        return std::make_shared<LibusbHost>();
    auto bus = std::make_shared<SimUsbHost>(units);
    SimulatedBusBuilder builder;
    {
        std::lock_guard<std::mutex> guard(TheChoice().lock);
        builder = TheChoice().builder;
    }
    if (builder)
        builder(*bus, units);
    return bus;
}

std::shared_ptr<IUsbHost> CUsbHostProvider::Get()
{
    {
        std::lock_guard<std::mutex> guard(TheChoice().lock);
        if (TheChoice().host)
            return TheChoice().host;
    }
    wxString value;
    wxGetEnv("PLURIMOND_USB_HOST", &value);
    std::shared_ptr<IUsbHost> host = MakeHost(value);
    std::lock_guard<std::mutex> guard(TheChoice().lock);
    if (!TheChoice().host)
        TheChoice().host = host;
    return TheChoice().host;
}

void CUsbHostProvider::Set(std::shared_ptr<IUsbHost> host)
{
    std::lock_guard<std::mutex> guard(TheChoice().lock);
    TheChoice().host = std::move(host);
}

void CUsbHostProvider::SetSimulatedBusBuilder(SimulatedBusBuilder builder)
{
    std::lock_guard<std::mutex> guard(TheChoice().lock);
    TheChoice().builder = std::move(builder);
}
