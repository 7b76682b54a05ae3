#include "engine/ui/Panel.h"

#include "game/data/Layers.h"
