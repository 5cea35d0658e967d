#include "screens/pessoas/folha_cartao.h"
