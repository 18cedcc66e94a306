// The base of the wireless sensor modules hosted by a base unit.
#pragma once

// Only the class-wide sampling speed exists so far: the data module stores the speed of the
// recording being started here before any device is prepared, for the modules' set-up.
class CTevraDev
{
public:
    // Samples per second of the recording being started; written on the GUI thread before
    // the devices are prepared.
    static float m_acquisition_speed;
};
