#pragma once
#include "game/world/Label.h"
