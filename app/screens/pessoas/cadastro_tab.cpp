#include "screens/pessoas/cadastro_tab.h"
