#include "CModuleHostCatalog.h"

#include "CDeviceCatalog.h"
#include "CZvo640Device.h"
#include "CZvo641Device.h"
#include "CZvoGQ560Device.h"
#include "CZvoGQ570Device.h"

void CModuleHostCatalog::Register()
{
    using W = CDeviceCatalog::Warning;
    CDeviceCatalog::Add<CZvo640Device>({CZvo640Device::MODEL}, "CZvo640Device", W::On);
    CDeviceCatalog::Add<CZvo641Device>({28, 205}, "CZvo641Device", W::On);
    CDeviceCatalog::Add<CZvoGQ560Device>({CZvoGQ560Device::MODEL}, "CZvoGQ560Device", W::Off);
    CDeviceCatalog::Add<CZvoGQ570Device>({CZvoGQ570Device::MODEL}, "CZvoGQ570Device", W::Off);
}
