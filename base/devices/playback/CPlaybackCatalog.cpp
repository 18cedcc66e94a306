#include "CPlaybackCatalog.h"

#include "CDeviceCatalog.h"
#include "CZvoFileDevice.h"

void CPlaybackCatalog::Register()
{
    CDeviceCatalog::Add<CZvoFileDevice>({CZvoFileDevice::MODEL}, "CZvoFileDevice", CDeviceCatalog::Warning::Off);
}
