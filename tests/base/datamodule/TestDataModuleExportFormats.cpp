// Recorded blocks written as MAT-file, DADiSP text and EDF+: the matrices and their spans,
// the DADiSP header, EDF records, ranges and annotations read back through EDFlib, the
// writer chosen by the extension, and exports that fail leaving nothing behind.
#include "RecordedExportTest.h"

#include "CExportFile.h"
#include "CExportParameters.h"
#include "CMatlab.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"
#include "ZvoTestDisplayWindow.h"

#include <edflib.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The whole file as bytes, opened in binary mode so that nothing is converted. A missing file and
// an empty one both give an empty string.
std::string FileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    if (!bytes.empty())
        file.Read(&bytes[0], bytes.size());
    return bytes;
}

// Puts four bytes together with the lowest first, whatever the byte order of the machine: 2C 01 00
// 00 gives 300. Access through at() throws on a file that is too short instead of reading past its
// end.
uint32_t U32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + static_cast<size_t>(i)));
    return v;
}

// One double matrix of a MAT-file, read from its element.
struct MatMatrix
{
    std::string name;
    uint32_t rows = 0;
    uint32_t cols = 0;
    std::vector<double> values; // column after column
    // MAT-files store a matrix column after column. In a matrix of 1000 rows, At(5, 1) is
    // therefore values[1005], the sixth sample of the first channel when column 0 is the time.
    double At(uint32_t r, uint32_t c) const { return values.at(static_cast<size_t>(c) * rows + r); }
};

// The top-level elements after the header: matrices of doubles and the names of structures.
struct MatContents
{
    // The count kept in the file's header, to be compared with the number of matrices actually
    // found.
    uint32_t n = 0;
    std::vector<MatMatrix> matrices;
    std::vector<std::string> structures;
    // One time per structure, in the same order as the names, in seconds from the start of the
    // mark's own block.
    std::vector<double> mark_times;
};

// Walks the top-level elements by their lengths and picks fields at fixed offsets. It knows just
// the layout that the exporter writes and is no general MAT-file reader: a change in the order or
// size of the written parts needs the same change here.
MatContents ReadMat(const std::string& b)
{
    MatContents m;
    // A missing or cut-off file gives empty contents, so the test that called fails on its
    // expected counts.
    if (b.size() < 184)
        return m;
    m.n = U32(b, 180);
    // The first 184 bytes hold the file header and the count in their last four bytes; blocks and
    // marks follow.
    size_t at = 184;
    while (at + 8 <= b.size()) {
        // Each element starts with an 8-byte tag, whose second half is the length of what follows
        // the tag.
        const uint32_t bytes = U32(b, at + 4);
        const uint32_t array_class = U32(b, at + 16);
        // Class 6 is a matrix of doubles and class 2 a structure. The whole word is compared, so
        // an array with a flag bit set beside its class would match neither branch.
        if (array_class == 6) {
            MatMatrix matrix;
            matrix.rows = U32(b, at + 32);
            matrix.cols = U32(b, at + 36);
            const uint32_t name_length = U32(b, at + 44);
            matrix.name = b.substr(at + 48, name_length);
            // The name is padded to a multiple of 8 bytes, and the tag of the values takes 8 more.
            // For the name b1 that is 48 + 2 + 6 + 8 = 64 bytes from the element's start. The
            // outer remainder turns a padding of 8 into 0 when the length already fits.
            const size_t data = at + 48 + name_length + (8 - name_length % 8) % 8 + 8;
            matrix.values.resize(static_cast<size_t>(matrix.rows) * matrix.cols);
            if (!matrix.values.empty())
                std::memcpy(matrix.values.data(), b.data() + data, matrix.values.size() * 8);
            m.matrices.push_back(matrix);
        } else if (array_class == 2) {
            // Data of up to four bytes may be packed into its tag, with the length in the upper
            // half of the first word. So m000 is stored in the short form and m1000 in the long
            // one, and both must be readable here.
            const bool small = U32(b, at + 40) >> 16 != 0;
            const size_t name_length = small ? U32(b, at + 40) >> 16 : U32(b, at + 44);
            const std::string name = small ? b.substr(at + 44, name_length) : b.substr(at + 48, name_length);
            m.structures.push_back(name);
            // The short form takes 8 bytes in all. The long form is a tag, the text and its
            // padding: 8 + 5 + 3 = 16 for m1000.
            const size_t name_bytes = small ? 8 : 8 + name_length + (8 - name_length % 8) % 8;
            double time;
            // The time sits at a fixed distance behind the name, which holds as long as the fields
            // of the mark's structure keep their order and sizes. The bytes are copied because
            // their address need not be aligned for a double.
            std::memcpy(&time, b.data() + at + 40 + name_bytes + 136, 8);
            m.mark_times.push_back(time);
        }
        // Steps over the element by its own length, so elements of other classes are skipped as
        // well.
        at += 8 + bytes;
    }
    return m;
}

