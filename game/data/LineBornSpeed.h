#pragma once
// An observable float asset kept for scenes that name it; it adds nothing to Data<float>.
#include "framework/core/Data.h"

class LineBornSpeed : public Data<float> {};
