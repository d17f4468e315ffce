#include "state/engine.h"
