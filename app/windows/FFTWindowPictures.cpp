// One definition of each picture: the declarations above give them external linkage.
#include "FFTWindowPictures.h"

#include "pictures/big_mountain_16.xpm"
#include "pictures/dspl_zoom_16.xpm"
#include "pictures/dual_cursor_16.xpm"
#include "pictures/small_mountain_16.xpm"
