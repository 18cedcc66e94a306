#include "CSerialPortList.h"

#include "CSerial.h"
#include "CSerialData.h"

#include <wx/choice.h>

std::vector<int> CSerialPortList::Fill(wxChoice* list, int port)
{
    std::vector<int> ports;
    CSerial lister;
    lister.DetectComPorts(ports);
    list->Clear();
    for (size_t entry = 0; entry < ports.size(); ++entry) {
        list->Append(lister.GetComPortName(ports[entry]));
        if (ports[entry] == port)
            list->SetSelection(static_cast<int>(entry));
    }
    return ports;
}

int CSerialPortList::Selected(const wxChoice* list, const std::vector<int>& ports, int port)
{
    if (ports.empty())
        return CSerialData::NO_PORT;
    const int selected = list->GetSelection();
    if (selected != wxNOT_FOUND && static_cast<size_t>(selected) < ports.size())
        return ports[static_cast<size_t>(selected)];
    return port;
}
