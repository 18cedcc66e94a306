// Discovery of the units, emulated units, the choice of units, the external devices and
// the queries about the units in use.
#include "CAcquisitionModule.h"
#include "ZvoErrorCodes.h"

#include "CDeviceFactory.h"
#include "CTraceLog.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

namespace {

// The playback device: emulated only, and built on index 0 so that it counts as hardware.
constexpr int PLAYBACK_INDEX = 0;
// The recorder whose emulated unit is traced while it is built.
constexpr int TRACED_DUMMY_MODEL = 22;

// Chain position codes.
constexpr int CHAIN_NONE = 0;
constexpr int CHAIN_MIDDLE = 2;

bool SameUnit(const CDevice* unit, const wxString& entry)
{
    return unit->GetDeviceName() + wxT(":") + unit->GetDeviceSerialNumber() == entry;
}

bool Contains(const std::vector<CDevice*>& list, const CDevice* device)
{
    return std::find(list.begin(), list.end(), device) != list.end();
}

} // namespace

CAcquisitionModule::CAcquisitionModule()
    : m_model_number(0), m_num_devices(0), m_master_device(nullptr)
{
    // The build hook is called only here, so drivers have to be installed before the module is
    // constructed. For a module that exists already, a later install changes only what
    // SetupExtDevice calls.
    if (TheExternalDeviceDrivers().build)
        TheExternalDeviceDrivers().build(*this);
}

CAcquisitionModule::ExternalDeviceDrivers& CAcquisitionModule::TheExternalDeviceDrivers()
{
    static ExternalDeviceDrivers drivers;
    return drivers;
}

void CAcquisitionModule::InstallExternalDeviceDrivers(const ExternalDeviceDrivers& drivers)
{
    TheExternalDeviceDrivers() = drivers;
}

// Takes nothing from the source. The units in m_devices are deleted by their module, so two
// modules sharing them would delete them twice.
CAcquisitionModule::CAcquisitionModule(const CAcquisitionModule&) : CAcquisitionModule() {}

