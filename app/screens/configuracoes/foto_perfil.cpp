#include "screens/configuracoes/foto_perfil.h"
