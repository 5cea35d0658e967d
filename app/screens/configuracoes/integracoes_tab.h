#pragma once

#include "screens/configuracoes/abas_config.h"
