// A comma-separated table with a header line, read by column name: for the tests that check
// the program against outside recordings.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zvotest {

class CsvTable
{
public:
    // False when the file cannot be read or has no header line. Rows may be of any number;
    // a row shorter than the header leaves its missing cells empty.
    bool Load(const std::string& path)
    {
        m_columns.clear();
        m_names.clear();
        std::ifstream in(path);
        std::string line;
        if (!in || !std::getline(in, line))
            return false;
        m_names = Split(line);
        for (size_t c = 0; c < m_names.size(); ++c)
            m_columns[m_names[c]];
        while (std::getline(in, line)) {
            if (line.empty() || line == "\r")
                continue;
            const std::vector<std::string> cells = Split(line);
            for (size_t c = 0; c < m_names.size(); ++c)
                m_columns[m_names[c]].push_back(c < cells.size() ? cells[c] : std::string());
        }
        return true;
    }
    bool Has(const std::string& name) const { return m_columns.count(name) > 0; }
    size_t Rows() const { return m_columns.empty() ? 0 : m_columns.begin()->second.size(); }
    const std::vector<std::string>& Text(const std::string& name) const { return m_columns.at(name); }
    std::vector<double> Numbers(const std::string& name) const
    {
        std::vector<double> values;
        for (const std::string& cell : Text(name))
            values.push_back(std::strtod(cell.c_str(), nullptr));
        return values;
    }

private:
    static std::vector<std::string> Split(const std::string& line)
    {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream in(line);
        while (std::getline(in, cell, ',')) {
            if (!cell.empty() && cell.back() == '\r')
                cell.pop_back();
            cells.push_back(cell);
        }
        return cells;
    }

    std::vector<std::string> m_names;
    std::map<std::string, std::vector<std::string>> m_columns;
};

} // namespace zvotest
