// What the metabolic-cart panel asks of the recording window around it.
#pragma once

#include "CDevice.h"
#include "MarkType.h"

#include <wx/string.h>

// The panel's runs start and stop the recording, mark it, save the document after a
// protocol and calibrate channels over the blocks they recorded; these are the window's,
// the unit's and the main frame's, reached through here so that a test can stand in for
// them. GUI thread only.
class COnlineMCPanelHost
{
public:
    virtual ~COnlineMCPanelHost() = default;

    // A real unit is there to record with; with report, the reason why not is shown.
    virtual bool IsRecordingEnabled(bool report) = 0;
    // An acquisition runs.
    virtual bool IsRecording() = 0;
    // The Record command of the recording window: starts when stopped, stops when running.
    virtual void ToggleRecording() = 0;
    // A mark in the running recording: channel -1 all, position -1 the current one.
    virtual void AddMark(const wxString& text, int channel, long position, MARK_TYPE type) = 0;
    // The main frame's Save command.
    virtual void SaveDocument() = 0;

    // The connected unit.
    virtual int DeviceModel() = 0;
    virtual bool IsGasAnalyser() = 0;
    // True when the gas analyser reports itself warm.
    virtual bool WaitForWarmup() = 0;
    virtual void SetSamplingPort(GAS_PORT port) = 0;

    // The set-up of the computed function of a channel over a copy of the acquisition
    // settings, stored back afterwards.
    virtual void SetupChannelFunction(int mapped_index) = 0;
    // The two-point O2/CO2 calibration of an online calculation over the shown span, and
    // the chart's Y-axis labels refreshed after it.
    virtual void CalibrateGasChannels(int online_index) = 0;
};
