// Label hooks like the application's, for the analysis dialog tests.
#pragma once

#include "CZvoUiHook.h"

#include <wx/stattext.h>

namespace zvotest {

// Label hooks like the application's for the lifetime of the object, so that the passes
// write their progress into the dialog's labels; afterwards no one is asked.
class LabelHooks
{
public:
    LabelHooks()
    {
        CZvoUiHook::Callbacks hooks;
        hooks.label_text = [](wxStaticText* label) { return label->GetLabel(); };
        hooks.set_label_text = [](wxStaticText* label, const wxString& text) { label->SetLabel(text); };
        CZvoUiHook::Install(hooks);
    }
    ~LabelHooks() { CZvoUiHook::Uninstall(); }
    LabelHooks(const LabelHooks&) = delete;
    LabelHooks& operator=(const LabelHooks&) = delete;
};

} // namespace zvotest
