#include "core/uid.h"
