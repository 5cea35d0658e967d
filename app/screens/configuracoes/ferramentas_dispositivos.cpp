#include "screens/configuracoes/ferramentas_dispositivos.h"
