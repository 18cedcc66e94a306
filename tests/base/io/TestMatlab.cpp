// The MAT-file pieces byte for byte: the header with its block count, the matrices with
// their name and data padding, the Level 4 matrix and a mark as a structure.
#include "CMatlab.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What a piece writes, collected from a memory stream.
class MatBuffer
{
public:
    MatBuffer() : m_file(open_memstream(&m_data, &m_size)) {}
    // The stream must be closed before the memory is freed, because fclose still writes to the
    // buffer and sets m_data and m_size a last time. After that the buffer belongs to the caller
    // of open_memstream, hence the free.
    ~MatBuffer()
    {
        if (m_file)
            std::fclose(m_file);
        std::free(m_data);
    }
    FILE* File() { return m_file; }
    std::string Bytes()
    {
        // m_data and m_size are only valid after a flush. The length is passed to the string
        // because the bytes contain zeros. The stream stays open for further writes.
        std::fflush(m_file);
        return std::string(m_data, m_size);
    }

private:
    // These two members must stay declared before m_file. Members are initialized in order of
    // declaration, so otherwise the defaults here would be set after open_memstream had been given
    // their addresses.
    char* m_data = nullptr;
    size_t m_size = 0;
    FILE* m_file;
};

// Reads four bytes as little-endian, starting with the highest: 01 02 00 00 gives 0x0201. The cast
// to unsigned char keeps bytes from 0x80 up from being sign-extended, and b.at throws when the
// offset lies past the end.
uint32_t U32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + static_cast<size_t>(i)));
    return v;
}

uint16_t U16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(b.at(at)) | static_cast<unsigned char>(b.at(at + 1)) << 8);
}

// The bytes are copied because a double in the string need not be aligned. There is no range check
// as in U32, so the tests assert the total size first. The value is taken in the host's byte
// order.
double F64(const std::string& b, size_t at)
{
    double v;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}

TEST(MatlabPieces, HeaderHoldsTheTextVersionEndianAndAnyBlockCount)
{
    // The counts lie on both sides of the one-byte limit and past the two-byte one: 300 would be
    // cut to 44 in one byte, and 70000 to 4464 in two.
    for (uint32_t n : {1u, 255u, 256u, 300u, 70000u}) {
        SCOPED_TRACE(n);
        MatBuffer buffer;
        ASSERT_TRUE(CMatlab::WriteHeader(buffer.File(), n));
        const std::string b = buffer.Bytes();
        // The 128-byte file header is followed by a matrix of 8 + 48 bytes, which holds the count.
        ASSERT_EQ(b.size(), 184u);
        EXPECT_EQ(b.substr(0, 55), "MatLab Mat-File : Platform PCWIN: Created by Plurimond:");
        EXPECT_EQ(b.substr(55, 69), std::string(69, '\0'));
        // The string needs its explicit length because it begins with a zero byte. "IM" is how the
        // endian mark reads in a little-endian file.
        EXPECT_EQ(b.substr(124, 4), std::string("\x00\x01IM", 4));
        const uint32_t words[] = {14, 48, 6, 8, 6, 0, 5, 8, 1, 1};
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(U32(b, 128 + 4 * i), words[i]) << i;
        EXPECT_EQ(b.substr(168, 8), std::string("\x01\x00\x01\x00n\0\0\0", 8));
        // The count as unsigned 32-bit data: nothing is lost past 255.
        EXPECT_EQ(U16(b, 176), 6);
        EXPECT_EQ(U16(b, 178), 4);
        EXPECT_EQ(U32(b, 180), n);
    }
}

TEST(MatlabPieces, DoubleMatrixNamesArePaddedWithDigits)
{
    struct Case
    {
        const char* name;
        const char* padded;
    };
    // The filler digits start at 0 after the name and run up to the next multiple of eight: "b1"
    // takes six, "b123" four, and a name of eight characters none.
    const Case cases[] = {{"b1", "b1012345"}, {"abcdefgh", "abcdefgh"}, {"b123", "b1230123"}, {"longer_9", "longer_9"}};
    const double values[] = {1.5, -2.25, 3, 4, 5, 6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatBuffer buffer;
        ASSERT_TRUE(CMatlab::WriteDoubleArray(buffer.File(), c.name, 3, 2, values));
        const std::string b = buffer.Bytes();
        const size_t name_bytes = std::strlen(c.padded);
        // Before the name come 48 bytes: the matrix tag (8), flags (16), dimensions (16) and the
        // name's tag (8). After it come the data tag (8) and six doubles (48).
        ASSERT_EQ(b.size(), 56 + name_bytes + 48);
        EXPECT_EQ(U32(b, 0), 14u);
        // The matrix size leaves out its own 8-byte tag but includes the name's padding.
        EXPECT_EQ(U32(b, 4), 48 + name_bytes + 48);
        EXPECT_EQ(U32(b, 16), 6u);
        EXPECT_EQ(U32(b, 32), 3u);
        EXPECT_EQ(U32(b, 36), 2u);
        EXPECT_EQ(U32(b, 40), 1u);
        // The tag gives the true name length, 2 for "b1", so that a reader skips the filler
        // digits.
        EXPECT_EQ(U32(b, 44), std::strlen(c.name));
        EXPECT_EQ(b.substr(48, name_bytes), c.padded);
        EXPECT_EQ(U32(b, 48 + name_bytes), 9u);
        EXPECT_EQ(U32(b, 52 + name_bytes), 48u);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(F64(b, 56 + name_bytes + 8 * i), values[i]);
    }
}

