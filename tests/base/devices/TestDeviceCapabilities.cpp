// What each family of devices offers beyond the source contract, as the acquisition module
// and the data module find it: the capability lookups of real drivers, and the answers of the
// operations by name where a device has no such capability.
#include "CDeviceFactory.h"
#include "CZvoFileDevice.h"
#include "CzvoAntPlusHRDevice.h"
#include "CzvoSerialParserDevice.h"
#include "IChainSync.h"
#include "IDigitalOutputs.h"
#include "IFileSource.h"
#include "IGasAnalyser.h"
#include "IRecordTimerClient.h"
#include "ISelfTest.h"
#include "IStimulatorOutputs.h"
#include "IUnitProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

struct Offers
{
    bool outputs;
    bool digital_outputs;
    bool sync;
    bool self_test;
    bool gas;
    bool file;
};

void ExpectOffers(CDevice& device, const Offers& offers)
{
    EXPECT_EQ(device.Capability<IStimulatorOutputs>() != nullptr, offers.outputs);
    EXPECT_EQ(device.Capability<IDigitalOutputs>() != nullptr, offers.digital_outputs);
    EXPECT_EQ(device.Capability<IChainSync>() != nullptr, offers.sync);
    EXPECT_EQ(device.Capability<ISelfTest>() != nullptr, offers.self_test);
    EXPECT_EQ(device.Capability<IGasAnalyser>() != nullptr, offers.gas);
    EXPECT_EQ(device.Capability<IFileSource>() != nullptr, offers.file);
    // No driver is polled by the record timer, and none has properties of its own to show.
    EXPECT_EQ(device.Capability<IRecordTimerClient>(), nullptr);
    EXPECT_EQ(device.Capability<IUnitProperties>(), nullptr);
}

// What a device lacks it does not offer, and what it offers it answers itself: no operation
// falls back on the plain device's 6 ("Error: Base Class function called").
void ExpectNoSix(CDevice& device)
{
    EXPECT_NE(device.SetDOutput(1), 6);
    EXPECT_NE(device.StopADConly(), 6);
    EXPECT_NE(device.Pause(), 6);
    EXPECT_NE(device.Restart(0), 6);
    EXPECT_NE(device.Stop(), 6);
}

struct ModelRow
{
    int model;
    const char* family;
    Offers offers;
};

std::ostream& operator<<(std::ostream& out, const ModelRow& row)
{
    return out << "model " << row.model << " (" << row.family << ")";
}

// The chained recorders read their Sync In; the older and the single-unit command sets have
// no sync lines. The hosts of wireless modules sample gas.
const ModelRow MODEL_ROWS[] = {
    {17, "560", {true, true, true, true, false, false}},
    {30, "560Z", {true, true, true, true, false, false}},
    {31, "570Z", {true, true, true, true, false, false}},
    {23, "KFL560", {true, true, true, false, false, false}},
    {7, "704", {true, true, true, false, false, false}},
    {12, "8xx", {true, true, true, false, false, false}},
    {16, "648", {true, true, true, true, false, false}},
    {3, "472", {true, true, false, true, false, false}},
    {4, "376", {true, true, false, false, false, false}},
    {10, "DLK", {true, true, false, false, false, false}},
    {6, "PO2", {true, true, false, false, false, false}},
    {44, "stimulator", {true, true, true, true, false, false}},
    {35, "front end", {true, true, true, true, false, false}},
    {46, "Kondel", {true, true, true, true, false, false}},
    {22, "module host", {true, true, false, false, true, false}},
    {32, "module host", {true, true, false, false, true, false}},
    {47, "playback", {false, false, false, false, false, true}},
};

class FamilyCapabilities : public ::testing::TestWithParam<ModelRow>
{
};

TEST_P(FamilyCapabilities, EmulatedUnitOffersWhatItsUnitHas)
{
    const ModelRow& row = GetParam();
    std::unique_ptr<CDevice> device = CDeviceFactory::CreateEmulatedDevice(row.model, -1);
    ASSERT_NE(device, nullptr);
    ExpectOffers(*device, row.offers);
}

INSTANTIATE_TEST_SUITE_P(Drivers, FamilyCapabilities, ::testing::ValuesIn(MODEL_ROWS));

TEST(DeviceCapabilities, SensorsAndSerialInstrumentsOfferNothingBeyondTheContract)
{
    CzvoAntPlusHRDevice heart;
    CzvoSerialParserDevice parser;
    for (CDevice* device : {static_cast<CDevice*>(&heart), static_cast<CDevice*>(&parser)}) {
        ExpectOffers(*device, {false, false, false, false, false, false});
        ExpectNoSix(*device);
    }
}

TEST_P(FamilyCapabilities, NoOperationAnswersWithThePlainDevicesSix)
{
    std::unique_ptr<CDevice> device = CDeviceFactory::CreateEmulatedDevice(GetParam().model, -1);
    ASSERT_NE(device, nullptr);
    ExpectNoSix(*device);
}

TEST(DeviceCapabilities, OperationsByNameReachTheCapability)
{
    // Through the base, as the acquisition module holds every device.
    CZvoFileDevice replay(-1, 47);
    CDevice& as_device = replay;
    EXPECT_EQ(as_device.GetFilename(), replay.GetFilename());

    std::unique_ptr<CDevice> recorder = CDeviceFactory::CreateEmulatedDevice(7, -1);
    ASSERT_NE(recorder, nullptr);
    // The emulated unit is not open: its own digital output answers 8, where a device without
    // digital outputs answers 11.
    EXPECT_EQ(recorder->SetDOutput(1), 8);
    EXPECT_EQ(CDevice().SetDOutput(1), 11);
}

} // namespace
