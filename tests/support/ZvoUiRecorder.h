// Records what the engine reports through CZvoUiHook and through a progress sink, for the
// lifetime of the object.
#pragma once

#include "CProgressSink.h"
#include "CZvoUiHook.h"

#include <wx/string.h>

#include <vector>

namespace zvotest {

// Hand the object itself to the engine where it takes a progress sink.
class UiRecorder : public CProgressSink
{
public:
    UiRecorder()
    {
        CZvoUiHook::Callbacks callbacks;
        callbacks.busy_cursor = [this](bool begin) {
            busy_depth += begin ? 1 : -1;
            ++busy_calls;
        };
        callbacks.wake_up_idle = [this] { ++wake_ups; };
        callbacks.safe_yield = [this] { ++yields; };
        CZvoUiHook::Install(callbacks);
    }
    ~UiRecorder() override { CZvoUiHook::Uninstall(); }
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    // The sink: a start is kept with its title and maximum, a message as a text of the
    // status bar's first field (and as the line shown now), a step as a gauge value.
    void Start(const wxString& title, int maximum) override
    {
        start_titles.push_back(title);
        start_maximums.push_back(maximum);
    }
    void Step(int done) override { gauge.push_back(done); }
    void Message(const wxString& text) override
    {
        texts.push_back(text);
        fields.push_back(0);
        label = text;
    }
    bool Cancelled() const override { return cancelled; }
    wxString CurrentMessage() const override { return label; }

    std::vector<wxString> start_titles;
    std::vector<int> start_maximums;
    bool cancelled = false;
    std::vector<wxString> texts;
    std::vector<int> fields;
    std::vector<int> gauge;
    int busy_depth = 0;
    int busy_calls = 0;
    int wake_ups = 0;
    // The line shown now: read by the engine, and set to each message.
    wxString label;
    int yields = 0;
};

} // namespace zvotest