// The recording with a mark at sample 10 of block 1 and both channels in mV.
class FormatExport : public RecordedExportTest
{
protected:
    void SetUp() override
    {
        RecordedExportTest::SetUp();
        // At 200 samples per second this mark is at 0.05 s of its block. It gives block 1 a mark
        // of its own, which the numbering across blocks needs.
        Block(1).AddMark(wxT("m10"), 10L, -1);
        for (CDisplayChannel* channel : channels)
            channel->m_units = wxT("mV");
    }
};

// ---- MAT-file

TEST_F(FormatExport, MatFileHoldsAMatrixPerBlockAndTheMarksNumberedAcrossTheFile)
{
    ASSERT_EQ(Export(wxT("run.mat"), 0, -1), 0);
    EXPECT_EQ(count, 2);
    const MatContents mat = ReadMat(FileBytes(path));
    EXPECT_EQ(mat.n, 2u);
    ASSERT_EQ(mat.matrices.size(), 2u);
    EXPECT_EQ(mat.matrices[0].name, "b1");
    EXPECT_EQ(mat.matrices[0].rows, 1000u);
    // The time and the two channels.
    EXPECT_EQ(mat.matrices[0].cols, 3u);
    EXPECT_EQ(mat.matrices[1].name, "b2");
    EXPECT_EQ(mat.matrices[1].rows, 400u);
    // The time column adds N / r row by row.
    EXPECT_NEAR(mat.matrices[0].At(999, 0), 9.99, 1e-9);
    // The samples are stored as doubles, so they are compared exactly and not within a tolerance.
    EXPECT_EQ(mat.matrices[0].At(5, 1), zvotest::RecordedRaw(0, 0, 5));
    EXPECT_EQ(mat.matrices[1].At(399, 2), zvotest::RecordedRaw(1, 1, 399));
    // The numbers run on from block to block: m000 and m001 belong to block 0, m002 to block 1.
    // Starting again in each block would repeat names within one file.
    EXPECT_EQ(mat.structures, (std::vector<std::string>{"m000", "m001", "m002"}));
    // Times count from the start of the mark's own block: 4 / 100 = 0.04 s and 10 / 200 = 0.05 s.
    EXPECT_EQ(mat.mark_times, (std::vector<double>{0.0, 0.04, 0.05}));
}

TEST_F(FormatExport, MatSpansAndReductions)
{
    struct Case
    {
        double start;
        double duration;
        int n;
        int mode;
        uint32_t rows;
        double first_time;
        double first_value; // channel 0 of row 0
        double left;        // duration left for the next block
    };
    // Channel 0 of block 0 is -30 + 0.5 i for i below 157.
    const Case cases[] = {
        {0, 0.02, 3, CExportParameters::VALUE_AT, 0, 0, 0, 0},                 // shorter than N: an empty matrix
        {0.5, 0.1, 1, CExportParameters::VALUE_AT, 10, 0.5, -5, 0},            // every point
        {0, 0.1, 3, CExportParameters::MEAN_VALUE, 3, 0, -29.5, 0},            // the last point left out
        {0, 0.1, 3, CExportParameters::MAX_VALUE, 3, 0, -29, 0},               //
        {0, 0.1, 3, CExportParameters::MIN_VALUE, 3, 0, -30, 0},               //
        {9.5, 5, 1, CExportParameters::VALUE_AT, 50, 9.5, -30 + 0.5 * 8, 4.5}, // to the block's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.n);
        FILE* file = std::fopen(dir.File(wxT("span.mat")).fn_str(), "wb");
        ASSERT_NE(file, nullptr);
        // The block's writer appends to an open file, so the header has to come first. ReadMat
        // expects it there as well.
        ASSERT_TRUE(CMatlab::WriteHeader(file, 1));
        double start = c.start;
        double duration = c.duration;
        int marks = 0;
        // The block's writer is called here without going through the module's Export, so the test
        // brings the channel data up to date itself.
        Block(0).UpdateChannelData(module->GetAcquisitionSettings(), nullptr);
        EXPECT_EQ(Block(0).WriteMatLabFile(file, channels, start, duration, 1, marks, c.mode, c.n, true, true), 0);
        std::fclose(file);
        const MatContents mat = ReadMat(FileBytes(dir.File(wxT("span.mat"))));
        ASSERT_EQ(mat.matrices.size(), 1u);
        EXPECT_EQ(mat.matrices[0].rows, c.rows);
        EXPECT_EQ(mat.matrices[0].cols, 3u);
        // The writer takes the time it has covered off the duration and sets the start to 0, so
        // that the same two variables can be handed to the next block, which is then written from
        // its beginning.
        EXPECT_NEAR(duration, c.left, 1e-9);
        EXPECT_EQ(start, 0);
        if (c.rows == 0)
            continue;
        EXPECT_DOUBLE_EQ(mat.matrices[0].At(0, 0), c.first_time);
        // The time step can be checked only with two rows or more. It is N samples long: 0.03 s
        // for N = 3.
        if (c.rows > 1)
            EXPECT_NEAR(mat.matrices[0].At(1, 0) - mat.matrices[0].At(0, 0), c.n / 100.0, 1e-12);
        EXPECT_DOUBLE_EQ(mat.matrices[0].At(0, 1), c.first_value);
    }
}

