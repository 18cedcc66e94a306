// What the four units with wireless-module ports share: their modules and how they drive them.
#pragma once

#include "CWiredDevice.h"
#include "IGasAnalyser.h"

#include <cstdint>
#include <vector>

class CTevraDev;

// A host unit owns the modules in its ports, in port order (empty ports have no entry), and
// deletes them with itself; a copy of a host starts without modules. At each initialisation
// a real host finds its modules (CTevraHelper::FindTevraDevices) and an emulated one gets
// emulated ones (CTevraHelper::CreateDummyDevice); then each module appends its channels
// after the host's own and its name, after " & ", to the host's name. At each recording
// start, once the host's own check has passed, every module is prepared in list order; at
// each stop the modules are stopped after the stream and before the host's own stop request.
//
// The hosts' own sensors and outputs are not driven, but for one: the ZV-TA's flow head on
// its input A1 (its spirometer, which the metabolic set-ups connect there and whose curve the
// spirometer volume channels know), its only channel of its own, ahead of its modules'
// channels; the other hosts have none. The stream carries one 16-bit word per recorded channel and scan, in channel
// order, started and stopped by the program's own requests (ModuleHostRequests.h). The base units read the words as
// unsigned, the gas analysers as signed.
//
// Gas requests: the base units pass pump, sampling-port and calibration requests on to their
// modules, and only while they carry a gas module (m_is_gas_analyser); the gas analysers serve
// them with their own pump and sampling port and never pass them on.
//
// The hosts drive no stimulator output and no digital line, take no part in synchronisation
// and have no factory test. Their requests, stream and reading of frames are the wired base's
// (CWiredDevice), with the two stream requests as its command set.
//
// Built with a negative index a host is emulated: channel tables only, never any USB.
// Everything runs on the GUI thread except ReadData (the recording worker).
class CModuleHostDevice : public CWiredDevice, public IGasAnalyser
{
public:
    // What tells the four hosts apart.
    struct Profile
    {
        const char* class_name;
        const char* unit_name;
        int models[2]; // -1: no second model
        int ports;
        int default_modules; // emulated bio-amplifier modules when none is chosen
        bool signed_words;
        bool adopts_module_pressure;
        bool waits_for_drevo;
        bool serves_gas_itself;
        // The unit's own flow-head input A1 (the ZV-TA's).
        bool flow_head_input = false;
    };

    // The flow head's signal: -5 to 5 V, 0 V at word 32768 and 5 V at 65536.
    static constexpr float FLOW_HEAD_ZERO_WORD = 32768;
    static constexpr float FLOW_HEAD_FULL_SCALE_VOLTS = 5;

    // The host gives a gas module's pressure precedence when its own reading is this or less
    // and the module's at least MODULE_PRESSURE_FLOOR.
    static constexpr int OWN_PRESSURE_CEILING = 399;
    static constexpr int MODULE_PRESSURE_FLOOR = 401;
    // The base units give Drevo transmitters this long after preparing their modules.
    static constexpr int DREVO_WAIT_MS = 200;
    // The gas analysers' pump needs this long after a speed command.
    static constexpr int PUMP_SETTLE_MS = 20;

    CModuleHostDevice(const CModuleHostDevice& other);
    CModuleHostDevice& operator=(const CModuleHostDevice& other);
    ~CModuleHostDevice() override;

    int GetPumpSpeed() override;
    // The base units pass it on; the gas analysers calibrate their own sensors (O2 and CO2)
    // with the flow of the gas module: 0, 7 emulated, 10 cancelled, 17 no answer.
    int CalibrateGasAnalyzer(float o2, float co2) override;
    // The gas analysers wait for their sensors: 0 warm (or emulated), 10 cancelled; 0 on the
    // base units.
    int WaitForWarmup() override;
    int SetSamplingPort(GAS_PORT port) override;
    int SetPumpSpeed(int speed, bool flag) override;
    int Stop() override;
    int Pause() override;
    // Nothing is sent: the host has no digital output lines, 11 ("Error: Device does not
    // support this function").
    int SetDOutput(unsigned output) override;
    // Nothing is changed: 0.
    int ChangeOutputSetting(const CSequenceMessage& message) override;
    int PreStartSetup(CProgressSink* progress) override;
    int StartAcquisition(int start_arg) override;
    int InitializeDevice() override;

    // The host's channel set-up for a model: emulated modules first when the host is
    // emulated, its flow-head input when it has one, then each module's channels and the
    // composed name.
    // Returns 0.
    int CommonInitialization(int model) override;

    const Profile& GetProfile() const { return *m_profile; }
    bool IsOwnModel(int model) const;

    // The modules in port order; owned.
    std::vector<CTevraDev*> m_tevra_devices;
    // The scans per second and words per scan of the last preparation.
    int m_scan_rate = 0;
    int m_scan_words = 0;

protected:
    // The real unit at a hardware index (opened, identified, its modules found, closed
    // again), or with a negative index an emulated unit of model.
    CModuleHostDevice(const Profile& profile, int device_index, int model);

private:
    void PrepareModules();
    int OwnPumpSpeed(int speed);
    int ModulesPumpSpeed(int speed, bool flag);

    const Profile* m_profile;
};
