#include "CWiredCatalog.h"

#include "CDLKDevice.h"
#include "CDeviceCatalog.h"
#include "CPO2Device.h"
#include "CPavonStimDevice.h"
#include "CZvo376Device.h"
#include "CZvo472Device.h"
#include "CZvo560Device.h"
#include "CZvo560ZDevice.h"
#include "CZvo570ZDevice.h"
#include "CZvo648Device.h"
#include "CZvo704Device.h"
#include "CZvo8xxDevice.h"
#include "CZvoKFL560Device.h"
#include "CZvoKondelDevice.h"
#include "CzvoEEGDevice.h"
#include "CzvoK7VDevice.h"
#include "CzvoNesbraDevice.h"
#include "CzvoTamrelDevice.h"

void CWiredCatalog::Register()
{
    using W = CDeviceCatalog::Warning;
    CDeviceCatalog::Add<CZvo472Device>({3, 5}, "CZvo472Device", W::Off);
    CDeviceCatalog::Add<CZvo376Device>({4, 200}, "CZvo376Device", W::Off);
    CDeviceCatalog::Add<CPO2Device>({CPO2Device::MODEL}, "CPO2Device", W::Off);
    CDeviceCatalog::Add<CZvo704Device>({7, 8, 9, 202, 203, 204, 206}, "CZvo704Device", W::On);
    CDeviceCatalog::Add<CDLKDevice>({10, 11, 201}, "CDLKDevice", W::Off);
    CDeviceCatalog::Add<CZvo8xxDevice>({12, 13, 14, 15}, "CZvo8xxDevice", W::Off);
    CDeviceCatalog::Add<CZvo8xxDevice>({48, 49}, "CZvo8xxDevice", W::Unchanged);
    CDeviceCatalog::Add<CZvo648Device>({CZvo648Device::MODEL}, "CZvo648Device", W::On);
    CDeviceCatalog::Add<CZvo560Device>({CZvo560Device::MODEL}, "CZvo560Device", W::On);
    CDeviceCatalog::Add<CZvoKFL560Device>({CZvoKFL560Device::MODEL}, "CZvoKFL560Device", W::Off);
    CDeviceCatalog::Add<CZvo560ZDevice>({CZvo560ZDevice::MODEL}, "CZvo560ZDevice", W::Off);
    CDeviceCatalog::Add<CZvo570ZDevice>({CZvo570ZDevice::MODEL}, "CZvo570ZDevice", W::Off);
    CDeviceCatalog::Add<CPavonStimDevice>({CPavonStimDevice::MODEL}, "CPavonStimDevice", W::On);

    // The analog-front-end recorders.
    CDeviceCatalog::Add<CzvoK7VDevice>({24, 25, 26, 27, 34, 36}, "CzvoK7VDevice", W::On);
    CDeviceCatalog::Add<CzvoEEGDevice>({CzvoEEGDevice::MODEL}, "CzvoEEGDevice", W::On);
    CDeviceCatalog::Add<CzvoNesbraDevice>({CzvoNesbraDevice::MODEL}, "CzvoNesbraDevice", W::Off);
    CDeviceCatalog::Add<CZvoKondelDevice>({CZvoKondelDevice::MODEL}, "CZvoKondelDevice", W::Off);
    CDeviceCatalog::Add<CzvoTamrelDevice>({CzvoTamrelDevice::MODEL}, "CzvoTamrelDevice", W::Off);

    // Units of the family whose drivers this program does not have.
    CDeviceCatalog::AddWithoutDriver({18, 19, 20}, "CzvoECG12Device", W::On);
    CDeviceCatalog::AddWithoutDriver({37, 38, 39, 40, 41, 42}, "CzvoDrevoECGDevice", W::Off);
    CDeviceCatalog::AddWithoutDriver({43}, "CPavonAcqDevice", W::On);
}
