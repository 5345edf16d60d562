// Compiled here so that the class gets its meta-object.
#include "protocol/TGPStringGrid.h"
