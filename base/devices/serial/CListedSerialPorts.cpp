#include "CListedSerialPorts.h"

#include "CSimSerialInstruments.h"
#include "CSimSerialLine.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>

namespace {

const wxString SIM_PREFIX = wxT("sim:");

} // namespace

CListedSerialPorts::CListedSerialPorts(const wxString& value)
{
    const wxArrayString items = wxStringTokenize(value, wxT(","), wxTOKEN_STRTOK);
    for (wxString text : items) {
        text.Trim(true).Trim(false);
        if (text.empty())
            continue;
        Item item;
        item.text = std::string(text.utf8_str());
        if (text.StartsWith(SIM_PREFIX)) {
            item.instrument = text.Mid(SIM_PREFIX.length());
            if (item.instrument.empty() || !CSimSerialInstruments::IsRegistered(item.instrument)) {
                wxLogWarning(_("PLURIMOND_SERIAL_PORTS: \"%s\" names no simulated instrument; it is left out."), text);
                continue;
            }
        } else if (!IsCharacterDevice(item.text)) {
            wxLogWarning(_("PLURIMOND_SERIAL_PORTS: \"%s\" is no serial device; it is left out."), text);
            continue;
        }
        m_items.push_back(std::move(item));
    }
}

CListedSerialPorts::~CListedSerialPorts() = default;

bool CListedSerialPorts::IsCharacterDevice(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

std::vector<SerialPortEntry> CListedSerialPorts::List()
{
    std::vector<SerialPortEntry> ports;
    std::lock_guard<std::mutex> guard(m_lock);
    for (Item& item : m_items) {
        if (item.instrument.empty()) {
            if (IsCharacterDevice(item.text))
                ports.push_back({item.text, item.text});
            continue;
        }
        if (!item.line) {
            auto line = std::make_unique<CSimSerialLine>(CSimSerialInstruments::Make(item.instrument));
            if (!line->IsOk())
                continue;
            item.line = std::move(line);
        }
        ports.push_back({item.text, item.line->GetSlavePath()});
    }
    return ports;
}
