#include "CProgressWindowHook.h"

#include <wx/progdlg.h>

#include <algorithm>
#include <memory>

namespace {

struct OpenWindow
{
    std::unique_ptr<wxProgressDialog> dialog;
    int maximum = 0;
};

OpenWindow& Current()
{
    static OpenWindow window;
    return window;
}

void Close()
{
    Current().dialog.reset();
    Current().maximum = 0;
}

} // namespace

void CProgressWindowHook::Fill(CZvoUiHook::Callbacks& hooks)
{
    hooks.progress_open = [](const wxString& title, const wxString& message, int maximum) {
        Close();
        Current().maximum = std::max(maximum, 1);
        Current().dialog = std::make_unique<wxProgressDialog>(title, message, Current().maximum, nullptr,
                                                              wxPD_CAN_ABORT | wxPD_APP_MODAL);
    };
    // The toolkit's window waits for the user once it reaches its maximum; the engine closes
    // its windows itself, so positions stop one short of it.
    hooks.progress_update = [](int position, const wxString& message) {
        if (Current().dialog)
            Current().dialog->Update(std::clamp(position, 0, Current().maximum - 1), message);
    };
    hooks.progress_cancelled = [] { return Current().dialog && Current().dialog->WasCancelled(); };
    hooks.progress_close = [] { Close(); };
}

wxProgressDialog* CProgressWindowHook::GetWindow()
{
    return Current().dialog.get();
}
