// One definition of each picture: the declarations give them external linkage.
#include "ChannelStripPictures.h"

#include "pictures/down_btn.xpm"
#include "pictures/Zoomin_small.xpm"
#include "pictures/autoscale.xpm"
#include "pictures/Zoomout_small.xpm"
#include "pictures/fx_icon.xpm"
