/*
 * Turns a setting string into the USB host that transports share, either a simulated bus or
 * libusb. Get returns the stored host, or reads the environment variable and has MakeHost build
 * one; MakeHost relies on ParseUnits to split the value into models and counts, then lets the
 * registered builder fill the bus. Host and builder sit behind one mutex, which is never held
 * while a host is built. Since the first host is kept, a builder has to be registered before the
 * first Get to have an effect on it.
 */
#include "CUsbHostProvider.h"

#include "LibusbHost.h"
#include "SimUsbHost.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <mutex>

namespace {

// Digits of a model number or a count in a list item at most.
constexpr size_t MAX_ITEM_DIGITS = 6;
const wxString SIM_CHOICE = wxT("sim");
const wxString SIM_PREFIX = wxT("sim:");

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

// A decimal number of plain digits, no sign, no blanks.
bool ParseDigits(const wxString& text, long& value)
{
    // The length limit keeps the result at 999999 or less, so the later casts to int lose nothing.
    if (text.empty() || text.length() > MAX_ITEM_DIGITS)
        return false;
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return text.ToCLong(&value);
}

// "m<model>" or "m<model>x<count>" with a count of 1 or more.
bool ParseItem(const wxString& item, CUsbHostProvider::SimulatedUnits& units)
{
    if (!item.StartsWith("m"))
        return false;
    // For "m7x2" the rest is "7x2" and x is 1, giving model 7 and count 2. "m16" has no x and
    // keeps count 1, while "m7x" fails because its count is empty.
    const wxString rest = item.Mid(1);
    const int x = rest.Find('x');
    long model = 0;
    long count = 1;
    if (x == wxNOT_FOUND) {
        if (!ParseDigits(rest, model))
            return false;
    } else if (!ParseDigits(rest.Left(static_cast<size_t>(x)), model) ||
               !ParseDigits(rest.Mid(static_cast<size_t>(x) + 1), count) || count < 1) {
        return false;
    }
    units.model = static_cast<int>(model);
    units.count = static_cast<int>(count);
    return true;
}

} // namespace

bool CUsbHostProvider::ParseUnits(const wxString& value, std::vector<SimulatedUnits>& units, wxString& bad_item)
{
    units.clear();
    bad_item.clear();
    if (value == SIM_CHOICE) {
        units.push_back({DEFAULT_SIMULATED_MODEL, 1});
        return true;
    }
    if (!value.StartsWith(SIM_PREFIX))
        return false;
    const wxString rest = value.Mid(SIM_PREFIX.length());
    long count = 0;
    // "sim:3" asks for three default units; "sim:0" succeeds with an empty list, which selects a
    // simulated bus without units.
    if (ParseDigits(rest, count)) {
        if (count > MAX_SIMULATED_UNITS) {
            bad_item = value;
            return false;
        }
        if (count > 0)
            units.push_back({DEFAULT_SIMULATED_MODEL, static_cast<int>(count)});
        return true;
    }
    // An empty list, or an empty item between commas, is malformed too.
    if (rest.empty()) {
        bad_item = value;
        return false;
    }
    const wxArrayString items = wxStringTokenize(rest, wxT(","), wxTOKEN_RET_EMPTY_ALL);
    int total = 0;
    for (const wxString& item : items) {
        SimulatedUnits entry;
        if (!ParseItem(item, entry)) {
            units.clear();
            bad_item = item;
            return false;
        }
        total += entry.count;
        // Checked after each item, so the sum cannot overflow. "sim:m7x40,m16x30" reaches 40, then
        // 70, and is refused whole, with the entries already collected removed.
        if (total > MAX_SIMULATED_UNITS) {
            units.clear();
            bad_item = value;
            return false;
        }
        units.push_back(entry);
    }
    return true;
}

int CUsbHostProvider::ParseChoice(const wxString& value)
{
    std::vector<SimulatedUnits> units;
    wxString bad_item;
    if (!ParseUnits(value, units, bad_item))
        return -1;
    int total = 0;
    for (const SimulatedUnits& entry : units)
        total += entry.count;
    return total;
}

std::shared_ptr<IUsbHost> CUsbHostProvider::MakeHost(const wxString& value)
{
    std::vector<SimulatedUnits> units;
    wxString bad_item;
    if (!ParseUnits(value, units, bad_item)) {
        // Only a value that begins like a list earns a warning; anything else selects libusb
        // silently.
        if (value.StartsWith(SIM_PREFIX))
            wxLogWarning(_("PLURIMOND_USB_HOST: \"%s\" names no simulated units; the USB bus is used."),
                         bad_item.empty() ? value : bad_item);
        return std::make_shared<LibusbHost>();
    }
    int total = 0;
    for (const SimulatedUnits& entry : units)
        total += entry.count;
    auto bus = std::make_shared<SimUsbHost>(total);
    SimulatedBusBuilder builder;
    {
        // The builder is copied here and called after the lock is released, so it may itself call
        // functions of this class that take the same non-recursive mutex.
        std::lock_guard<std::mutex> guard(TheChoice().lock);
        builder = TheChoice().builder;
    }
    int missing = -1;
    if (builder && !builder(*bus, units, missing)) {
        wxLogWarning(_("PLURIMOND_USB_HOST: model %d has no simulated unit; the USB bus is used."), missing);
        return std::make_shared<LibusbHost>();
    }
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
    // The lock was dropped because MakeHost takes it too. Two threads may therefore both build a
    // host on first use; the first one stored wins and both callers get it.
    std::lock_guard<std::mutex> guard(TheChoice().lock);
    if (!TheChoice().host)
        TheChoice().host = host;
    return TheChoice().host;
}

void CUsbHostProvider::Set(std::shared_ptr<IUsbHost> host)
{
    std::lock_guard<std::mutex> guard(TheChoice().lock);
    // Setting null makes the next Get read the environment again.
    TheChoice().host = std::move(host);
}

CUsbHostProvider::SimulatedBusBuilder CUsbHostProvider::SetSimulatedBusBuilder(SimulatedBusBuilder builder)
{
    std::lock_guard<std::mutex> guard(TheChoice().lock);
    // After the swap the parameter holds the previous builder, which a caller can put back later.
    std::swap(TheChoice().builder, builder);
    return builder;
}
