#include "CMatlab.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// MAT-file data types and array classes.
enum : uint32_t
{
    MI_INT8 = 1,
    MI_UINT8 = 2,
    MI_UINT16 = 4,
    MI_INT32 = 5,
    MI_UINT32 = 6,
    MI_SINGLE = 7,
    MI_DOUBLE = 9,
    MI_MATRIX = 14,
};
enum : uint32_t
{
    MX_STRUCT_CLASS = 2,
    MX_CHAR_CLASS = 4,
    MX_DOUBLE_CLASS = 6,
    MX_SINGLE_CLASS = 7,
};

constexpr size_t MAX_MARK_TEXT = 256;
const char PADDING_DIGITS[] = "01234567";

// Bytes of one element gathered in memory, little-endian whatever the host, and handed to
// the stream in one write.
class MatBytes
{
public:
    void U8(uint8_t v) { m_bytes.push_back(static_cast<char>(v)); }
    void U16(uint16_t v)
    {
        for (int i = 0; i < 2; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void F64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(static_cast<uint32_t>(bits));
        U32(static_cast<uint32_t>(bits >> 32));
    }
    void Bytes(const char* data, size_t n) { m_bytes.append(data, n); }
    void Zeros(size_t n) { m_bytes.append(n, '\0'); }
    void Tag(uint32_t type, uint32_t count)
    {
        U32(type);
        U32(count);
    }
    // A small element: type, count (at most 4) and the four data bytes, zero-padded.
    void SmallTag(uint16_t type, uint16_t count) { U16(type), U16(count); }
    void ArrayFlags(uint32_t array_class)
    {
        Tag(MI_UINT32, 8);
        U32(array_class);
        U32(0);
    }
    void Dimensions(uint32_t rows, uint32_t cols)
    {
        Tag(MI_INT32, 8);
        U32(rows);
        U32(cols);
    }
    // A name with its full tag, padded to 8 bytes with the digits "0123...".
    void Name(const std::string& name)
    {
        Tag(MI_INT8, static_cast<uint32_t>(name.size()));
        Bytes(name.data(), name.size());
        const size_t pad = (8 - name.size() % 8) % 8;
        Bytes(PADDING_DIGITS, pad);
    }
    size_t Size() const { return m_bytes.size(); }
    bool WriteTo(FILE* file) const
    {
        return file && std::fwrite(m_bytes.data(), 1, m_bytes.size(), file) == m_bytes.size();
    }

private:
    std::string m_bytes;
};

// Names are written one byte per character; outside ASCII that byte is '_'.
std::string AsciiName(const wxString& name)
{
    std::string ascii;
    ascii.reserve(name.length());
    for (wxUniChar c : name)
        ascii += c.IsAscii() ? static_cast<char>(c.GetValue()) : '_';
    return ascii;
}

// The text as UTF-16 code units, cut to `limit` units without splitting a surrogate pair.
std::vector<uint16_t> Utf16Units(const wxString& text, size_t limit)
{
    std::vector<uint16_t> units;
    for (wxUniChar c : text) {
        const uint32_t v = c.GetValue();
        const size_t need = v > 0xFFFF ? 2 : 1;
        if (units.size() + need > limit)
            break;
        if (v > 0xFFFF) {
            units.push_back(static_cast<uint16_t>(0xD800 + ((v - 0x10000) >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + ((v - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(v));
        }
    }
    return units;
}

bool Flushed(FILE* file, bool ok)
{
    return ok && std::fflush(file) == 0;
}

// The matrix element of a real numeric array: tag, flags, dimensions, name and the real
// part's tag; the caller appends the data and its padding.
MatBytes NumericMatrixHead(uint32_t array_class, const std::string& name, int rows, int cols, uint32_t data_type,
                           uint32_t data_bytes, uint32_t data_padding)
{
    const uint32_t name_bytes = static_cast<uint32_t>(name.size() + (8 - name.size() % 8) % 8);
    MatBytes b;
    b.Tag(MI_MATRIX, 48 + name_bytes + data_bytes + data_padding);
    b.ArrayFlags(array_class);
    b.Dimensions(static_cast<uint32_t>(std::max(rows, 0)), static_cast<uint32_t>(std::max(cols, 0)));
    b.Name(name);
    b.Tag(data_type, data_bytes);
    return b;
}

size_t ElementCount(int rows, int cols)
{
    return rows > 0 && cols > 0 ? static_cast<size_t>(rows) * static_cast<size_t>(cols) : 0;
}

} // namespace

bool CMatlab::WriteHeader(FILE* file, uint32_t n)
{
    static const char TEXT[] = "MatLab Mat-File : Platform PCWIN: Created by Plurimond:";
    MatBytes b;
    b.Bytes(TEXT, sizeof TEXT - 1);
    b.Zeros(124 - (sizeof TEXT - 1));
    b.U16(0x0100);
    b.Bytes("IM", 2);
    // The matrix "n": class double, its value stored as one unsigned 32-bit number.
    b.Tag(MI_MATRIX, 48);
    b.ArrayFlags(MX_DOUBLE_CLASS);
    b.Dimensions(1, 1);
    b.SmallTag(MI_INT8, 1);
    b.Bytes("n", 1);
    b.Zeros(3);
    b.SmallTag(MI_UINT32, 4);
    b.U32(n);
    return Flushed(file, b.WriteTo(file));
}

bool CMatlab::WriteDoubleArray(FILE* file, const wxString& name, int rows, int cols, const double* values)
{
    return WriteDoubleArrayHead(file, name, rows, cols) && WriteDoubles(file, values, ElementCount(rows, cols));
}

bool CMatlab::WriteDoubleArrayHead(FILE* file, const wxString& name, int rows, int cols)
{
    const size_t k = ElementCount(rows, cols);
    return NumericMatrixHead(MX_DOUBLE_CLASS, AsciiName(name), rows, cols, MI_DOUBLE, static_cast<uint32_t>(8 * k), 0)
        .WriteTo(file);
}

bool CMatlab::WriteDoubles(FILE* file, const double* values, size_t count)
{
    // The data goes straight from memory: the file is little-endian, as the hosts are.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && sizeof(double) == 8, "little-endian IEEE doubles");
    return count == 0 || (file && std::fwrite(values, sizeof(double), count, file) == count);
}

bool CMatlab::WriteFloatArray(FILE* file, const wxString& name, int rows, int cols, const float* values)
{
    const size_t k = ElementCount(rows, cols);
    const uint32_t padding = k % 2 == 1 ? 4 : 0;
    MatBytes b = NumericMatrixHead(MX_SINGLE_CLASS, AsciiName(name), rows, cols, MI_SINGLE,
                                   static_cast<uint32_t>(4 * k), padding);
    for (size_t i = 0; i < k; ++i)
        b.F32(values[i]);
    b.Bytes(PADDING_DIGITS, padding);
    return Flushed(file, b.WriteTo(file));
}

bool CMatlab::Writev4_FloatArray(FILE* file, const wxString& name, int rows, int cols, const float* values)
{
    const std::string ascii = AsciiName(name);
    const size_t k = ElementCount(rows, cols);
    MatBytes b;
    b.U32(10); // little-endian IEEE single-precision full numeric matrix
    b.U32(static_cast<uint32_t>(std::max(rows, 0)));
    b.U32(static_cast<uint32_t>(std::max(cols, 0)));
    b.U32(0);
    b.U32(static_cast<uint32_t>(ascii.size() + 1));
    b.Bytes(ascii.c_str(), ascii.size() + 1);
    for (size_t i = 0; i < k; ++i)
        b.F32(values[i]);
    return b.WriteTo(file);
}

wxString CMatlab::MarkName(int number)
{
    return wxString::Format(wxT("m%03d"), std::max(number, 0));
}

bool CMatlab::WriteMark(FILE* file, const wxString& text, double time, int number)
{
    const std::string name = AsciiName(MarkName(number));
    const std::vector<uint16_t> units = Utf16Units(text, MAX_MARK_TEXT);
    const uint32_t n = static_cast<uint32_t>(units.size());
    const uint32_t text_padding = (8 - (2 * n) % 8) % 8;
    // A name of up to 4 bytes fits a small element; a longer one takes a full tag.
    const uint32_t name_bytes =
        name.size() <= 4 ? 8 : 8 + static_cast<uint32_t>(name.size() + (8 - name.size() % 8) % 8);
    MatBytes b;
    b.Tag(MI_MATRIX, 232 + name_bytes + 2 * n + text_padding);
    b.ArrayFlags(MX_STRUCT_CLASS);
    b.Dimensions(1, 1);
    if (name.size() <= 4) {
        b.SmallTag(MI_INT8, static_cast<uint16_t>(name.size()));
        b.Bytes(name.data(), name.size());
        b.Zeros(4 - name.size());
    } else {
        b.Tag(MI_INT8, static_cast<uint32_t>(name.size()));
        b.Bytes(name.data(), name.size());
        b.Zeros((8 - name.size() % 8) % 8);
    }
    // Field names: 32 bytes each.
    b.SmallTag(MI_INT32, 4);
    b.U32(32);
    b.Tag(MI_INT8, 64);
    b.Bytes("time", 4);
    b.Zeros(28);
    b.Bytes("value", 5);
    b.Zeros(27);
    // "time": a 1 x 1 double without a name.
    b.Tag(MI_MATRIX, 56);
    b.ArrayFlags(MX_DOUBLE_CLASS);
    b.Dimensions(1, 1);
    b.Tag(MI_INT8, 0);
    b.Tag(MI_DOUBLE, 8);
    b.F64(time);
    // "value": a 1 x n character row.
    b.Tag(MI_MATRIX, 48 + 2 * n + text_padding);
    b.ArrayFlags(MX_CHAR_CLASS);
    b.Dimensions(1, n);
    b.Tag(MI_INT8, 0);
    b.Tag(MI_UINT16, 2 * n);
    for (uint16_t unit : units)
        b.U16(unit);
    b.Zeros(text_padding);
    return Flushed(file, b.WriteTo(file));
}

bool CMatlab::WriteTestArray(const wxString& folder)
{
    const wxString path = wxFileName(folder, wxT("test.mat")).GetFullPath();
    FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return false;
    const float values[10] = {1.2f, 3.4f, 5.6f, 7.8f, 9.0f, 1.2f, 3.4f, 5.6f, 7.8f, 9.0f};
    bool ok = WriteHeader(file, 1);
    ok = ok && WriteFloatArray(file, wxT("a"), 1, 9, values);
    ok = ok && WriteFloatArray(file, wxT("b"), 2, 5, values);
    ok = ok && WriteFloatArray(file, wxT("c"), 3, 2, values);
    return std::fclose(file) == 0 && ok;
}
