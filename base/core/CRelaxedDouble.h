// A double that one thread writes while another reads it.
#pragma once

#include <atomic>

// A setting that the GUI may change while the recording worker reads it every sample,
// such as a channel's display range that percent thresholds follow. Each load and store
// is atomic with relaxed order: a reader sees the old value or the new one, never a torn
// one, and takes no lock; nothing else is ordered by it. Copies take the current value,
// and the implicit conversions let it stand where a plain double stood. A read-modify-
// write (+=) is a load and a store, not one atomic step: one thread writes.
class CRelaxedDouble
{
public:
    CRelaxedDouble(double value = 0.0) : m_value(value) {}
    CRelaxedDouble(const CRelaxedDouble& other) : m_value(other.load()) {}
    CRelaxedDouble& operator=(const CRelaxedDouble& other)
    {
        store(other.load());
        return *this;
    }
    CRelaxedDouble& operator=(double value)
    {
        store(value);
        return *this;
    }

    operator double() const { return load(); }
    double load() const { return m_value.load(std::memory_order_relaxed); }
    void store(double value) { m_value.store(value, std::memory_order_relaxed); }

    CRelaxedDouble& operator+=(double delta)
    {
        store(load() + delta);
        return *this;
    }
    CRelaxedDouble& operator-=(double delta)
    {
        store(load() - delta);
        return *this;
    }

private:
    std::atomic<double> m_value;
};
