#include <game/data/Layers.h>
#include <vector>
