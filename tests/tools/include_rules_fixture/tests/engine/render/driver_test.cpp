#include "engine/render/Driver.h"
#include "support/SceneFixture.h"
#include "framework/core/Bus.h"
