// The external devices of an acquisition module (the ANT+ sensors, the pulse oximeter, the
// serial parsers and the serial monitor), built and set up by their drivers: installed with
// the acquisition module at start-up.
#include "CAcquisitionModule.h"

#include "CzvoAntPlusBikePowerDevice.h"
#include "CzvoAntPlusHRDevice.h"
#include "CzvoAntPlusMuscleOxygenDevice.h"
#include "CzvoCMS50DPlusPulseOxDevice.h"
#include "CzvoSerialMonitorDevice.h"
#include "CzvoSerialParserDevice.h"

namespace {

template <class Device> CExternalDevice<Device> Make()
{
    return CExternalDevice<Device>(new Device(), {[](Device* device) { delete device; }});
}

void Build(CAcquisitionModule& module)
{
    module.m_ant_hr_device = Make<CzvoAntPlusHRDevice>();
    module.m_ant_bike_power_device = Make<CzvoAntPlusBikePowerDevice>();
    module.m_ant_muscle_oxygen_device = Make<CzvoAntPlusMuscleOxygenDevice>();
    module.m_pulse_ox_device = Make<CzvoCMS50DPlusPulseOxDevice>();
    for (CExternalDevice<CzvoSerialParserDevice>& parser : module.m_serial_parser_devices)
        parser = Make<CzvoSerialParserDevice>();
    module.m_serial_monitor_device = Make<CzvoSerialMonitorDevice>();
    module.m_external_in_order = {module.m_ant_hr_device.get(),
                                  module.m_ant_bike_power_device.get(),
                                  module.m_ant_muscle_oxygen_device.get(),
                                  module.m_pulse_ox_device.get(),
                                  module.m_serial_parser_devices[0].get(),
                                  module.m_serial_parser_devices[1].get(),
                                  module.m_serial_parser_devices[2].get(),
                                  module.m_serial_parser_devices[3].get()};
    module.m_serial_monitor = module.m_serial_monitor_device.get();
}

int Setup(CAcquisitionModule& module, EXT_DEV_INDEX index, bool& enabled)
{
    switch (index) {
    case EXT_DEV_ANT_HEART_RATE:
        return module.m_ant_hr_device->SetupExtDevice(enabled);
    case EXT_DEV_ANT_BIKE_POWER:
        return module.m_ant_bike_power_device->SetupExtDevice(enabled);
    case EXT_DEV_ANT_MUSCLE_OXYGEN:
        return module.m_ant_muscle_oxygen_device->SetupExtDevice(enabled);
    case EXT_DEV_PULSE_OXIMETER:
        return module.m_pulse_ox_device->SetupExtDevice(enabled);
    case EXT_DEV_SERIAL_PARSER_1:
    case EXT_DEV_SERIAL_PARSER_2:
    case EXT_DEV_SERIAL_PARSER_3:
    case EXT_DEV_SERIAL_PARSER_4:
        return module.m_serial_parser_devices[index - EXT_DEV_SERIAL_PARSER_1]->SetupExtDevice(enabled);
    case EXT_DEV_SERIAL_MONITOR:
        return module.m_serial_monitor_device->SetupExtDevice(enabled);
    default:
        return 0;
    }
}

const bool external_devices_installed =
    (CAcquisitionModule::InstallExternalDeviceDrivers({&Build, &Setup}), true);

} // namespace
