// The models of the hosts of wireless modules.
#pragma once

class CModuleHostCatalog
{
public:
    // Puts every module host's model into the device factory (CDeviceCatalog).
    static void Register();
};
