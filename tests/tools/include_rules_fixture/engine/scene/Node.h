#pragma once
#include "engine/core/Clock.h"
#include <vector>
