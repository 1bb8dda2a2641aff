// Built against the typing engine alone: the painter lies above it and must be out of reach.
#include "render/Painter.h"

int WrongWayProbe() { return static_cast<int>(sizeof(TPainter)); }
