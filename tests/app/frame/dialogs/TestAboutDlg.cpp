// The About box: its version line, the modification date of the executable, the hardware
// table from the data module, and a size that always follows its contents.
#include "../../../base/chart/SideDisplayTestSupport.h"
#include "../FrameTestSupport.h"

#include "CAboutDlg.h"
#include "CPlxDocument.h"
#include "CUsbHostProvider.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"

#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <memory>

namespace {

// Where the box takes the executable's path from, for the lifetime of the object.
class ExecutablePathStandIn
{
public:
    explicit ExecutablePathStandIn(const wxString& path)
    {
        m_before = CAboutDlg::SetExecutablePathSource([path] { return path; });
    }
    ~ExecutablePathStandIn() { CAboutDlg::SetExecutablePathSource(m_before); }

private:
    CAboutDlg::ExecutablePathSource m_before;
};

class AboutBox : public ::testing::Test
{
protected:
    // Earlier tests may have left units in use: each test starts and ends without any.
    void SetUp() override { ForgetUnits(); }
    void TearDown() override { ForgetUnits(); }
    static void ForgetUnits()
    {
        zvotest::UseTheEnvironmentsUnits(Document());
        zvotest::Settle();
    }
    static CPlxDocument& Document() { return *wxGetApp().GetDocument(); }

    std::unique_ptr<CAboutDlg> NewBox()
    {
        return std::make_unique<CAboutDlg>(nullptr, 10000, wxT("About Dialog"), wxDefaultPosition, wxSize(500, 400));
    }
    wxString ExistingFile()
    {
        const wxString path = m_folder.File(wxT("plurimond"));
        wxFFile(path, wxT("w")).Write(wxT("x"));
        return path;
    }
    static wxSize SizerMinimum(CAboutDlg& box) { return box.ClientToWindowSize(box.GetSizer()->GetMinSize()); }

    zvotest::AppEnvironment m_environment;
    zvotest::TempDir m_folder;
};

TEST_F(AboutBox, ShowsTheVersionWithSixDecimalsAndNoHardware)
{
    ExecutablePathStandIn executable(ExistingFile());
    auto box = NewBox();
    auto* version = wxDynamicCast(box->FindWindow(CAboutDlg::ID_VERSION_TEXT), wxStaticText);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetLabel(), "Plurimond Version: 4.343000");
    EXPECT_EQ(box->m_modified_text->GetLabel(), version->GetLabel());
    EXPECT_EQ(box->m_firmware_text->GetLabel(), "1");
    EXPECT_EQ(box->m_serial_text->GetLabel(), "-");
    EXPECT_TRUE(box->m_copyright_text->GetLabel().EndsWith(wxT("\n")));
    EXPECT_TRUE(box->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);

    box->UpdateDialogWithData(&Document());
    EXPECT_EQ(box->m_hardware_text->GetLabel(), "None");
    EXPECT_EQ(box->m_firmware_text->GetLabel(), "None");
    EXPECT_EQ(box->m_serial_text->GetLabel(), "None");
    EXPECT_TRUE(box->m_modified_text->IsShown());
    EXPECT_TRUE(box->m_modified_text->GetLabel().StartsWith(wxT("Modified on: ")));
    EXPECT_EQ(box->m_modified_text->GetLabel(),
              wxT("Modified on: ") + wxDateTime::Now().Format(wxT("%x"), wxDateTime::Local));

    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("CAboutDlg")));
    EXPECT_NE(wxDynamicCast(made.get(), CAboutDlg), nullptr);
}

