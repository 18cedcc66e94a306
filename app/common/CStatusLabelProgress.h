// The engine's progress shown in a dialog's status label.
#pragma once

#include "CProgressSink.h"

class wxStaticText;

// A long pass of the engine tells what it is doing, one line at a time: each line becomes the
// label's text, and the label's text is the line a pass keeps at the head of its own lines.
// A start shows its title; steps have nowhere to go. The label offers no way to stop the
// work: never cancelled. Without a label the sink is silent. GUI thread only; the label must
// outlive the object's use.
class CStatusLabelProgress : public CProgressSink
{
public:
    explicit CStatusLabelProgress(wxStaticText* label) : m_label(label) {}

    void Start(const wxString& title, int maximum) override;
    void Step(int) override {}
    void Message(const wxString& text) override;
    bool Cancelled() const override { return false; }
    wxString CurrentMessage() const override;
    bool IsSilent() const override { return m_label == nullptr; }

private:
    wxStaticText* m_label;
};
