// zvo560_probe <buffer folder> <seconds>: finds the units of the host selection
// (PLURIMOND_USB_HOST), records the first one's analog input, stimulator output and digital
// input at 1000 samples per second into the folder for the given time, and prints what it
// recorded: "unit <name> <serial>", then "frames <n>".
#include "CAcquisitionModule.h"
#include "ZvoRecordingRun.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk() || argc != 3)
        return 2;
    const wxString folder = wxString::FromUTF8(argv[1]);
    const double seconds = std::atof(argv[2]);

    CAcquisitionModule module;
    if (module.FindDevices(false, std::bitset<32>(), true) != 0 || !module.m_master_device) {
        std::printf("no unit\n");
        return 1;
    }
    std::printf("unit %s %s\n", static_cast<const char*>(module.GetDeviceName().utf8_str()),
                static_cast<const char*>(module.m_master_device->GetDeviceSerialNumber().utf8_str()));
    zvotest::RecordingRun run(module, folder);
    zvotest::RecordingRun::Options options;
    options.output = true;
    options.digital = true;
    int code = run.Prepare(options);
    if (code == 0)
        code = run.Start();
    if (code != 0) {
        std::printf("code %d\n", code);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    run.Stop();
    std::printf("frames %lld\n", static_cast<long long>(run.FramesSaved()));
    return 0;
}
