#include "views/v.h"
