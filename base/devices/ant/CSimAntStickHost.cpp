/*
 * Plays the part of an ANT stick in memory. Open creates a StickState that the returned stick
 * owns, while the host keeps only a weak pointer to it. Commands change the channels and queue
 * their responses; WaitMessage hands the queue out and, while the stick runs by itself, adds a
 * period of sensor pages whenever one has elapsed. The host's controls work on the same state. The
 * host's lock guards its stick list and log, the state's lock the channels and queue, and the two
 * are never held together.
 */
#include "CSimAntStickHost.h"

#include "CDeviceSleep.h"
#include "ZvoAntSdk.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>

// What an open stick and the host's controls share. Apart from the constant number, its members
// are read and written under lock; changed is notified whenever a waiting thread may have to look
// again.
struct CSimAntStickHost::StickState
{
    struct Channel
    {
        bool assigned = false;
        bool open = false;
        uint8_t device_type = 0;
        // Counted from the last opening of the channel; the scripted page depends on nothing else
        // but the device type.
        uint32_t periods = 0;
    };

    explicit StickState(int stick_number, bool run) : number(stick_number), running(run) {}

    // Queues one period of every open channel; under lock.
    void QueuePeriod()
    {
        for (uint8_t c = 0; c < channels.size(); ++c) {
            Channel& channel = channels[c];
            if (!channel.open)
                continue;
            // Raised before use, so the first period is 1. In periods 8, 16 and so on the
            // missed-message event goes into the queue ahead of that period's page.
            ++channel.periods;
            if (channel.periods % 8 == 0) {
                AntMessage missed;
                missed.channel = c;
                missed.code = ANT_EVENT_RX_FAIL;
                queue.push_back(missed);
            }
            AntMessage broadcast;
            broadcast.channel = c;
            broadcast.code = ANT_EVENT_RX_BROADCAST;
            // A device type without a script gets no pages, only the missed-message events.
            if (SensorPage(channel.device_type, channel.periods, broadcast.data))
                queue.push_back(broadcast);
        }
    }

    // Interrupted by its owner or pulled out. Neither flag is ever cleared, so an ended stick
    // stays ended and a new one has to be opened.
    bool Ended() const { return interrupted || lost; }

    const int number;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<AntMessage> queue;
    std::array<Channel, ANT_MAX_CHANNELS> channels;
    bool running;
    bool interrupted = false;
    bool lost = false;
    // A message handed out and not yet done with.
    bool in_flight = false;
};

namespace {

class CSimAntStick : public IAntStick
{
public:
    explicit CSimAntStick(std::shared_ptr<CSimAntStickHost::StickState> state) : m_state(std::move(state)) {}
    // Ending the state lets a WaitIdle that still shares it return at once instead of waiting out
    // its time limit.
    ~CSimAntStick() override { Interrupt(); }

    bool Command(AntCommand command, const uint8_t* args, size_t count) override
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        // An ended stick refuses the command without queueing a response.
        if (m_state->Ended())
            return false;
        const uint8_t channel = count > 0 ? args[0] : 0;
        // Apply runs before the response is queued, so closing a channel delivers the
        // channel-closed event first and the response after it.
        const bool done = Apply(command, args, count);
        AntMessage response;
        response.kind = AntMessage::Kind::RESPONSE;
        response.channel = command == AntCommand::RESET_SYSTEM ? 0 : channel;
        response.code = static_cast<uint8_t>(command);
        response.data[0] = done ? CSimAntStickHost::RESPONSE_NO_ERROR : CSimAntStickHost::CHANNEL_IN_WRONG_STATE;
        m_state->queue.push_back(response);
        m_state->changed.notify_all();
        return done;
    }

    bool WaitMessage(AntMessage& message) override
    {
        std::unique_lock<std::mutex> guard(m_state->lock);
        // Coming back for another message means that the last one is done with; the notification
        // lets WaitIdle check again.
        m_state->in_flight = false;
        m_state->changed.notify_all();
        auto next_period = std::chrono::steady_clock::now() + Period();
        // Once the stick has ended, messages still in the queue are not handed out.
        while (!m_state->Ended()) {
            if (!m_state->queue.empty()) {
                message = m_state->queue.front();
                m_state->queue.pop_front();
                m_state->in_flight = true;
                return true;
            }
            if (!m_state->running) {
                // A stopped stick waits without a deadline. The period starts anew after each
                // wake, so time spent stopped does not bring an immediate broadcast.
                m_state->changed.wait(guard);
                next_period = std::chrono::steady_clock::now() + Period();
                continue;
            }
            // A period that ran out while the lock was being taken back counts only if the
            // stick still runs by itself: SetRunning(false) may have come in between.
            if (m_state->changed.wait_until(guard, next_period) == std::cv_status::timeout && m_state->running) {
                m_state->QueuePeriod();
                next_period = std::chrono::steady_clock::now() + Period();
            }
        }
        m_state->changed.notify_all();
        return false;
    }

