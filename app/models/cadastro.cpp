#include "models/cadastro.h"