TEST_F(FormatExport, MatColumnOfAChannelWithoutSamplesIsZeros)
{
    CChannelUnitsSettings units;
    // The settings are declared before the channel that is given their address, so they outlive
    // it.
    units.SetTitle(wxT("Unrecorded"));
    CDisplayChannel missing(TestDisplayWindow(), 0, 0, &units, nullptr);
    // The recording has two channels, so no samples belong to index 40. The channel still gets its
    // column: dropping it would shift the columns behind it away from the channels chosen.
    missing.m_mapped_index = 40;
    channels.push_back(&missing);
    ASSERT_EQ(Export(wxT("missing.mat"), 0, 0.1), 0);
    const MatContents mat = ReadMat(FileBytes(path));
    ASSERT_EQ(mat.matrices.size(), 1u);
    ASSERT_EQ(mat.matrices[0].cols, 4u);
    for (uint32_t r = 0; r < mat.matrices[0].rows; ++r)
        EXPECT_EQ(mat.matrices[0].At(r, 3), 0.0);
}

TEST_F(FormatExport, MatHeaderCountsThreeHundredBlocksAndTwelveHundredMarksKeepTheirNames)
{
    // With the two blocks of the fixture this makes 300, a count that does not fit into one byte.
    for (int b = 2; b < 300; ++b)
        zvotest::AddRecordedBlock(*module, b, 100, 10, 2, {});
    // A mark at every sample of block 0 and at the first 200 of block 1: 1,200 in all.
    for (long index = 0; index < 1000; ++index) {
        // Samples 0 and 4 already carry m0 and m4, and sample 10 of block 1 carries m10. Leaving
        // them out keeps one mark per sample: 1000 + 200 = 1200.
        if (index != 0 && index != 4)
            Block(0).AddMark(wxT("x"), index, -1);
    }
    for (long index = 0; index < 200; ++index) {
        if (index != 10)
            Block(1).AddMark(wxT("y"), index, -1);
    }
    // The blocks were added one by one, so the module's list is brought up to date before the
    // export goes through it.
    module->UpdateBlockList();
    ASSERT_EQ(Export(wxT("many.mat"), 0, -1), 0);
    EXPECT_EQ(count, 300);
    const MatContents mat = ReadMat(FileBytes(path));
    EXPECT_EQ(mat.n, 300u);
    EXPECT_EQ(mat.matrices.size(), 300u);
    ASSERT_EQ(mat.structures.size(), 1200u);
    // A set drops duplicates, so 1200 entries prove that no two marks share a name.
    const std::set<std::string> names(mat.structures.begin(), mat.structures.end());
    EXPECT_EQ(names.size(), 1200u);
    // From 1000 on the names have five characters, the case in which ReadMat meets the long form
    // of a name.
    EXPECT_TRUE(names.count("m1000"));
    EXPECT_TRUE(names.count("m1199"));
}

// ---- DADiSP

TEST_F(FormatExport, DadispHeaderByteForByte)
{
    params.m_points_per_value = 3;
    params.m_value_type = CExportParameters::MEAN_VALUE;
    ASSERT_EQ(Export(wxT("run.dat"), 0, 0.1), 0);
    // DADiSP files are numbered even when the span has only one block, unlike text files.
    EXPECT_FALSE(wxFileExists(path));
    const std::string text = FileBytes(dir.File(wxT("run1.dat")));
    // The header is compared as one string because the blanks count: some lines end in a line feed
    // and a blank, so the next line begins with that blank. The rate is that of the reduced
    // values, 100 / 3 = 33.3333, and the 4 samples are 10 / 3 rounded up.
    const std::string header = "VERSION \t NEXT \n "
                               "SERIES \tTime,\tInput_1,\tInput_2\n"
                               "FILE_TYPE \t ASCII \n "
                               "STORAGE_MODE \t INTERLACED \n "
                               "NUM_SERIES \t 3 \n "
                               "NUM_COLUMNS \t 3 \n "
                               "NUM_SAMPS \t 4 \n "
                               "RATE \t 33.3333 \n "
                               "VERT_UNITS \tsec,\tmV,\tmV\n"
                               "COMMENT \tExported from Plurimond\n"
                               "DATA\n";
    ASSERT_EQ(text.substr(0, header.size()), header);
    // R = 10, N = 3: four lines, the last the mean of one sample.
    const std::string data = text.substr(header.size());
    // The second line is the mean of samples 3 to 5, -30 + 0.5 * 4 = -28, and channel 1 lies 100
    // above channel 0.
    EXPECT_EQ(data, "0\t-29.5\t70.5\n0.03\t-28\t72\n0.06\t-26.5\t73.5\n0.09\t-25.5\t74.5\n");
}

