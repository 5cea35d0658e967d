#include "models/pessoas.h"
