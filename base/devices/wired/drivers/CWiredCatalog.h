// The models of the wired recorders and stimulators.
#pragma once

class CWiredCatalog
{
public:
    // Puts every wired model into the device factory (CDeviceCatalog).
    static void Register();
};