TEST_F(FormatExport, DadispWithoutTimeNamesTheChannelsAlone)
{
    params.m_include_time = false;
    ASSERT_EQ(Export(wxT("notime.dat"), 0, 0.02), 0);
    const std::string text = FileBytes(dir.File(wxT("notime1.dat")));
    // The leading blank keeps this from matching the end of NUM_SERIES. Without the time column
    // its name, its unit and its place in the count must all go.
    EXPECT_NE(text.find(" SERIES \tInput_1,\tInput_2\n"), std::string::npos);
    EXPECT_NE(text.find(" NUM_SERIES \t 2 \n"), std::string::npos);
    EXPECT_NE(text.find(" VERT_UNITS \tmV,\tmV\n"), std::string::npos);
    EXPECT_NE(text.find("DATA\n-30\t70\n-29.5\t70.5\n"), std::string::npos);
}

TEST_F(FormatExport, DadispWritesEachBlockToItsOwnFile)
{
    ASSERT_EQ(Export(wxT("both.dat"), 5, 6), 0);
    EXPECT_EQ(count, 2);
    EXPECT_NE(FileBytes(dir.File(wxT("both1.dat"))).find(" NUM_SAMPS \t 500 \n"), std::string::npos);
    // The second file gives the rate of its own block, 200, and 1 s of samples.
    EXPECT_NE(FileBytes(dir.File(wxT("both2.dat"))).find(" NUM_SAMPS \t 200 \n RATE \t 200 \n"), std::string::npos);
}

// ---- EDF

struct EDFRead
{
    edf_hdr_struct header{};
    std::vector<std::vector<double>> samples;
    // Onset and text of each annotation, the onset in EDFlib's units of 100 ns.
    std::vector<std::pair<long long, std::string>> annotations;
};

// Reads a whole EDF file through EDFlib: the header, the samples of each signal in physical units
// and the annotations in file order. Returns false when the file cannot be opened or a signal
// gives fewer samples than its header promises.
bool ReadEDF(const wxString& path, EDFRead& read)
{
    // Annotations are asked for at opening, because EDFlib collects them while it opens the file.
    const int handle = edfopen_file_readonly(path.utf8_str().data(), &read.header, EDFLIB_READ_ALL_ANNOTATIONS);
    if (handle < 0)
        return false;
    for (int s = 0; s < read.header.edfsignals; ++s) {
        // The count includes the samples that pad the last record, so it can be larger than the
        // block's.
        const long long n = read.header.signalparam[s].smp_in_file;
        std::vector<double> values(static_cast<size_t>(n));
        if (n > 0 && edfread_physical_samples(handle, s, static_cast<int>(n), values.data()) != n)
            return false;
        read.samples.push_back(values);
    }
    for (long long a = 0; a < read.header.annotations_in_file; ++a) {
        edf_annotation_struct annotation;
        edf_get_annotation(handle, static_cast<int>(a), &annotation);
        read.annotations.emplace_back(annotation.onset, annotation.annotation);
    }
    edfclose_file(handle);
    return true;
}

// Block 0 with the signals as one EDF file, read back.
void WriteBlockZero(COnlineBlock& block, CDataModule& module, const wxString& path,
                    const std::vector<CDisplayChannel*>& signals, EDFRead& read)
{
    block.UpdateChannelData(module.GetAcquisitionSettings(), nullptr);
    double start = 0;
    double duration = 10;
    // A fatal check inside a helper leaves only the helper. The callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that they do not go on with a header that was never read.
    ASSERT_EQ(block.WriteEDFFile(path, signals, start, duration, 0, 1, true, true), 0);
    ASSERT_TRUE(ReadEDF(path, read));
}

TEST_F(FormatExport, EdfRecordsPaddingAndAnnotationsReadBack)
{
    // Marks in reverse order and outside the block: sorted, and only those inside written.
    Block(0).AddMark(wxT("late"), 900L, -1);
    Block(0).AddMark(wxT("early"), 150L, -1);
    // The block has samples 0 to 999, so 1000 is the first index outside it.
    Block(0).AddMark(wxT("outside"), 1000L, -1);
    ASSERT_EQ(Export(wxT("run.edf"), 0, -1), 0);
    EDFRead read;
    ASSERT_TRUE(ReadEDF(dir.File(wxT("run1.edf")), read));
    EXPECT_EQ(read.header.filetype, EDFLIB_FILETYPE_EDFPLUS);
    EXPECT_EQ(read.header.edfsignals, 2);
    // 1000 samples at 100/s: ten records of 1 s and one more of zeros.
    EXPECT_EQ(read.header.datarecords_in_file, 11);
    EXPECT_EQ(read.header.datarecord_duration, EDFLIB_TIME_DIMENSION);
    EXPECT_EQ(read.header.signalparam[0].smp_in_datarecord, 100);
    // EDF header fields have a fixed width filled with blanks: 16 characters for a label, 8 for a
    // unit.
    EXPECT_STREQ(read.header.signalparam[0].label, "Input 1         ");
    EXPECT_STREQ(read.header.signalparam[1].physdimension, "mV      ");
    EXPECT_EQ(read.header.startdate_year, 2024);
    EXPECT_EQ(read.header.starttime_hour, 10);
    ASSERT_EQ(read.samples[0].size(), 1100u);
    // Each sample is the nearest step of the file's own scale: within half a step of the
    // recorded value.
    const double resolution =
        0.5 * (read.header.signalparam[1].phys_max - read.header.signalparam[1].phys_min) / 65534 * (1 + 1e-9);
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_NEAR(read.samples[1][i], zvotest::RecordedRaw(0, 1, static_cast<int64_t>(i)), resolution) << i;
    // The block fills ten records exactly; the samples of the eleventh are padding.
    for (size_t i = 1000; i < 1100; ++i)
        ASSERT_NEAR(read.samples[0][i], 0.0, resolution);
    // The writer adds an annotation of its own at the block's start. The others are the marks in
    // units of 100 ns: sample 150 at 100 per second is 1.5 s, or 15000000.
    const std::vector<std::pair<long long, std::string>> expected = {
        {0, "Block starts"}, {0, "m0"}, {400000, "m4"}, {15000000, "early"}, {90000000, "late"}};
    EXPECT_EQ(read.annotations, expected);
    // The block's own list keeps the sorted order.
    EXPECT_EQ(Block(0).m_marks[2].m_text, "early");
    // The second block into a file of its own.
    EDFRead second;
    ASSERT_TRUE(ReadEDF(dir.File(wxT("run2.edf")), second));
    // 400 samples at 200 per second fill two records, and one more follows.
    EXPECT_EQ(second.header.datarecords_in_file, 3);
}

