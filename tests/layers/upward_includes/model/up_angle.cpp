#include <views/y.h>
#include <QString>
#include "model/fine.h"
