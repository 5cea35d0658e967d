#include "models/importacao.h"
