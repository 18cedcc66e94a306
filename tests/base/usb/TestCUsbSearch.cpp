// Search and open over tables of simulated buses.
#include "UsbTestBus.h"

using namespace usbtest;

namespace {

// A bus described by the products at its positions; 0 marks the unlisted product.
struct SearchCase
{
    const char* name;
    std::vector<int> models; // 0: a unit of the vendor with an unlisted product id
    // Position the search starts from; earlier units are passed over.
    int index;
    // Whether the found unit's handle is held after the search.
    bool keep;
    bool shift;
    bool control;
    // Model number found, or -1 when no unit was recognised.
    int result;
    int position; // GetDeviceIndex afterwards, when result is a model
    int out_pipe; // when result is a model
};

// The rows for {0, 3} show the start position at work: from 0 the unlisted unit is skipped and
// model 3 is found at position 1, from 2 nothing is left. Model 46 is recognised only with Shift
// and Control both held; otherwise the search moves on, so {46, 8} without keys gives model 8 at
// position 1.
const SearchCase SEARCH_CASES[] = {
    {"index -1 counts as 0", {17}, -1, true, false, false, 17, 0, 2},
    {"index 0", {17}, 0, true, false, false, 17, 0, 2},
    {"unlisted product first", {0, 3}, 0, true, false, false, 3, 1, 3},
    {"unlisted product first, from 2", {0, 3}, 2, true, false, false, -1, -1, 0},
    {"beyond the end", {17}, 5, true, false, false, -1, -1, 0},
    {"keep false", {0, 5}, 0, false, false, false, 5, 1, 3},
    {"later position", {17, 11, 30}, 1, true, false, false, 11, 1, 3},
    {"gated row without keys", {46}, 0, true, false, false, -1, -1, 0},
    {"gated row with Shift only", {46}, 0, true, true, false, -1, -1, 0},
    {"gated row with Control only", {46}, 0, true, false, true, -1, -1, 0},
    {"gated row with both keys", {46}, 0, true, true, true, 46, 0, 2},
    {"gated row passed over", {46, 8}, 0, true, false, false, 8, 1, 2},
    {"empty bus", {}, 0, true, false, false, -1, -1, 0},
};

} // namespace

// Tests with parameters need a fixture derived from WithParamInterface, so the table-driven search
// has its own class beside CUsbSearch.
class CUsbSearchCases : public UsbTest, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(CUsbSearchCases, FindsTheFirstRecognisedUnit)
{
    const SearchCase& c = GetParam();
    // Units are added in the order of the row, so an index into models is also the position on the
    // bus.
    for (int model : c.models)
        m_bus->AddUnit(model == 0 ? std::make_shared<SimUsbUnit>(VENDOR, UNLISTED_PRODUCT) : MakeUnit(model));
    std::vector<wxKeyCode> asked;
    // Replaces the keyboard with the key states of the row and records each key asked for, in
    // order, for the check at the end.
    CKeyStateQuery::Set([&](wxKeyCode key) {
        asked.push_back(key);
        return key == WXK_SHIFT ? c.shift : key == WXK_CONTROL ? c.control : false;
    });

    CUSB usb(m_bus);
    // The vendor argument is 0 here because the search goes by the configured vendor, which
    // SearchUsesTheConfiguredVendorWhateverIsPassed checks by itself.
    EXPECT_EQ(usb.FindUsbDev(0, c.index, c.keep), c.result);
    // The model is remembered even when the handle is not kept: the row with keep false still
    // expects 5.
    EXPECT_EQ(usb.GetModel(), c.result);
    // Models are positive and a failed search gives -1, so position and pipes are compared only
    // after a find.
    if (c.result > 0) {
        EXPECT_EQ(usb.GetDeviceIndex(), c.position);
        EXPECT_EQ(usb.GetOutPipe(), c.out_pipe);
        EXPECT_EQ(usb.GetInPipe(), 1);
    }
    // Only a kept unit leaves a handle; the search opens nothing.
    EXPECT_EQ(m_bus->GetLiveHandles(), c.keep && c.result > 0 ? 1 : 0);
    for (int p = 0; p < m_bus->GetNumUnits(); ++p)
        EXPECT_EQ(m_bus->GetUnit(p)->GetOpenCount(), 0);
    // The keyboard is read once: Control only while Shift is held.
    const std::vector<wxKeyCode> expected_keys =
        c.shift ? std::vector<wxKeyCode>{WXK_SHIFT, WXK_CONTROL} : std::vector<wxKeyCode>{WXK_SHIFT};
    // Control held alone gives just {WXK_SHIFT}, and so does an empty bus: the keys are read once
    // per search, not once per unit.
    EXPECT_EQ(asked, expected_keys);
}

