// What a channel strip asks of the window that holds the meter tiles.
#pragma once

// The main frame implements this; a strip finds it as its top-level window, and in a
// window of another kind (a test's) its meter command does nothing.
class CMeterTileHost
{
public:
    virtual ~CMeterTileHost() = default;

    // Adds a meter tile for the channel (mapped index) to the current view.
    virtual void AddVoltmeter(int mapped_index) = 0;
};
