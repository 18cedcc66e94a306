// The text of the numeric probes of the outside checks: one command a line on standard
// input, one line of numbers (17 significant digits, so that they read back exactly) on
// standard output.
#pragma once

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace probe {

class Line
{
public:
    explicit Line(const std::string& text) : m_in(text) {}
    std::string Word()
    {
        std::string w;
        m_in >> w;
        return w;
    }
    double Number()
    {
        double v = 0.0;
        m_in >> v;
        return v;
    }
    int Int() { return static_cast<int>(Number()); }
    std::vector<double> Numbers(size_t n)
    {
        std::vector<double> v(n);
        for (double& x : v)
            x = Number();
        return v;
    }
    std::vector<double> Counted() { return Numbers(static_cast<size_t>(Int())); }

private:
    std::istringstream m_in;
};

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
    ~Out() { std::cout << m_line << '\n'; }

private:
    std::string m_line;
};

} // namespace probe
