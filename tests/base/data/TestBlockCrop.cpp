/*
 * Runs cropping, downsampling and loading of blocks against real files in a temporary folder, and
 * provokes failures with folders placed where a file must go and with a limit on file size.
 * FolderBlock writes a block whose sample values follow from channel and index, so a test can work
 * out what a cut must leave. Where an operation must change nothing, a Snapshot of memory and
 * files is taken before the call and compared afterwards. The file size limit and the log target
 * belong to the whole process, so the helpers that set them put the old ones back when their scope
 * ends.
 */
#include "BlockFixtures.h"
#include "ZvoErrorCodes.h"
#include "BlockFolderFixtures.h"
#include "CBlock.h"
#include "ZvoTestSupport.h"
#include "ZvoUiRecorder.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>

using zvotest::FileIn;
using zvotest::FolderBlock;
using zvotest::StoreOf;

namespace {

// The result codes are written out as numbers, so a change of their values in the program fails
// here.
constexpr int WRITE_FAILED = 15;
constexpr int READ_FAILED = 16;
constexpr int FOLDER_FAILED = 45;

std::string Contents(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    // ISO 8859-1 maps each byte to one character, so binary channel files come through unchanged.
    // A file that cannot be read gives a marker text and not an empty string, which would look
    // like an empty file.
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvISO8859_1))
        return "<missing>";
    return text.ToStdString(wxConvISO8859_1);
}

// The indices keep the order of the block's list, so comparing them checks the sorting too.
std::vector<int64_t> MarkIndices(const CBlock& block)
{
    std::vector<int64_t> indices;
    for (const CMark& m : block.m_marks)
        indices.push_back(m.m_sample_index);
    return indices;
}

std::vector<std::vector<float>> Samples(const CBlock& block)
{
    std::vector<std::vector<float>> samples;
    for (const CDataChannel* channel : block.m_all_channels)
        samples.push_back(StoreOf(*channel));
    return samples;
}

// What a failed operation must leave as it was: memory and the working folder's files.
struct Snapshot
{
    explicit Snapshot(const CBlock& block)
        : folder(block.m_block_folder), speed(block.m_acq_settings.m_speed), points(block.m_acq_settings.m_num_points),
          start(block.m_acq_settings.m_start_time), marks(MarkIndices(block)), samples(Samples(block))
    {
        wxArrayString names;
        // Without the flag for directories the search stays in the folder itself, so the obstacle
        // folders of the tests do not appear in the list.
        wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES);
        // A directory is listed in no fixed order; sorting makes two snapshots comparable.
        names.Sort();
        for (const wxString& name : names)
            files.push_back(name.ToStdString() + "=" + Contents(name));
    }
    bool operator==(const Snapshot& o) const
    {
        // The speed is compared exactly, since a failed operation must leave the very same number.
        return folder == o.folder && speed == o.speed && points == o.points && start == o.start && marks == o.marks &&
               samples == o.samples && files == o.files;
    }
    wxString folder;
    double speed;
    int64_t points;
    wxDateTime start;
    std::vector<int64_t> marks;
    std::vector<std::vector<float>> samples;
    std::vector<std::string> files;
};

// GoogleTest finds this function by its argument type and prints the summary when a comparison
// fails.
void PrintTo(const Snapshot& s, std::ostream* out)
{
    *out << s.folder << " speed " << s.speed << " points " << s.points << " marks " << s.marks.size() << " files "
         << s.files.size();
}

// Writes beyond a file size fail for every user, root included.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. When it is ignored, the write beyond the limit
        // returns an error that the tested code can report.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the
        // limit again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        // The limit goes back first, so that no write can meet the low limit with the old signal
        // handling in place.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the limit a second time, perhaps in the middle of another scope.
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int) = SIG_DFL;
};

// The messages the toolkit's log receives meanwhile.
class LogCapture : public wxLog
{
public:
    // SetActiveTarget returns the previous target, which the destructor needs to put back before
    // this object is gone.
    LogCapture() : m_old(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_old); }
    std::vector<wxString> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override { messages.push_back(text); }

private:
    wxLog* m_old;
};

wxString BlockFolder(const zvotest::TempDir& dir)
{
    // The block's folder lies one level down, so the new folder that a crop makes beside it,
    // blk0_c, stays inside the temporary folder too.
    return dir.File("blk0");
}

} // namespace

