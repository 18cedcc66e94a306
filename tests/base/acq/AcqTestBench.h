// Scripted devices for the acquisition module tests: drivers registered in the device factory
// that answer from a script, log every call and read their Sync In from a wiring table.
#pragma once

#include "../usb/UsbTestBus.h"
#include "CAcquisitionModule.h"
#include "CAcquisitionSettings.h"
#include "CDeviceFactory.h"
#include "CUsbHostProvider.h"
#include "IChainSync.h"
#include "IFileSource.h"
#include "ISelfTest.h"
#include "IStimulatorOutputs.h"
#include "ZvoLogCapture.h"


#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace acqtest {

struct Bench;

// What one scripted unit is: its name in the call log, identity and sync wiring.
struct UnitScript
{
    std::string id;
    wxString name = wxT("Unit");
    wxString serial = wxT("0");
    int sync_family = 0;
    // The log id of the unit on whose Sync Out this unit's Sync In hangs; empty: unwired.
    std::string sync_in_from;
    int barometric_pressure = -1;
    // Operation name -> code; 0 for anything not listed.
    std::map<std::string, int> codes;
};

// A driver whose every recording call is logged as "<id>.<operation>" and answered from its
// script. ReadData writes its id's first letter into the frames it delivers.
class ScriptedUnit : public CDevice,
                     public IStimulatorOutputs,
                     public ISelfTest,
                     public IChainSync,
                     public IFileSource,
                     public IGasAnalyser
{
public:
    ScriptedUnit(Bench& bench, const UnitScript& script, int device_index, int model);

    int Stop() override { return Call("Stop"); }
    int Pause() override { return Call("Pause"); }
    int Restart(unsigned) override { return Call("Restart"); }
    int PreStartSetup(CProgressSink*) override { return Call("PreStartSetup"); }
    int StartAcquisition(int) override { return Call("StartAcquisition"); }
    int StartDacs(unsigned, bool, bool) override { return Call("StartDacs"); }
    int StopDacs(unsigned) override { return Call("StopDacs"); }
    int ChangeStimSettings(CMacroStimUpdateData&) override { return Call("ChangeStimSettings"); }
    int ChangeOutputSetting(const CSequenceMessage&) override { return Call("ChangeOutputSetting"); }
    int CheckDevice() override { return Call("CheckDevice"); }
    int TestDevice() override { return Call("TestDevice"); }
    int ReadData(float* frames, int capacity, int& num_frames, long& trigger_position, std::atomic<int>& keep_waiting,
                 wxString& trigger_text) override;
    bool SyncStatus(bool level, bool drive, bool query_only) override;
    wxString GetFilename() override { return wxT("playback.zvoply"); }
    int LoadFilePiece(wxZipInputStream&, wxString&) override { return Call("LoadFilePiece"); }
    // A gas master when the test makes it one (m_is_gas_analyser).
    int GetPumpSpeed() override { return m_pump_speed; }
    int SetPumpSpeed(int, bool) override { return Call("SetPumpSpeed"); }
    int CalibrateGasAnalyzer(float, float) override { return Call("CalibrateGasAnalyzer"); }
    int WaitForWarmup() override { return Call("WaitForWarmup"); }
    int SetSamplingPort(GAS_PORT) override { return Call("SetSamplingPort"); }

    std::string m_id;

private:
    int Call(const std::string& operation);
    Bench& m_bench;
    UnitScript m_script;
};

// The scripts of the units, keyed by hardware index (bus position) for real units and by
// order of construction for emulated ones, the Sync Out levels and the call log.
struct Bench
{
    std::map<int, UnitScript> by_position;
    std::vector<UnitScript> emulated; // taken in order by the emulated-unit constructor
    size_t next_emulated = 0;
    std::map<std::string, bool> sync_out_high;
    std::vector<std::string> log;
    int units_built = 0;

    std::vector<std::string> Calls(const std::string& operation) const
    {
        std::vector<std::string> ids;
        for (const std::string& entry : log) {
            const size_t dot = entry.find('.');
            if (entry.compare(dot + 1, std::string::npos, operation) == 0)
                ids.push_back(entry.substr(0, dot));
        }
        return ids;
    }
};

inline ScriptedUnit::ScriptedUnit(Bench& bench, const UnitScript& script, int device_index, int model)
    : CDevice(device_index), m_id(script.id), m_bench(bench), m_script(script)
{
    m_model = model;
    m_sync_family = script.sync_family;
    m_barometric_pressure = script.barometric_pressure;
    m_serial_number = script.serial;
    m_max_speed = 100000;
    SetDeviceName(script.name);
    ++bench.units_built;
}

