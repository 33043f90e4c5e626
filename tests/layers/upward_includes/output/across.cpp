#include "platform/z.h"