TEST(MatlabPieces, EmptyMatrixHasNoData)
{
    MatBuffer buffer;
    // A null data pointer must be accepted when a dimension is 0. The dimensions are still written
    // as given, 0 x 3.
    ASSERT_TRUE(CMatlab::WriteDoubleArray(buffer.File(), "b1", 0, 3, nullptr));
    const std::string b = buffer.Bytes();
    ASSERT_EQ(b.size(), 64u);
    EXPECT_EQ(U32(b, 32), 0u);
    EXPECT_EQ(U32(b, 36), 3u);
    EXPECT_EQ(U32(b, 60), 0u);
}

TEST(MatlabPieces, FloatMatrixEndsOnEightBytes)
{
    const float values[] = {1.2f, 3.4f, 5.6f, 7.8f, 9.0f, 1.2f};
    struct Case
    {
        int rows;
        int cols;
        size_t padding;
    };
    // Five floats take 20 bytes and need 4 more to reach 24; six floats take 24 and need none.
    for (const Case& c : {Case{1, 5, 4}, Case{2, 3, 0}}) {
        MatBuffer buffer;
        ASSERT_TRUE(CMatlab::WriteFloatArray(buffer.File(), "a", c.rows, c.cols, values));
        const std::string b = buffer.Bytes();
        const size_t k = static_cast<size_t>(c.rows * c.cols);
        ASSERT_EQ(b.size(), 64 + 4 * k + c.padding);
        EXPECT_EQ(b.size() % 8, 0u);
        // The padding counts in the matrix size but not in the data tag: for 1 x 5 these are 80
        // and 20.
        EXPECT_EQ(U32(b, 4), 56 + 4 * k + c.padding);
        EXPECT_EQ(U32(b, 16), 7u);
        EXPECT_EQ(U32(b, 56), 7u);
        EXPECT_EQ(U32(b, 60), 4 * k);
        EXPECT_EQ(b.substr(64 + 4 * k), std::string("0123").substr(0, c.padding));
    }
}

TEST(MatlabPieces, LevelFourMatrix)
{
    const float values[] = {1, 2, 3};
    MatBuffer buffer;
    ASSERT_TRUE(CMatlab::Writev4_FloatArray(buffer.File(), "xy", 1, 3, values));
    const std::string b = buffer.Bytes();
    // Level 4 has no padding: five header words, the name and three floats make 35 bytes. The
    // name's length of 3 includes its closing zero.
    ASSERT_EQ(b.size(), 20u + 3 + 12);
    const uint32_t words[] = {10, 1, 3, 0, 3};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(U32(b, 4 * i), words[i]);
    EXPECT_EQ(b.substr(20, 3), std::string("xy\0", 3));
}

