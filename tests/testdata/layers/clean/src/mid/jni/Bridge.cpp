#include <jni.h>

#include "mid/Mid.h"
