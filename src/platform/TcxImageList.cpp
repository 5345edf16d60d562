// Compiled here so that the class gets its meta-object.
#include "platform/TcxImageList.h"
