#include "tests/support/GlLeakOptions.h"
