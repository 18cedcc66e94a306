// The maker's USB vendor id and the product ids of the units the program recognises.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// Which internal model number a product id stands for, and which bulk OUT pipe the model
// uses. The model numbers, their OUT pipes and the one row admitted only while Shift and
// Control are held are fixed by the program; the vendor id and the product id of each
// model are configuration, read from the USB units file. Without a vendor id the table is
// not configured and no unit is recognised.
class CUsbModelTable
{
public:
    struct Row
    {
        uint16_t product = 0;
        int model = 0;
        uint8_t out_pipe = 2;
        bool gated = false; // admitted only while Shift and Control are held
    };

    // The model that only the Shift+Control search admits.
    static constexpr int GATED_MODEL = 46;

    CUsbModelTable() = default;

    bool IsConfigured() const { return m_configured; }
    uint16_t GetVendorId() const { return m_vendor; }
    const std::vector<Row>& GetRows() const { return m_rows; }
    // The row of a product id, null when the product id has none.
    const Row* FindProduct(uint16_t product) const;

    void SetVendorId(uint16_t vendor);
    // false, and the table unchanged, when the model is not one the program knows or the
    // product id already stands for another model; a model given twice takes the later id.
    bool SetProductId(int model, uint16_t product);

    // The OUT pipe of a model the program knows (2 or 3), 0 for any other number.
    static int GetModelOutPipe(int model);

    // The USB units file: lines "USB_VENDOR_ID: <id>" and "USB_MODEL: <model>: <product id>",
    // ids in decimal or with a leading 0x in hexadecimal; other lines, and lines whose values
    // do not fit, are passed over. Read returns false for a stream that is not ready.
    bool Read(wxInputStream& in);
    bool ReadFile(const wxString& path);

    // The table in use: loaded once from the units file in the user's data folder (not
    // configured when there is none), or the one set, as tests do.
    static CUsbModelTable GetCurrent();
    static void SetCurrent(const CUsbModelTable& table);
    static wxString GetDefaultFilePath();

private:
    bool m_configured = false;
    uint16_t m_vendor = 0;
    std::vector<Row> m_rows;
};

// File name of the USB units file inside the user's data folder.
#define USB_UNITS_FILE wxT("usb_units.txt")
