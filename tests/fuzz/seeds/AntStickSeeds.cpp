// The messages of the simulated ANT stick, recorded as the harness of the stick's messages
// drives the program's side and written in the form it reads; every seed is then replayed
// through the harness, which must make the same calls and hold the same values.
#include "FuzzSeeds.h"

#include "../AntStickSession.h"

#include <wx/string.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zvoseeds {

namespace {

using zvofuzz::AntAction;

// A message in the harness's form is twelve bytes: a zero byte, 1 for a response or 0 for any
// other kind, the channel, the code and the eight data bytes. The leading zero is even, which sets
// it apart from the odd first byte of an action record.
std::string MessageRecord(const AntMessage& message)
{
    std::string record(1, '\0');
    record += static_cast<char>(message.kind == AntMessage::Kind::RESPONSE ? 1 : 0);
    record += static_cast<char>(message.channel);
    record += static_cast<char>(message.code);
    record.append(message.data.begin(), message.data.end());
    return record;
}

// Two bytes: the action shifted up by one with the lowest bit set, then the argument. An action of
// value 3 gives 7. The braces make a string of these two characters; parentheses would mean a
// count and a fill character.
std::string ActionRecord(AntAction action, uint8_t argument)
{
    return {static_cast<char>((static_cast<uint8_t>(action) << 1) | 1), static_cast<char>(argument)};
}

// The simulated sticks behind a recorder: the stick's answers and the messages it hands out
// in the harness's form, the SDK calls and values as the harness logs them.
class RecordingAntHost : public IAntStickHost, public zvofuzz::AntStickControl
{
public:
    // The stream opens with the stick mask as its first byte, before any action. Bit n of the mask
    // plugs in stick number n, so 0x0C gives sticks 2 and 3, and 0 gives none.
    RecordingAntHost(uint8_t numbers) : m_numbers(numbers), m_stream(1, static_cast<char>(numbers))
    {
        std::set<int> sticks;
        for (int number = 0; number <= ANT_MAX_USB_DEVICE_NUMBER; ++number)
            if (numbers & (1u << number))
                sticks.insert(number);
        m_sim = std::make_shared<CSimAntStickHost>(sticks, false);
    }

    std::unique_ptr<IAntStick> Open(int usb_device_number, unsigned baud) override;
    // Log takes and releases the lock itself, so the lock is free again when the simulator gets
    // the call.
    void OnCall(const std::string& call) override
    {
        Log(call);
        m_sim->OnCall(call);
    }
    // With no stick open this does nothing, and commands go on being recorded.
    void Unplug() override
    {
        const int open = m_sim->OpenStick();
        if (open < 0)
            return;
        {
            // The mark is set before the simulator pulls the stick, so that commands failing
            // because of it leave no answer in the stream. The guard ends before Unplug, because
            // the message thread needs the same lock in HandedOut.
            std::lock_guard<std::mutex> guard(m_lock);
            m_lost = true;
        }
        m_sim->Unplug(open);
    }
    // Puts back every stick of the starting mask, not just the one pulled out. The lost mark stays
    // until the next successful Open.
    void Plug() override
    {
        for (int number = 0; number <= ANT_MAX_USB_DEVICE_NUMBER; ++number)
            if (m_numbers & (1u << number))
                m_sim->Plug(number);
    }
    void Log(const std::string& line) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_log += line + "\n";
    }

    // One byte for each command, written at once, so it follows the record of the action that
    // caused it. Every refusal is written as the same code, and a lost stick writes nothing.
    void Answered(bool accepted)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_lost)
            m_stream += static_cast<char>(accepted ? zvofuzz::ANT_ACCEPTED : CSimAntStickHost::CHANNEL_IN_WRONG_STATE);
    }
    // Runs as a message is taken from the stick. Messages wait here instead of going straight into
    // the stream, since their order against the answers to commands would otherwise depend on
    // thread timing.
    void HandedOut(const AntMessage& message)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_closed)
            m_handed_out.push_back(message);
    }
    // The stick closed: what its message thread took since the last settling, it took or
    // not as the close overtook it, so none of it is kept (none of it changes what the
    // program holds: responses and events other than broadcasts).
    void Closing()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_closed = true;
        m_handed_out.clear();
    }
    void Write(const std::string& record)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stream += record;
    }
    // Once the message thread has done with everything queued, the messages it was handed.
    void Settle()
    {
        // The wait comes before the lock: the message thread locks in HandedOut, and waiting for
        // it with the lock held could hang both.
        m_sim->WaitIdle();
        std::lock_guard<std::mutex> guard(m_lock);
        // The waiting messages now follow all command answers of the step, in the order they were
        // handed out.
        for (const AntMessage& message : m_handed_out)
            m_stream += MessageRecord(message);
        m_handed_out.clear();
    }

    const std::shared_ptr<CSimAntStickHost>& Sim() const { return m_sim; }
    std::string Stream() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_stream;
    }
    std::string Logged() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_log;
    }

