// The OpenDocument Text package: its entries and their order, the small XML entries, the
// pictures, the temporary folder, and saves that fail keeping the old file.
#include "OdtTestSupport.h"
#include "ZvoLogCapture.h"
#include "ZvoReadOnlyFolder.h"
#include "ZvoZipTestSupport.h"

#include <gtest/gtest.h>

namespace {

using zvotest::OdtJournal;
using zvotest::Utf8;

class RichTextODTPackage : public ::testing::Test
{
protected:
    wxString Target(const char* name) const { return temp.dir.File(name); }
    zvotest::OdtTempFolder temp;
    OdtJournal journal;
    wxRichTextODTHandler handler;
};

TEST_F(RichTextODTPackage, AJournalWithoutPicturesHasFiveEntriesInOrder)
{
    journal.Paragraph({"Heart rate ", "rose"}, "Heading 1");
    journal.Paragraph({"Resting values were taken first."});
    const wxString path = Target("notes.odt");
    ASSERT_TRUE(handler.SaveFile(&journal.buffer, path));
    EXPECT_TRUE(zvotest::PackagePasses(path, zvotest::FIVE_ENTRIES, "Heart rate rose Resting values were taken"));
    EXPECT_TRUE(temp.Leftovers().empty());
}

} // namespace
