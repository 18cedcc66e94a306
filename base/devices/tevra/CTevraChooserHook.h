// The engine's way to let the user pick the emulated modules of an emulated host.
#pragma once

#include <functional>
#include <vector>

// CTevraHelper::CreateDummyDevice asks here which module sits in each port of an emulated
// host. The application installs its chooser dialog; tests install answers of their own.
// With nothing installed the chooser counts as closed, and the host's default modules are
// made.
//
// Install on the GUI thread; the chooser is asked from the GUI thread only.
class CTevraChooserHook
{
public:
    // Shows the chooser for `ports` ports; true when the user confirmed, with one type letter
    // per port in `letters`; false when the chooser was closed without confirming.
    using Choose = std::function<bool(int ports, std::vector<int>& letters)>;

    CTevraChooserHook() = delete;

    static void Install(const Choose& choose);
    static void Uninstall() { Install(Choose()); }

    // false (letters emptied) when the chooser was closed or none is installed.
    static bool ChooseModules(int ports, std::vector<int>& letters);

private:
    static Choose& Current();
};