TEST(BlockCrop, FailuresKeepTheBlockOrCutOnlyWhatTheFilesAllow)
{
    struct Case
    {
        const char* name;
        bool text;
        const char* obstacle; // a folder of this name inside the new folder; "" a plain file instead of it
        int result;
        bool cropped;               // false: the block stays as it was
        std::vector<int64_t> marks; // when cropped
    };
    // The sample files decide: if one of them cannot be written, the block stays as it was. If
    // only the settings or marks file fails, the result is still an error, but the block is cut
    // and points to the new folder.
    const std::vector<Case> cases = {
        {"a plain file where the folder must go", false, "", FOLDER_FAILED, false, {}},
        {"settings file", false, "blk_setting.txt", WRITE_FAILED, true, {50, 800}},
        {"marks file: cut in memory", false, "marks.txt", WRITE_FAILED, true, {50, 800}},
        {"marks file, text data", true, "marks.txt", WRITE_FAILED, true, {50, 800}},
        {"text data file", true, "data.txt", WRITE_FAILED, false, {}},
        {"second channel file", false, "CH001.dat", WRITE_FAILED, false, {}},
    };
    for (const Case& c : cases) {
        zvotest::TempDir dir;
        const wxString folder = BlockFolder(dir);
        wxMkdir(folder);
        auto block = FolderBlock(folder, c.text, 100, 1000, 2, {900, 50, 150});
        const wxString target = folder + "_c";
        if (*c.obstacle == 0) {
            wxFFile(target, "w").Write(wxString("x"));
        } else {
            wxMkdir(target);
            // A file cannot be opened for writing where a folder has its name, and this holds for
            // root as well, unlike a lack of permissions.
            wxMkdir(FileIn(target, c.obstacle));
        }
        block->ResetPointers();
        const Snapshot before(*block);
        // At 100 samples per second, 1.0 makes sample 100 the new first one and 2.0 keeps 200
        // samples. The marks at 150 and 900 move to 50 and 800, the one at 50 lies before the cut
        // and goes, and the list comes out sorted.
        EXPECT_EQ(block->CropData(nullptr, 4, 1.0, 2.0, "_c"), c.result) << c.name;
        if (!c.cropped) {
            EXPECT_EQ(Snapshot(*block), before) << c.name;
            continue;
        }
        EXPECT_EQ(block->m_block_folder, target) << c.name;
        EXPECT_EQ(block->m_acq_settings.m_num_points, 200) << c.name;
        // The start moves on by the one second that was cut off in front.
        EXPECT_EQ(block->m_acq_settings.m_start_time, wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 1, 0)) << c.name;
        EXPECT_EQ(MarkIndices(*block), c.marks) << c.name;
        for (const CDataChannel* channel : block->m_all_channels)
            EXPECT_EQ(channel->GetNumPointsInChannel(), 200u) << c.name;
        // The first sample left in channel 1 is the old sample 100: 1000 + 100 / 2 = 1050.
        EXPECT_EQ(block->m_all_channels[1]->GetData(0), static_cast<float>(zvotest::FolderRaw(1, 100))) << c.name;
    }
}

TEST(BlockCrop, ProgressAndOtherTypes)
{
    zvotest::TempDir dir;
    const wxString folder = BlockFolder(dir);
    wxMkdir(folder);
    auto block = FolderBlock(folder, true, 100, 30, 1, {});
    const Snapshot before(*block);
    zvotest::UiRecorder ui;
    // Type 1 cuts nothing: it returns 0, leaves the block alone and makes no folder.
    EXPECT_EQ(block->CropData(&ui, 1, 0.0, 0.1, "_c"), 0);
    EXPECT_EQ(Snapshot(*block), before);
    EXPECT_FALSE(wxDirExists(folder + "_c"));

    // What the first call reported must not count towards the second.
    ui.texts.clear();
    ui.gauge.clear();
    EXPECT_EQ(block->CropData(&ui, 2, 0.1, 0.0, "_c"), 0);
    EXPECT_EQ(ui.texts,
              (std::vector<wxString>{"Calculating Data to be deleted", "Saving Cropped Data", "Loading Cropped Data"}));
    // One gauge step per row read: ten more each time, starting over at 1 beyond 88.
    const std::vector<int> start = {0, 5, 10, 21, 32, 43, 54, 65, 76, 87, 98, 1, 12};
    // This has to stop the test, since the iterators below would run past the end of a shorter
    // list.
    ASSERT_GE(ui.gauge.size(), start.size());
    EXPECT_EQ(std::vector<int>(ui.gauge.begin(), ui.gauge.begin() + static_cast<long>(start.size())), start);
    EXPECT_EQ(ui.gauge.back(), 90);
    // Three steps before the rows, one for each of the 30 rows and the closing 90.
    EXPECT_EQ(ui.gauge.size(), 3u + 30 + 1);
}

