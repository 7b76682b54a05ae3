#include "../../game/data/Layers.h"
