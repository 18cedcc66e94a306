// One command line of the numeric probe programs: a command word, then numbers.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace probe {

// Numbers are read with strtod, so "nan" and "inf" come through; a missing one reads 0.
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
    double Number() { return std::strtod(Word().c_str(), nullptr); }
    int Int() { return static_cast<int>(Number()); }
    std::vector<double> Numbers(size_t n)
    {
        std::vector<double> v(n);
        for (double& x : v)
            x = Number();
        return v;
    }
    // A count, then that many numbers.
    std::vector<double> Counted()
    {
        const int n = Int();
        return Numbers(n > 0 ? static_cast<size_t>(n) : 0);
    }
    // The rest of the line, leading blanks dropped.
    std::string Rest()
    {
        std::string rest;
        std::getline(m_in >> std::ws, rest);
        return rest;
    }

private:
    std::istringstream m_in;
};

} // namespace probe
