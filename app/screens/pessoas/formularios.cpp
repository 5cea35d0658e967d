#include "screens/pessoas/formularios.h"
