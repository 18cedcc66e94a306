// The model of the playback-file device.
#pragma once

class CPlaybackCatalog
{
public:
    // Puts the playback model into the device factory (CDeviceCatalog); the USB layer never
    // reports it, so that it is built by emulation only.
    static void Register();
};