// Test names may hold only letters, digits and underscores, and must be unique within the suite.
// "index -1 counts as 0" becomes "index__1_counts_as_0", so two rows must not differ in
// punctuation alone.
INSTANTIATE_TEST_SUITE_P(Buses, CUsbSearchCases, ::testing::ValuesIn(SEARCH_CASES),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             std::string name = info.param.name;
                             // The cast is needed because isalnum is undefined for negative char
                             // values other than EOF.
                             for (char& ch : name)
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

class CUsbSearch : public UsbTest
{
};

TEST_F(CUsbSearch, HostFailuresGiveTheirCodesAndLeaveNoHandle)
{
    struct Case
    {
        // Code with which listing the bus fails; 0 lists normally.
        int listing_fault;
        int ids_fault_at; // position whose identity fails
        int ids_code;
        int index;
        // Either model 17 or the host's own code, which FindUsbDev hands on unchanged instead of
        // -1.
        int result;
    };
    // What counts is whether the search reaches the failing unit. With the fault at position 1 and
    // index 0, the first unit is found before it; with the fault at position 0 and index 1, the
    // search starts behind it.
    const Case cases[] = {
        {58, -1, 0, 0, 58}, {59, -1, 0, 0, 59},
        {0, 0, 60, 0, 60},                     // the first unit fails: the working one after it is not tried
        {0, 0, 61, 0, 61},  {0, 1, 60, 0, 17}, // a unit found before the failing one
        {0, 0, 60, 1, 17},                     // a failing unit before the index is passed over unopened
    };
    for (const Case& c : cases) {
        m_bus = std::make_shared<SimUsbHost>();
        auto first = AddUnit(17);
        auto second = AddUnit(17);
        m_bus->SetListingFault(c.listing_fault);
        if (c.ids_fault_at >= 0) {
            SimUsbUnit::Faults faults;
            faults.ids_code = c.ids_code;
            (c.ids_fault_at == 0 ? first : second)->SetFaults(faults);
        }
        CUSB usb(m_bus);
        EXPECT_EQ(usb.FindUsbDev(0, c.index, true), c.result) << c.listing_fault << " " << c.ids_code;
        // A code from the host must leave nothing held, while the kept unit accounts for one
        // handle.
        EXPECT_EQ(m_bus->GetLiveHandles(), c.result == 17 ? 1 : 0);
        if (c.result != 17) {
            // After a host failure the return value and the model differ: the call gives 60, for
            // example, and the model stays -1.
            EXPECT_EQ(usb.GetModel(), -1);
        }
    }
}

TEST_F(CUsbSearch, UnconfiguredTableRecognisesNothingAndListsNothing)
{
    AddUnit(17);
    // An empty table becomes the current one in place of the configured one.
    CUsbModelTable::SetCurrent(CUsbModelTable());
    CUSB usb(m_bus);
    EXPECT_EQ(usb.FindUsbDev(VENDOR, 0, true), -1);
    EXPECT_EQ(usb.OpenUsbDev(VENDOR, 0), -1);
    // With no model to look for, both calls give up before they ask the host for its units.
    EXPECT_EQ(m_bus->GetListingCount(), 0);
}

TEST_F(CUsbSearch, SearchUsesTheConfiguredVendorWhateverIsPassed)
{
    AddUnit(17);
    CUSB usb(m_bus);
    EXPECT_EQ(usb.FindUsbDev(0x1234, 0, false), 17);
}

TEST_F(CUsbSearch, NewSearchDropsTheHandleHeldBefore)
{
    AddUnit(17);
    CUSB usb(m_bus);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    // The only unit stands at position 0, so a search from 3 finds nothing; it has still closed
    // and dropped the unit opened before.
    EXPECT_EQ(usb.FindUsbDev(VENDOR, 3, true), -1);
    EXPECT_FALSE(usb.IsDeviceOpened());
    EXPECT_FALSE(m_bus->GetUnit(0)->IsOpen());
    // Only the interface handle is left, until the next open gives it back.
    EXPECT_EQ(m_bus->GetLiveHandles(), 1);
    // The unit is found again by a new search. The count then is 2 and not 3, which proves that
    // the old interface handle was released.
    EXPECT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    EXPECT_EQ(m_bus->GetLiveHandles(), 2);
}

TEST_F(CUsbSearch, TraceLinesOfTheSearch)
{
    AddUnit(17);
    StartTrace();
    CUSB usb(m_bus);
    usb.FindUsbDev(VENDOR, 0, false);
    const std::string text = TraceText();
    EXPECT_NE(text.find("Find USB Device :IOServiceGetMatchingServices \n"), std::string::npos);
    // The trace gives the ids in decimal: 61453 is 0xF00D and 4113 is 0x1011.
    EXPECT_NE(text.find("Find USB Device :Found device (vendor = 61453, product = 4113)\n"), std::string::npos);
}

// ---- Open ------------------------------------------------------------------------------

namespace {

// In a USB endpoint address bit 7 means IN and the low four bits are the number: 0x81 is IN
// endpoint 1 and 0x02 is OUT endpoint 2.
UsbEndpointInfo Endpoint(uint8_t address, bool bulk = true, uint16_t max_packet = 512)
{
    UsbEndpointInfo e;
    e.address = address;
    e.bulk = bulk;
    e.max_packet_size = max_packet;
    return e;
}

// A fault code other than 0 marks an interface that cannot be used, whatever its endpoints are.
SimUsbUnit::Interface Iface(std::vector<UsbEndpointInfo> endpoints, int fault = 0)
{
    SimUsbUnit::Interface i;
    i.endpoints = std::move(endpoints);
    i.fault_code = fault;
    return i;
}

// One IN pipe followed by two OUT pipes suits the models that write on pipe 2 as well as those
// that write on pipe 3.
const std::vector<UsbEndpointInfo> THREE_PIPES = {Endpoint(0x81), Endpoint(0x02), Endpoint(0x03)};

} // namespace

TEST_F(CUsbSearch, OpenSequenceFailuresReturnMinusOneWithTheirTraceLines)
{
    struct Case
    {
        const char* trace;
        // A plain function pointer is enough because the lambdas capture nothing; all they need is
        // the unit passed in.
        void (*arrange)(SimUsbUnit&);
    };
    // Each case breaks one step of the open. A failed query and a count of 0 configurations share
    // a trace line, and so do interfaces with a fault and interfaces with unsuitable pipes.
    const Case cases[] = {
        {"dealWithDevice: unable to obtain the number of configurations\n",
         [](SimUsbUnit& u) {
             SimUsbUnit::Faults f;
             f.configurations_fail = true;
             u.SetFaults(f);
         }},
        {"dealWithDevice: unable to obtain the number of configurations\n",
         [](SimUsbUnit& u) { u.SetNumConfigurations(0); }},
        {"dealWithDevice:unable to get config descriptor for index 0\n",
         [](SimUsbUnit& u) {
             SimUsbUnit::Faults f;
             f.descriptor_fails = true;
             u.SetFaults(f);
         }},
        {"dealWithDevice: unable to set the configuration\n",
         [](SimUsbUnit& u) {
             SimUsbUnit::Faults f;
             f.set_configuration_fails = true;
             u.SetFaults(f);
         }},
        {"dealWithDevice: unable to create interface iterator\n",
         [](SimUsbUnit& u) {
             SimUsbUnit::Faults f;
             f.interfaces_fail = true;
             u.SetFaults(f);
         }},
        {"dealWithInterface: unable to create interface \n",
         [](SimUsbUnit& u) {
             // All five have good pipes and differ only in their codes. None of the codes reaches
             // the caller: the open reports -1, unlike the identity failures of the search.
             u.SetInterfaces({Iface(THREE_PIPES, 60), Iface(THREE_PIPES, 61), Iface(THREE_PIPES, 66),
                              Iface(THREE_PIPES, 67), Iface(THREE_PIPES, 68)});
         }},
        {"dealWithInterface: unable to create interface \n",
         [](SimUsbUnit& u) {
             // Pipe 1 must be bulk IN, the model's OUT pipe (2) bulk OUT.
             u.SetInterfaces({Iface({Endpoint(0x01), Endpoint(0x02)}), Iface({Endpoint(0x81), Endpoint(0x82)}),
                              Iface({Endpoint(0x81, false), Endpoint(0x02)}), Iface({Endpoint(0x81)})});
         }},
    };
    for (const Case& c : cases) {
        m_bus = std::make_shared<SimUsbHost>();
        auto unit = AddUnit(17);
        c.arrange(*unit);
        StartTrace();
        CUSB usb(m_bus);
        EXPECT_EQ(usb.OpenUsbDev(VENDOR, 0), -1) << c.trace;
        EXPECT_EQ(usb.GetModel(), -1);
        EXPECT_FALSE(usb.IsDeviceOpened());
        EXPECT_FALSE(unit->IsOpen());
        // The search had taken a handle on the unit before the step failed, and it must be given
        // back too.
        EXPECT_EQ(m_bus->GetLiveHandles(), 0);
        EXPECT_NE(TraceText().find(c.trace), std::string::npos) << c.trace;
        // Some neighbouring cases expect the same line, so a log left behind could satisfy the
        // next case.
        wxRemoveFile(log_filename);
    }
}

TEST_F(CUsbSearch, OpenFailureOfTheUnitForgetsIt)
{
    auto unit = AddUnit(17);
    SimUsbUnit::Faults f;
    // Here the open of the unit itself fails, before any configuration or interface comes into
    // play.
    f.open_fails = true;
    unit->SetFaults(f);
    CUSB usb(m_bus);
    EXPECT_EQ(usb.OpenUsbDev(VENDOR, 0), -1);
    EXPECT_EQ(m_bus->GetLiveHandles(), 0);
}

TEST_F(CUsbSearch, OpenTakesTheFirstUsableInterface)
{
    struct Case
    {
        std::vector<SimUsbUnit::Interface> interfaces;
        int model;
        int opened; // position of the interface the first transfer claims
    };
    // Faulty interfaces are passed over in order: with codes 68 and 67 in front, the third one,
    // position 2, is taken.
    const Case cases[] = {
        {{Iface(THREE_PIPES, 66), Iface(THREE_PIPES)}, 17, 1},
        {{Iface(THREE_PIPES, 68), Iface(THREE_PIPES, 67), Iface(THREE_PIPES)}, 17, 2},
        // Model 3 writes on pipe 3: an interface with two pipes does not do.
        {{Iface({Endpoint(0x81), Endpoint(0x02)}), Iface(THREE_PIPES)}, 3, 1},
        // Model 17 writes on pipe 2: two pipes are enough.
        {{Iface({Endpoint(0x81), Endpoint(0x02)})}, 17, 0},
    };
    for (const Case& c : cases) {
        m_bus = std::make_shared<SimUsbHost>();
        auto unit = AddUnit(c.model);
        unit->SetInterfaces(c.interfaces);
        CUSB usb(m_bus);
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), c.model);
        EXPECT_TRUE(usb.IsDeviceOpened());
        EXPECT_EQ(unit->GetActiveConfiguration(), 1);
        unit->ClearLog();
        uint8_t byte = 0;
        // The interface is chosen at the open but claimed only by the first transfer. One written
        // byte brings the claim into the log, where it comes first.
        usb.UsbDataWritePipe(1, &byte);
        const auto log = unit->GetLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0].op, SimUsbUnit::Op::OpenInterface);
        // In an OpenInterface entry the pipe field holds the position of the interface.
        EXPECT_EQ(log[0].pipe, c.opened);
        // One interface handle and one unit handle remain.
        EXPECT_EQ(m_bus->GetLiveHandles(), 2);
    }
}

TEST_F(CUsbSearch, OpenOnAnOpenConnectionReturnsTheModelAtOnce)
{
    auto unit = AddUnit(17);
    CUSB usb(m_bus);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    unit->ClearLog();
    // Index 5 lies beyond the only unit, yet it does not matter: an open connection answers with
    // its model without logging anything on the unit or listing the bus again.
    EXPECT_EQ(usb.OpenUsbDev(VENDOR, 5), 17);
    EXPECT_TRUE(unit->GetLog().empty());
    EXPECT_EQ(m_bus->GetListingCount(), 1);
}
