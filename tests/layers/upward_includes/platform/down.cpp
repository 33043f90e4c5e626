#include "model/fine.h"
#include "own.h"