    void Interrupt() override
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->interrupted = true;
        m_state->changed.notify_all();
    }

private:
    static std::chrono::steady_clock::duration Period()
    {
        // A scale of 0.1 makes the period 25 ms. The floor of 1 ms keeps a scale of 0 from turning
        // the wait into a loop without pauses.
        const double ms = CSimAntStickHost::BROADCAST_PERIOD_MS * CDeviceSleep::GetScale();
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double, std::milli>(std::max(ms, 1.0)));
    }

    // Under lock.
    bool Apply(AntCommand command, const uint8_t* args, size_t count)
    {
        // False from here becomes the wrong-state response in Command, also for an unknown channel
        // or a command with too few bytes.
        auto& channels = m_state->channels;
        if (command == AntCommand::RESET_SYSTEM) {
            // All channels are lost at once, without channel-closed events.
            channels = {};
            return true;
        }
        // Handled before the channel check because the key does not belong to a channel; only the
        // length is looked at.
        if (command == AntCommand::SET_NETWORK_KEY)
            return count == 1 + ANT_NETWORK_KEY_BYTES;
        if (count == 0 || args[0] >= channels.size())
            return false;
        auto& channel = channels[args[0]];
        switch (command) {
        case AntCommand::ASSIGN_CHANNEL:
            if (channel.open)
                return false;
            channel.assigned = true;
            return true;
        case AntCommand::SET_CHANNEL_ID:
            // The length check protects the read of args[3], the device type that later selects
            // the script in SensorPage.
            if (!channel.assigned || count < 5)
                return false;
            channel.device_type = args[3];
            return true;
        case AntCommand::SET_SEARCH_TIMEOUT:
        case AntCommand::SET_RF_FREQ:
            return channel.assigned;
        case AntCommand::OPEN_CHANNEL:
            if (!channel.assigned || channel.open)
                return false;
            channel.open = true;
            // A reopened channel plays its script from the beginning.
            channel.periods = 0;
            return true;
        case AntCommand::CLOSE_CHANNEL: {
            if (!channel.open)
                return false;
            // The channel stays assigned and keeps its device type, so it can be opened again
            // without being set up anew.
            channel.open = false;
            AntMessage closed;
            closed.channel = args[0];
            closed.code = ANT_EVENT_CHANNEL_CLOSED;
            m_state->queue.push_back(closed);
            return true;
        }
        case AntCommand::SEND_BROADCAST:
            return channel.open && count == 1 + ANT_BROADCAST_BYTES;
        default:
            return false;
        }
    }

    std::shared_ptr<CSimAntStickHost::StickState> m_state;
};

} // namespace

CSimAntStickHost::CSimAntStickHost(std::set<int> sticks, bool running) : m_sticks(std::move(sticks)), m_running(running)
{
}

CSimAntStickHost::~CSimAntStickHost() = default;

std::unique_ptr<IAntStick> CSimAntStickHost::Open(int usb_device_number, unsigned)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The weak pointer expires when the stick object and any control call still using its state
    // have let go. Until then every Open is refused, whatever the number.
    if (!m_sticks.count(usb_device_number) || !m_open.expired())
        return nullptr;
    auto state = std::make_shared<StickState>(usb_device_number, m_running);
    m_open = state;
    return std::make_unique<CSimAntStick>(state);
}

void CSimAntStickHost::OnCall(const std::string& call)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_log.push_back(call);
}

std::vector<std::string> CSimAntStickHost::Log() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_log;
}

void CSimAntStickHost::ClearLog()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_log.clear();
}

std::shared_ptr<CSimAntStickHost::StickState> CSimAntStickHost::OpenState() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The returned pointer keeps the state alive for the caller even if the stick is destroyed
    // meanwhile; it is null when none is open.
    return m_open.lock();
}

int CSimAntStickHost::OpenStick() const
{
    const std::shared_ptr<StickState> state = OpenState();
    return state ? state->number : -1;
}

void CSimAntStickHost::SetRunning(bool running)
{
    std::shared_ptr<StickState> state;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Remembered for sticks opened later as well as applied to the open one. The host's lock
        // is released before the state's is taken.
        m_running = running;
        state = m_open.lock();
    }
    if (!state)
        return;
    std::lock_guard<std::mutex> guard(state->lock);
    state->running = running;
    state->changed.notify_all();
}

