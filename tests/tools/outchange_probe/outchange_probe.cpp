// Reads lines "<on1> <keep1> <on2> <keep2>" (decimal 32-bit sets of digital lines) from
// standard input; hands both changes to a data module that is not recording, one after
// the other, and prints the pending change it holds then as "<on> <keep>".
#include "DataModuleTestPeer.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class ProbeApp : public wxAppConsole
{
public:
    int OnRun() override { return 0; }
};

CSequenceMessage Change(unsigned long on, unsigned long keep)
{
    CSequenceMessage message;
    message.m_dout_on = on;
    message.m_dout_keep = keep;
    message.m_output_changed = true;
    return message;
}

} // namespace

int main()
{
    wxInitializer initializer;
    ProbeApp app;
    wxAppConsole::SetInstance(&app);
    {
        CDataModule module;
        unsigned long on1 = 0, keep1 = 0, on2 = 0, keep2 = 0;
        while (std::cin >> on1 >> keep1 >> on2 >> keep2) {
            CSequenceMessage& pending = CDataModuleTestPeer::m_sequence_message(module);
            pending.Reset();
            module.QueueOutputChange(Change(on1, keep1));
            module.QueueOutputChange(Change(on2, keep2));
            std::printf("%lu %lu\n", pending.m_dout_on.to_ulong(), pending.m_dout_keep.to_ulong());
        }
    }
    wxAppConsole::SetInstance(nullptr);
    return 0;
}