TEST_F(FormatExport, EdfPhysicalRangeHoldsEverySampleAndAFlatRangeExports)
{
    // A display range narrower than the samples (-30 ... 48 on channel 0), and a flat one.
    channels[0]->SetYMin(-1);
    // The display range is only a starting point for the file's range. Samples outside it would be
    // clipped, so the range has to grow to take them in.
    channels[0]->SetYMax(1);
    channels[1]->SetYMin(5);
    // Lowest and highest value are equal here. A scale needs a range with some width, so the
    // samples have to widen this one too.
    channels[1]->SetYMax(5);
    EDFRead read;
    ASSERT_NO_FATAL_FAILURE(WriteBlockZero(Block(0), *module, dir.File(wxT("range.edf")), channels, read));
    EXPECT_LE(read.header.signalparam[0].phys_min, -30);
    EXPECT_GE(read.header.signalparam[0].phys_max, 48);
    EXPECT_GE(read.header.signalparam[0].phys_max, 1);
    for (size_t s = 0; s < 2; ++s) {
        const double resolution =
            0.5 * (read.header.signalparam[s].phys_max - read.header.signalparam[s].phys_min) / 65534 * (1 + 1e-9);
        for (size_t i = 0; i < 1000; i += 7)
            ASSERT_NEAR(read.samples[s][i], zvotest::RecordedRaw(0, s, static_cast<int64_t>(i)), resolution) << s;
    }
}

TEST_F(FormatExport, EdfAtFractionalRatesKeepsTheTimeBase)
{
    struct Case
    {
        double rate;
        int64_t points;
        long long record_duration; // in EDFlib's 100 ns units
        int per_record;
        long long records;
    };
    // A record must hold a whole number of samples. At 62.5 per second 1 s does not, but 2 s hold
    // 125. The record count is the number of full records plus one: 2500 samples give 2 + 1 = 3,
    // and 3000 give 3 + 1 = 4.
    const Case cases[] = {
        {62.5, 250, 2 * EDFLIB_TIME_DIMENSION, 125, 3}, {0.5, 5, 2 * EDFLIB_TIME_DIMENSION, 1, 6},
        {1000, 2500, EDFLIB_TIME_DIMENSION, 1000, 3},   {1000, 3000, EDFLIB_TIME_DIMENSION, 1000, 4},
        {1000, 200, EDFLIB_TIME_DIMENSION, 1000, 1},
    };
    // Numbers from 10 on keep clear of the fixture's blocks 0 and 1.
    int number = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        COnlineBlock& block = zvotest::AddRecordedBlock(*module, number++, c.rate, c.points, 2, {});
        block.AddMark(wxT("half"), c.points / 2, -1);
        block.UpdateChannelData(module->GetAcquisitionSettings(), nullptr);
        double start = 0.25;
        double duration = 1e9;
        const wxString file = dir.File(wxString::Format("rate%d.edf", number));
        ASSERT_EQ(block.WriteEDFFile(file, channels, start, duration, 0, 1, true, true), 0);
        EXPECT_EQ(start, 0);
        // The whole block is taken off the duration although the start was 0.25 s, because an EDF
        // file holds the block from its beginning.
        EXPECT_DOUBLE_EQ(duration, 1e9 - static_cast<double>(c.points) / c.rate);
        EDFRead read;
        ASSERT_TRUE(ReadEDF(file, read));
        EXPECT_EQ(read.header.datarecord_duration, c.record_duration);
        EXPECT_EQ(read.header.signalparam[0].smp_in_datarecord, c.per_record);
        EXPECT_EQ(read.header.datarecords_in_file, c.records);
        ASSERT_EQ(read.annotations.size(), 2u);
        // The index is halved as a whole number, as it was for the mark: 5 points give sample 2,
        // which is at 4 s for a rate of 0.5.
        const double onset = static_cast<double>(c.points / 2) / c.rate;
        // Entry 0 is the annotation at the block's start, so the mark is entry 1.
        EXPECT_NEAR(static_cast<double>(read.annotations[1].first) / EDFLIB_TIME_DIMENSION, onset, 1e-4);
    }
    // A rate that no record of at most 60 s holds a whole number of samples of.
    COnlineBlock& odd = zvotest::AddRecordedBlock(*module, number, 1000.0 / 61.0, 100, 2, {});
    double start = 0;
    double duration = 10;
    const wxString file = dir.File(wxT("odd.edf"));
    // At 1000 / 61 samples per second the shortest fitting record would last 61 s. The refusal
    // must leave neither a file nor a changed duration.
    EXPECT_EQ(odd.WriteEDFFile(file, channels, start, duration, 0, 1, true, true), CODE_FORMAT_CANNOT_HOLD);
    EXPECT_FALSE(wxFileExists(file));
    EXPECT_EQ(duration, 10);
}

