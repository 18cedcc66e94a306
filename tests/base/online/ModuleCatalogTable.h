// The parameter catalog of an analysis module as a test writes it down, entry by entry, and
// the check of the module's tables against it, blanks included.
#pragma once

#include <wx/string.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace onlinecalctest {

// One catalog entry; a null label or unit: the catalog has no such table.
struct ModuleCatalogEntry
{
    const char* long_label;
    const char* short_label;
    const char* unit;
    int decimals;
};

// A module's tables (a null table: the module has none) and the entries they must hold.
struct ModuleCatalog
{
    const char* name;
    int count;
    const std::vector<wxString>* long_labels;
    const std::vector<wxString>* short_labels;
    const std::vector<wxString>* units;
    const std::vector<int32_t>* decimals;
    std::vector<ModuleCatalogEntry> entries;
};

// Compared as bytes between brackets, so that every blank counts.
inline std::string Bracketed(const wxString& text)
{
    return "[" + text.utf8_string() + "]";
}

inline std::string Bracketed(const char* text)
{
    return "[" + std::string(text) + "]";
}

// A table of the catalog, when it has one, holds the field of each entry.
inline void ExpectCatalogTable(const std::vector<wxString>* table, const char* (*field)(const ModuleCatalogEntry&),
                               const ModuleCatalog& catalog)
{
    if (table == nullptr)
        return;
    ASSERT_EQ(table->size(), catalog.entries.size());
    for (size_t i = 0; i < table->size(); ++i)
        EXPECT_EQ(Bracketed((*table)[i]), Bracketed(field(catalog.entries[i]))) << i;
}

// The catalog's count, each of its tables and its decimals hold its entries.
inline void ExpectCatalog(const ModuleCatalog& catalog)
{
    SCOPED_TRACE(catalog.name);
    const size_t n = catalog.entries.size();
    ASSERT_EQ(static_cast<size_t>(catalog.count), n);
    ASSERT_EQ(catalog.decimals->size(), n);
    ExpectCatalogTable(
        catalog.long_labels, [](const ModuleCatalogEntry& e) { return e.long_label; }, catalog);
    ExpectCatalogTable(
        catalog.short_labels, [](const ModuleCatalogEntry& e) { return e.short_label; }, catalog);
    ExpectCatalogTable(
        catalog.units, [](const ModuleCatalogEntry& e) { return e.unit; }, catalog);
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ((*catalog.decimals)[i], catalog.entries[i].decimals) << i;
}

} // namespace onlinecalctest