TEST(MatlabPieces, MarkStructure)
{
    struct Case
    {
        wxString text;
        int number;
        const char* name;
        size_t n; // characters written
    };
    const Case cases[] = {
        {wxT(""), 0, "m000", 0},
        {wxT("Stim"), 7, "m007", 4},
        {wxString(wxT('x'), 300), 999, "m999", 256},
        {wxString::FromUTF8("µV \xF0\x9F\x98\x80"), 12, "m012", 5}, // the emoji as a surrogate pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatBuffer buffer;
        ASSERT_TRUE(CMatlab::WriteMark(buffer.File(), c.text, 1.5, c.number));
        const std::string b = buffer.Bytes();
        // Padding after the 16-bit text: five units take 10 bytes and need 6 more. The outer % 8
        // turns a full 8 into 0, as for four units.
        const size_t p = (8 - (2 * c.n) % 8) % 8;
        ASSERT_EQ(b.size(), 248 + 2 * c.n + p);
        EXPECT_EQ(U32(b, 0), 14u);
        EXPECT_EQ(U32(b, 4), 240 + 2 * c.n + p);
        EXPECT_EQ(U32(b, 16), 2u);
        // A four-byte name fits in the short form, tag and name together in eight bytes. The
        // offsets below depend on this.
        EXPECT_EQ(b.substr(40, 8), std::string("\x01\x00\x04\x00", 4) + c.name);
        EXPECT_EQ(U32(b, 52), 32u);
        // Field names fill fixed slots of 32 bytes, the width given at offset 52.
        EXPECT_EQ(b.substr(64, 32), std::string("time") + std::string(28, '\0'));
        EXPECT_EQ(b.substr(96, 32), std::string("value") + std::string(27, '\0'));
        // The time is a nested matrix with its tag at 128 and its data at 184; the text matrix
        // follows at 192.
        EXPECT_EQ(U32(b, 132), 56u);
        EXPECT_EQ(F64(b, 184), 1.5);
        EXPECT_EQ(U32(b, 196), 48 + 2 * c.n + p);
        EXPECT_EQ(U32(b, 208), 4u);
        EXPECT_EQ(U32(b, 228), c.n);
        EXPECT_EQ(U32(b, 240), 4u);
        EXPECT_EQ(U32(b, 244), 2 * c.n);
        EXPECT_EQ(b.substr(248 + 2 * c.n), std::string(p, '\0'));
    }
    // The micro sign and the surrogate pair of the last case.
    MatBuffer buffer;
    ASSERT_TRUE(CMatlab::WriteMark(buffer.File(), cases[3].text, 0, 0));
    const std::string b = buffer.Bytes();
    EXPECT_EQ(U16(b, 248), 0xB5);
    // U+1F600 becomes the pair D83D DE00, after the units for the micro sign, "V" and the blank.
    EXPECT_EQ(U16(b, 254), 0xD83D);
    EXPECT_EQ(U16(b, 256), 0xDE00);
}

TEST(MatlabPieces, MarksPastNineHundredNinetyNineKeepNamesOfTheirOwn)
{
    EXPECT_EQ(CMatlab::MarkName(0), "m000");
    EXPECT_EQ(CMatlab::MarkName(999), "m999");
    EXPECT_EQ(CMatlab::MarkName(1000), "m1000");
    EXPECT_EQ(CMatlab::MarkName(123456), "m123456");
    // A name of more than four bytes takes a full tag, padded to eight bytes.
    MatBuffer buffer;
    ASSERT_TRUE(CMatlab::WriteMark(buffer.File(), wxT("ab"), 2.0, 1000));
    const std::string b = buffer.Bytes();
    // The full tag and padded name take 16 bytes instead of 8, so what follows moves by 8: the
    // time goes from 184 to 192. The two letters take 4 bytes and 4 of padding.
    ASSERT_EQ(b.size(), 256u + 8);
    EXPECT_EQ(U32(b, 4), 256u);
    EXPECT_EQ(U32(b, 40), 1u);
    EXPECT_EQ(U32(b, 44), 5u);
    EXPECT_EQ(b.substr(48, 8), std::string("m1000\0\0\0", 8));
    EXPECT_EQ(U32(b, 60), 32u);
    EXPECT_EQ(F64(b, 192), 2.0);
}

TEST(MatlabPieces, TestArrayGoesIntoTheFolderGiven)
{
    zvotest::TempDir dir;
    ASSERT_TRUE(CMatlab::WriteTestArray(dir.Path()));
    wxFFile file(dir.File("test.mat"), "rb");
    ASSERT_TRUE(file.IsOpened());
    // Header 184, then "a" 1 x 9 (36 + 4 padding), "b" 2 x 5 (40), "c" 3 x 2 (24).
    EXPECT_EQ(file.Length(), 184 + (64 + 40) + (64 + 40) + (64 + 24));
    EXPECT_FALSE(CMatlab::WriteTestArray(dir.File("missing")));
}

TEST(MatlabPieces, AFullStreamIsReported)
{
    FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    const double values[1024] = {};
    // The 8440 bytes may partly wait in the stream's buffer, so either call can succeed on its
    // own. Only the calls and the flush together must fail.
    EXPECT_FALSE(CMatlab::WriteHeader(full, 1) && CMatlab::WriteDoubleArray(full, "b1", 1024, 1, values) &&
                 std::fflush(full) == 0);
    std::fclose(full);
}

} // namespace