TEST(BlockCrop, BlockBeingRecordedIsRefused)
{
    zvotest::TempDir dir;
    const wxString folder = BlockFolder(dir);
    wxMkdir(folder);
    auto block = FolderBlock(folder, false, 100, 100, 2, {10});
    // A circular buffer on a single channel is enough for the block to count as being recorded.
    block->m_analog_channels[0].CreateOnlineCircularBuffer(10, 1);
    const Snapshot before(*block);
    EXPECT_EQ(block->CropData(nullptr, 4, 0.1, 0.2, "_c"), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(block->DownSample(50, nullptr), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(block->ReadDataFromFolder(nullptr, folder, -1), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(Snapshot(*block), before);
    EXPECT_FALSE(wxDirExists(folder + "_c"));
    block->m_analog_channels[0].DeleteOnlineCircularBuffer();
}

TEST(BlockDownSample, FailuresLeaveSpeedCountMarksAndFiles)
{
    struct Case
    {
        const char* name;
        bool text;
        const char* obstacle; // a folder of this name in the working folder
        rlim_t size_limit;    // 0: none
        bool longer_second;   // the second channel holds more samples than the first
    };
    // Halving the speed leaves 2000 samples in a channel of 4000 and 3000 in the longer second
    // one. The limit of 25000 bytes is meant to fall between the sizes of those two files, so that
    // the first is written and the second fails. With 12000 the first file already fails.
    const std::vector<Case> cases = {
        {"settings file", false, "blk_setting.txt", 0, false},
        {"marks file", true, "marks.txt", 0, false},
        {"text data file moved aside", true, "temp_data.txt/x", 0, false},
        {"new text data file", true, "", 12000, false},
        {"first channel file", false, "", 12000, false},
        {"second channel file", false, "", 25000, true},
    };
    for (const Case& c : cases) {
        zvotest::TempDir dir;
        const wxString folder = BlockFolder(dir);
        wxMkdir(folder);
        auto block = FolderBlock(folder, c.text, 100, 4000, 2, {10, 3999});
        if (c.longer_second) {
            zvotest::Fill(block->m_analog_channels[1], 2000);
            // Saved again, so that the file agrees with the longer channel in memory.
            block->m_analog_channels[1].SaveChannelData(folder, false);
        }
        if (*c.obstacle) {
            const wxString obstacle = FileIn(folder, c.obstacle);
            // The real file has to go before a folder can take its name. This happens before the
            // snapshot, which therefore holds the state with the obstacle in place.
            if (wxFileExists(obstacle))
                wxRemoveFile(obstacle);
            // The full path is made, so "temp_data.txt/x" turns temp_data.txt into a folder that
            // is not empty and that a file cannot be moved onto.
            wxFileName::Mkdir(obstacle, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        }
        const Snapshot before(*block);
        LogCapture log;
        int result = 0;
        {
            // The limit ends with this scope, before the snapshot and the test's own output. The
            // pointer stays empty in the cases without a limit.
            std::unique_ptr<ScopedFileSizeLimit> limit;
            if (c.size_limit)
                limit = std::make_unique<ScopedFileSizeLimit>(c.size_limit);
            result = block->DownSample(50, nullptr);
        }
        EXPECT_EQ(result, WRITE_FAILED) << c.name;
        EXPECT_EQ(Snapshot(*block), before) << c.name;
        EXPECT_TRUE(log.messages.empty()) << c.name;
        // In the case where this name is a folder the check holds as well, since wxFileExists
        // counts files only.
        EXPECT_FALSE(wxFileExists(FileIn(folder, "temp_data.txt"))) << c.name;
        EXPECT_FALSE(wxDirExists(FileIn(folder, "temp_downsample"))) << c.name;
    }
}

TEST(BlockDownSample, SpeedOfTheSamplesAndTheMessage)
{
    struct Case
    {
        // Every n-th sample is kept, with n the old speed over the new one, rounded down: 5000 /
        // 2000 gives 2 and so 2500, while 5000 / 3000 gives 1 and changes nothing. Zero and speeds
        // above the old one also leave the block alone, with result 0 and no message.
        float new_speed;
        double speed;     // afterwards
        int64_t points;   // afterwards
        size_t messages;  // logged
        const char* text; // the message
    };
    // A speed that does not divide the old one gives the speed the samples really have.
    for (const Case& c : {Case{2000, 2500, 500, 1, "Block has been downsampled to 2500 samples per second"},
                          Case{1000, 1000, 200, 1, "Block has been downsampled to 1000 samples per second"},
                          Case{3000, 5000, 1000, 0, ""}, Case{5000, 5000, 1000, 0, ""}, Case{9000, 5000, 1000, 0, ""},
                          Case{0, 5000, 1000, 0, ""}}) {
        zvotest::TempDir dir;
        const wxString folder = BlockFolder(dir);
        wxMkdir(folder);
        auto block = FolderBlock(folder, false, 5000, 1000, 1, {999});
        LogCapture log;
        EXPECT_EQ(block->DownSample(c.new_speed, nullptr), 0) << c.new_speed;
        EXPECT_EQ(block->m_acq_settings.m_speed, c.speed) << c.new_speed;
        EXPECT_EQ(block->m_acq_settings.m_num_points, c.points) << c.new_speed;
        EXPECT_EQ(block->m_analog_channels[0].GetNumPointsInChannel(), static_cast<uint64_t>(c.points));
        // The mark on the last sample must stay inside the block: 999 * 500 / 1000 is 499 in whole
        // numbers, the last index of 500 samples.
        EXPECT_EQ(block->m_marks[0].m_sample_index, 999 * c.points / 1000) << c.new_speed;
        ASSERT_EQ(log.messages.size(), c.messages) << c.new_speed;
        if (c.messages) {
            EXPECT_EQ(log.messages[0], c.text);
        }
    }
}

TEST(BlockReaders, LoadFromTheWorkingFolder)
{
    zvotest::TempDir dir;
    const wxString folder = BlockFolder(dir);
    wxMkdir(folder);
    // Buffer files of 500 and 498 samples and an unsorted marks file.
    auto written = FolderBlock(folder, false, 100, 500, 2, {300, 20, 100});
    written->m_analog_channels[1].CropV2Data(0, 498);
    written->m_analog_channels[1].SaveChannelData(folder, false);

    CBlock block(0);
    block.m_acq_settings = written->m_acq_settings;
    // More than either file holds, so the 498 below must come from counting the shorter channel.
    block.m_acq_settings.m_num_points = 1000;
    block.SetupDataChannels();
    zvotest::UiRecorder ui;
    EXPECT_EQ(block.ReadDataFromFolder(&ui, folder, -1), 0);
    EXPECT_EQ(block.m_block_folder, folder);
    EXPECT_EQ(block.m_acq_settings.m_num_points, 498);
    EXPECT_EQ(Samples(block)[0], Samples(*written)[0]);
    EXPECT_EQ(MarkIndices(block), (std::vector<int64_t>{20, 100, 300}));
    EXPECT_EQ(block.m_marks[0].m_text, "m20");
    EXPECT_EQ(block.m_marks[0].m_block_number, 0);
    EXPECT_EQ(std::vector<int>(ui.gauge.begin(), ui.gauge.begin() + 6), (std::vector<int>{0, 10, 20, 1, 2, 3}));
    EXPECT_EQ(ui.gauge.back(), 100);

    // Marks already held are kept; a missing marks file reads no marks.
    block.AddMark(wxT("own"), 5L, -1);
    EXPECT_EQ(block.ReadDataFromFolder(nullptr, wxString(), -1), 0);
    // The own mark at 5 stays last and the others appear once: with marks in memory, the read
    // neither adds those of the file nor sorts the list.
    EXPECT_EQ(MarkIndices(block), (std::vector<int64_t>{20, 100, 300, 5}));
    wxRemoveFile(FileIn(folder, MARK_FILE));
    CBlock unmarked(0);
    unmarked.m_acq_settings = written->m_acq_settings;
    unmarked.SetupDataChannels();
    EXPECT_EQ(unmarked.ReadDataFromFolder(nullptr, folder, -1), 0);
    EXPECT_TRUE(unmarked.m_marks.empty());
    EXPECT_EQ(unmarked.m_acq_settings.m_num_points, 498);

    // A missing channel file is an error; the other channel is loaded all the same.
    wxRemoveFile(CDataChannel::GetBufferFileName(folder, 1));
    EXPECT_EQ(unmarked.ReadOnlineDataFromFile(folder, nullptr, -1), READ_FAILED);
    EXPECT_EQ(unmarked.m_analog_channels[0].GetNumPointsInChannel(), 500u);
    // The channel without a file holds no samples, so the shortest count is 0 although the other
    // has 500.
    EXPECT_EQ(unmarked.m_acq_settings.m_num_points, 0);
}

TEST(BlockReaders, TextDataRows)
{
    const std::string header_end = "END_HEADER \n";
    struct Case
    {
        const char* name;
        int64_t points; // before reading
        std::string rows;
        // The number of whole rows. A last row that breaks off still leaves its values in the
        // channels it reached, but is not counted: "5" alone gives the first channel three values
        // and the count 2.
        int64_t read;
        std::vector<float> first, second;
    };
    // The words are dealt to the channels in turn and line ends count as mere space, so "1", "2 3
    // 4" gives the rows 1 2 and 3 4. A word that is no number reads as 0, and a count of 0 or
    // below means reading to the end.
    const std::vector<Case> cases = {
        {"more rows than the count", 2, "1 2\n3 4\n5 6\n", 2, {1, 3}, {2, 4}},
        {"no count: every whole row", 0, "1 2\n3 4\n5", 2, {1, 3, 5}, {2, 4}},
        {"fewer rows than the count", 9, "1\t2\r\n+3.5e1\t-4\r\n", 2, {1, 35}, {2, -4}},
        {"words that are no numbers", -1, "x 2\n3 .5\n", 2, {0, 3}, {2, 0.5}},
        {"rows across lines", 3, "1\n2 3 4\n", 2, {1, 3}, {2, 4}},
    };
    for (const Case& c : cases) {
        zvotest::TempDir dir;
        CBlock block(0);
        block.m_acq_settings = zvotest::Settings(2, 0, 0, {0, 1});
        block.m_acq_settings.m_num_points = c.points;
        block.SetupDataChannels();
        {
            wxFFile file(FileIn(dir.Path(), DATA_FILE), "w");
            // The 7 in the header agrees with no case; the count that limits the reading is the
            // one in the settings.
            file.Write(wxString("BEGIN_HEADER \nNUM_CH_POINTS \t7\n") + header_end + c.rows);
        }
        EXPECT_EQ(block.ReadOnlineDataFromFile(dir.Path(), nullptr, -1), 0) << c.name;
        EXPECT_EQ(block.m_acq_settings.m_num_points, c.read) << c.name;
        EXPECT_EQ(StoreOf(block.m_analog_channels[0]), c.first) << c.name;
        EXPECT_EQ(StoreOf(block.m_analog_channels[1]), c.second) << c.name;
    }
}

TEST(BlockCrop, WithoutSuffixOrWorkingFolder)
{
    for (bool text : {false, true}) {
        zvotest::TempDir dir;
        const wxString folder = BlockFolder(dir);
        wxMkdir(folder);
        auto block = FolderBlock(folder, text, 100, 1000, 2, {150});
        // In place: the text rows are read from the file that is being replaced.
        EXPECT_EQ(block->CropData(nullptr, 4, 1.0, 2.0, wxString()), 0) << text;
        EXPECT_EQ(block->m_block_folder, folder);
        EXPECT_EQ(block->m_acq_settings.m_num_points, 200);
        // A fresh block loaded from the folder shows that the files hold the same cut as the
        // memory.
        CBlock loaded(0);
        loaded.m_acq_settings = block->m_acq_settings;
        loaded.SetupDataChannels();
        EXPECT_EQ(loaded.ReadDataFromFolder(nullptr, folder, -1), 0);
        EXPECT_EQ(Samples(loaded), Samples(*block)) << text;
        EXPECT_EQ(MarkIndices(loaded), (std::vector<int64_t>{50})) << text;
        EXPECT_FALSE(wxFileExists(FileIn(folder, "temp_data.txt"))) << text;
    }
    // No working folder: nothing is written anywhere.
    CBlock block(0);
    block.m_acq_settings = zvotest::Settings(1, 0, 0, {0});
    block.m_acq_settings.m_num_points = 100;
    block.SetupDataChannels();
    zvotest::Fill(block.m_analog_channels[0], 100);
    // Without a working folder both operations fail, each with its own code, and the count and
    // speed stay.
    EXPECT_EQ(block.CropData(nullptr, 2, 0.5, 0, "_c"), FOLDER_FAILED);
    EXPECT_EQ(block.DownSample(50, nullptr), WRITE_FAILED);
    EXPECT_EQ(block.m_acq_settings.m_num_points, 100);
    EXPECT_EQ(block.m_acq_settings.m_speed, 100);
    // An empty folder name plus the suffix would be this relative path, so the check looks for a
    // stray folder in the current directory.
    EXPECT_FALSE(wxDirExists("_c"));
}
