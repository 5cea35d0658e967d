#include "core/planilha.h"
