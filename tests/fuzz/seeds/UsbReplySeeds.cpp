// The replies of the simulated module hosts, their modules and gas sensors, recorded as the
// harnesses of their replies drive them and written in the form they read.
#include "FuzzSeeds.h"

#include "../ModuleHostSession.h"
#include "../UsbReplies.h"
#include "../WiredUnitSession.h"
#include "SimGasSensor.h"
#include "SimModuleHostUnit.h"

#include <wx/string.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zvoseeds {

namespace {

// Runs the harnesses' drive functions against simulated units and stores what the units answered
// as seed files. For the module hosts and the wired units, Record puts a recording host into the
// global USB provider, and CheckReplay then runs the same drive on the recorded bytes alone. The
// gas sensor seeds skip USB: RecordingSensor answers the calibration directly and keeps its own
// record. A seed starts with one or two bytes that choose the case, followed by the answers.
// SeedText needs the corpus folder, so that must be set before WriteUsbReplySeeds runs.
struct HostSeed
{
    const char* name;
    // A position in MODULE_HOST_MODELS, not a model number. It becomes the seed's first byte, so
    // reordering that table changes what stored seeds stand for.
    size_t model_index;
    std::vector<uint8_t> letters;
    // The port of the gas sensor (SimModuleHostUnit::OWN_SENSOR for an analyser's own).
    int gas_port;
    SimGasSensor::Script gas;
    uint8_t choices;
};

SimGasSensor::Script ColdSensor(int cold_queries, bool no_progress_figure, uint16_t pressure_hpa)
{
    SimGasSensor::Script script;
    script.cold_queries = cold_queries;
    script.progress = {100, 4000, 9000};
    script.no_progress_figure = no_progress_figure;
    script.pressure_hpa = pressure_hpa;
    script.o2 = {20.9f, 20.7f, 16.1f, 16.0f};
    script.co2 = {0.04f, 0.05f, 3.9f, 4.0f};
    return script;
}

// The answers of the bus's unit to what drive asks of it.
std::string Record(const std::shared_ptr<IUsbHost>& bus, const std::function<void()>& drive)
{
    // The recorder wraps the bus and must be in the provider before drive runs, because the driven
    // code gets its host from there. The sleep scale stays 0 afterwards.
    auto recorder = std::make_shared<zvofuzz::RecordingHost>(bus);
    CDeviceSleep::SetScale(0);
    CUsbHostProvider::Set(recorder);
    drive();
    // Takes the recorder out of the global provider, so the next recording starts without it; the
    // local pointer still keeps it alive for reading the answers.
    CUsbHostProvider::Set(nullptr);
    return recorder->Recorded();
}

// The harness given the answers must ask the same requests and get the same answers.
void CheckReplay(int model, const std::string& answers, const std::function<void()>& drive, const wxString& seed)
{
    zvofuzz::ScriptedBus replay(model, reinterpret_cast<const uint8_t*>(answers.data()), answers.size());
    // The replay goes through Record as well, so recorded bytes are compared with recorded bytes.
    // A difference is only reported: the seed is already written and the exit code does not
    // change.
    if (Record(replay.Bus(), drive) != answers)
        std::fprintf(stderr, "The seed %s does not replay as recorded.\n", static_cast<const char*>(seed.utf8_str()));
}

void WriteHostSeed(const HostSeed& seed)
{
    const int model = zvofuzz::MODULE_HOST_MODELS[seed.model_index];
    uint16_t vendor = 0;
    uint16_t product = 0;
    zvofuzz::SimulatedIds(model, vendor, product);
    auto unit = std::make_shared<SimModuleHostUnit>(model, vendor, product);
    unit->SetPortLetters(seed.letters);
    unit->SetGasScript(seed.gas_port, seed.gas);
    auto bus = std::make_shared<SimUsbHost>();
    bus->AddUnit(unit->GetUsbUnit());
    // Used twice, for the recording and for the replay, so both make the same choices. It holds
    // references to locals, which is fine while it stays inside this function.
    const auto drive = [&] { zvofuzz::DriveModuleHost(model, seed.choices); };
    const std::string answers = Record(bus, drive);
    std::string bytes;
    // Two leading bytes, then the answers: "base-28-drevo" starts with 1 and 0. CheckReplay gets
    // the answers without these bytes, since drive already carries model and choices.
    bytes += static_cast<char>(seed.model_index);
    bytes += static_cast<char>(seed.choices);
    bytes += answers;
    SeedText("ModuleHostReplies", wxString::FromUTF8(seed.name), bytes);
    CheckReplay(model, answers, drive, wxString::FromUTF8(seed.name));
}

// A simulated gas sensor behind the calibration's sender, its answers kept in the form of
// the harness.
class RecordingSensor : public CGasCommandSender
{
public:
    explicit RecordingSensor(const SimGasSensor::Script& script) { m_sensor.SetScript(script); }

