#pragma once
#include "../world/Floor.h"