TEST_F(AboutBox, ShowsTheConnectedUnitAndRefreshesTheHardwareRecord)
{
    auto bus = std::make_shared<SimUsbHost>();
    SimZvo560Unit::BuildBus(*bus, 1);
    CUsbHostProvider::Set(bus);
    ASSERT_EQ(Document().FindHardware(false, false), 1);
    CDataModule& module = Document().DataModule();
    module.GetAcquisitionSettings().m_hardware_name = wxT("stale");
    module.GetDisplaySettings().m_last_used_hardware = wxT("stale");

    ExecutablePathStandIn executable(ExistingFile());
    auto box = NewBox();
    box->UpdateDialogWithData(&Document());
    wxString name;
    wxString serial;
    wxString firmware;
    ASSERT_EQ(module.GetCurrentHardwareInfo(name, serial, firmware), 0);
    EXPECT_TRUE(name.StartsWith(wxT("ZVO")));
    EXPECT_EQ(box->m_hardware_text->GetLabel(), name);
    EXPECT_EQ(box->m_serial_text->GetLabel(), serial);
    EXPECT_EQ(box->m_firmware_text->GetLabel(), firmware);
    EXPECT_FALSE(serial.empty());
    EXPECT_EQ(module.GetAcquisitionSettings().m_hardware_name, name);
    EXPECT_EQ(module.GetDisplaySettings().m_last_used_hardware, name);
}

TEST_F(AboutBox, TakesTheSizeOfItsContents)
{
    ExecutablePathStandIn executable(ExistingFile());
    auto box = NewBox();
    EXPECT_NE(box->GetSize(), wxSize(500, 400));
    EXPECT_EQ(box->GetSize(), SizerMinimum(*box));
    box->UpdateDialogWithData(&Document());
    const wxSize with_date = box->GetSize();
    EXPECT_EQ(with_date, SizerMinimum(*box));

    // A long hardware name widens the box.
    box->m_hardware_text->SetLabel(wxString(wxT('W'), 120));
    box->SetMinSize(wxDefaultSize);
    box->GetSizer()->SetSizeHints(box.get());
    EXPECT_GT(box->GetSize().x, with_date.x);

    // Without the executable the date line goes and the box shrinks.
    ExecutablePathStandIn missing(m_folder.File(wxT("not-there")));
    auto shorter = NewBox();
    shorter->UpdateDialogWithData(&Document());
    EXPECT_FALSE(shorter->m_modified_text->IsShown());
    EXPECT_LT(shorter->GetSize().y, with_date.y);
    EXPECT_EQ(shorter->GetSize(), SizerMinimum(*shorter));
}

// Paints the box's controls into a picture where they lie: the icon's pixels and the texts.
wxImage PaintAboutBox(CAboutDlg& box)
{
    const wxSize size = box.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (wxWindow* child : box.GetChildren()) {
        if (!child->IsShown())
            continue;
        const wxPoint at = child->GetPosition();
        if (auto* picture = wxDynamicCast(child, wxStaticBitmap))
            dc.DrawBitmap(picture->GetBitmap(), at, true);
        else if (auto* text = wxDynamicCast(child, wxStaticText)) {
            dc.SetFont(text->GetFont());
            dc.DrawText(text->GetLabel(), at);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

TEST_F(AboutBox, DrawsItsIconBesideTheTexts)
{
    ExecutablePathStandIn executable(ExistingFile());
    auto box = NewBox();
    box->UpdateDialogWithData(&Document());
    const wxImage picture = PaintAboutBox(*box);
    sidedisplaytest::KeepPicture(picture, "about_box");

    const wxRect icon = box->m_icon_bitmap->GetRect();
    int coloured = 0;
    for (int y = icon.y; y < icon.y + 16 && y < picture.GetHeight(); ++y)
        for (int x = icon.x; x < icon.x + 16 && x < picture.GetWidth(); ++x) {
            const int r = picture.GetRed(x, y);
            const int g = picture.GetGreen(x, y);
            const int b = picture.GetBlue(x, y);
            if (!(r == 255 && g == 255 && b == 255) && !(r == g && g == b))
                ++coloured;
        }
    EXPECT_GT(coloured, 0);
    EXPECT_GT(box->m_hardware_text->GetPosition().x, icon.GetRight());
}

} // namespace