private:
    const uint8_t m_numbers;
    std::shared_ptr<CSimAntStickHost> m_sim;
    // Guards the stream, the log, the waiting messages and both flags. It is mutable so that the
    // const readers Stream and Logged can take it. It is not recursive, so no method may call Log
    // or Write while holding it.
    mutable std::mutex m_lock;
    std::string m_stream;
    std::string m_log;
    std::vector<AntMessage> m_handed_out;
    // True from the unplugging of an open stick until the next successful Open.
    bool m_lost = false;
    // True from the interrupt of a stick until the next successful Open; meanwhile HandedOut drops
    // what it gets.
    bool m_closed = false;
};

// Passes everything to the simulated stick and reports answers and messages to the host. It keeps
// a plain reference, so the host must outlive it.
class RecordingAntStick : public IAntStick
{
public:
    RecordingAntStick(std::unique_ptr<IAntStick> stick, RecordingAntHost& host)
        : m_stick(std::move(stick)), m_host(host)
    {
    }

    bool Command(AntCommand command, const uint8_t* args, size_t count) override
    {
        const bool accepted = m_stick->Command(command, args, count);
        m_host.Answered(accepted);
        return accepted;
    }
    bool WaitMessage(AntMessage& message) override
    {
        // A wait that ends without a message records nothing.
        if (!m_stick->WaitMessage(message))
            return false;
        m_host.HandedOut(message);
        return true;
    }
    void Interrupt() override
    {
        // Closing comes first, so that a message taken while the interrupt takes effect is dropped
        // every time, not just when the threads happen to run that way.
        m_host.Closing();
        m_stick->Interrupt();
    }

private:
    std::unique_ptr<IAntStick> m_stick;
    RecordingAntHost& m_host;
};

std::unique_ptr<IAntStick> RecordingAntHost::Open(int usb_device_number, unsigned baud)
{
    // A failed open returns null and leaves both flags as they were, so a lost stick stays lost.
    std::unique_ptr<IAntStick> stick = m_sim->Open(usb_device_number, baud);
    if (!stick)
        return nullptr;
    {
        // The flags are cleared before the caller gets the stick, so its very first command is
        // recorded.
        std::lock_guard<std::mutex> guard(m_lock);
        m_lost = false;
        m_closed = false;
    }
    return std::make_unique<RecordingAntStick>(std::move(stick), *this);
}

// One step of a seed: a program action, periods of the sensors' broadcasts, or a message
// of the stick's own.
struct Step
{
    enum class Kind
    {
        ACT,
        BROADCASTS,
        MESSAGE,
    };
    Kind kind;
    AntAction action = AntAction::TEAR_DOWN;
    // The argument of an ACT step, or the number of periods of a BROADCASTS step.
    uint8_t argument = 0;
    AntMessage message{};
};

Step Act(AntAction action, uint8_t argument = 0)
{
    return {Step::Kind::ACT, action, argument, {}};
}

// The action here only fills the field; Perform reads it for ACT steps alone.
Step Periods(uint8_t periods)
{
    return {Step::Kind::BROADCASTS, AntAction::TEAR_DOWN, periods, {}};
}

Step Message(AntMessage::Kind kind, uint8_t channel, uint8_t code, std::array<uint8_t, 8> data = {})
{
    AntMessage message;
    message.kind = kind;
    message.channel = channel;
    message.code = code;
    message.data = data;
    return {Step::Kind::MESSAGE, AntAction::TEAR_DOWN, 0, message};
}

Step Event(uint8_t channel, uint8_t code, std::array<uint8_t, 8> data = {})
{
    return Message(AntMessage::Kind::CHANNEL_EVENT, channel, code, data);
}

