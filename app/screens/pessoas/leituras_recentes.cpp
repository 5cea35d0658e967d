#include "screens/pessoas/leituras_recentes.h"
