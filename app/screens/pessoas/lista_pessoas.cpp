#include "screens/pessoas/lista_pessoas.h"
