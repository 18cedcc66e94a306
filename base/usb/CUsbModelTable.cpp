/*
 * Keeps the mapping from product ids to model numbers and bulk OUT pipes, and loads it from a text
 * file of colon-separated lines. Read passes each usable line to SetVendorId or SetProductId, and
 * the fixed pipe lists decide which models are accepted. One shared table is loaded on the first
 * GetCurrent or replaced by SetCurrent, both under one mutex, and callers receive a copy.
 */
#include "CUsbModelTable.h"

#include "wxCLocaleTextInputStream.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <mutex>

namespace {

// The models whose units take bulk OUT pipe 3; every other known model takes pipe 2.
constexpr int PIPE3_MODELS[] = {3, 4, 5, 6, 10, 11};
// A number in neither list, such as 21 or 47, gets pipe 0 and is thereby refused by SetProductId.
constexpr int PIPE2_MODELS[] = {7,  8,  9,  12, 13, 14, 15, 16, 17, 18,  19,  20,  22,  23, 24, 25,
                                26, 27, 28, 29, 30, 31, 32, 33, 34, 35,  36,  37,  38,  39, 40, 41,
                                42, 43, 44, 45, 46, 48, 49, 50, 51, 202, 203, 204, 205, 500};

// A 16-bit id in decimal or 0x-hexadecimal; false for anything else.
bool ParseId(wxString text, long max, long& value)
{
    text.Trim(true).Trim(false);
    if (text.empty())
        return false;
    const bool hex = text.StartsWith("0x") || text.StartsWith("0X");
    const wxString digits = hex ? text.Mid(2) : text;
    if (digits.empty())
        return false;
    long parsed = 0;
    // The range check comes before the callers narrow the value: 0x10000 is refused as a product
    // id instead of wrapping to 0.
    if (!digits.ToCLong(&parsed, hex ? 16 : 10) || parsed < 0 || parsed > max)
        return false;
    value = parsed;
    return true;
}

std::mutex& CurrentLock()
{
    static std::mutex lock;
    return lock;
}

// Reached through Current(), and only with CurrentLock() held.
struct CurrentTable
{
    bool loaded = false;
    CUsbModelTable table;
};

CurrentTable& Current()
{
    static CurrentTable current;
    return current;
}

} // namespace

int CUsbModelTable::GetModelOutPipe(int model)
{
    if (std::find(std::begin(PIPE3_MODELS), std::end(PIPE3_MODELS), model) != std::end(PIPE3_MODELS))
        return 3;
    if (std::find(std::begin(PIPE2_MODELS), std::end(PIPE2_MODELS), model) != std::end(PIPE2_MODELS))
        return 2;
    return 0;
}

const CUsbModelTable::Row* CUsbModelTable::FindProduct(uint16_t product) const
{
    // The returned pointer refers into m_rows, so it must not be used after SetProductId changes
    // the rows.
    for (const Row& row : m_rows) {
        if (row.product == product)
            return &row;
    }
    return nullptr;
}

void CUsbModelTable::SetVendorId(uint16_t vendor)
{
    m_vendor = vendor;
    m_configured = true;
}

bool CUsbModelTable::SetProductId(int model, uint16_t product)
{
    const int pipe = GetModelOutPipe(model);
    if (pipe == 0)
        return false;
    // Both refusals come before the erase, so a failed call leaves the old row in place. Giving a
    // model its own product id again is accepted.
    const Row* taken = FindProduct(product);
    if (taken && taken->model != model)
        return false;
    // Removing the model's earlier row keeps one row per model; the new row goes to the end of the
    // list.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [model](const Row& r) { return r.model == model; }),
                 m_rows.end());
    Row row;
    row.product = product;
    row.model = model;
    row.out_pipe = static_cast<uint8_t>(pipe);
    row.gated = model == GATED_MODEL;
    m_rows.push_back(row);
    return true;
}

bool CUsbModelTable::Read(wxInputStream& in)
{
    if (!in.IsOk())
        return false;
    wxCLocaleTextInputStream text(in, " \t", wxConvUTF8);
    while (in.IsOk() && !in.Eof()) {
        const wxString line = text.ReadLine();
        // Empty fields are kept, so a line with a surplus colon has too many fields and is passed
        // over.
        const wxArrayString fields = wxStringTokenize(line, ":", wxTOKEN_RET_EMPTY_ALL);
        if (fields.empty())
            continue;
        const wxString keyword = wxString(fields[0]).Trim(true).Trim(false);
        long vendor = 0;
        long model = 0;
        long product = 0;
        if (keyword == "USB_VENDOR_ID" && fields.size() == 2 && ParseId(fields[1], 0xFFFF, vendor))
            SetVendorId(static_cast<uint16_t>(vendor));
        else if (keyword == "USB_MODEL" && fields.size() == 3 && ParseId(fields[1], 100000, model) &&
                 ParseId(fields[2], 0xFFFF, product))
            SetProductId(static_cast<int>(model), static_cast<uint16_t>(product));
    }
    // True even when no line was usable. Rows already in the table stay unless a line replaces
    // them.
    return true;
}

bool CUsbModelTable::ReadFile(const wxString& path)
{
    // Silences wxWidgets log messages until the function returns.
    wxLogNull quiet;
    if (!wxFileName::FileExists(path))
        return false;
    wxFileInputStream in(path);
    return in.IsOk() && Read(in);
}

wxString CUsbModelTable::GetDefaultFilePath()
{
    return wxStandardPaths::Get().GetUserDataDir() + wxFILE_SEP_PATH + USB_UNITS_FILE;
}

CUsbModelTable CUsbModelTable::GetCurrent()
{
    std::lock_guard<std::mutex> guard(CurrentLock());
    CurrentTable& current = Current();
    if (!current.loaded) {
        CUsbModelTable table;
        if (table.ReadFile(GetDefaultFilePath()))
            current.table = table;
        // Set even when the file could not be read, so the load is tried only once.
        current.loaded = true;
    }
    return current.table;
}

void CUsbModelTable::SetCurrent(const CUsbModelTable& table)
{
    std::lock_guard<std::mutex> guard(CurrentLock());
    Current().table = table;
    // Marks the table as loaded, or the next GetCurrent could overwrite it from the file.
    Current().loaded = true;
}