CAcquisitionModule& CAcquisitionModule::operator=(const CAcquisitionModule& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CAcquisitionModule::assign(const CAcquisitionModule&)
{
    m_master_device = nullptr;
    m_current_devices.clear();
}

CAcquisitionModule::~CAcquisitionModule()
{
    DeleteDevices();
}

// m_devices owns the units, while the master and the current list only point to them and are
// emptied first. Unit pointers fetched earlier are dead after this call.
void CAcquisitionModule::DeleteDevices()
{
    m_master_device = nullptr;
    m_current_devices.clear();
    for (CDevice* unit : m_devices)
        delete unit;
    m_devices.clear();
    m_num_devices = 0;
}

// ---- Discovery -----------------------------------------------------------------------------

int CAcquisitionModule::FindDevices(bool probe_flag, std::bitset<32> enabled, bool)
{
    CTraceLog::Append(wxT("CAcquisitionModule::FindDevices() entered\n"));
    DeleteDevices();
    // The last unit found whose row is not Unchanged decides whether ReorderDevices may show its
    // message. A row with On followed by one with Unchanged still allows it.
    bool warn = true;
    int first_model = 0;
    try {
        m_devices.reserve(2);
        for (int position = 0;;) {
            int found_at = -1;
            int model = -1;
            {
                // The probe lives in a block of its own, so it is gone before CreateDevice builds
                // the real unit on the same index.
                CDevice probe;
                model = probe.FindDevice(position, probe_flag);
                found_at = probe.GetDeviceIndex();
            }
            // The end of the list, a unit without a driver and a failure of the USB layer
            // all end the search.
            const CDeviceFactory::Row* row = CDeviceFactory::FindRow(model);
            if (!row || !CDeviceFactory::HasDriver(model) || found_at < position)
                break;
            std::unique_ptr<CDevice> unit = CDeviceFactory::CreateDevice(model, found_at);
            if (!unit)
                break;
            // The pointer is released only after push_back: if that throws, unit still owns the
            // device and frees it.
            m_devices.push_back(unit.get());
            unit.release();
            if (m_num_devices++ == 0)
                first_model = model;
            if (row->warning != CDeviceFactory::Warning::Unchanged)
                warn = row->warning == CDeviceFactory::Warning::On;
            // A unit found at 3 makes the next search start at 4. Together with the found_at <
            // position test this moves forward each time, so no index is built on twice.
            position = found_at + 1;
        }
        if (!m_devices.empty()) {
            m_master_device = m_devices.front();
            m_model_number = first_model;
            if (m_devices.size() == 1)
                m_current_devices.push_back(m_master_device);
            else
                ReorderDevices(warn);
        }
    } catch (const std::bad_alloc&) {
        // The units built so far stay; nothing is chosen.
        m_master_device = nullptr;
        m_current_devices.clear();
        return CODE_MEMORY;
    }
    // AddExtDevices reads this mask, so it is set first. Appending comes after the units are in
    // order, which puts external devices behind them in the current list.
    m_ext_devices_enabled = enabled;
    AddExtDevices();
    return 0;
}

// Finds the order of the sync cables by driving outputs and reading inputs. The one unit with
// nothing on its input is the head; from there each step raises the current unit's output and
// looks for the unit that reacts. The result goes to m_current_devices, which gets the order of
// discovery instead when there is no single head.
int CAcquisitionModule::ReorderDevices(bool warn)
{
    const int first_family = m_devices.empty() ? 0 : m_devices.front()->m_sync_family;
    const bool families_agree = std::all_of(m_devices.begin(), m_devices.end(), [first_family](CDevice* unit) {
        return unit->m_sync_family == first_family;
    });
    for (CDevice* unit : m_devices) {
        unit->SyncStatus(false, true, false);
        unit->m_sync_enabled = families_agree;
    }
    // With every output low, only a unit with nothing on its Sync In reads false.
    CDevice* head = nullptr;
    int heads = 0;
    // A separate loop, since no input may be read until every output is low; a unit not yet set
    // could still drive its neighbour.
    for (CDevice* unit : m_devices) {
        if (!unit->SyncStatus(false, true, true)) {
            ++heads;
            head = unit;
        }
    }

    m_current_devices.clear();
    int chain_code = CHAIN_NONE;
    if (heads == 1) {
        // -1 marks a unit not yet placed; indices left from an earlier run would hide units from
        // the search.
        for (CDevice* unit : m_devices)
            unit->m_chain_index = -1;
        int n = 0;
        CDevice* current = head;
        while (current) {
            current->m_chain_index = n++;
            current->SyncStatus(true, true, false);
            m_current_devices.push_back(current);
            // The next unit reads false: its Sync In hangs on the output just driven high.
            CDevice* next = nullptr;
            CDevice* last_answering_true = nullptr;
            for (CDevice* unit : m_devices) {
                if (unit->m_chain_index != -1)
                    continue;
                if (!unit->SyncStatus(false, true, false)) {
                    next = unit;
                    break;
                }
                last_answering_true = unit;
            }
            // When no unplaced unit reads false, the last one reading true is taken as the end,
            // and next stays null, so the walk stops. With units A, B, C and head B at 0: C reads
            // false and gets 1, then A alone is left, reads true and gets 2.
            if (!next && last_answering_true) {
                last_answering_true->m_chain_index = n++;
                m_current_devices.push_back(last_answering_true);
            }
            current = next;
        }
        for (CDevice* unit : m_current_devices)
            unit->SyncStatus(false, false, false);
        chain_code = CHAIN_MIDDLE;
    } else {
        // warn governs the message only; the units go into the current list in the order of
        // discovery either way.
        if (warn)
            wxLogMessage(wxT("%s"),
                         _("Multiple Master devices found. Please Check the Sync In and Sync Out Connections."));
        m_current_devices = m_devices;
    }

    for (CDevice* unit : m_current_devices) {
        unit->SetFirstDevice(false);
        unit->SetLastDevice(false);
        unit->m_chain_position = chain_code;
    }
    if (!m_current_devices.empty()) {
        m_current_devices.front()->SetFirstDevice(true);
        m_current_devices.back()->SetLastDevice(true);
    }
    return 0;
}

int CAcquisitionModule::CreateDummyDevice(std::vector<int>& models, wxString& file_name)
{
    CTraceLog::Append(wxT("CAcquisitionModule::CreateDummyDevice() entered\n"));
    file_name.clear();
    DeleteDevices();
    int first_model = 0;
    try {
        // With room reserved for every model, push_back in the loop cannot throw, so a released
        // pointer always reaches both lists.
        m_devices.reserve(models.size());
        m_current_devices.reserve(models.size());
        for (int model : models) {
            if (!CDeviceFactory::HasDriver(model))
                continue;
            const bool traced = model == TRACED_DUMMY_MODEL;
            if (traced) {
                CTraceLog::Append(wxT("CAcquisitionModule::CreateDummyDevice() ZV-TA dummy\n"));
                CTraceLog::Append(wxT("CAcquisitionModule::CreateDummyDevice() ZV-TA dummy index \n"));
            }
            // With -1 as its index a master makes IsDummyDevice true; the playback device gets 0
            // and is not reported as emulated.
            const int index = model == PLAYBACK_MODEL ? PLAYBACK_INDEX : -1;
            std::unique_ptr<CDevice> unit = CDeviceFactory::CreateEmulatedDevice(model, index);
            if (!unit)
                continue;
            m_devices.push_back(unit.get());
            CDevice* built = unit.release();
            m_current_devices.push_back(built);
            if (m_num_devices++ == 0)
                first_model = model;
            if (model == PLAYBACK_MODEL)
                file_name = built->GetFilename();
            if (traced)
                CTraceLog::Append(wxT("CAcquisitionModule::CreateDummyDevice() ZV-TA dummy created\n"));
        }
    } catch (const std::bad_alloc&) {
        // The units built so far stay in both lists; there is no master.
        CTraceLog::Append(wxT("CAcquisitionModule::CreateDummyDevice() Error Insufficient memory Exit\n"));
        return CODE_MEMORY;
    }
    if (!m_devices.empty()) {
        // The units stay in the order of the models, as ReorderDevices is not called here. The
        // external devices follow the mask already stored in m_ext_devices_enabled.
        m_model_number = first_model;
        m_master_device = m_devices.front();
        AddExtDevices();
    }
    CTraceLog::Append(wxT("CAcquisitionModule::CreateDummyDevice() Exit\n"));
    return 0;
}

int CAcquisitionModule::SetCurrentDevices(const wxArrayString& wanted)
{
    m_master_device = nullptr;
    m_current_devices.clear();
    // An entry names the one unit whose name, ":" and serial text it is, and each unit is
    // chosen once: two units of one name whose serials begin alike stay apart.
    for (const wxString& entry : wanted) {
        for (CDevice* unit : m_devices) {
            if (!Contains(m_current_devices, unit) && SameUnit(unit, entry)) {
                m_current_devices.push_back(unit);
                break;
            }
        }
    }
    if (m_current_devices.empty())
        return CODE_NO_DEVICE;
    m_master_device = m_devices.front();
    AddExtDevices();
    return 0;
}

int CAcquisitionModule::CheckCurrentDevices()
{
    bool all_answer = true;
    for (CDevice* device : m_current_devices) {
        if (device && device->CheckDevice() != 0)
            all_answer = false;
    }
    // The search deletes the units, so it has to wait until the loop over them is done. One device
    // that fails its check is enough to start it, and the external devices keep their mask.
    if (!all_answer)
        FindDevices(false, m_ext_devices_enabled, true);
    return 0;
}

// ---- External devices ------------------------------------------------------------------------

int CAcquisitionModule::AddExtDevices()
{
    // Appends without a test for duplicates, so m_current_devices must hold no external device on
    // entry: the callers either rebuild the list or, as UpdateExtDevices does, strip it first.
    m_record_timer_devices.clear();
    // Entry i belongs to entry i of m_external_in_order, so both orders must agree. With only the
    // pulse oximeter enabled, only devices[3] is appended; the loop ends with the shorter of the
    // two.
    const int bits[] = {EXT_DEV_ANT_HEART_RATE,  EXT_DEV_ANT_BIKE_POWER,  EXT_DEV_ANT_MUSCLE_OXYGEN,
                        EXT_DEV_PULSE_OXIMETER,  EXT_DEV_SERIAL_PARSER_1, EXT_DEV_SERIAL_PARSER_2,
                        EXT_DEV_SERIAL_PARSER_3, EXT_DEV_SERIAL_PARSER_4};
    const std::vector<CDevice*>& devices = m_external_in_order;
    for (size_t i = 0; i < devices.size() && i < std::size(bits); ++i) {
        if (m_ext_devices_enabled.test(static_cast<size_t>(bits[i])))
            m_current_devices.push_back(devices[i]);
    }
    m_independent_devices.clear();
    if (m_ext_devices_enabled.test(EXT_DEV_SERIAL_MONITOR) && m_serial_monitor)
        m_independent_devices.push_back(m_serial_monitor);
    return 0;
}

int CAcquisitionModule::UpdateExtDevices(std::bitset<32> enabled)
{
    // Compared in the reverse of the order of appending, so one pass strips them all.
    const std::vector<CDevice*>& devices = m_external_in_order;
    // With externals A, B, C and a current list of unit, A, C: C is popped, B does not match, A is
    // popped and the unit remains.
    for (auto device = devices.rbegin(); device != devices.rend(); ++device) {
        if (!m_current_devices.empty() && m_current_devices.back() == *device)
            m_current_devices.pop_back();
    }
    m_ext_devices_enabled = enabled;
    return AddExtDevices();
}

int CAcquisitionModule::SetupExtDevice(EXT_DEV_INDEX index, bool& enabled)
{
    const ExternalDeviceDrivers& drivers = TheExternalDeviceDrivers();
    return drivers.setup ? drivers.setup(*this, index, enabled) : 0;
}

// ---- Queries ---------------------------------------------------------------------------------

int CAcquisitionModule::GetDevicesCount() const
{
    // Counts the units built, while the queries below index m_current_devices, which can also hold
    // external devices and may hold fewer units.
    return static_cast<int>(m_devices.size());
}

int CAcquisitionModule::GetDeviceNameAndSerialNumber(unsigned index, wxString& name, wxString& serial,
                                                     int& unit_number) const
{
    if (index >= m_current_devices.size() || !m_current_devices[index])
        return CODE_NO_DEVICE;
    const CDevice* device = m_current_devices[index];
    name = device->GetDeviceName();
    serial = device->GetDeviceSerialNumber();
    unit_number = device->m_unit_number;
    return 0;
}

int CAcquisitionModule::GetDeviceFileName(unsigned index, wxString& file_name) const
{
    if (index >= m_current_devices.size() || !m_current_devices[index])
        return CODE_NO_DEVICE;
    file_name = m_current_devices[index]->GetFilename();
    return 0;
}

bool CAcquisitionModule::IsDummyDevice() const
{
    // A negative index marks an emulated unit; a module without a master counts as emulated too.
    return !m_master_device || m_master_device->GetDeviceIndex() < 0;
}

wxString CAcquisitionModule::GetDeviceName() const
{
    return m_master_device ? m_master_device->GetDeviceName() : _("None");
}

int CAcquisitionModule::GetCurrentHardwareInfo(wxString& names, wxString& serials, wxString& firmware) const
{
    if (!m_master_device) {
        names = serials = firmware = _("None");
        return CODE_NO_DEVICE;
    }
    names.clear();
    serials.clear();
    firmware.clear();
    // Each name is followed by a space, while the other two are run together: firmware levels 3
    // and 4 give "34".
    for (const CDevice* device : m_current_devices) {
        if (!device)
            continue;
        names += device->GetDeviceName() + wxT(" ");
        serials += device->GetDeviceSerialNumber();
        firmware += wxString::Format(wxT("%d"), device->m_firmware_level);
    }
    return 0;
}
