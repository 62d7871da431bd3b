#pragma once

// The timeline, and the tweens that most animations are made of.
#include "ui/actions/Actions.h"
#include "ui/tweens/ColorAction.h"
#include "ui/tweens/FadeAction.h"
#include "ui/tweens/MoveAction.h"
#include "ui/tweens/RotationAction.h"
#include "ui/tweens/ScaleAction.h"
#include "ui/tweens/TransformAction.h"