struct AntSeed
{
    const char* name;
    uint8_t sticks;
    std::vector<Step> steps;
};

// Only an action writes a record of its own, and before it is performed, so that the answers to
// its commands come after it. Broadcasts and injected messages reach the stream by way of the
// message thread, HandedOut and the settling that ends every step.
void Perform(RecordingAntHost& host, zvofuzz::AntProgram& program, const Step& step)
{
    switch (step.kind) {
    case Step::Kind::ACT:
        host.Write(ActionRecord(step.action, step.argument));
        program.Act(step.action, step.argument);
        break;
    case Step::Kind::BROADCASTS:
        host.Sim()->Step(step.argument);
        break;
    case Step::Kind::MESSAGE:
        host.Sim()->Inject(step.message);
        break;
    }
    host.Settle();
}

void WriteAntSeed(const AntSeed& seed)
{
    // The inner block ends the program and then the run before the stream and log are read, so
    // whatever their ending still adds is included in both.
    auto host = std::make_shared<RecordingAntHost>(seed.sticks);
    {
        zvofuzz::AntRun run(host);
        zvofuzz::AntProgram program(*host);
        for (const Step& step : seed.steps)
            Perform(*host, program, step);
    }
    const std::string bytes = host->Stream();
    SeedText("AntStickMessages", wxString::FromUTF8(seed.name), bytes);
    const std::string replayed = zvofuzz::RunAntInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // The log of the replay must equal the recorded one. A difference is reported on stderr alone;
    // the seed has been written by then and the next ones still follow.
    if (replayed != host->Logged())
        std::fprintf(stderr, "The seed %s does not replay as recorded.\n", seed.name);
}

// Inputs the simulated stick never gives: every command refused, records cut short,
// messages before any stick is open, answers where records are expected.
void WriteHostileAntSeeds()
{
    const auto connect = ActionRecord(AntAction::CONNECT, 0);
    const auto tear_down = ActionRecord(AntAction::TEAR_DOWN, 0);
    AntMessage broadcast;
    broadcast.code = ANT_EVENT_RX_BROADCAST;
    broadcast.data = {0x84, 0, 0, 0, 0, 0, 9, 71};
    // The first byte is the stick mask, here stick 0 alone. The run of bytes after the connect
    // record stands where the answers to its commands are read.
    SeedText("AntStickMessages", "every-command-refused",
             "\x01" + connect + std::string(12, '\x15') + MessageRecord(broadcast) + tear_down);
    // Filler bytes come from the counted constructor, because a literal of zero bytes would end at
    // the first one. The last six start like a message record but are only half of its twelve
    // bytes.
    SeedText("AntStickMessages", "message-cut-short", "\x01" + connect + std::string(12, '\0') + std::string(6, '\0'));
    SeedText("AntStickMessages", "messages-before-a-stick",
             "\x0f" + MessageRecord(broadcast) + MessageRecord(broadcast) + connect + std::string(12, '\0') +
                 MessageRecord(broadcast));
    // Just three answer bytes follow the connect, and then the input ends.
    SeedText("AntStickMessages", "answers-run-out", "\x01" + connect + std::string(3, '\0'));
}

} // namespace

