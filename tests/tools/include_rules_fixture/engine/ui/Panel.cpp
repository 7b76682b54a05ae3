#include "engine/render/Draw.h"
#include "engine/render/Driver.h"
