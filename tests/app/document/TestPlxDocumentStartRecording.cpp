// The start of a recording from the document: a start without a unit searches the hardware
// and tries once more only when exactly one unit turns up.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../frame/FrameTestSupport.h"
#include "DataFileDocument.h"

#include "CHardwareSelDlg.h"
#include "CPlxDocument.h"
#include "CUsbHostProvider.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using P = CDataModuleTestPeer;

class PlxDocumentStartRecording : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CUsbHostProvider::Set(nullptr);
        zvotest::Settle();
    }
    void Attach(int units)
    {
        auto bus = std::make_shared<SimUsbHost>();
        SimZvo560Unit::BuildBus(*bus, units);
        CUsbHostProvider::Set(bus);
    }

    zvotest::AppEnvironment environment;
    zvotest::TempDir dir;
    zvotest::DialogRecord choices;
    zvotest::DialogRecord boxes;
};

TEST_F(PlxDocumentStartRecording, OneUnitFoundAfterNoDeviceGivesOneMoreStart)
{
    Attach(1);
    zvotest::TestDocument world(dir.File("user"));
    CPlxDocument& doc = world.doc;
    EXPECT_EQ(doc.StartRecording(65), 0);
    EXPECT_TRUE(doc.DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE);
    EXPECT_EQ(doc.DataModule().GetDevicesCount(), 1);
    EXPECT_EQ(doc.StopRecording(), 0);
    EXPECT_FALSE(doc.DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE);
}

TEST_F(PlxDocumentStartRecording, NoRetryUnlessExactlyOneUnitIsFound)
{
    {
        // No unit at all: the emulated list is closed.
        zvotest::TestDocument world(dir.File("none"));
        int result = -1;
        wxTEST_DIALOG(result = world.doc.StartRecording(65), zvotest::ExpectChoice(&choices, -1),
                      zvotest::ExpectBox(&boxes, wxOK).Optional());
        EXPECT_EQ(result, 7);
        EXPECT_FALSE(world.doc.DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE);
    }
    {
        // Two units: they are taken in the order the user gives, but the start is not
        // tried again.
        Attach(2);
        zvotest::TestDocument world(dir.File("two"));
        int result = -1;
        wxTEST_DIALOG(result = world.doc.StartRecording(64),
                      zvotest::ExpectDriven<CHardwareSelDlg>([](CHardwareSelDlg&) { return wxID_OK; }));
        EXPECT_EQ(result, 7);
        EXPECT_EQ(world.doc.DataModule().GetDevicesCount(), 2);
        EXPECT_FALSE(world.doc.DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE);
    }
}

} // namespace
