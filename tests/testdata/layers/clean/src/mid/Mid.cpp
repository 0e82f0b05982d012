#include "Mid.h"
#include "mid/Mid.h"