// Each record holds one annotation per annotation signal: a one-record block with many marks
// gets the signals it needs, and one that 64 signals cannot hold is refused, not cut short.
TEST_F(FormatExport, EdfKeepsEveryMarkOfAShortBlock)
{
    // 200 samples at 1000 per second are less than a second, so the file has one record and each
    // annotation needs a signal of its own.
    COnlineBlock& block = zvotest::AddRecordedBlock(*module, 5, 1000, 200, 2, {});
    for (long k = 0; k < 30; ++k)
        block.AddMark(wxString::Format("k%ld", k), 5 * k, -1);
    block.UpdateChannelData(module->GetAcquisitionSettings(), nullptr);
    double start = 0;
    double duration = 1;
    ASSERT_EQ(block.WriteEDFFile(dir.File(wxT("marks.edf")), channels, start, duration, 0, 1, true, true), 0);
    EDFRead read;
    ASSERT_TRUE(ReadEDF(dir.File(wxT("marks.edf")), read));
    // The 30 marks and the annotation at the block's start.
    ASSERT_EQ(read.annotations.size(), 31u);
    // Mark k29 is at sample 145, which is 0.145 s or 1450000 units of 100 ns.
    EXPECT_EQ(read.annotations[30], std::make_pair(1450000LL, std::string("k29")));
    // Forty more marks at samples 1 to 196, inside the block and never on a multiple of five,
    // where the first thirty are. With the start that makes 71 annotations for one record, more
    // than 64.
    for (long k = 30; k < 70; ++k)
        block.AddMark(wxString::Format("k%ld", k), 5 * k - 149, -1);
    // The first call took the block's length off the duration, so it is set again. The start is 0
    // already.
    duration = 1;
    EXPECT_EQ(block.WriteEDFFile(dir.File(wxT("over.edf")), channels, start, duration, 0, 1, true, true),
              CODE_FORMAT_CANNOT_HOLD);
    EXPECT_FALSE(wxFileExists(dir.File(wxT("over.edf"))));
}

TEST_F(FormatExport, EdfSignalWithoutSamplesAndHeaderTextOutsideAscii)
{
    CChannelUnitsSettings units;
    units.SetTitle(wxString::FromUTF8("Temp °C"));
    CDisplayChannel missing(TestDisplayWindow(), 0, 0, &units, nullptr);
    missing.m_mapped_index = 40;
    missing.m_units = wxString::FromUTF8("µV");
    channels.push_back(&missing);
    channels.push_back(nullptr); // a view entry without a display channel is left out
    Block(0).UpdateChannelData(module->GetAcquisitionSettings(), nullptr);
    double start = 3;
    double duration = 1;
    ASSERT_EQ(Block(0).WriteEDFFile(dir.File(wxT("zeros.edf")), channels, start, duration, 0, 1, true, true), 0);
    // An export starting mid-block writes the whole block and takes its length off.
    EXPECT_DOUBLE_EQ(duration, -9);
    EDFRead read;
    ASSERT_TRUE(ReadEDF(dir.File(wxT("zeros.edf")), read));
    // The missing channel counts as a signal, the null entry does not.
    ASSERT_EQ(read.header.edfsignals, 3);
    // Header fields hold ASCII only, so the degree sign becomes deg and the micro sign u.
    EXPECT_STREQ(read.header.signalparam[2].label, "Temp degC       ");
    EXPECT_STREQ(read.header.signalparam[2].physdimension, "uV      ");
    // Zero need not fall exactly on a step of the signal's scale, so a small tolerance is allowed.
    for (double v : read.samples[2])
        ASSERT_NEAR(v, 0.0, 1e-3);
    EXPECT_NEAR(read.samples[0][10], zvotest::RecordedRaw(0, 0, 10), 0.01);
}