inline int ScriptedUnit::Call(const std::string& operation)
{
    m_bench.log.push_back(m_id + "." + operation);
    const auto code = m_script.codes.find(operation);
    return code == m_script.codes.end() ? 0 : code->second;
}

inline int ScriptedUnit::ReadData(float* frames, int capacity, int& num_frames, long&, std::atomic<int>&, wxString&)
{
    const int code = Call("ReadData");
    if (code == -3) {
        // Less than one frame buffered: nothing delivered.
        num_frames = 0;
        return code;
    }
    for (int i = 0; i < capacity; ++i)
        frames[i] = static_cast<float>(m_id[0]);
    num_frames = static_cast<int>(m_id[0]);
    return code;
}

inline bool ScriptedUnit::SyncStatus(bool level, bool, bool query_only)
{
    m_bench.log.push_back(m_id + ".Sync");
    if (!query_only)
        m_bench.sync_out_high[m_id] = level;
    // Wired: true while the feeding Sync Out is low.
    return !m_script.sync_in_from.empty() && !m_bench.sync_out_high[m_script.sync_in_from];
}

// Installs scripted drivers for models and puts back what was registered before.
class ScopedDrivers
{
public:
    ScopedDrivers(Bench& bench, const std::vector<int>& models)
    {
        for (int model : models) {
            m_saved.emplace_back(model, CDeviceFactory::GetDriver(model));
            CDeviceFactory::Register(
                model,
                [&bench, model](int index) {
                    return std::make_unique<ScriptedUnit>(bench, bench.by_position[index], index, model);
                },
                [&bench, model](int index, int) {
                    UnitScript script;
                    script.id = "?";
                    if (bench.next_emulated < bench.emulated.size())
                        script = bench.emulated[bench.next_emulated++];
                    return std::make_unique<ScriptedUnit>(bench, script, index, model);
                });
        }
    }
    ~ScopedDrivers()
    {
        for (const auto& saved : m_saved)
            CDeviceFactory::SetDriver(saved.first, saved.second);
    }
    ScopedDrivers(const ScopedDrivers&) = delete;
    ScopedDrivers& operator=(const ScopedDrivers&) = delete;

private:
    std::vector<std::pair<int, CDeviceFactory::Driver>> m_saved;
};

// Collects the toolkit's log messages while it lives.
using LogCatcher = zvotest::MessageLog;

// The simulated bus with the invented model table, and scripted drivers for the models the
// tests use: 7 (warning on), 12 (warning off), 48 (warning unchanged) and 22, 47.
class AcqTest : public usbtest::UsbTest
{
protected:
    static constexpr int ON_MODEL = 7;
    static constexpr int OFF_MODEL = 12;
    static constexpr int UNCHANGED_MODEL = 48;
    static constexpr int UNREGISTERED_MODEL = 16;

    void SetUp() override
    {
        usbtest::UsbTest::SetUp();
        CUsbHostProvider::Set(m_bus);
        m_drivers =
            std::make_unique<ScopedDrivers>(m_bench, std::vector<int>{ON_MODEL, OFF_MODEL, UNCHANGED_MODEL, 22, 47});
        m_saved_unregistered = CDeviceFactory::GetDriver(UNREGISTERED_MODEL);
        CDeviceFactory::Unregister(UNREGISTERED_MODEL);
    }
    void TearDown() override
    {
        CDeviceFactory::SetDriver(UNREGISTERED_MODEL, m_saved_unregistered);
        m_drivers.reset();
        CUsbHostProvider::Set(nullptr);
        usbtest::UsbTest::TearDown();
    }

    // A unit of the model on the next bus position, with its script.
    void Plug(int model, UnitScript script)
    {
        m_bench.by_position[m_bus->GetNumUnits()] = script;
        AddUnit(model);
    }
    // Emulated units of the models, scripted in order.
    int Emulate(const std::vector<int>& models, std::vector<UnitScript> scripts)
    {
        m_bench.emulated = std::move(scripts);
        m_bench.next_emulated = 0;
        std::vector<int> list = models;
        wxString file_name;
        return m_module.CreateDummyDevice(list, file_name);
    }
    std::vector<std::string> CurrentIds() const
    {
        std::vector<std::string> ids;
        for (CDevice* device : m_module.m_current_devices) {
            auto* unit = dynamic_cast<ScriptedUnit*>(device);
            ids.push_back(unit ? unit->m_id : "ext");
        }
        return ids;
    }
    ScriptedUnit* Unit(size_t i) const { return dynamic_cast<ScriptedUnit*>(m_module.m_current_devices.at(i)); }

    Bench m_bench;
    std::unique_ptr<ScopedDrivers> m_drivers;
    CDeviceFactory::Driver m_saved_unregistered;
    CAcquisitionModule m_module;
};

} // namespace acqtest
