// The main recording window in the centre pane of the main frame.
#pragma once

#include <wx/panel.h>

class CPlxDocument;
class wxButton;

// The window's recording controls, chart area, marks and value bars come with their own
// Parts. Until then it holds the "Mark" button, which the frame makes its default item,
// and the members the frame calls: the refresh calls change nothing, and the panel
// queries answer that no panel is shown.
class CProMainWindow : public wxPanel
{
public:
    CProMainWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    void Reset() {}
    void OnFileChanged(bool) {}
    void OnAcqSettingsChanged() {}
    void OnViewChanged() {}
    void ActivateWindow() {}
    void OnRecordingStarted(bool) {}
    void OnRecordingStopped(bool, bool) {}
    void SetPreviewSaveDataMode(bool) {}
    void UpdateGraph(bool) {}
    void ShowMediaCursor(bool) {}
    void SetToolbarVisibility() {}

    bool IsPVLoopPanelVisible() const { return false; }
    // One bit per blood-pressure bar shown.
    unsigned long IsBPPanelVisible() const { return 0; }
    bool IsMetabolicPanelVisible() const { return false; }
    bool IsMetabolicMCPanelVisible() const { return false; }
    bool IsOSBPanelVisible() const { return false; }
    bool IsStimPanelVisible() const { return false; }
    bool IsChannelBarShown() const { return false; }

    wxButton* m_add_mark_button = nullptr;

private:
    CPlxDocument* m_document = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CProMainWindow);
    CProMainWindow() = default;
};
