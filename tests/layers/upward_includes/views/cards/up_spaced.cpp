#  include "app/w.h"
#include "../../model/fine.h"
