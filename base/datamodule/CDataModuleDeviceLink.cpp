// The rebuild after a change of the acquisition settings and the devices' channels.
#include "CDataModule.h"

int CDataModule::RebuildForAcquisitionSettings(bool notify)
{
    OnAcquisitionSettingsChanged(notify);
    return 0;
}

int CDataModule::RefreshDeviceAcquisitionSettings(bool notify)
{
    return UpdateDeviceAcquisitionSettings(notify);
}
