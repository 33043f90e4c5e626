#include "views/export/picture_exports.h"

#include "output/export_formats.h"

void RegisterPictureExports() {}
