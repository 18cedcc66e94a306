// The connection's states: empty, known and closed, open; closes, swaps and the one retry.
#include "UsbTestBus.h"

using namespace usbtest;
using Op = SimUsbUnit::Op;

// Fixture for the changes between states. The listing count tells whether a unit was remembered:
// it stays at 1 while the connection still knows its unit and grows when it has to search.
class CUsbStates : public UsbTest
{
protected:
    void FailCloses(SimUsbUnit& unit, bool fail)
    {
        // The current faults are read first so that only the close setting changes and the others
        // stay as they were.
        SimUsbUnit::Faults f = unit.GetFaults();
        f.close_fails = fail;
        unit.SetFaults(f);
    }
};

TEST_F(CUsbStates, ClosedUnitOpensAgainWithoutANewListing)
{
    auto unit = AddUnit(17);
    CUSB usb(m_bus);
    EXPECT_FALSE(usb.CloseUsbDev()); // nothing held yet
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    EXPECT_TRUE(usb.CloseUsbDev());
    EXPECT_FALSE(usb.IsDeviceOpened());
    EXPECT_FALSE(unit->IsOpen());
    EXPECT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    EXPECT_TRUE(usb.IsDeviceOpened());
    // Two opens but a single listing: a clean close keeps the unit known, so the second open goes
    // straight to it.
    EXPECT_EQ(m_bus->GetListingCount(), 1);
    EXPECT_EQ(unit->GetOpenCount(), 2);
}

TEST_F(CUsbStates, FailedCloseForgetsTheUnitAndTheNextOpenSearches)
{
    auto unit = AddUnit(17);
    CUSB usb(m_bus);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    FailCloses(*unit, true);
    EXPECT_FALSE(usb.CloseUsbDev());
    EXPECT_FALSE(usb.IsDeviceOpened());
    EXPECT_EQ(m_bus->GetLiveHandles(), 0);
    FailCloses(*unit, false);
    EXPECT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    // The second listing is the difference from the clean close above: after a failed close the
    // handle is gone and the unit has to be searched for.
    EXPECT_EQ(m_bus->GetListingCount(), 2);
}

TEST_F(CUsbStates, SwappedUnitMakesARequestFailAndTheTransportKeepsItsModel)
{
    // Both ways into the closed state are tried: a clean close that still knows the unit, and a
    // failed one that has forgotten it.
    for (bool close_fails : {false, true}) {
        m_bus = std::make_shared<SimUsbHost>();
        auto first = AddUnit(17);
        CUSB usb(m_bus);
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        FailCloses(*first, close_fails);
        usb.CloseUsbDev();
        // Another model now stands at position 0.
        auto other = MakeUnit(3);
        m_bus->Swap(0, other);
        uint8_t reply[8] = {};
        // The request opens the connection by itself, meets model 3 where 17 is expected and gives
        // up before sending anything.
        EXPECT_FALSE(usb.UsbVendorCmdRead(1, 0, 0, sizeof reply, reply)) << close_fails;
        EXPECT_EQ(Count(other->GetLog(), Op::Control), 0);
        EXPECT_FALSE(usb.IsDeviceOpened());
        EXPECT_FALSE(other->IsOpen());
        // Model and position survive the failure. They are what the next request compares against,
        // so the last request works once a model 17 is back.
        EXPECT_EQ(usb.GetModel(), 17);
        EXPECT_EQ(usb.GetDeviceIndex(), 0);
        EXPECT_EQ(m_bus->GetLiveHandles(), 0);
        // The unit back in its place answers again.
        m_bus->Swap(0, first = MakeUnit(17));
        EXPECT_TRUE(usb.UsbVendorCmdRead(1, 0, 0, sizeof reply, reply));
    }
}

TEST_F(CUsbStates, ClosedConnectionOpensBeforeARequest)
{
    auto unit = AddUnit(17);
    CUSB usb(m_bus);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    usb.CloseUsbDev();
    uint8_t reply[4] = {};
    EXPECT_TRUE(usb.UsbVendorCmdRead(2, 0, 0, sizeof reply, reply));
    EXPECT_TRUE(usb.IsDeviceOpened());
    EXPECT_EQ(m_bus->GetListingCount(), 1);
}