// A signal's label is the channel's title as the chart shows it (the user's title, else the
// default one) in ASCII, cut to the label's 16 characters; transducer and prefilter stay blank.
TEST_F(FormatExport, EdfLabelsAreTheChannelsTitles)
{
    const struct
    {
        // The third title is split into two literals because C is a hexadecimal digit and would be
        // read as part of the escape in front of it. Its signs are replaced before the cut: the 16
        // characters are counted in the ASCII text, where the degree sign already takes three.
        const char* title; // UTF-8; empty: the record's default title
        const char* label;
    } rows[] = {
        {"MLII_mV", "MLII_mV         "},
        {"Left ventricular pressure", "Left ventricular"},
        {"\xc2\xb5-tip \xc2\xb0"
         "C catheter probe",
         "u-tip degC cathe"},
        {"", "Raw Ch          "},
    };
    // Sized once and not grown, because each channel keeps the address of its entry and a
    // reallocation would leave it dangling.
    std::vector<CChannelUnitsSettings> units(std::size(rows));
    // Owns the channels until the file has been read back; signals holds only plain pointers to
    // them.
    std::vector<std::unique_ptr<CDisplayChannel>> titled;
    std::vector<CDisplayChannel*> signals;
    for (size_t r = 0; r < std::size(rows); ++r) {
        units[r].SetTitle(wxString::FromUTF8(rows[r].title));
        titled.push_back(std::make_unique<CDisplayChannel>(TestDisplayWindow(), 0, 0, &units[r], nullptr));
        // The four signals share the two recorded channels in turn, since only the labels matter
        // here.
        titled.back()->m_mapped_index = static_cast<int>(r % 2);
        signals.push_back(titled.back().get());
    }
    EDFRead read;
    ASSERT_NO_FATAL_FAILURE(WriteBlockZero(Block(0), *module, dir.File(wxT("labels.edf")), signals, read));
    ASSERT_EQ(read.header.edfsignals, static_cast<int>(std::size(rows)));
    for (size_t r = 0; r < std::size(rows); ++r) {
        EXPECT_STREQ(read.header.signalparam[r].label, rows[r].label) << r;
        // The fields come back filled with blanks, which are trimmed before the comparison.
        EXPECT_EQ(wxString(read.header.signalparam[r].transducer).Trim(), "") << r;
        EXPECT_EQ(wxString(read.header.signalparam[r].prefilter).Trim(), "") << r;
    }
}

// A value that the header's eight characters cannot hold as a range end is refused, not
// written as a wrong range.
TEST_F(FormatExport, EdfRefusesARangeTheHeaderCannotHold)
{
    channels[0]->SetYMin(-1);
    // Written out, 200000000 has nine digits, one more than the field takes.
    channels[0]->SetYMax(2e8);
    Block(0).UpdateChannelData(module->GetAcquisitionSettings(), nullptr);
    double start = 0;
    double duration = 10;
    const wxString file = dir.File(wxT("huge.edf"));
    EXPECT_EQ(Block(0).WriteEDFFile(file, channels, start, duration, 0, 1, true, true), CODE_FORMAT_CANNOT_HOLD);
    EXPECT_FALSE(wxFileExists(file));
    // A refused block has used up nothing of the span.
    EXPECT_EQ(duration, 10);
}

// ---- The dispatcher

TEST_F(FormatExport, ExtensionsChooseTheWriterWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        int result;
        // The file expected on disk, or null when the export is refused. DADiSP and EDF files are
        // numbered even for this single block, and the extension keeps the case it was typed in.
        const char* written;
    };
    const Case cases[] = {
        {"a.TXT", 0, "a.TXT"},
        {"b.Mat", 0, "b.Mat"},
        {"c.DAT", 0, "c1.DAT"},
        {"d.EdF", 0, "d1.EdF"},
        {"e.csv", CODE_UNKNOWN_EXPORT_TYPE, nullptr},
        {"f", CODE_UNKNOWN_EXPORT_TYPE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Export(c.name, 0, 0.05), c.result);
        // FileBytes is empty for a missing file as well, so one check covers both that the file
        // exists and that it has contents.
        if (c.written)
            EXPECT_FALSE(FileBytes(dir.File(c.written)).empty());
        else
            EXPECT_FALSE(wxFileExists(path));
    }
}

