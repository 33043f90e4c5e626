#include "../app/x.h"
