#include "screens/pessoas/pessoas_screen.h"
