#include "engine/render/Driver.h"
#include "engine/scene/Node.h"
