// The port list of the serial set-up dialogs: the serial ports found now, by name.
#pragma once

#include <vector>

class wxChoice;

// Entry k of such a list names port ports[k] of the numbers Fill returned; the caller keeps
// the numbers while the dialog is shown.
class CSerialPortList
{
public:
    CSerialPortList() = delete;

    // The list emptied and given the names of the ports found now, the entry of `port`
    // selected (none when that port was not found). The numbers of the ports listed.
    static std::vector<int> Fill(wxChoice* list, int port);
    // The port of the selected entry: no port (-1) when none was found, `port` unchanged
    // while no entry is selected.
    static int Selected(const wxChoice* list, const std::vector<int>& ports, int port);
};
