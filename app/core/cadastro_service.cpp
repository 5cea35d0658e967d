#include "core/cadastro_service.h"
