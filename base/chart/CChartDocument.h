// The open document as the chart controls see it.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

class CDataModule;
class CDisplayChannel;
class CDisplaySettings;
class CDisplayWindow;
class CGazePointData;
class wxDateTime;

// The chart controls sit below the application, so they reach the open document through
// this interface: the window that holds them hosts one (CChartDocumentHost), the
// application's frame over its document, tests over a data module of theirs. GUI thread
// only.
class CChartDocument
{
public:
    // The display channels of one IMU: acceleration X, Y, Z, roll, pitch, yaw, magnetic
    // X, Y, Z; null where no channel is chosen or none carries the index.
    using IMUDisplayVector = std::vector<CDisplayChannel*>;

    virtual ~CChartDocument() = default;

    // The document's current display settings (the data module's record).
    virtual CDisplaySettings& GetDisplaySettings() = 0;

    // The document's data module; null when there is none.
    virtual CDataModule* GetDataModule() { return nullptr; }
    // The document's display window (its data module's); null without one.
    virtual CDisplayWindow* GetDisplayWindow();
    // The start of the displayed window within the recording, seconds.
    virtual double GetDisplayStart() const { return 0.0; }
    // Mapped channel index to title of every channel in use or shown, ascending; nothing
    // without a data module.
    virtual void GetChTitlesMap(std::map<int, wxString>& titles);
    // The display channel of a mapped channel index (the first one for a negative index),
    // or null. Valid until the data module rebuilds its display channels.
    virtual CDisplayChannel* FindDsplChannelByMappedIndex(const int& index);
    // Per IMU of the data module's IMU settings, in list order, its nine display channels.
    // The lists are the caller's, the channels stay the data module's. None here.
    virtual std::vector<IMUDisplayVector> GetIMUDisplayVectors();
    // The eye-tracker record of the block under the display start plus offset seconds,
    // with the time of that moment within the block and the block's start; null when
    // there is none. The record stays the block's. None here.
    virtual CGazePointData* GetEyeTrackingDataVectorAtCursor(double& time_in_block, wxDateTime& block_start,
                                                             float offset);
};