bool CSimAntStickHost::Queue(const std::function<void(StickState&)>& add)
{
    const std::shared_ptr<StickState> state = OpenState();
    if (!state)
        return false;
    std::lock_guard<std::mutex> guard(state->lock);
    if (state->Ended())
        return false;
    // add runs with the state's lock held, so it must not call anything that takes that lock
    // again.
    add(*state);
    state->changed.notify_all();
    return true;
}

bool CSimAntStickHost::Step(int periods)
{
    // All periods go in under one lock, so no response or injected message can land between them.
    return Queue([periods](StickState& state) {
        for (int i = 0; i < periods; ++i)
            state.QueuePeriod();
    });
}

bool CSimAntStickHost::Inject(const AntMessage& message)
{
    return Queue([&message](StickState& state) { state.queue.push_back(message); });
}

bool CSimAntStickHost::WaitIdle()
{
    const std::shared_ptr<StickState> state = OpenState();
    if (!state)
        return false;
    std::unique_lock<std::mutex> guard(state->lock);
    // An empty queue is not enough: the last message may still be in work, which in_flight shows.
    // An ended stick also stops the wait, and the return value then tells it apart from an idle
    // one.
    const bool idle = state->changed.wait_for(
        guard, std::chrono::seconds(30), [&] { return state->Ended() || (state->queue.empty() && !state->in_flight); });
    return idle && !state->Ended();
}

void CSimAntStickHost::Unplug(int usb_device_number)
{
    std::shared_ptr<StickState> state;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_sticks.erase(usb_device_number);
        state = m_open.lock();
    }
    if (!state || state->number != usb_device_number)
        return;
    std::lock_guard<std::mutex> guard(state->lock);
    // Plugging the number back in does not revive this state; the old stick must be released
    // before Open succeeds again.
    state->lost = true;
    state->changed.notify_all();
}

void CSimAntStickHost::Plug(int usb_device_number)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_sticks.insert(usb_device_number);
}

bool CSimAntStickHost::SensorPage(uint8_t device_type, uint32_t period, std::array<uint8_t, 8>& page)
{
    // Cleared first, so bytes that a script does not set are zero.
    page.fill(0);
    const auto low = [](uint32_t value) { return static_cast<uint8_t>(value & 0xFF); };
    switch (device_type) {
    // Period 5 gives page 1 with the toggle bit set, so byte 0 is 0x81, and a heart rate of 65.
    case 120: {
        // Pages 0 to 3 in turn, the toggle bit flipping every fourth; byte 7 the heart rate.
        page[0] = static_cast<uint8_t>((period % 4) | (((period / 4) % 2) << 7));
        page[6] = low(period);
        page[7] = static_cast<uint8_t>(60 + period % 30);
        return true;
    }
    case 11: {
        if (period % 4 == 0) {
            page[0] = 17; // a torque page, which carries no power
            page[1] = low(period);
            return true;
        }
        // Runs from 150 to 349 watts. Period 5 gives 150 + 185 = 335, sent as 0x4F in byte 6 and
        // 0x01 in byte 7.
        const uint32_t power = 150 + (period * 37) % 200;
        page[0] = 16;
        page[1] = low(period);
        page[2] = 0xFF;
        page[3] = static_cast<uint8_t>(80 + period % 20);
        page[6] = low(power);
        page[7] = low(power >> 8);
        return true;
    }
    case 31: {
        if (period % 5 == 0) {
            page[0] = 80; // a common page
            page[3] = 1;
            return true;
        }
        // Period 6 gives 1206, or 12.06 g/dl: 0xB6 in byte 4 and 0x4 in the low nibble of byte 5.
        const uint32_t total_hb = 1200 + period % 100; // 0.01 g/dl
        const uint32_t smo2 = 600 + period % 50;       // 0.1 %
        page[0] = 1;
        page[1] = low(period);
        page[4] = low(total_hb);
        // The high nibble belongs to the previous saturation, not to the concentration.
        page[5] = static_cast<uint8_t>(0xA0 | ((total_hb >> 8) & 0x0F));
        // The low six bits belong to the previous saturation too.
        page[6] = static_cast<uint8_t>(((smo2 & 0x03) << 6) | 0x15);
        // The upper eight of ten bits. Period 6 has a saturation of 606, so this byte is 151 and
        // the remaining 2 sits in the top bits of byte 6.
        page[7] = low(smo2 >> 2);
        return true;
    }
    default:
        return false;
    }
}