    int Send(uint8_t command, uint16_t param1, uint16_t param2, uint16_t reply_length, uint8_t* reply) override
    {
        // Zeroed first, so bytes that the sensor leaves alone are recorded as 0 and not as stray
        // memory.
        uint8_t answer[SimGasSensor::REPLY_LENGTH] = {};
        m_sensor.Handle(command, param1, param2, answer);
        // Limited by both the caller's length and the answer's size; without a reply buffer
        // nothing is copied and the count is 0.
        const size_t given = reply ? std::min<size_t>(reply_length, sizeof answer) : 0;
        if (given > 0)
            std::memcpy(reply, answer, given);
        // A length byte goes in front of every answer, even an empty one, so the record keeps one
        // entry per command.
        m_recorded += static_cast<char>(given);
        m_recorded.append(reinterpret_cast<const char*>(answer), given);
        return 0;
    }
    const std::string& Recorded() const { return m_recorded; }

private:
    SimGasSensor m_sensor;
    std::string m_recorded;
};

struct SensorSeed
{
    const char* name;
    bool has_co2;
    SimGasSensor::Script script;
    uint8_t choices;
};

void WriteSensorSeed(const SensorSeed& seed)
{
    RecordingSensor sensor(seed.script);
    CDeviceSleep::SetScale(0);
    zvofuzz::DriveGasCalibration(sensor, seed.has_co2, seed.choices);
    // Bit 0 tells whether there is a CO2 sensor and the choices sit above it: choices of 4 with
    // CO2 give 1 | 8 = 9. The top bit of choices would be lost in the byte.
    std::string bytes(1, static_cast<char>((seed.has_co2 ? 1 : 0) | (seed.choices << 1)));
    bytes += sensor.Recorded();
    SeedText("GasSensorReplies", wxString::FromUTF8(seed.name), bytes);
}

// Each wired model's simulated unit as the bus of the simulated units makes it.
void WriteWiredSeeds()
{
    const std::vector<int>& models = zvofuzz::WiredModels();
    for (size_t index = 0; index < models.size(); ++index) {
        auto bus = std::make_shared<SimUsbHost>();
        int missing = 0;
        // A model whose bus cannot be built gets no seed; the others keep their own index as first
        // byte, so gaps do not shift them.
        if (!SimWiredUnit::BuildBus(*bus, {{models[index], 1}}, missing))
            continue;
        const int model = models[index];
        const auto drive = [model] {
            // Created inside the lambda so that it lives for the whole drive and is made afresh
            // for the replay.
            const zvofuzz::UserAnswers answers(0);
            zvofuzz::DriveWiredUnit(model);
        };
        const std::string answers = Record(bus, drive);
        const wxString name = wxString::Format("model-%d", model);
        SeedText("WiredUnitReplies", name, std::string(1, static_cast<char>(index)) + answers);
        CheckReplay(model, answers, drive, name);
    }
}

} // namespace

void WriteUsbReplySeeds()
{
    WriteWiredSeeds();
    const SensorSeed sensors[] = {
        {"co2-and-o2", true, ColdSensor(3, false, 1013), 0},
        {"o2-only", false, ColdSensor(2, false, 990), 0},
        {"no-progress-figure", true, ColdSensor(2, true, 1020), 0},
        {"declined", true, ColdSensor(0, false, 1013), zvofuzz::DECLINE_CALIBRATION},
        {"no-calibration-gas", true, ColdSensor(0, false, 1013), zvofuzz::CANCEL_AT_GAS},
        {"cancelled", false, ColdSensor(5, false, 1013), zvofuzz::CANCEL_PROGRESS},
    };
    for (const SensorSeed& seed : sensors)
        WriteSensorSeed(seed);
    const int own = SimModuleHostUnit::OWN_SENSOR;
    // The second value is the position in the model table. The first five run with no choices set,
    // the last three each set one. Names become file names and must differ within the list.
    const HostSeed seeds[] = {
        {"base-22", 0, {'d', 'i'}, 1, ColdSensor(2, false, 1013), 0},
        {"base-28-drevo", 1, {'o', 'j', 'l', '{'}, 1, ColdSensor(1, false, 960), 0},
        {"base-205", 2, {'d', 'o', 'i', '{'}, 2, ColdSensor(0, false, 1013), 0},
        {"analyser-32", 3, {'h', 0}, own, ColdSensor(3, false, 990), 0},
        {"analyser-33-no-progress", 4, {'k', 'm'}, own, ColdSensor(2, true, 1020), 0},
        {"base-22-declined", 0, {'d', 'i'}, 1, ColdSensor(0, false, 1013), zvofuzz::DECLINE_CALIBRATION},
        {"analyser-32-no-gas", 3, {'h', 0}, own, ColdSensor(0, false, 1013), zvofuzz::CANCEL_AT_GAS},
        {"analyser-33-cancelled", 4, {'h', 0}, own, ColdSensor(4, false, 1013), zvofuzz::CANCEL_PROGRESS},
    };
    for (const HostSeed& seed : seeds)
        WriteHostSeed(seed);
}

} // namespace zvoseeds
