// The hosts of wireless modules and their gas sensors as the program drives them, for the
// harnesses of their replies and for the writer of their seeds. A host: the unit at bus position 0 made by the factory (opened,
// identified, its modules discovered and configured: the gas module's pump and warm-up
// wait, the Drevo transmitters' version and battery), a recording of every channel prepared
// and its modules set up, the warm-up wait, the gas calibration, the pump and the sampling
// port set, and the stop. A gas sensor alone: the warm-up wait, the whole calibration (with
// its own warm-up wait) and one poll.
#pragma once

#include "CAcquisitionSettings.h"
#include "CDevice.h"
#include "CDeviceFactory.h"
#include "CGasCalibration.h"
#include "CGasCommandSender.h"
#include "CModuleHostDevice.h"
#include "CTevraDev.h"
#include "CZvoMessageHook.h"
#include "CZvoUiHook.h"

#include <wx/defs.h>

#include <cstdint>
#include <iterator>
#include <memory>

namespace zvofuzz {

// The models of the hosts: the base units 22, 28 and 205, the gas analysers 32 and 33.
constexpr int MODULE_HOST_MODELS[] = {22, 28, 205, 32, 33};
constexpr size_t MODULE_HOST_MODEL_COUNT = std::size(MODULE_HOST_MODELS);

// What the user answers: bit 0 declines the calibration, bit 1 cancels at the calibration
// gas, bit 2 presses Cancel in every progress window.
enum ModuleHostChoice : uint8_t
{
    DECLINE_CALIBRATION = 1,
    CANCEL_AT_GAS = 2,
    CANCEL_PROGRESS = 4,
};

inline void PrepareEveryChannel(CDevice& device)
{
    device.SetFirstDevice(true);
    device.SetLastDevice(true);
    CAcquisitionSettings settings;
    device.GetDeviceAcquisitionSettings(settings);
    for (size_t k = 0; k < device.m_analog_channels.size() && k < settings.m_ain_used.size(); ++k)
        settings.m_ain_used.set(k);
    settings.m_speed = 100;
    device.DeviceSetup(settings, 64, 1);
    device.PreStartSetup(nullptr);
}

// The user's answers for the lifetime of the object: the questions of the calibration and
// the Cancel of its progress windows.
class UserAnswers
{
public:
    explicit UserAnswers(uint8_t choices)
    {
        CZvoMessageHook::Install([choices](const wxString&, const wxString&, long style) {
            if (style & wxYES_NO)
                return (choices & DECLINE_CALIBRATION) ? wxNO : wxYES;
            if (style & wxCANCEL)
                return (choices & CANCEL_AT_GAS) ? wxCANCEL : wxOK;
            return wxOK;
        });
        CZvoUiHook::Callbacks ui;
        ui.progress_cancelled = [choices] { return (choices & CANCEL_PROGRESS) != 0; };
        CZvoUiHook::Install(ui);
    }
    ~UserAnswers()
    {
        CZvoUiHook::Uninstall();
        CZvoMessageHook::Uninstall();
    }
    UserAnswers(const UserAnswers&) = delete;
    UserAnswers& operator=(const UserAnswers&) = delete;
};

inline void DriveModuleHost(int model, uint8_t choices)
{
    const UserAnswers answers(choices);
    const std::unique_ptr<CDevice> device = CDeviceFactory::CreateDevice(model, 0);
    auto* host = dynamic_cast<CModuleHostDevice*>(device.get());
    if (!host || !host->IsOwnModel(host->m_model))
        return;
    PrepareEveryChannel(*host);
    host->WaitForWarmup();
    host->CalibrateGasAnalyzer(16.0f, 4.0f);
    host->SetSamplingPort(GAS_PORT_ROOM_AIR);
    host->SetPumpSpeed(900, true);
    host->GetPumpSpeed();
    host->Stop();
}

inline void DriveGasCalibration(CGasCommandSender& sender, bool has_co2, uint8_t choices)
{
    const UserAnswers answers(choices);
    int pressure = 0;
    CGasCalibration calibration(sender, has_co2, pressure);
    calibration.WaitForWarmup();
    calibration.Calibrate(16.0f, 4.0f, [&calibration] { return calibration.WaitForWarmup(); });
    float co2 = 0;
    float o2 = 0;
    bool co2_busy = false;
    bool o2_busy = false;
    calibration.PollSensors(co2, o2, co2_busy, o2_busy);
}

} // namespace zvofuzz