// The names ExportedFiles gives are the files the export wrote: numbered per block for the
// formats and options that write one file per block, the name itself otherwise.
TEST_F(FormatExport, ExportedFilesAreTheFilesWritten)
{
    struct Case
    {
        const char* name;
        double start;
        double duration;
        bool separate;
    };
    // The recording lasts 12 s, so a span of 0 to 12 covers both blocks. The .csv case writes
    // nothing and must give no names.
    const Case cases[] = {
        {"both.dat", 5, 6, false}, {"both.EDF", 0, 12, false},  {"all.txt", 0, 12, true},   {"one.txt", 1, 2, true},
        {"all.mat", 0, 12, false}, {"sheet.xls", 0, 12, false}, {"none.csv", 0, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the listing shows only what this export wrote.
        const wxString folder = dir.File(wxString::FromUTF8(c.name) + wxT("_out"));
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        params.m_separate_files = c.separate;
        path = folder + wxT("/") + wxString::FromUTF8(c.name);
        double start = c.start;
        double duration = c.duration;
        // The result is not checked because one case is refused on purpose; the comparison of the
        // names decides.
        module->Export(path, count, channels, start, duration, params);
        wxArrayString named;
        for (const wxString& file : CDataModule::ExportedFiles(path, count, params))
            named.Add(wxFileName(file).GetFullName());
        named.Sort();
        EXPECT_EQ(named, zvotest::FolderEntries(folder));
    }
}

TEST_F(FormatExport, ScopeSweepsAsMatAndDadisp)
{
    double start = 0.5;
    double duration = 1.0;
    int files = -1;
    path = dir.File(wxT("sweeps.mat"));
    ASSERT_EQ(module->ExportScopeData(path, files, channels, start, duration, {1, 1}, params), 0);
    // The count is of sweeps, not of files on disk: both sweeps are in the one MAT-file, which
    // keeps its name as typed.
    EXPECT_EQ(files, 2);
    const MatContents mat = ReadMat(FileBytes(path));
    EXPECT_EQ(mat.n, 1u);
    ASSERT_EQ(mat.matrices.size(), 2u);
    EXPECT_EQ(mat.matrices[0].rows, 100u);
    EXPECT_EQ(mat.matrices[1].name, "b2");
    EXPECT_EQ(mat.matrices[1].rows, 200u);
    // The times in the second matrix start at 0.5 s of that sweep, not at its place in the
    // recording.
    EXPECT_DOUBLE_EQ(mat.matrices[1].At(0, 0), 0.5);
    path = dir.File(wxT("sweeps.dat"));
    // Start and duration are used again without being reset: unlike a block's own writer, this
    // call is expected to leave the window as it was.
    ASSERT_EQ(module->ExportScopeData(path, files, channels, start, duration, {0, 1}, params), 0);
    EXPECT_EQ(files, 1);
    EXPECT_NE(FileBytes(dir.File(wxT("sweeps1.dat"))).find(" NUM_SAMPS \t 200 \n"), std::string::npos);
    path = dir.File(wxT("sweeps.edf"));
    EXPECT_EQ(module->ExportScopeData(path, files, channels, start, duration, {1, 1}, params),
              CODE_UNKNOWN_EXPORT_TYPE);
    // A refused extension sets the count back to 0 instead of leaving the 1 from the call before.
    EXPECT_EQ(files, 0);
}

// A full disk: each format's file is a link to /dev/full. The write fails, the code is 15,
// and the link, not a regular file, stays.
TEST_F(FormatExport, AFullDiskGivesFifteenAndLeavesNoFile)
{
    struct Case
    {
        const char* name;
        // The name the writer really opens. DADiSP and EDF add the number 1, so a link under the
        // typed name would not be met.
        const char* link;
    };
    const Case cases[] = {
        {"full.txt", "full.txt"}, {"full.mat", "full.mat"}, {"full.dat", "full1.dat"}, {"full.edf", "full1.edf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString link = dir.File(c.link);
        // /dev/full can be opened but fails each write for lack of space, so the error appears
        // only after the file has been opened.
        ASSERT_EQ(::symlink("/dev/full", link.fn_str()), 0);
        EXPECT_EQ(Export(c.name, 0, -1), ERROR_OPENING_FOR_WRITING);
        // Cleaning up after the failure must not reach through the link and remove the device.
        EXPECT_EQ(::access("/dev/full", F_OK), 0);
    }
    // A folder that is not there.
    for (const char* name : {"no/run.txt", "no/run.mat", "no/run.dat", "no/run.edf"}) {
        // The folder is missing, so here it is the opening that fails; the code is the same for
        // all four formats.
        SCOPED_TRACE(name);
        EXPECT_EQ(Export(name, 0, -1), ERROR_OPENING_FOR_WRITING);
    }
}

// A write that fails half way removes what was written: the file that a full disk cuts
// short must not pass for an export.
TEST_F(FormatExport, APartialFileIsRemoved)
{
    // Removing a file that was never created must do no harm, as when the opening itself failed.
    CExportFile::RemovePartial(dir.File(wxT("absent")));
    const wxString partial = dir.File(wxT("partial.txt"));
    {
        // The guard removes the file when it goes out of scope, unless Keep was called. The inner
        // braces end its life before the check that follows.
        CExportFile file(partial);
        // The temporary is destroyed at the end of the statement, which closes the file, so the
        // text is on disk before the guard acts.
        wxFFile(partial, "w").Write(wxString(wxT("half")));
    }
    EXPECT_FALSE(wxFileExists(partial));
    {
        CExportFile file(partial);
        wxFFile(partial, "w").Write(wxString(wxT("whole")));
        // Called last, once the contents are complete: an exit before this point would still
        // remove the file.
        file.Keep();
    }
    EXPECT_TRUE(wxFileExists(partial));
}

} // namespace
