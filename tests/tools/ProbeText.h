// The text of the numeric probes of the outside checks: one command a line on standard
// input (read through probe::Line), one line of numbers (17 significant digits, so that
// they read back exactly) on standard output.
#pragma once

#include "ProbeLine.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace probe {

class Out
{
public:
    Out& operator<<(double v)
    {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", v);
        if (!m_line.empty())
            m_line += ' ';
        m_line += text;
        return *this;
    }
    template <class C> Out& All(const C& values)
    {
        for (auto v : values)
            *this << static_cast<double>(v);
        return *this;
    }
    // The count of values, then the values.
    template <class C> Out& Counted(const C& values)
    {
        *this << static_cast<double>(values.size());
        return All(values);
    }
    ~Out() { std::cout << m_line << '\n'; }

private:
    std::string m_line;
};

// Hands every line of standard input to command, flushing each answer. 0.
template <class Command> int ServeLines(Command command)
{
    std::string text;
    while (std::getline(std::cin, text)) {
        command(text);
        std::cout.flush();
    }
    return 0;
}

} // namespace probe
