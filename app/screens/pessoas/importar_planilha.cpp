#include "screens/pessoas/importar_planilha.h"
