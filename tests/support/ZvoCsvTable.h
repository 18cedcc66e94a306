// A comma-separated table with a header line, read by column name: for the tests that check
// the program against outside recordings.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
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
        // Each name's column, looked up once (a name given twice fills its one column twice).
        std::vector<std::vector<std::string>*> columns;
        for (const std::string& name : m_names)
            columns.push_back(&m_columns[name]);
        std::vector<std::string> cells;
        while (std::getline(in, line)) {
            if (line.empty() || line == "\r")
                continue;
            SplitInto(line, cells);
            for (size_t c = 0; c < columns.size(); ++c)
                columns[c]->push_back(c < cells.size() ? std::move(cells[c]) : std::string());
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
        SplitInto(line, cells);
        return cells;
    }

    // The cells between the commas, each without a trailing carriage return; a comma at the
    // end of the line starts no cell.
    static void SplitInto(const std::string& line, std::vector<std::string>& cells)
    {
        cells.clear();
        for (size_t at = 0; at < line.size();) {
            const size_t comma = line.find(',', at);
            const size_t end = comma == std::string::npos ? line.size() : comma;
            cells.emplace_back(line, at, end - at);
            if (!cells.back().empty() && cells.back().back() == '\r')
                cells.back().pop_back();
            if (comma == std::string::npos)
                break;
            at = comma + 1;
        }
    }

    std::vector<std::string> m_names;
    std::map<std::string, std::vector<std::string>> m_columns;
};

} // namespace zvotest
