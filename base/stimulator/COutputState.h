// One entry of the output-state table of output sequences.
#pragma once

#include <wx/string.h>

#include <cstdint>

// One action on an output: fire or stop a stimulator output, step one of its protocol
// values, switch digital output lines, place a mark, show a message, image or colour,
// start an application, wait. Addressed by the key kind x 1000 + number. A value type;
// the default state is not valid.
class COutputState
{
public:
    static constexpr int32_t KEY_FACTOR = 1000;
    // The kinds of states that are not stimulator outputs (those are kinds 0 to 31).
    static constexpr int32_t KIND_SEQUENCE_CONTROL = 32;
    static constexpr int32_t KIND_DIGITAL_ON = 33;
    static constexpr int32_t KIND_DIGITAL_OFF = 34;
    static constexpr int32_t KIND_MARK = 35;
    static constexpr int32_t KIND_MESSAGE = 36;
    static constexpr int32_t KIND_SOUND = 41;
    static constexpr int32_t KIND_APPLICATION = 42;
    static constexpr int32_t KIND_MEDIA = 43;
    static constexpr int32_t KIND_COLOUR = 44;
    static constexpr int32_t KIND_WAIT = 48;
    static constexpr int32_t KIND_EYE_TRACKER = 49;
    static constexpr int32_t NO_MARK = -2;

    COutputState() = default;
    COutputState(int32_t kind, int32_t index, const wxString& name, const wxString& text, int32_t mark = NO_MARK)
        : m_name(name), m_text(text), m_mark(mark), m_index(index), m_kind(kind)
    {
    }
    COutputState(const COutputState&) = default;
    COutputState& operator=(const COutputState&) = default;
    virtual ~COutputState() = default;

    // Kind and number both 0 or more.
    bool IsValid() const { return m_kind >= 0 && m_index >= 0; }
    int32_t GetKey() const { return m_kind * KEY_FACTOR + m_index; }

    // Display name; it becomes the mark text of the macro step the state turns into.
    wxString m_name;
    // Second text: a program file name, a sound file name or a time-out, else the name.
    wxString m_text;
    // Mark value: -2, or -1 for the mark states.
    int32_t m_mark = NO_MARK;
    // Number of the action within its kind.
    int32_t m_index = 0;
    int32_t m_kind = -1;
};