TEST_F(CUsbStates, FailedWriteIsRetriedOnceAfterCloseAndReopen)
{
    struct Case
    {
        // Number of control requests the unit refuses before it answers again.
        int refusals;
        bool result;
    };
    // One refusal is made good by the second attempt; with two, both attempts are refused and the
    // write fails.
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        m_bus = std::make_shared<SimUsbHost>();
        auto unit = AddUnit(17);
        CUSB usb(m_bus);
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        StartTrace();
        unit->ClearLog();
        SimUsbUnit::Faults f;
        f.control_refusals = c.refusals;
        unit->SetFaults(f);
        uint8_t data[2] = {7, 9};
        EXPECT_EQ(usb.UsbVendorCmdWrite(5, 1, 2, sizeof data, data), c.result);
        std::vector<Op> ops;
        for (const auto& t : unit->GetLog())
            ops.push_back(t.op);
        // The same list holds for both cases, so there is no third attempt. The interface is
        // opened and closed once within the reopen, before the request is repeated.
        const std::vector<Op> expected = {Op::Control,       Op::Close,          Op::Open,   Op::SetConfiguration,
                                          Op::OpenInterface, Op::CloseInterface, Op::Control};
        EXPECT_EQ(ops, expected);
        EXPECT_NE(TraceText().find("Failed UsbVendorCmdWrite once, trying again"), std::string::npos);
        EXPECT_EQ(m_bus->GetListingCount(), 1);
    }
}

TEST_F(CUsbStates, RetryAfterAFailedCloseNeverTurnsToAnotherUnit)
{
    auto first = AddUnit(17);
    // Both units are the same model, so only the position can tell them apart.
    auto second = AddUnit(17);
    CUSB usb(m_bus);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 1), 17);
    SimUsbUnit::Faults f;
    f.control_refusals = -1;
    f.close_fails = true;
    second->SetFaults(f);
    // The unit at position 1 is gone; a search from the first position would find the other.
    m_bus->Unplug(1);
    uint8_t data[1] = {1};
    EXPECT_FALSE(usb.UsbVendorCmdWrite(5, 0, 0, 1, data));
    EXPECT_EQ(Count(first->GetLog(), Op::Control), 0);
    EXPECT_FALSE(first->IsOpen());
    // The position is still 1 after the failure, which keeps the retry from settling on the unit
    // at 0.
    EXPECT_EQ(usb.GetDeviceIndex(), 1);
    EXPECT_EQ(m_bus->GetLiveHandles(), 0);
}

TEST_F(CUsbStates, ReadRequestOfAnUnpluggedUnitFailsAndStaysMarkedOpen)
{
    AddUnit(17);
    CUSB usb(m_bus);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    m_bus->Unplug(0);
    uint8_t reply[4];
    EXPECT_FALSE(usb.UsbVendorCmdRead(1, 0, 0, 4, reply));
    // The open mark tells the state of the connection, not whether the unit is still plugged in; a
    // failed read does not clear it.
    EXPECT_TRUE(usb.IsDeviceOpened());
}

TEST_F(CUsbStates, ResetGivesTheHandlesBack)
{
    AddUnit(17);
    CUSB usb(m_bus);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    usb.reset();
    EXPECT_EQ(m_bus->GetLiveHandles(), 0);
    // Reset also forgets the model, whereas a close keeps the unit for the next open.
    EXPECT_EQ(usb.GetModel(), -1);
    EXPECT_FALSE(usb.IsDeviceOpened());
}

TEST_F(CUsbStates, DestructorClosesAndGivesEverythingBack)
{
    auto unit = AddUnit(17);
    {
        // The inner scope runs the destructor while the unit and the bus are still there to be
        // examined.
        CUSB usb(m_bus);
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        uint8_t byte = 0;
        // The write claims the interface, so the destructor has an interface and a unit to give
        // back.
        ASSERT_TRUE(usb.UsbDataWritePipe(1, &byte));
    }
    EXPECT_FALSE(unit->IsOpen());
    EXPECT_EQ(m_bus->GetLiveHandles(), 0);
    const auto log = unit->GetLog();
    // Close has to be the last entry: the interface is released while the unit is still open.
    EXPECT_EQ(log.back().op, Op::Close);
}
