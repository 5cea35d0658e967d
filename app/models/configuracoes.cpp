#include "models/configuracoes.h"