void WriteAntStickSeeds()
{
    using Kind = AntMessage::Kind;
    const std::array<uint8_t, 8> power_page = {16, 7, 0xFF, 90, 0, 0, 0x2C, 0x01};
    const std::array<uint8_t, 8> heart_page = {0x83, 0, 0, 0, 0, 0, 4, 255};
    // Sticks is a bit mask: 2 means stick number 1 alone. The argument of CONNECT and STOP picks
    // the sensor: 0 heart rate, 1 bike power, 2 muscle oxygen. PORT packs two numbers into its
    // argument, one in the low two bits and one above them: (2 << 2) | 3 is 11, and 0xFC holds 63
    // and 0. Each seed ends with TEAR_DOWN, so the closing of the program's side is recorded too.
    const AntSeed seeds[] = {
        {"heart-rate",
         1,
         {Act(AntAction::CONNECT, 0), Periods(12), Act(AntAction::STOP, 0), Act(AntAction::TEAR_DOWN)}},
        {"bike-power",
         1,
         {Act(AntAction::CONNECT, 1), Periods(12), Act(AntAction::RESTART, 1), Periods(4), Act(AntAction::STOP, 1),
          Act(AntAction::TEAR_DOWN)}},
        {"muscle-oxygen",
         1,
         {Act(AntAction::CONNECT, 2), Periods(12), Act(AntAction::STOP, 2), Act(AntAction::TEAR_DOWN)}},
        {"three-sensors",
         1,
         {Act(AntAction::CONNECT, 0), Act(AntAction::CONNECT, 1), Act(AntAction::CONNECT, 2), Periods(10),
          Act(AntAction::STOP, 1), Periods(3), Act(AntAction::STOP, 0), Act(AntAction::STOP, 2),
          Act(AntAction::TEAR_DOWN)}},
        {"trainer",
         1,
         {Act(AntAction::TRAINER_CONNECT), Periods(2), Act(AntAction::TRAINER_SEND, 50), Periods(4),
          Act(AntAction::TRAINER_SEND, 25), Periods(4), Act(AntAction::TRAINER_DISCONNECT), Act(AntAction::TEAR_DOWN)}},
        {"sensors-and-trainer",
         1,
         {Act(AntAction::CONNECT, 0), Act(AntAction::TRAINER_CONNECT), Act(AntAction::CONNECT, 2), Periods(6),
          Act(AntAction::TRAINER_SEND, 40), Periods(4), Act(AntAction::TRAINER_DISCONNECT), Periods(2),
          Act(AntAction::STOP, 0), Act(AntAction::STOP, 2), Act(AntAction::TEAR_DOWN)}},
        {"second-stick", 2, {Act(AntAction::CONNECT, 0), Periods(5), Act(AntAction::TEAR_DOWN)}},
        {"ports-set",
         0x0C,
         {Act(AntAction::PORT, (2 << 2) | 3), Act(AntAction::CONNECT, 1), Periods(5), Act(AntAction::TEAR_DOWN)}},
        {"ports-out-of-range",
         0x0F,
         {Act(AntAction::PORT, 0xFC), Act(AntAction::PORT, (4 << 2) | 1), Act(AntAction::CONNECT, 1),
          Act(AntAction::CONNECT, 0), Periods(3), Act(AntAction::TEAR_DOWN)}},
        {"no-stick", 0, {Act(AntAction::CONNECT, 0), Act(AntAction::TRAINER_CONNECT), Act(AntAction::TEAR_DOWN)}},
        {"pulled-out",
         1,
         {Act(AntAction::CONNECT, 0), Periods(4), Act(AntAction::UNPLUG), Periods(2), Act(AntAction::CONNECT, 1),
          Act(AntAction::STOP, 0), Act(AntAction::STOP, 1), Act(AntAction::PLUG), Act(AntAction::CONNECT, 0),
          Periods(4), Act(AntAction::TEAR_DOWN)}},
        {"strange-messages",
         1,
         {Act(AntAction::CONNECT, 0), Event(200, ANT_EVENT_RX_BROADCAST, heart_page),
          Event(7, ANT_EVENT_RX_BROADCAST, heart_page), Event(3, ANT_EVENT_RX_BROADCAST, heart_page),
          Event(0, 0x55, heart_page), Event(0, 0x50, heart_page), Message(Kind::RESPONSE, 255, 0xEE, {0x28}),
          Message(Kind::RESPONSE, 0, 0x4B, {0x15}), Event(0, ANT_EVENT_CHANNEL_CLOSED),
          Event(0, ANT_EVENT_RX_SEARCH_TIMEOUT), Event(1, ANT_EVENT_RX_BROADCAST, power_page), Periods(2),
          Act(AntAction::TEAR_DOWN)}},
        {"broadcasts-after-stop",
         1,
         {Act(AntAction::CONNECT, 0), Act(AntAction::CONNECT, 1), Periods(2), Act(AntAction::STOP, 1),
          Event(1, ANT_EVENT_RX_BROADCAST, power_page), Periods(3), Act(AntAction::TEAR_DOWN)}},
    };
    for (const AntSeed& seed : seeds)
        WriteAntSeed(seed);
    // These are put together by hand, without the recorder, and so are not compared with a replay.
    WriteHostileAntSeeds();
}

} // namespace zvoseeds
