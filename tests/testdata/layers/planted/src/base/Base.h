#pragma once
#include <vector>

#include "mid/Mid.h"
