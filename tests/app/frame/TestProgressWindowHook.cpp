// The application's progress window for the engine's waits: Cancel in the window reaches the
// engine, which ends its wait and closes the window.
#include "CDeviceSleep.h"
#include "CGasCalibration.h"
#include "CGasCommandSender.h"
#include "CProgressWindowHook.h"
#include "CZvoUiHook.h"
#include "PlurimondApp.h"
#include "CTevraChooserHook.h"

#include <wx/progdlg.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A gas sensor that is never warm; at its third status query the user presses Cancel.
class ColdSensor : public CGasCommandSender
{
public:
    int Send(uint8_t, uint16_t, uint16_t, uint16_t length, uint8_t* reply) override
    {
        std::memset(reply, 0, length);
        reply[4] = 100; // some progress, never warm
        if (++queries == 3) {
            wxProgressDialog* window = CProgressWindowHook::GetWindow();
            EXPECT_NE(window, nullptr);
            if (window) {
                EXPECT_EQ(window->GetTitle(), "Calibrating");
                wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                window->ProcessWindowEvent(cancel);
            }
        }
        return 0;
    }
    int queries = 0;
};

TEST(ProgressWindowHook, CancelInTheWindowEndsTheEnginesWait)
{
    PlurimondApp::InstallEngineHooks();
    CDeviceSleep::SetScale(0);
    ColdSensor sensor;
    int pressure = -1;
    CGasCalibration calibration(sensor, true, pressure);
    EXPECT_FALSE(calibration.WaitForWarmup());
    EXPECT_EQ(sensor.queries, 3);
    EXPECT_EQ(CProgressWindowHook::GetWindow(), nullptr);
    EXPECT_FALSE(CZvoUiHook::ProgressCancelled());
    CDeviceSleep::SetScale(1);
    CZvoUiHook::Uninstall();
    CTevraChooserHook::Uninstall();
}

// Positions at or beyond the window's maximum stay just short of it: the window never waits
// for the user on its own.
TEST(ProgressWindowHook, PositionsStayInTheWindow)
{
    PlurimondApp::InstallEngineHooks();
    {
        CZvoUiHook::ProgressWindow window("Calibrating", "Sampling Room Air...", 10);
        ASSERT_NE(CProgressWindowHook::GetWindow(), nullptr);
        window.Update(5, "Precal");
        window.Update(50, "Calibrating");
        EXPECT_EQ(CProgressWindowHook::GetWindow()->GetValue(), 9);
        EXPECT_FALSE(window.Cancelled());
    }
    EXPECT_EQ(CProgressWindowHook::GetWindow(), nullptr);
    CZvoUiHook::Uninstall();
    CTevraChooserHook::Uninstall();
}

} // namespace
