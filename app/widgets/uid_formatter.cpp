#include "widgets/uid_formatter.h"
