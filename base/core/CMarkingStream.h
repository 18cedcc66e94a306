// The bytes one local marking client sends, cut into its messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A client's connection is a byte stream: what one read returns may hold several messages,
// part of one, or a UTF-8 character cut in two. A message ends at a line end (LF, CR LF or
// a lone CR; empty lines are no messages) or, for clients that send no line end, when the
// client pauses: the text after the last line end is a message once the client has sent
// nothing for QUIET_MS, or when it closes the connection.
//
// What a client cannot do: make the window keep more than LINE_LIMIT bytes of it (a longer
// line is dropped whole, up to its end), or hand on more than MESSAGES_PER_SECOND messages
// a second (the rest of that second's are dropped). Each kind of drop is reported once a
// connection, so that a flooding client cannot flood the log either.
//
// Times are milliseconds of a steady clock, given by the caller. The messages are bytes as
// received: whether they are UTF-8 text is for the message's own check.
class CMarkingStream
{
public:
    // Twice what a read of the server once took, so every message that ever went through
    // whole still does.
    static constexpr size_t LINE_LIMIT = 4096;
    static constexpr int MESSAGES_PER_SECOND = 100;
    static constexpr int64_t QUIET_MS = 50;

    // What the caller logs: set at the first drop of its kind on this connection.
    struct News
    {
        bool line_dropped = false;
        bool messages_dropped = false;
    };

    // The bytes of one read at now_ms: every message they complete, in order, appended to
    // messages.
    void Feed(const char* bytes, size_t size, int64_t now_ms, std::vector<std::string>& messages);
    // The text after the last line end appended to messages as a message of its own, when
    // the client has sent nothing since QUIET_MS before now_ms or has closed (at_end).
    void TakeRest(int64_t now_ms, bool at_end, std::vector<std::string>& messages);
    // Bytes wait after the last line end (also those of a line being dropped): the caller
    // looks again QUIET_MS after the last input.
    bool HasRest() const { return !m_line.empty() || m_dropping; }
    // The drops to report since the last call; each kind once a connection.
    News TakeNews();

private:
    void Append(const char* bytes, size_t size);
    void EndLine(int64_t now_ms, std::vector<std::string>& messages);
    void Emit(int64_t now_ms, std::vector<std::string>& messages);

    std::string m_line;
    bool m_dropping = false;
    int64_t m_last_input_ms = 0;
    int64_t m_second_start_ms = 0;
    int m_second_count = 0;
    bool m_counting = false;
    News m_news;
    News m_reported;
};
