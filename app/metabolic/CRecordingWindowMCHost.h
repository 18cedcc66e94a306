// The metabolic-cart panel's outside world in the program: its document, the recording
// window it sits in and the main frame.
#pragma once

#include "COnlineMCPanelHost.h"

class COnlineMCPanel;

// The Record command is the panel's record button processing its own command event, which
// rises to the recording window's Record handler; the recording state is the data module's.
class CRecordingWindowMCHost : public COnlineMCPanelHost
{
public:
    explicit CRecordingWindowMCHost(COnlineMCPanel& panel) : m_panel(panel) {}

    bool IsRecordingEnabled(bool report) override;
    bool IsRecording() override;
    void ToggleRecording() override;
    void AddMark(const wxString& text, int channel, long position, MARK_TYPE type) override;
    void SaveDocument() override;
    int DeviceModel() override;
    bool IsGasAnalyser() override;
    bool WaitForWarmup() override;
    void SetSamplingPort(GAS_PORT port) override;
    void SetupChannelFunction(int mapped_index) override;
    void CalibrateGasChannels(int online_index) override;

private:
    COnlineMCPanel& m_panel;
};
