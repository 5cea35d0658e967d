#include "core/config_service.h"
