// A simulated gas sensor: the gas module in a port of a simulated host, or a gas analyser's own.
#pragma once

#include <cstdint>
#include <vector>

// Answers the gas commands (6 intake, 7 pump, 8 O2, 9 CO2 and status) from a script, and
// keeps every command it was given. Readings come from the script's lists in turn (the last
// value stays); after a calibration command the sensor answers busy for a number of readings
// (or for ever); the status reply tells warm once a number of status queries have been
// answered, with the scripted warm-up figures before. Not thread-safe: its unit's lock guards it.
class SimGasSensor
{
public:
    struct Script
    {
        std::vector<float> o2{20.9f};
        std::vector<float> co2{0.04f};
        // Readings answered busy after a calibration command; -1 never clears.
        int busy_readings = 2;
        // Status queries answered not warm before the sensor is warm.
        int cold_queries = 0;
        // Warm-up progress figures of those queries, in turn.
        std::vector<uint16_t> progress{0};
        // Bit 1 of the status: the figures carry no progress.
        bool no_progress_figure = false;
        uint16_t pressure_hpa = 1013;
    };

    struct Command
    {
        uint8_t command = 0;
        uint16_t param1 = 0;
        uint16_t param2 = 0;
    };

    static constexpr size_t REPLY_LENGTH = 8;

    void SetScript(const Script& script) { m_script = script; }
    // Carries a command out; the 8-byte answer goes to reply.
    void Handle(uint8_t command, uint16_t param1, uint16_t param2, uint8_t* reply);
    const std::vector<Command>& GetCommands() const { return m_commands; }

private:
    void O2Reply(uint8_t* reply);
    void StatusReply(uint8_t* reply);
    static bool StillBusy(int& left);

    Script m_script;
    std::vector<Command> m_commands;
    size_t m_o2_reads = 0;
    size_t m_co2_reads = 0;
    int m_status_queries = 0;
    int m_o2_busy_left = 0;
    int m_co2_busy_left = 0;
};
