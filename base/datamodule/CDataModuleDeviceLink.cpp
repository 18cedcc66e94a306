// The rebuild after a change of the acquisition settings and the devices' channels, as far
// as the data module can make them without its device operations.
#include "CDataModule.h"

int CDataModule::RebuildForAcquisitionSettings(bool /*notify*/)
{
    return BASE_CLASS_FUNCTION;
}

int CDataModule::RefreshDeviceAcquisitionSettings(bool /*notify*/)
{
    return BASE_CLASS_FUNCTION;
}
