#include "Mid.h"
#include "mid/own/Own.h"
