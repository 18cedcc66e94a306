// Records what the engine reports through CZvoUiHook, for the lifetime of the object.
#pragma once

#include "CZvoUiHook.h"

#include <wx/string.h>

#include <vector>

namespace zvotest {

class UiRecorder
{
public:
    UiRecorder()
    {
        CZvoUiHook::Callbacks callbacks;
        callbacks.status_text = [this](wxStatusBar*, const wxString& text, int field) {
            texts.push_back(text);
            fields.push_back(field);
        };
        callbacks.gauge_value = [this](wxGauge*, int value) { gauge.push_back(value); };
        callbacks.busy_cursor = [this](bool begin) {
            busy_depth += begin ? 1 : -1;
            ++busy_calls;
        };
        callbacks.wake_up_idle = [this] { ++wake_ups; };
        callbacks.label_text = [this](wxStaticText*) { return label; };
        callbacks.set_label_text = [this](wxStaticText*, const wxString& text) {
            label = text;
            label_texts.push_back(text);
        };
        callbacks.safe_yield = [this] { ++yields; };
        CZvoUiHook::Install(callbacks);
    }
    ~UiRecorder() { CZvoUiHook::Uninstall(); }
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    // Stand-ins for the application's windows: the engine only passes them on.
    static wxStatusBar* StatusBar() { return reinterpret_cast<wxStatusBar*>(&s_dummy); }
    static wxGauge* Gauge() { return reinterpret_cast<wxGauge*>(&s_dummy); }
    static wxStaticText* Label() { return reinterpret_cast<wxStaticText*>(&s_dummy); }

    std::vector<wxString> texts;
    std::vector<int> fields;
    std::vector<int> gauge;
    int busy_depth = 0;
    int busy_calls = 0;
    int wake_ups = 0;
    // The stand-in label's text: read by the engine, and set to each text it shows.
    wxString label;
    std::vector<wxString> label_texts;
    int yields = 0;

private:
    static inline int s_dummy = 0;
};

} // namespace zvotest
